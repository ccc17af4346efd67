/*
 * Carries out the Data page's popup Delete for one key, which names the root, a folder or a single
 * log item. run asks for the access password first, then chooses the case: the root key, a folder
 * letter, or else a log key parsed by LogKey. Each case is confirmed, then done through
 * StoredLogQuery. After a root or folder deletion, storedLogs is told and the tree rebuilt before
 * anything is reselected. positionOf and keyAt carry the parent's place across the rebuild,
 * because its key may no longer exist.
 */
#include "StoredDataDeletion.h"

#include "Dialogs.h"
#include "IdentifierRules.h"
#include "InterfaceTexts.h"
#include "KeyedTree.h"
#include "LogDataType.h"
#include "LogTreeBuilder.h"
#include "NodeCondition.h"
#include "StoredLogQuery.h"
#include "StoredLogsNotifier.h"

StoredDataDeletion::StoredDataDeletion(KeyedTree &tree, Dialogs &dialogs, const StoredLogQuery &store,
                                       StoredLogsNotifier &storedLogs, SelectedLog &selected, Page &page)
    : m_tree(tree), m_dialogs(dialogs), m_store(store), m_storedLogs(storedLogs), m_selected(selected), m_page(page)
{
}

int StoredDataDeletion::positionOf(const KeyedTree &tree, const QString &key)
{
    // An empty key is the root's parent; 0 makes keyAt give "", and reselect then shows the root's
    // list.
    if (key.isEmpty())
        return 0;
    // indexOf gives -1 for a key the tree lacks, so adding 1 gives 0; the root, at index 0, is 1.
    return static_cast<int>(tree.keysInTreeOrder().indexOf(key)) + 1;
}

QString StoredDataDeletion::keyAt(const KeyedTree &tree, int position)
{
    const QStringList keys = tree.keysInTreeOrder();
    // Position 3 in a tree of two keys gives "", as does 0.
    return position >= 1 && position <= keys.size() ? keys[position - 1] : QString();
}

bool StoredDataDeletion::confirm(const QString &text, Text title)
{
    return m_dialogs.message(text, Dialogs::Buttons::YesNo, Dialogs::Icon::Question,
                             modMain::LoadText(title)) == Dialogs::Answer::Yes;
}

void StoredDataDeletion::showProblems(const StoredLogQuery::Deletion &deletion, Text titleText)
{
    const QString title = modMain::LoadText(titleText);
    // A failure reports only the error; after a success a message appears only when files were
    // left, one per line.
    if (!deletion.rowsDeleted)
        m_dialogs.message(modMain::LoadText(Text::NothingDeleted, deletion.error), Dialogs::Buttons::Ok,
                          Dialogs::Icon::Critical, title);
    else if (!deletion.filesLeft.isEmpty())
        m_dialogs.message(
            modMain::LoadText(Text::FilesNotRemoved, deletion.filesLeft.join(QStringLiteral("\r\n"))),
            Dialogs::Buttons::Ok, Dialogs::Icon::Exclamation, title);
}

void StoredDataDeletion::reselect(int parentPosition)
{
    const QString key = keyAt(m_tree, parentPosition);
    if (key.isEmpty()) {
        m_page.setLogList(LogTreeBuilder::RootKey);
        return;
    }
    m_tree.selectKey(key);
    m_tree.setDropHighlight(key);
    m_page.setLogList(key);
}

StoredDataDeletion::Outcome StoredDataDeletion::run(const QString &key)
{
    // The password is asked before the key is even checked, so an empty key still asks for it.
    if (!m_dialogs.accessPassword())
        return Outcome::NoAccess;
    if (key.isEmpty())
        return Outcome::Nothing;
    const QChar letter = NodeCondition::letterOf(key);

    if (key == LogTreeBuilder::RootKey) {
        if (!confirm(modMain::LoadText(Text::AskDeleteAllSamples), Text::DeleteAllSamplesTitle))
            return Outcome::Declined;
        const StoredLogQuery::Deletion d = m_store.deleteEverything();
        if (!d.rowsDeleted) {
            showProblems(d, Text::DeleteAllSamplesTitle);
            return Outcome::Failed;
        }
        // storedLogs is told before the rebuild, so the rebuild works on the changed stored logs.
        m_storedLogs.notifyChanged();
        m_page.makeLogTree();
        m_page.setLogList(LogTreeBuilder::RootKey);
        showProblems(d, Text::DeleteAllSamplesTitle);
        return Outcome::Deleted;
    }

    if (NodeCondition::isFolderLetter(letter)) {
        const std::optional<LogCondition> condition = NodeCondition::ofNode(m_tree, key);
        // No condition, or an empty one, deletes nothing rather than risk selecting every log.
        if (!condition || condition->isEmpty())
            return Outcome::Nothing;
        if (!confirm(modMain::LoadText(Text::AskDeleteFolderSamples), Text::DeleteFolderSamplesTitle))
            return Outcome::Declined;
        const StoredLogQuery::Deletion d = m_store.deleteFolder(*condition);
        if (!d.rowsDeleted) {
            showProblems(d, Text::DeleteFolderSamplesTitle);
            return Outcome::Failed;
        }
        // Taken before the rebuild replaces every node. If the parent was at position 4, the node
        // then at 4 is selected, which may be another node when earlier ones vanished.
        const int parentPosition = positionOf(m_tree, m_tree.parentKey(key));
        m_storedLogs.notifyChanged();
        m_page.makeLogTree();
        reselect(parentPosition);
        showProblems(d, Text::DeleteFolderSamplesTitle);
        return Outcome::Deleted;
    }

    // Any other key must parse as a log item, "SeqNo letter"; otherwise nothing happens.
    const std::optional<LogKey> log = LogKey::parse(key);
    if (!log)
        return Outcome::Nothing;
    const int32_t seqNo = log->seqNo;
    // Read before the deletion, because the item is removed afterwards.
    const QString name = m_page.listItemName(key);
    if (!confirm(modMain::LoadText(Text::AskDeleteSample, name), Text::DeleteSampleTitle))
        return Outcome::Declined;
    const StoredLogQuery::Deletion d = m_store.deleteLog(seqNo);
    if (!d.rowsDeleted) {
        showProblems(d, Text::DeleteSampleTitle);
        return Outcome::Failed;
    }
    m_page.removeListItem(key);
    // The selection is cleared only when it is this very log.
    if (!m_selected.isNone() && m_selected.seqNo == seqNo) {
        m_selected = SelectedLog{};
        m_page.selectionCleared();
    }
    showProblems(d, Text::DeleteSampleTitle);
    return Outcome::Deleted;
}
