#pragma once

#include "DetailTab.h"
#include "IdList.h"

#include <QStringList>

#include <array>
#include <functional>

class Dialogs;
class GridModel;

// The "Station & User" tab: the station and user ID lists, their exports and imports.
class IdListsTab : public DetailTab
{
public:
    IdListsTab(GridModel &station, GridModel &user);

    void fill(const clsInstrument &record) override;
    QString invalidGrid() const override;
    void writeBack(clsInstrument &record) const override;
    std::vector<GridModel *> grids() const override;

    // The width in twips a text takes in a grid cell, for sizing the ID column to its
    // longest text after an import; without it the column keeps its width.
    std::function<double(const QString &)> cellWidth;

    void exportList(IdList::Kind kind, Dialogs &dialogs) const;
    // Reads a list into its grid, raises the flags of the lines read in the working record
    // and checks every row. A file that does not read whole changes nothing.
    void importList(IdList::Kind kind, Dialogs &dialogs, clsInstrument &working);

private:
    GridModel &grid(IdList::Kind kind) const;
    QStringList ids(IdList::Kind kind) const;

    GridModel &m_station;
    GridModel &m_user;
    std::array<QStringList, 2> m_filled;
};
