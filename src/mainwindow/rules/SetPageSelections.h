#pragma once

class clsInstrument;

// The user's choices in the Set page's lists, written into the record through its setters
// (which raise the change flags the next Update sends). Only a user's choice calls these;
// filling the page selects entries without writing anything.
namespace SetPageSelections {

// position: 0-based entry of the station list (0 to 127) or the user list (0 to 31);
// anything else changes nothing.
void SelectStation(clsInstrument &record, int position);
void SelectUser(clsInstrument &record, int position);
// position: entry of SetPageView::IntervalItems(); anything else changes nothing.
void SelectInterval(clsInstrument &record, int position);

} // namespace SetPageSelections
