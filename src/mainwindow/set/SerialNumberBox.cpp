/*
 * Turns the focus and key events of the three txtOption boxes into the Change, GotFocus, KeyPress,
 * Validate and LostFocus handlers through one event filter. Only box 0 is edited here. Typed
 * characters and Backspace pass through modMain::FilterIdKey and are then applied by hand. The
 * record's serial number is rewritten whenever the whole text passes the id rules. Leaving box 0
 * validates it and paints it white or red, and a red box takes the focus back. The counter label
 * shows the leading blanks of box 0 while that box has the focus, and is cleared otherwise.
 */
#include "SerialNumberBox.h"

#include "IdentifierRules.h"
#include "KitValues.h"
#include "PageColours.h"
#include "ProgramValues.h"
#include "RunTime.h"
#include "clsInstrument.h"
#include "frmMain.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

namespace {

// The code that handle passes to KeyPress for the Backspace key; any other code is a character to
// insert.
constexpr int16_t Backspace = 8;
constexpr int32_t White = PageColours::Rgb(255, 255, 255);
constexpr int32_t Red = PageColours::Rgb(255, 0, 0);

// The plain-mode text rules with a blank allowed in front.
bool validSerial(const QString &text)
{
    return modMain::IsValidIdText(text, false, true, true);
}

// Only the Base role (the text area's background) changes, so the box's other palette colours stay
// as they were.
void paint(QLineEdit *box, int32_t rgb)
{
    QPalette p = box->palette();
    p.setColor(QPalette::Base, KitValues::color(rgb));
    box->setPalette(p);
}

} // namespace

// A null box gets neither the filter nor a Change connection. Each textChanged calls Change(k), so
// a text set by a page refill also refreshes the counter. MaxLength on box 0 also limits pasted
// text, which never passes through KeyPress.
SerialNumberBox::SerialNumberBox(frmMain &window) : beep([] { QApplication::beep(); }), m_window(window)
{
    for (int k = 0; k < 3; ++k) {
        QLineEdit *b = box(k);
        if (b == nullptr)
            continue;
        b->installEventFilter(this);
        connect(b, &QLineEdit::textChanged, this, [this, k] { Change(k); });
    }
    if (QLineEdit *serial = box(0))
        serial->setMaxLength(MaxLength);
}

QLineEdit *SerialNumberBox::box(int index) const
{
    return m_window.setPanel().txtOption[size_t(index)];
}

void SerialNumberBox::setCounter(const QString &text)
{
    m_window.setPanel().lblSpaceCount->setText(text);
}

// Counts only the blanks in front. For "  AB 1" it stops at 'A' and gives "(Left space 2)". An
// empty text gives 0, and a text of three blanks gives 3.
QString SerialNumberBox::LeftSpaceText(const QString &text)
{
    qsizetype blanks = 0;
    while (blanks < text.size() && text.at(blanks) == u' ')
        ++blanks;
    return QStringLiteral("(Left space %1)").arg(blanks);
}

// An invalid intermediate text leaves the record's previous serial number untouched.
void SerialNumberBox::storeIfValid()
{
    const QString text = box(0)->text();
    if (validSerial(text))
        m_window.currentInstrument().setSerialNo(text);
}

void SerialNumberBox::Change(int index)
{
    if (index == 0)
        setCounter(LeftSpaceText(box(0)->text()));
    else
        setCounter(QString());
}

void SerialNumberBox::GotFocus(int index)
{
    Change(index);
}

void SerialNumberBox::KeyPress(int index, int16_t &keyCode)
{
    if (index != 0)
        return;
    QLineEdit *serial = box(0);
    const bool passes = modMain::FilterIdKey(keyCode, false, true);
    // A key is swallowed when the filter rejects it, or when the box already holds MaxLength
    // characters and the key is not Backspace. With 20 characters, Backspace still works but a
    // letter only beeps.
    if (!passes || (keyCode != Backspace && serial->text().size() >= MaxLength)) {
        keyCode = 0;
        if (beep)
            beep();
        return;
    }
    // The edit is done by hand because handle consumes the key event. backspace() and insert() act
    // at the cursor and replace any selection; the inserted character is keyCode as it stands
    // after the filter.
    if (keyCode == Backspace)
        serial->backspace();
    else
        serial->insert(QString(QChar(keyCode)));
    storeIfValid();
}

void SerialNumberBox::Validate(int index, bool &cancel)
{
    if (index != 0)
        return;
    QLineEdit *serial = box(0);
    if (validSerial(serial->text())) {
        m_window.currentInstrument().setSerialNo(serial->text());
        paint(serial, White);
    } else {
        paint(serial, Red);
        // The caller sees cancel and puts the focus back into the box.
        cancel = true;
    }
}

void SerialNumberBox::LostFocus(int index)
{
    if (index == 0)
        setCounter(QString());
}

bool SerialNumberBox::eventFilter(QObject *watched, QEvent *event)
{
    // Finds which of the three boxes sent the event; events of any other object go to the base
    // filter.
    int index = -1;
    for (int k = 0; k < 3; ++k) {
        if (watched == box(k))
            index = k;
    }
    if (index < 0)
        return QObject::eventFilter(watched, event);
    try {
        return handle(index, event);
    } catch (...) {
        // An error inside a handler ends it quietly.
        return false;
    }
}

bool SerialNumberBox::handle(int index, QEvent *event)
{
    switch (event->type()) {
    case QEvent::FocusIn:
        GotFocus(index);
        break;
    case QEvent::FocusOut: {
        // Switching to another window or opening a menu is no leaving of the box, nor is the
        // page hidden under it (a refill of the page replaces its text).
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (index != 0 || reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason
            || !box(0)->isVisible())
            break;
        // Re-focusing with OtherFocusReason raises FocusIn again, so GotFocus refreshes the
        // counter for the red box.
        bool cancel = false;
        Validate(0, cancel);
        if (cancel)
            box(0)->setFocus(Qt::OtherFocusReason);
        else
            LostFocus(0);
        break;
    }
    case QEvent::KeyPress: {
        if (index != 0)
            break;
        auto *key = static_cast<QKeyEvent *>(event);
        // Only characters and Backspace go through the filter; shortcuts and the keys that
        // move the cursor work as in any text box.
        const bool command = (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) != 0;
        int16_t code = 0;
        if (key->key() == Qt::Key_Backspace && !command)
            code = Backspace;
        else if (!command && key->text().size() == 1 && key->text().at(0).unicode() >= 32)
            code = static_cast<int16_t>(std::min<int>(key->text().at(0).unicode(), 0x7FFF));
        else
            break;
        KeyPress(0, code);
        return true; // handled (inserted or swallowed) here
    }
    default:
        break;
    }
    return false;
}
