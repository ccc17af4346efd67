#pragma once

#include "DataViewPage.h"

class QGroupBox;
struct DataViewPanel;

// The one read/apply pair between a Data View panel's widgets and DataViewPage::Controls,
// for the main window's Data View page and the trend search window alike. A control the
// panel lacks (the trend search window has no Condensed box and no To clipboard command)
// reads as the Controls' default and is not applied.
namespace DataViewPanelState {

// What the panel's controls show now; the caption is the frame's title.
DataViewPage::Controls read(const DataViewPanel &panel, const QGroupBox &frame);

// Sets on the controls only what `now` changed from `before`: the layout pass owns the
// visibility of the rest.
void apply(const DataViewPanel &panel, QGroupBox &frame, const DataViewPage::Controls &before,
           const DataViewPage::Controls &now);

} // namespace DataViewPanelState
