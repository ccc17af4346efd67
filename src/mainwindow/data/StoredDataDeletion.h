#pragma once

#include "SelectedLog.h"
#include "StoredLogQuery.h"
#include "Text.h"

#include <QString>

class Dialogs;
class KeyedTree;
class StoredLogsNotifier;

// "Delete" on the Data page's popup: after the access password and the case's confirmation it
// removes all stored data (the root "0 #"), every log under a folder (a tree node or a folder
// item of the list), or one log (a list item, "SeqNo letter"), each through StoredLogQuery in
// one transaction, value files after the rows. The latest calibrations are never touched.
//
// A root or folder deletion tells `storedLogs` before the tree is rebuilt (the Data page
// listens and builds the tree afresh).
// A failed deletion deletes nothing and is shown; files that could not be removed once the
// rows went are named in a message. After a root or folder deletion the tree is rebuilt and
// the node at the former position of the folder's parent is selected (the root's list when
// the tree got shorter); after one log, its list item goes and, when it was the selected
// log, the selection becomes none.
class StoredDataDeletion
{
public:
    enum class Outcome {
        Nothing,  // an empty key, an unknown letter, a folder the tree does not hold
        NoAccess, // the password was not given
        Declined, // No at the confirmation
        Deleted,
        Failed, // the database refused; nothing was deleted
    };

    // What the Data page does around a deletion.
    class Page
    {
    public:
        virtual ~Page() = default;
        // The tree rebuilt (after storedLogs was told).
        virtual void makeLogTree() = 0;
        // The list of a node.
        virtual void setLogList(const QString &key) = 0;
        virtual void removeListItem(const QString &key) = 0;
        // A log item's name.
        virtual QString listItemName(const QString &key) const = 0;
        // The detail grid cleared, View Data disabled.
        virtual void selectionCleared() = 0;
    };

    StoredDataDeletion(KeyedTree &tree, Dialogs &dialogs, const StoredLogQuery &store, StoredLogsNotifier &storedLogs,
                       SelectedLog &selected, Page &page);

    // The popup's "Delete" for the key stored by the right click.
    Outcome run(const QString &key);

    // The position of a node in tree order, counted from 1 (the root is 1); 0 when absent.
    static int positionOf(const KeyedTree &tree, const QString &key);
    // The key of the node at a position in tree order; "" when the tree is shorter.
    static QString keyAt(const KeyedTree &tree, int position);
    // After a folder deletion and the tree's rebuild: the node at the parent's former
    // position, selected and marked, and its list; the root's list when there is none.
    void reselect(int parentPosition);

private:
    bool confirm(const QString &text, Text title);
    // Shows what went wrong: the failure when the rows stayed, else the files left behind.
    void showProblems(const StoredLogQuery::Deletion &deletion, Text titleText);

    KeyedTree &m_tree;
    Dialogs &m_dialogs;
    const StoredLogQuery &m_store;
    StoredLogsNotifier &m_storedLogs;
    SelectedLog &m_selected;
    Page &m_page;
};
