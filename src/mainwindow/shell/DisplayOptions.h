#pragma once

#include <QObject>

#include <cstdint>

class Dialogs;
class QPushButton;
class clsInstrument;
class frmMain;

// The Set page's display options cmdOptionDisp_0..7: the program font (button 0), the colours
// of gas curves 1 to 6 (buttons 1 to 6, on the buttons and the Data View page's graph) and the
// Detail Settings dialog on the current record (button 7), after an alarm point still in its
// editor was settled as for every command. A cancelled chooser changes nothing; an error
// inside a handler ends it quietly with what was done so far kept.
class DisplayOptions : public QObject
{
    Q_OBJECT
public:
    // The Detail Settings dialog and the Set page's fill after it.
    class DetailSettings
    {
    public:
        virtual ~DetailSettings() = default;
        // Opens the dialog on the record itself (modal); the dialog writes the record only
        // when the user confirms.
        virtual void open(clsInstrument &record) = 0;
        // The Set page's fill, run after the dialog closed, confirmed or not.
        virtual void refillSetPage() = 0;
    };

    DisplayOptions(frmMain &window, Dialogs &dialogs, DetailSettings &detailSettings);

    // Index 0 to 7 as above; any other index does nothing.
    void cmdOptionDisp_Click(int index);

    // A colour button showing rgb, which it keeps in its "backColor" property.
    static void showColour(QPushButton &button, int32_t rgb);

private:
    void chooseFont();
    void chooseColour(int curve);

    frmMain &m_window;
    Dialogs &m_dialogs;
    DetailSettings &m_detailSettings;
};
