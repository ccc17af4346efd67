/*
 * Runs the Data page on the main window's tree, list and detail grid. The constructor wires the
 * widgets' signals and an event filter to the handlers. Each handler turns a key into a refilled
 * list, a detail grid or a popup, and the window's selectedLog follows what the detail shows. The
 * tree is rebuilt only after a stored-logs change marks it stale, when the page is next shown, or
 * when a grouping box is clicked. Deletion is left to the StoredDataDeletion member, which calls
 * back through the private Page overrides.
 */
#include "DataPage.h"

#include "AppSettings.h"
#include "DataPageRules.h"
#include "DatabaseError.h"
#include "Dialogs.h"
#include "Grid.h"
#include "InterfaceTexts.h"
#include "KeyedTree.h"
#include "LogListBuilder.h"
#include "LogPictures.h"
#include "LogTreeBuilder.h"
#include "ProgramValues.h"
#include "Recordset.h"
#include "ReportList.h"
#include "RunTime.h"
#include "SetGridRow.h"
#include "TrendLogDetail.h"
#include "frmMain.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>

#include <array>

namespace {

// The same string is the popup item's key and the answer popupMenu gives when that item is chosen.
const QString MenuDelete = QStringLiteral("mnuDelete");

bool debugMode()
{
    return modMain::DebugMode != 0;
}

} // namespace

// m_deletion is built from m_tree and m_store, so they are initialized before it.
DataPage::DataPage(frmMain &window, Dialogs &dialogs, StoredLogQuery store)
    : m_window(window), m_dialogs(dialogs), m_tree(*window.data().tvwLog),
      m_list(*window.data().lvwLog), m_grid(window.data().vfgLog->model()), m_store(std::move(store)),
      m_deletion(m_tree, dialogs, m_store, window.storedLogs(), window.selectedLog, *this)
{
    // The change only marks the tree; the rebuild waits until the page is next shown.
    connect(&m_window.storedLogs(), &StoredLogsNotifier::storedLogsChanged, this, [this] { m_treeStale = true; });
    // Before the page is shown: the tree rebuilt when stale, then the page refreshed.
    connect(&m_window, &frmMain::dataPageShowing, this, [this] {
        if (m_treeStale)
            MakeLogTree();
        RefreshLogPage();
    });

    // LogDetail calls this for a trend log, which is then shown through TrendLogDetail with this
    // page's store and dialogs.
    m_detailHooks.trend = [this](GridModel &grid, const LogKey &log) {
        TrendLogDetail::show(grid, log, m_store, m_dialogs);
    };

    m_tree.setPictureSource(LogPictures::icon);
    m_list.setPictureSource(LogPictures::icon);

    connect(&m_tree, &KeyedTree::nodeClicked, this, &DataPage::tvwLog_NodeClick);
    connect(&m_list, &ReportList::itemClickedKey, this, &DataPage::lvwLog_ItemClick);
    connect(&m_list, &ReportList::columnClicked, this, [this](int) { lvwLog_ColumnClick(); });
    // The viewports' filters catch the mouse presses; the views' own filters catch the keys.
    m_tree.viewport()->installEventFilter(this);
    m_list.viewport()->installEventFilter(this);
    m_tree.installEventFilter(this);
    m_list.installEventFilter(this);
    for (QCheckBox *box : m_window.data().chkLog)
        connect(box, &QAbstractButton::clicked, this, [this] { chkLog_Click(); });
    connect(m_window.data().cmdDetail, &QAbstractButton::clicked, this, &DataPage::cmdDetail_Click);
    m_grid.rightPress = [this](int, int) { vfgLog_RightPress(); };
}

DataPage::~DataPage()
{
    // The grid model belongs to the window; clearing its callback stops it from calling into this
    // page once the page is gone.
    m_grid.rightPress = nullptr;
    // The picture sources stay: they are plain functions that outlive the page, and a new
    // source makes the list of a folder of thousands of logs measure every row again (some
    // seconds of processor time when the program closes on such a folder).
}

