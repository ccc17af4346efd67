#pragma once

class ShotRegistry;

// The graph's shots: "graph", the graph widget with a fixture trend at zoom 1, and
// "graph-zoomed", the same zoomed with its scroll bar moved along.
void registerGraphShots(ShotRegistry &registry);
