#pragma once

#include "DataViewPage.h"
#include "ShowGraph.h"

#include <QObject>

#include <functional>

class DataViewBuilders;
struct DataViewRecord;
class Dialogs;
class PrintJobRunner;
class ProgressWindow;
class QGroupBox;
class DataViewPanel;

// The Data View page on a Data View panel, for every window that shows one (the main window's
// Data View page and the trend search window): it makes the page, connects each of the panel's
// options and commands to the page's handler, and runs every handler between reading the
// controls into the page's state and applying the changed ones back, so that values set that
// way never run a handler. A handler that fails (a table or graph that cannot be built) is
// shown as a message. The graph, the table and the progress window the page asks for are the
// panel's and the program's, its print jobs go to the window's runner; the rest is the
// window's.
class DataViewPanelControls : public QObject, private DataViewPage::Host
{
    Q_OBJECT
public:
    // What differs between the windows around the panel.
    class Window
    {
    public:
        virtual ~Window() = default;
        // The current instrument's gas enable flags (channels 0 to 5).
        virtual bool instrumentGasEnabled(int channel) const = 0;
        // The window's layout pass; the page's changes are on the controls when it runs.
        virtual void layOut() = 0;
        // The way back from the page.
        virtual void returnToData() = 0;
        // After the page's changes went onto the controls. Nothing by default: the main
        // window's layout pass shows the chosen view.
        virtual void applied(const DataViewPage::Controls &controls);
    };

    // `frame` is the panel's frame, whose title is the page's caption; the page reads its logs
    // from the database at `databasePath`.
    DataViewPanelControls(const DataViewPanel &panel, QGroupBox &frame, Window &window, DataViewBuilders &builders,
                          Dialogs &dialogs, ProgressWindow &progress, PrintJobRunner &printer,
                          QString databasePath);
    ~DataViewPanelControls() override;

    DataViewPage &page() { return m_page; }

    // One handler run on the page between reading and applying the controls.
    void run(const std::function<void()> &handler);
    // The page's control changes since the last flush onto the controls.
    void flush();
    // The controls read afresh as the page's state, after something other than the page
    // changed them (a build, the layout pass).
    void reread();
    // What the panel's controls show now.
    DataViewPage::Controls read() const;
    // Builds the graph of `record` on the panel with the window's variant and keep flags in
    // `options`: the page's changes go onto the controls first, the gas, Event and Cursor boxes,
    // the page's units and the curve colours go into the options, and the units the build
    // chose and the boxes it set come back as the page's state.
    void showGraph(const DataViewRecord &record, GraphViewOptions options);

private:
    void connectControls();

    bool instrumentGasEnabled(int channel) const override;
    void layOut() override;
    void returnToData() override;
    void refreshGraph() override;
    void focusGraph() override;
    void setCursorVisible(bool visible) override;
    void setZoom(int16_t zoom) override;
    QImage graphPicture() const override;
    void print(const PrintJob &job) override;
    void paintProgress() override;
    const GridModel *tableGrid() const override;

    const DataViewPanel &m_panel;
    QGroupBox &m_frame;
    Window &m_window;
    Dialogs &m_dialogs;
    ProgressWindow &m_progress;
    PrintJobRunner &m_printer;
    DataViewPage m_page;
    DataViewPage::Controls m_applied;
};
