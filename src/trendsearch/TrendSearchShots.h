#pragma once

class ShotRegistry;

// The trend search window's shots: "trend-search" (Table view), "trend-search-graph", and
// both with the summary shown ("trend-search-summary", "trend-search-graph-summary"), the
// window laid out at the shot's client size without a trend loaded.
void registerTrendSearchShots(ShotRegistry &registry);
