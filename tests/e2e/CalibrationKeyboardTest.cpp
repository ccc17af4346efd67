// The Set page's calibration table through the window, as a user meets it on a display: the
// whole program on the simulated instrument, with the program's own message boxes, the mouse
// clicks given as the toolkit gives them (the control under the mouse takes the keyboard,
// then hears the press and the release) and keys typed where the user's keys go, to the focus
// widget of the active window. A message box is answered with Enter once it has the keyboard,
// as the user answers it. On an X server (the xvfb copy of the keyboard cases in the test
// list) the boxes take the keyboard from the main window and give it back for real. The Set
// page's font chooser is met the same way, once calibration mode is left.

#include "AppSettings.h"
#include "Grid.h"
#include "GridModel.h"
#include "ProgramOnPty.h"
#include "SpinUntil.h"
#include "TextPrinters.h"
#include "clsInstrument.h"
#include "frmMain.h"
#include "uclPlif.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDeadlineTimer>
#include <QFontDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPointer>
#include <QRegularExpression>
#include <QTimer>

#include <functional>

using sim::InstrumentModel;

namespace {

const QString ConnectedLine = QStringLiteral("QUARDO ...Connection Successful.");
const QString RefusedRed = QStringLiteral("#ff0000");

// Answers each message box of the program with Enter once it has the keyboard, and keeps what
// it said; a box that never gets the keyboard is closed after a while (and noted), so that
// nothing waits on it.
class MessageAnswers
{
public:
    struct Told {
        QString text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        bool hadKeyboard = false;
    };

    MessageAnswers()
    {
        m_poll.setInterval(20);
        QObject::connect(&m_poll, &QTimer::timeout, [this] { poll(); });
        m_poll.start();
    }
    const QList<Told> &told() const { return m_told; }
    // Runs while a box is shown, before it is answered.
    std::function<void()> whileShown;

private:
    void poll()
    {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (box == nullptr || box == m_answered) {
            m_deadline.setRemainingTime(5000);
            return;
        }
        const bool active = QApplication::activeWindow() == box;
        if (!active && !m_deadline.hasExpired())
            return;
        m_answered = box;
        m_told.append({box->text(), box->icon(), active});
        if (whileShown)
            whileShown();
        if (!active) {
            box->reject();
            return;
        }
        QWidget *target = QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : box;
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(target, &press);
        QApplication::sendEvent(target, &release);
    }

    QTimer m_poll;
    QDeadlineTimer m_deadline{5000};
    QPointer<QMessageBox> m_answered;
    QList<Told> m_told;
};

// Looks at the next font chooser once it has the keyboard, then answers it with Enter (its OK);
// a chooser that never gets the keyboard is closed after a while, so that nothing waits on it.
class FontChooserAnswer
{
public:
    explicit FontChooserAnswer(std::function<void(QFontDialog &)> look) : m_look(std::move(look))
    {
        m_poll.setInterval(20);
        QObject::connect(&m_poll, &QTimer::timeout, [this] { poll(); });
        m_poll.start();
    }
    bool answered() const { return m_answered; }

private:
    void poll()
    {
        auto *chooser = qobject_cast<QFontDialog *>(QApplication::activeModalWidget());
        if (chooser == nullptr) {
            m_deadline.setRemainingTime(5000);
            return;
        }
        if (QApplication::activeWindow() != chooser) {
            if (m_deadline.hasExpired()) {
                m_poll.stop();
                chooser->reject();
            }
            return;
        }
        m_poll.stop();
        m_look(*chooser);
        QWidget *target = QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : chooser;
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(target, &press);
        QApplication::sendEvent(target, &release);
        m_answered = true;
    }

