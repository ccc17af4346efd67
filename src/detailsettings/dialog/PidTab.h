#pragma once

#include "DetailTab.h"
#include "PidEntry.h"

class Dialogs;
class GridModel;

// The "PID Sensor" tab: the PID table of both ranges, and the user entry's export and import
// per range.
class PidTab : public DetailTab
{
public:
    PidTab(GridModel &high, GridModel &low);

    void fill(const clsInstrument &record) override;
    QString invalidGrid() const override;
    void writeBack(clsInstrument &record) const override;
    std::vector<GridModel *> grids() const override;

    void exportEntry(int16_t range, Dialogs &dialogs) const;
    void importEntry(int16_t range, Dialogs &dialogs, clsInstrument &working);

private:
    GridModel &grid(int16_t range) const { return range == 0 ? m_high : m_low; }
    PidEntry::Grids texts() const;
    bool valid(int16_t range) const;

    GridModel &m_high;
    GridModel &m_low;
    PidEntry::Grids m_filled;
};
