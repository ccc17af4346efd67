#pragma once

#include <QString>

#include <vector>

class GridModel;
class clsInstrument;

// One tab of the detail settings dialog as the dialog's frame sees it: it fills its grids
// from the working record (every colour back to normal), names its first grid that holds a
// red cell, and writes the cells that changed since its fill back into the working record.
// The frame asks the tabs in the order they were added.
class DetailTab
{
public:
    virtual ~DetailTab() = default;

    virtual void fill(const clsInstrument &record) = 0;
    // The name of the first grid with a red cell, for Text::ImproperDataFound; "" when none.
    virtual QString invalidGrid() const = 0;
    virtual void writeBack(clsInstrument &record) const = 0;
    // Every grid of the tab, for the commands that read them.
    virtual std::vector<GridModel *> grids() const = 0;
};