    std::function<void(QFontDialog &)> m_look;
    QTimer m_poll;
    QDeadlineTimer m_deadline{5000};
    bool m_answered = false;
};

class CalibrationKeyboard : public ProgramOnPty
{
protected:
    // The program started on the instrument with the toolkit's message boxes, connected, the
    // instrument's settings read and the Set page in calibration mode.
    void SetUp() override
    {
        ProgramOnPty::SetUp();
        ASSERT_NO_FATAL_FAILURE(startInstrument(false));
        ProgramWindows::Outside handed = outside();
        handed.dialogs.reset();
        dialogs = nullptr;
        program->start(std::move(handed));
        ASSERT_TRUE(spinUntil([this] { return QApplication::activeWindow() == &window(); }, 10000));
        lines->lines().setBoth(true);
        ASSERT_TRUE(spinUntil([this] { return boxSays(ConnectedLine) && !program->link().Busy(); }, 120000));
        ASSERT_NO_FATAL_FAILURE(press(QStringLiteral("cmdDown_1"))); // the instrument's settings
        ASSERT_TRUE(spinUntil([this] { return !program->link().Busy(); }, 60000));
        window().cmdInst_Click(4);
        ASSERT_NO_FATAL_FAILURE(press(QStringLiteral("cmdOption_2")));
        table = window().grid(QStringLiteral("vfgCal"));
        ASSERT_NE(table, nullptr);
        for (int r = 1; r < table->model().rows(); ++r) {
            const QString title = table->model().text(r, 0);
            if (title.startsWith(QLatin1String("OXY")))
                oxygen = r;
            else if (title.startsWith(QLatin1String("H2S")))
                sulphide = r;
        }
        ASSERT_GT(oxygen, 0);
        ASSERT_GT(sulphide, 0);
    }

    // A click on a command button: it takes the keyboard, then runs its command.
    void press(const QString &name)
    {
        auto *button = window().control<QAbstractButton>(name);
        ASSERT_NE(button, nullptr) << name.toStdString();
        ASSERT_TRUE(button->isEnabled()) << name.toStdString();
        button->setFocus(Qt::MouseFocusReason);
        button->click();
        QCoreApplication::processEvents();
    }
    QModelIndex cell(int row, int col) const { return table->QTableView::model()->index(row, col); }
    // A click on a cell of the calibration table.
    void clickCell(int row, int col)
    {
        table->setFocus(Qt::MouseFocusReason);
        const QPointF at = table->visualRect(cell(row, col)).center();
        const QPointF global = table->viewport()->mapToGlobal(at);
        QMouseEvent down(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton,
                         Qt::NoModifier);
        QMouseEvent up(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(table->viewport(), &down);
        QApplication::sendEvent(table->viewport(), &up);
        QCoreApplication::processEvents();
    }
    // Keys typed by the user; false when no widget of the program hears them.
    static bool typeKey(Qt::Key key, const QString &text = {})
    {
        QWidget *target = QApplication::focusWidget();
        if (target == nullptr)
            return false;
        QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
        QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, text);
        QApplication::sendEvent(target, &down);
        QApplication::sendEvent(target, &up);
        QCoreApplication::processEvents();
        return true;
    }
    static void typeText(const QString &text)
    {
        for (const QChar c : text)
            ASSERT_TRUE(typeKey(static_cast<Qt::Key>(c.toUpper().unicode()), QString(c)))
                << "no widget has the keyboard";
    }
    // Each channel's Select box ticked exactly when it is one of `rows`.
    void tickOnly(std::initializer_list<int> rows)
    {
        GridModel &m = table->model();
        for (int r = 1; r < m.rows(); ++r) {
            const bool wanted = std::find(rows.begin(), rows.end(), r) != rows.end();
            if ((m.check(r, 1) == GridModel::Check::Checked) != wanted) {
                ASSERT_TRUE(m.toggleCheck(r, 1)) << r;
            }
        }
    }
    QLineEdit *editorAt(int row) const { return qobject_cast<QLineEdit *>(table->indexWidget(cell(row, 2))); }
    // The span frames the instrument heard.
    QStringList spans()
    {
        return instrument.withModel([](InstrumentModel &m) { return m.commands(); })
            .filter(QRegularExpression(QStringLiteral("^S2,W,")));
    }
    // "abc" typed into oxygen's Cal. cell and confirmed: refused, and Span stops at it.
    void refuseOxygenAndSpan(MessageAnswers &answers)
    {
        ASSERT_NO_FATAL_FAILURE(clickCell(oxygen, 2));
        ASSERT_NO_FATAL_FAILURE(typeText(QStringLiteral("abc")));
        ASSERT_TRUE(typeKey(Qt::Key_Return));
        ASSERT_TRUE(table->model().entryRefused());
        const qsizetype before = answers.told().size();
        ASSERT_NO_FATAL_FAILURE(press(QStringLiteral("cmdCal_1")));
        ASSERT_EQ(answers.told().size(), before + 1);
        EXPECT_TRUE(answers.told().last().text.startsWith(QLatin1String("The entry \"abc\" in OXY")))
            << answers.told().last().text.toStdString();
        EXPECT_TRUE(answers.told().last().hadKeyboard);
        // The main window has the keyboard again.
        ASSERT_TRUE(spinUntil([this] { return QApplication::activeWindow() == &window(); }, 10000));
    }

