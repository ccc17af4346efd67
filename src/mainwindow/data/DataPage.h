#pragma once

#include "LogDetail.h"
#include "StoredDataDeletion.h"
#include "StoredLogQuery.h"

#include <QObject>
#include <QString>

class Dialogs;
class GridModel;
class KeyedTree;
class ReportList;
class frmMain;

// The Data page on the main window's controls: the tree of stored logs, the list of the
// chosen node, the detail grid of the current item, the grouping boxes, "View Data" and the
// "Delete" popup. The page's state (the selected log on the window, the key last pressed,
// the popup's key) is kept here; each handler takes a key and a mouse button, and the
// widgets only forward their events to them; a key that moves the tree's or the list's
// selection counts as a click on the node or item it selects. Whenever the list is filled
// anew (a click or a right click on a tree node, a folder opened from the list, a deletion),
// the detail grid shows the item the list then selects, and the selected log is that item's,
// so that what the detail shows is what View Data opens. Database failures are shown through
// the dialog interface. It installs the window's Data button hooks and must go before the
// window. It listens to the window's StoredLogsNotifier: after a change of the stored logs the
// tree is built afresh when the page is next shown.
class DataPage : public QObject, private StoredDataDeletion::Page
{
    Q_OBJECT
public:
    // Every stored log it shows or deletes goes through `store`.
    DataPage(frmMain &window, Dialogs &dialogs, StoredLogQuery store);
    ~DataPage() override;

    // The key of the item or node last pressed with a button other than the right one.
    const QString &lastPressedKey() const { return m_lastPressedKey; }
    // The key the last popup was shown for ("Delete" acts on it).
    const QString &popupKey() const { return m_popupKey; }
    StoredDataDeletion &deletion() { return m_deletion; }

    // Whether the tree is to be built afresh: stored logs changed since it was last built.
    bool treeStale() const { return m_treeStale; }

    // ---- The page's routines ----
    // Rebuilds the tree while it is stale (grouped by the boxes), repaints it always.
    void MakeLogTree();
    // Repaints tree, list and grid with the page frame hidden meanwhile.
    void RefreshLogPage();
    // The list of a tree node; SelectedLog and the detail grid as the list decides.
    void SetLogList(const QString &key);
    // The detail grid of a node or item, View Data enabled for a log, the page laid out.
    void SetLogProperty(const QString &key);

    // ---- Events, as the widgets forward them ----
    void tvwLog_NodeClick(const QString &key);
    // A press on the tree: `key` is the node under the pointer, "" for none.
    void tvwLog_MouseDown(Qt::MouseButton button, const QString &key);
    void lvwLog_ItemClick(const QString &key);
    void lvwLog_MouseDown(Qt::MouseButton button, const QString &key);
    // A double click anywhere on the list, items and empty space alike.
    void lvwLog_DblClick();
    void lvwLog_ColumnClick();
    void chkLog_Click();
    // A press of the right button on the detail grid.
    void vfgLog_RightPress();
    // "View Data".
    void cmdDetail_Click();
    // "Delete" on the popup.
    void mnuDelete_Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // What a deletion does on the page.
    void makeLogTree() override { MakeLogTree(); }
    void setLogList(const QString &key) override { showNode(key); }
    void removeListItem(const QString &key) override;
    QString listItemName(const QString &key) const override;
    void selectionCleared() override;

    // The list of a node and the detail of the item it selects (SelectedLog that item's).
    void showNode(const QString &key);
    void showPopup(const QString &key);
    void showReadFailure(const QString &error);
    void setViewDataEnabled(bool enabled);
    void scrollToAlarmMoment();

    frmMain &m_window;
    Dialogs &m_dialogs;
    KeyedTree &m_tree;
    ReportList &m_list;
    GridModel &m_grid;
    StoredLogQuery m_store; // read afresh by each call
    StoredDataDeletion m_deletion;
    LogDetail::Hooks m_detailHooks;
    QString m_lastPressedKey;
    QString m_popupKey;
    bool m_keying = false; // a key press is being passed on to its view
    // Set by the window's notice that stored logs changed; the Data button rebuilds the tree
    // only then.
    bool m_treeStale = false;
};
