#pragma once

class ShotRegistry;

// The trend search window's shots: "trend-search" (Table view), "trend-search-graph", and
// both with the summary shown ("trend-search-summary", "trend-search-graph-summary"): a stored
// alarm trend of 720 samples opened as an event of the data view opens it, the window laid
// out at the shot's client size.
void registerTrendSearchShots(ShotRegistry &registry);
