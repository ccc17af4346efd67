#pragma once

#include "clsInstrument.h"

#include <vector>

class Dialogs;
class DetailTab;

// The detail settings dialog without its widgets: the working record, the first activation,
// OK, and "Select Distributed File". The tabs plug in through DetailTab.
//
// The caller's record is written only by OK, and then only with the settings flagged in the
// working record (the flagged copy); Cancel leaves it as it was.
class DetailSettingsFrame
{
public:
    DetailSettingsFrame(Dialogs &dialogs, clsInstrument &caller);

    // Tabs in the order OK tests them; not owned.
    void addTab(DetailTab *tab) { m_tabs.push_back(tab); }

    clsInstrument &working() { return m_working; }
    const clsInstrument &working() const { return m_working; }
    clsInstrument &caller() { return m_caller; }

    // The first activation of a showing copies the caller's record in, lowers its flags and
    // fills every tab; later activations do nothing.
    void activate();
    bool activated() const { return m_activated; }

    // OK: an open grid editor is settled first (a refused entry is named and the dialog stays);
    // then the first tab with a red cell is named (Text::ImproperDataFound) and the dialog stays
    // (false); otherwise the tabs write back, the flagged settings go to the caller (true: close).
    bool pressOk();

    // "Select Distributed File": a maintenance data file read whole replaces the working
    // record and every tab is filled again; a bad file is named and changes nothing.
    void loadFile();

private:
    void fillAll();

    Dialogs &m_dialogs;
    clsInstrument &m_caller;
    clsInstrument m_working;
    std::vector<DetailTab *> m_tabs;
    bool m_activated = false;
};
