#pragma once

class ShotRegistry;

// The main window's shots: "main" (the window as the first activation leaves it) and one per
// page: "download", "instrument-information", "data", "data-view", "last-calibration", "set";
// and some page states: "data-view-graph", "data-view-summary" (the page's grids without a
// log), "set-calibration" (the Set page in calibration mode), "download-debug"; and the Data
// View of each stored log kind opened by View Data: "data-view-alarm-trend" (and "-graph"),
// "data-view-summary-only" (a bar hole trend, which shows its summary alone),
// "data-view-calibration-history", "data-view-alarm-events", "data-view-trouble-events",
// "data-view-power-events"; an interval trend whose value file was cut short, as a table and
// as a graph: "data-view-cut-short", "data-view-graph-cut-short".
void registerMainWindowShots(ShotRegistry &registry);