bool DataPage::eventFilter(QObject *watched, QEvent *event)
{
    // sendEvent hands the same event to the view, which runs this filter again; m_keying lets that
    // second pass through to the view. Returning true then keeps the view from getting the key
    // twice.
    if (event->type() == QEvent::KeyPress && (watched == &m_tree || watched == &m_list) && !m_keying) {
        // A key that moves the selection picks the node or item as a click does: the view
        // handles the key first, then the new selection is handled.
        const bool tree = watched == &m_tree;
        const QString before = tree ? m_tree.selectedKey() : m_list.selectedKey();
        m_keying = true;
        QCoreApplication::sendEvent(watched, event);
        m_keying = false;
        const QString after = tree ? m_tree.selectedKey() : m_list.selectedKey();
        // Only a new, nonempty selection counts: a key that leaves the selection where it is does
        // nothing more.
        if (!after.isEmpty() && after != before) {
            if (tree)
                tvwLog_NodeClick(after);
            else
                lvwLog_ItemClick(after);
        }
        return true;
    }
    // Mouse events are taken only from the two viewports; everything else goes on unchanged.
    const bool tree = watched == m_tree.viewport();
    const bool list = watched == m_list.viewport();
    if (!tree && !list)
        return QObject::eventFilter(watched, event);
    if (event->type() == QEvent::MouseButtonPress) {
        const auto *press = static_cast<QMouseEvent *>(event);
        const QPoint at = press->position().toPoint();
        if (tree)
            tvwLog_MouseDown(press->button(), m_tree.keyAt(at));
        else
            lvwLog_MouseDown(press->button(), m_list.keyAt(at));
        // The right button's work is done: the view gets no press that would select again.
        return press->button() == Qt::RightButton;
    }
    // The double click is passed on to the view after the handler; the handler acts on the key the
    // press before it recorded.
    if (list && event->type() == QEvent::MouseButtonDblClick)
        lvwLog_DblClick();
    return QObject::eventFilter(watched, event);
}

// ---- What a deletion does on the page ----

void DataPage::removeListItem(const QString &key)
{
    m_list.removeItem(key);
    m_list.viewport()->update();
}

QString DataPage::listItemName(const QString &key) const
{
    return m_list.itemText(key, 0);
}

void DataPage::selectionCleared()
{
    // Two columns, a heading row and one empty row; with nothing selected there is no data to
    // view.
    m_grid.clear();
    m_grid.setCols(2);
    m_grid.setRows(2);
    SetGridRow(m_grid, 0, 0, false,
               {modMain::LoadText(Text::DataProperty), modMain::LoadText(Text::DataValue)});
    setViewDataEnabled(false);
}

// ---- Routines ----

void DataPage::MakeLogTree()
{
    // The first three grouping boxes decide how the tree is grouped.
    std::array<bool, 3> grouping{};
    for (size_t i = 0; i < grouping.size(); ++i)
        grouping[i] = m_window.data().chkLog[i]->isChecked();
    LogTreeBuilder::makeLogTree(m_tree, m_treeStale, m_store, grouping, debugMode(), m_dialogs);
}

void DataPage::RefreshLogPage()
{
    // The frame is hidden while the repaints are requested and then given back its earlier
    // visibility, so a hidden frame stays hidden.
    QWidget *frame = m_window.pageFrame(2);
    const bool visible = frame->isVisible();
    frame->setVisible(false);
    m_tree.viewport()->update();
    m_list.viewport()->update();
    m_window.data().vfgLog->viewport()->update();
    frame->setVisible(visible);
}

void DataPage::SetLogList(const QString &key)
{
    const LogListBuilder::Content content = LogListBuilder::build(m_tree, key, m_store, debugMode());
    LogListBuilder::apply(m_list, content);
    // The builder decides each effect: it may clear the selected log, show the folder state with
    // View Data off, and report a read error after the list is filled.
    if (content.selectionNone)
        m_window.selectedLog = SelectedLog{};
    if (content.folderState) {
        LogListBuilder::showFolderState(m_grid);
        setViewDataEnabled(false);
    }
    if (!content.error.isEmpty())
        showReadFailure(content.error);
}

