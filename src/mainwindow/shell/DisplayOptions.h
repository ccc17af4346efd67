#pragma once

#include <QObject>

#include <cstdint>
#include <functional>

class Dialogs;
class QPushButton;
class clsInstrument;
class frmMain;

// The Set page's display options cmdOptionDisp_0..7: the program font (button 0), the colours
// of gas curves 1 to 6 (buttons 1 to 6) and the Detail Settings dialog on the current record
// (button 7). A cancelled chooser changes nothing; an error inside a handler ends it quietly
// with what was done so far kept.
class DisplayOptions : public QObject
{
    Q_OBJECT
public:
    // refillSetPage: the Set page's fill, run after the Detail Settings dialog closed.
    DisplayOptions(frmMain &window, Dialogs &dialogs, std::function<void()> refillSetPage);

    // Index 0 to 7 as above; any other index does nothing.
    void cmdOptionDisp_Click(int index);

    // A colour button showing rgb, which it keeps in its "backColor" property.
    static void showColour(QPushButton &button, int32_t rgb);

    // Opens the Detail Settings dialog on the record itself (modal); the dialog writes the
    // record only when the user confirms.
    std::function<void(clsInstrument &)> openDetailSettings;
    // The data view graph's colour of gas curve 1 to 6.
    std::function<void(int curve, int32_t rgb)> graphColor;

private:
    void chooseFont();
    void chooseColour(int curve);

    frmMain &m_window;
    Dialogs &m_dialogs;
    std::function<void()> m_refill;
};
