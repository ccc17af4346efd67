#pragma once

#include "ConversionTable.h"
#include "DetailTab.h"

#include <functional>
#include <vector>

class Dialogs;
class GridModel;

// The "Conversion Table" tab: the pre-defined table with the available count, and the user
// table with its export and import.
class ConversionTab : public DetailTab
{
public:
    // `showCount` receives the available count's text at every fill.
    ConversionTab(GridModel &preDefined, GridModel &user, std::function<void(const QString &)> showCount);

    void fill(const clsInstrument &record) override;
    QString invalidGrid() const override;
    void writeBack(clsInstrument &record) const override;
    std::vector<GridModel *> grids() const override;

    void exportTable(Dialogs &dialogs) const;
    void importTable(Dialogs &dialogs, clsInstrument &working);

private:
    static void shape(GridModel &grid, int rows);

    GridModel &m_pre;
    GridModel &m_user;
    std::function<void(const QString &)> m_showCount;
    std::vector<ConversionTable::Row> m_filledPre;
    std::vector<ConversionTable::Row> m_filledUser;
};