void DataPage::SetLogProperty(const QString &key)
{
    // The outcome decides View Data; Form_Resize comes last so the layout fits the new grid.
    const LogDetail::Outcome outcome = LogDetail::show(m_grid, key, m_store, m_window.selectedLog, m_detailHooks);
    setViewDataEnabled(outcome.viewDataEnabled);
    if (!outcome.error.isEmpty())
        showReadFailure(outcome.error);
    m_window.Form_Resize();
}

void DataPage::showReadFailure(const QString &error)
{
    m_dialogs.message(modMain::LoadText(Text::StoredDataUnreadable, error), Dialogs::Buttons::Ok,
                      Dialogs::Icon::Critical, modMain::LoadText(Text::DataPageTitle));
}

void DataPage::setViewDataEnabled(bool enabled)
{
    m_window.data().cmdDetail->setEnabled(enabled);
}

// ---- Events ----

void DataPage::showNode(const QString &key)
{
    SetLogList(key);
    // The list selects its first item: the detail shows that item and the selected log is
    // that item's (none for a folder). An empty list selects nothing, so no log is shown or
    // selected, whatever was before.
    const QString first = m_list.items().keyAt(0);
    if (!first.isEmpty()) {
        SetLogProperty(first);
        return;
    }
    m_window.selectedLog = SelectedLog{};
    LogListBuilder::showFolderState(m_grid);
    setViewDataEnabled(false);
}

void DataPage::tvwLog_NodeClick(const QString &key)
{
    showNode(key);
}

void DataPage::tvwLog_MouseDown(Qt::MouseButton button, const QString &key)
{
    // A press on empty space does nothing and keeps the last pressed key.
    if (key.isEmpty())
        return;
    m_tree.setDropHighlight(QString());
    // Other buttons only record the key; the view's own click handles the selection.
    if (button != Qt::RightButton) {
        m_lastPressedKey = key;
        return;
    }
    // The filter swallows the right press, so the node is selected and shown here before the popup
    // opens.
    m_tree.selectKey(key);
    showNode(key);
    showPopup(key);
}

void DataPage::lvwLog_ItemClick(const QString &key)
{
    SetLogProperty(key);
    m_list.setDropHighlight(QString());
    // Only a key that parses as a log changes the selected log; any other item keeps the one
    // before.
    if (const std::optional<LogKey> log = LogKey::parse(key))
        m_window.selectedLog = *log;
}

void DataPage::lvwLog_MouseDown(Qt::MouseButton button, const QString &key)
{
    if (key.isEmpty())
        return;
    if (button != Qt::RightButton) {
        m_lastPressedKey = key;
        return;
    }
    // Unlike the tree, the list clears its drop highlight only for the right button. The detail is
    // shown before the item is selected and the popup opens.
    m_list.setDropHighlight(QString());
    SetLogProperty(key);
    m_list.selectKey(key);
    showPopup(key);
}

void DataPage::lvwLog_DblClick()
{
    // Uses the key of the press that came before the double click, not the item under the pointer.
    switch (DataPageRules::doubleClick(m_lastPressedKey, m_window.selectedLog)) {
    case DataPageRules::DoubleClick::Nothing:
        return;
    case DataPageRules::DoubleClick::ViewData:
        cmdDetail_Click();
        return;
    case DataPageRules::DoubleClick::OpenFolder: {
        const QString key = m_lastPressedKey;
        // A folder key the tree does not hold does nothing; otherwise its parent is expanded so
        // the node shows, and its list is filled.
        if (!m_tree.contains(key))
            return;
        m_tree.setExpanded(m_tree.parentKey(key), true);
        showNode(key);
        return;
    }
    }
}

void DataPage::lvwLog_ColumnClick()
{
    // The clicked column is ignored: a sorted list keeps its column and flips, an unsorted one
    // sorts by column 0 ascending.
    const bool sorted = m_list.sortColumn() >= 0;
    const DataPageRules::ListOrder order = DataPageRules::afterHeaderClick({sorted, m_list.sortAscending()});
    m_list.sortBy(sorted ? m_list.sortColumn() : 0, order.ascending);
    m_list.viewport()->update();
}

