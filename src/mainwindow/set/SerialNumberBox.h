#pragma once

#include <QObject>

#include <cstdint>
#include <functional>

class QLineEdit;
class clsInstrument;
class frmMain;

// The Set page's serial number box txtOption_0 with its leading-blank counter lblSpaceCount,
// and the station and user fields txtOption_1 and txtOption_2 beside it. The box edits the
// current record's SerialNo: at most 20 characters (also when pasted), upper-case letters,
// digits, "-" and blanks (a typed lower-case letter becomes its capital). The record takes
// the box's whole text whenever it is valid: after every accepted key and on leaving. A text
// that is not valid on leaving paints the box red and keeps the focus in it.
class SerialNumberBox : public QObject
{
    Q_OBJECT
public:
    static constexpr int MaxLength = 20;

    explicit SerialNumberBox(frmMain &window);

    // The handlers, by element of txtOption (0 to 2). The widget events call them.
    void Change(int index);
    void GotFocus(int index);
    // keyCode: the character's code, 8 for Backspace; set to 0 when the key is swallowed.
    void KeyPress(int index, int16_t &keyCode);
    // Before the box lets the focus go; cancel keeps it.
    void Validate(int index, bool &cancel);
    void LostFocus(int index);

    // The counter's text for a box text: "(Left space n)".
    static QString LeftSpaceText(const QString &text);

    // The computer's beep at a swallowed key (QApplication::beep unless replaced).
    std::function<void()> beep;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // One event of element index; true when it was handled here.
    bool handle(int index, QEvent *event);
    QLineEdit *box(int index) const;
    void setCounter(const QString &text);
    void storeIfValid();

    frmMain &m_window;
};