    Grid *table = nullptr;
    int oxygen = -1;
    int sulphide = -1;
};

// A refused entry in oxygen's Cal. cell is marked red while it stays refused. After the
// message that names it, the keyboard is in that cell again: Esc gives the cell back what it
// held. A click on another cell after the message, and typing, go to that cell and never into
// oxygen's; Span then sends the values the cells show.
TEST_F(CalibrationKeyboard, TheKeyboardGoesWhereTheSelectionIsAndEscKeepsWhatTheCellHeld)
{
    MessageAnswers answers;
    GridModel &m = table->model();
    ASSERT_NO_FATAL_FAILURE(clickCell(oxygen, 2));
    ASSERT_NO_FATAL_FAILURE(typeText(QStringLiteral("15")));
    ASSERT_TRUE(typeKey(Qt::Key_Return));
    ASSERT_EQ(m.text(oxygen, 2), "15.0");

    // The mark, in the cell's editor and while the message shows.
    QString markWhileTold;
    answers.whileShown = [&] {
        if (QLineEdit *editor = editorAt(oxygen))
            markWhileTold = editor->palette().color(QPalette::Base).name();
    };
    ASSERT_NO_FATAL_FAILURE(refuseOxygenAndSpan(answers));
    EXPECT_EQ(markWhileTold, RefusedRed);
    ASSERT_NE(editorAt(oxygen), nullptr);
    EXPECT_EQ(editorAt(oxygen)->palette().color(QPalette::Base).name(), RefusedRed);
    EXPECT_EQ(m.shownBackColor(oxygen, 2), GridModel::RefusedBack);
    EXPECT_TRUE(spinUntil([&] { return QApplication::focusWidget() == editorAt(oxygen); }, 5000))
        << "the keyboard is back in the cell the message names";

    // Esc keeps what the cell held.
    ASSERT_TRUE(typeKey(Qt::Key_Escape));
    EXPECT_FALSE(m.editing());
    EXPECT_EQ(m.text(oxygen, 2), "15.0");
    EXPECT_EQ(m.shownBackColor(oxygen, 2), 0);

    // Refused again; then a click on hydrogen sulphide's Cal. cell, and "15" typed.
    ASSERT_NO_FATAL_FAILURE(refuseOxygenAndSpan(answers));
    ASSERT_NO_FATAL_FAILURE(clickCell(sulphide, 2));
    EXPECT_EQ(std::make_pair(m.currentRow(), m.currentCol()), std::make_pair(sulphide, 2));
    EXPECT_EQ(table->selectionModel()->selectedIndexes(), QModelIndexList{cell(sulphide, 2)});
    ASSERT_NO_FATAL_FAILURE(typeText(QStringLiteral("15")));
    ASSERT_NE(editorAt(sulphide), nullptr) << "typing opened the selected cell";
    EXPECT_EQ(QApplication::focusWidget(), editorAt(sulphide));
    ASSERT_TRUE(typeKey(Qt::Key_Return));
    EXPECT_EQ(m.text(sulphide, 2).toDouble(), 15.0) << m.text(sulphide, 2).toStdString();
    EXPECT_EQ(m.text(oxygen, 2), "15.0") << "nothing typed went into oxygen's cell";
    EXPECT_FALSE(m.editing());

    // Span sends what the cells show: oxygen 15.0, hydrogen sulphide 15.
    ASSERT_NO_FATAL_FAILURE(tickOnly({oxygen, sulphide}));
    ASSERT_EQ(spans(), QStringList{}) << "nothing sent while an entry was refused";
    ASSERT_NO_FATAL_FAILURE(press(QStringLiteral("cmdCal_1")));
    const QStringList sent = spans();
    ASSERT_EQ(sent.size(), 1);
    const QStringList fields = sent[0].split(u',');
    ASSERT_EQ(fields.size(), 10) << sent[0].toStdString();
    const int16_t sulphidePoint = window().currentInstrument().GasPoint(static_cast<int16_t>(sulphide - 1));
    EXPECT_EQ(fields[2 + oxygen], "0096") << sent[0].toStdString(); // 15.0: 150 counts
    EXPECT_EQ(fields[2 + sulphide].toInt(nullptr, 16), sulphidePoint == 1 ? 150 : 15)
        << sent[0].toStdString();
    for (int r = 1; r <= 7; ++r) {
        if (r != oxygen && r != sulphide) {
            EXPECT_EQ(fields[2 + r], "0000") << r;
        }
    }
}

// Span with a ticked channel whose span value is 0 (oxygen's fresh air value), typed as a
// value below the channel's step or as dashes, stops before anything is sent, with a stop that
// names the channel. The box stays ticked; the cell shows 0 with oxygen's decimal.
TEST_F(CalibrationKeyboard, ASpanWithATickedChannelAtZeroSendsNothing)
{
    MessageAnswers answers;
    for (const char *typed : {"0.015", "-----"}) {
        SCOPED_TRACE(typed);
        ASSERT_NO_FATAL_FAILURE(tickOnly({oxygen, sulphide}));
        ASSERT_NO_FATAL_FAILURE(clickCell(oxygen, 2));
        ASSERT_NO_FATAL_FAILURE(typeText(QString::fromLatin1(typed))); // 0.015: below oxygen's step of 0.1
        ASSERT_TRUE(typeKey(Qt::Key_Return));
        ASSERT_EQ(table->model().text(oxygen, 2), "0.0");
        EXPECT_EQ(table->model().check(oxygen, 1), GridModel::Check::Checked);

        const qsizetype before = answers.told().size();
        ASSERT_NO_FATAL_FAILURE(press(QStringLiteral("cmdCal_1")));

        ASSERT_EQ(answers.told().size(), before + 1);
        EXPECT_TRUE(answers.told().last().text.startsWith(
            "The span gas value of " + table->model().text(oxygen, 0).trimmed() + " is 0."))
            << answers.told().last().text.toStdString();
        EXPECT_EQ(answers.told().last().icon, QMessageBox::Critical);
        EXPECT_EQ(spans(), QStringList{});
        ASSERT_TRUE(spinUntil([this] { return QApplication::activeWindow() == &window(); }, 10000));
    }
}

// A command button is off while its command runs; when the command has ended (and its result
// was answered), the keyboard is on the button the user pressed again. Before, it went on to
// the next control of the page, the alarm point grid, where the next keys opened an editor.
TEST_F(CalibrationKeyboard, AfterZeroOrSpanTheKeyboardIsOnTheButtonPressed)
{
    MessageAnswers answers;
    Grid *alarmPoints = window().setPanel().vfgOption;
    ASSERT_NE(alarmPoints, nullptr);
    ASSERT_NO_FATAL_FAILURE(tickOnly({sulphide}));
    ASSERT_NO_FATAL_FAILURE(clickCell(sulphide, 2));
    ASSERT_NO_FATAL_FAILURE(typeText(QStringLiteral("15")));
    ASSERT_TRUE(typeKey(Qt::Key_Return));
    for (const char *name : {"cmdCal_0", "cmdCal_1"}) {
        SCOPED_TRACE(name);
        const qsizetype before = answers.told().size();
        ASSERT_NO_FATAL_FAILURE(press(QString::fromLatin1(name)));
        ASSERT_EQ(answers.told().size(), before + 1) << "the result was shown";
        ASSERT_TRUE(spinUntil([this] { return QApplication::activeWindow() == &window(); }, 10000));
        EXPECT_EQ(QApplication::focusWidget(), window().control<QAbstractButton>(QString::fromLatin1(name)));
        ASSERT_NO_FATAL_FAILURE(typeText(QStringLiteral("9")));
        EXPECT_FALSE(alarmPoints->model().editing()) << "a key opened an alarm point";
        EXPECT_FALSE(table->model().editing());
    }
}

// The Calibration command hides the page's command buttons, and Exit Calibration hides its own
// button with the calibration frame. The keyboard of the button pressed goes where the page
// shows the selection: on entering (the first time too), to the calibration table on its
// selected cell; on leaving, to the Calibration button. Before, the toolkit handed it on to
// the next control, the alarm point grid, where the next key opened an alarm point's editor.
TEST_F(CalibrationKeyboard, EnteringOrLeavingCalibrationLeavesNoKeyToTheAlarmPoints)
{
    Grid *alarmPoints = window().setPanel().vfgOption;
    ASSERT_NE(alarmPoints, nullptr);
    QWidget *calibration = window().control<QAbstractButton>(QStringLiteral("cmdOption_2"));
    struct Step
    {
        const char *name;
        const char *pressed; // nullptr: the entry of SetUp, the first of the window
        QWidget *keyboard;
    };
    const Step steps[] = {
        {"first entry", nullptr, table},
        {"exit", "cmdCal_2", calibration},
        {"entry again", "cmdOption_2", table},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.name);
        if (step.pressed != nullptr) {
            ASSERT_NO_FATAL_FAILURE(press(QString::fromLatin1(step.pressed)));
        }
        EXPECT_EQ(QApplication::focusWidget(), step.keyboard);
        if (step.keyboard == table) {
            // The cell that has the keyboard is the one the table shows selected.
            const QModelIndex current = table->currentIndex();
            EXPECT_TRUE(current.isValid());
            EXPECT_EQ(std::make_pair(current.row(), current.column()),
                      std::make_pair(table->model().currentRow(), table->model().currentCol()));
        }
        ASSERT_NO_FATAL_FAILURE(typeText(QStringLiteral("9")));
        EXPECT_FALSE(alarmPoints->model().editing()) << "a key opened an alarm point";
        if (table->model().editing()) {
            ASSERT_TRUE(typeKey(Qt::Key_Escape));
        }
    }
}