void DataPage::chkLog_Click()
{
    QList<QWidget *> boxes;
    for (QCheckBox *box : m_window.data().chkLog)
        boxes.append(box);
    // Off for the whole rebuild, also when a step fails.
    struct EnableAgain {
        const QList<QWidget *> &boxes;
        ~EnableAgain()
        {
            for (QWidget *box : boxes)
                box->setEnabled(true);
        }
    } enableAgain{boxes};
    for (QWidget *box : boxes)
        box->setEnabled(false);
    // Forced stale so the tree is rebuilt with the new grouping even without a change of the
    // stored logs.
    m_treeStale = true;
    MakeLogTree();
    // When the rebuild leaves nothing selected the root is selected; the selected node's list is
    // then filled.
    if (m_tree.selectedKey().isEmpty())
        m_tree.selectKey(LogTreeBuilder::RootKey);
    const QString selected = m_tree.selectedKey();
    if (!selected.isEmpty())
        tvwLog_NodeClick(selected);
}

void DataPage::vfgLog_RightPress()
{
    // The popup is given the selected log itself, never a name two logs may share.
    const int16_t kind = m_window.selectedLog.kind;
    // Only kinds 1, 2 and 9 get the popup; any other kind, and no selection, does nothing.
    const bool trend = kind == 1 || kind == 2 || kind == 9;
    if (trend)
        m_window.popUpCatAlarm(m_window.selectedLog);
}

void DataPage::showPopup(const QString &key)
{
    // The key is kept for Delete; any answer but the Delete item does nothing.
    m_popupKey = key;
    if (m_dialogs.popupMenu({Dialogs::MenuItem{MenuDelete, QStringLiteral("Delete")}}) == MenuDelete)
        mnuDelete_Click();
}

void DataPage::mnuDelete_Click()
{
    m_deletion.run(m_popupKey);
}

void DataPage::cmdDetail_Click()
{
    // Button 0 is "Table" and button 1 "Graph".
    QAbstractButton *table = m_window.dataView().optBrowse[0];
    QAbstractButton *graph = m_window.dataView().optBrowse[1];
    const DataPageRules::ViewDataPlan plan =
        DataPageRules::viewData(m_window.selectedLog, table->isChecked(), graph->isChecked(),
                                RunTime::isTrue(modMain::CompletelyView));
    if (plan.noSelection) {
        m_dialogs.message(modMain::LoadText(Text::NoDataSelected), Dialogs::Buttons::Ok,
                          Dialogs::Icon::Information, modMain::LoadText(Text::NoViewDataTitle));
        return;
    }
    // With neither chosen, "Table" is checked before the data view is built.
    if (plan.chooseTable)
        table->setChecked(true);
    // Set before showDataView, which builds the table from it.
    m_window.CondensedView = plan.condensed;
    m_window.showDataView();
    m_window.showPageFrame(3);
    m_window.Form_Resize();
    // The scroll comes after the layout, so the grid's last visible row reflects its final size.
    if (plan.alarmTrend)
        scrollToAlarmMoment();
}

void DataPage::scrollToAlarmMoment()
{
    Grid *grid = m_window.dataView().vfgBrowse;
    // Sampling kind 2 and a failed or empty read both leave the table at its top.
    int sampling = 2; // unknown: the table stays at its top
    try {
        const Recordset head = m_store.logByKey(m_window.selectedLog.seqNo);
        if (!head.isEmpty())
            sampling = head.field(QStringLiteral("Sampling")).toInt();
    } catch (const DatabaseError &) {
        // The data view has shown what it could load; the table just stays at its top.
    }
    GridModel &table = grid->model();
    // The table starts at row 1 so that bottomRow() gives the last visible row counted from row 1,
    // as alarmTrendTopRow expects.
    table.setTopRow(1);
    if (sampling == 2)
        return;
    table.setTopRow(DataPageRules::alarmTrendTopRow(grid->bottomRow(), sampling, table.rows()));
}
