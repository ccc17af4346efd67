#pragma once

#include <functional>

class Dialogs;
class frmIntermittence;
class frmMain;

// The trend search window as the main window opens it: one instance for the program's run
// (what the window keeps between openings lives here), a fresh frmIntermittence for every
// opening of TrendSearchTarget's alarm trend. Its open() is what the program installs as the
// main window's openTrendSearch.
class TrendSearchWindow
{
public:
    TrendSearchWindow(frmMain &window, Dialogs &dialogs);
    ~TrendSearchWindow();
    TrendSearchWindow(const TrendSearchWindow &) = delete;
    TrendSearchWindow &operator=(const TrendSearchWindow &) = delete;

    // Opens the window for TrendSearchTarget modally; returns when it has closed, at once when
    // the trend cannot be shown (the user is told why).
    void open();

    // Called with each window once its controls are wired, before it runs (tests script it
    // here and close it).
    std::function<void(frmIntermittence &)> shown;

    // The window's handlers, on the window given.
    void summaryRightPress(frmIntermittence &w);
    void toggleSummary(frmIntermittence &w);

    // The data view's state the window starts from: the Table or Graph choice (and which of
    // the table, the graph and the zoom show), the summary's visibility and the eight boxes,
    // copied without running a handler.
    void copyDataView(frmIntermittence &w) const;

private:
    void wire(frmIntermittence &w);

    frmMain &m_window;
    Dialogs &m_dialogs;
};