// The font chooser of the display options offers no underline or strikeout: the program's font
// keeps its own, which the chooser cannot change. Their boxes drew the sample underlined or
// struck out, though OK changed neither. The chooser belongs to the main window.
TEST_F(CalibrationKeyboard, TheFontChooserOffersNoUnderlineOrStrikeout)
{
    ASSERT_NO_FATAL_FAILURE(press(QStringLiteral("cmdCal_2"))); // the display options are on again
    for (const bool underlined : {false, true}) {
        SCOPED_TRACE(underlined);
        modMain::AppFont.underline = underlined;
        QStringList shownBoxes;
        QWidget *owner = nullptr;
        FontChooserAnswer answer([&](QFontDialog &chooser) {
            owner = chooser.parentWidget();
            for (QCheckBox *box : chooser.findChildren<QCheckBox *>()) {
                if (box->isVisible()) {
                    shownBoxes << box->text();
                    box->click();
                }
            }
        });
        ASSERT_NO_FATAL_FAILURE(press(QStringLiteral("cmdOptionDisp_0")));
        EXPECT_TRUE(answer.answered()) << "the chooser never had the keyboard";
        EXPECT_EQ(shownBoxes, QStringList{});
        EXPECT_EQ(owner, &window());
        EXPECT_EQ(modMain::AppFont.underline, underlined);
        EXPECT_EQ(window().control<QAbstractButton>(QStringLiteral("cmdOptionDisp_0"))->font().underline(),
                  underlined);
        ASSERT_TRUE(spinUntil([this] { return QApplication::activeWindow() == &window(); }, 10000));
    }
}

} // namespace
