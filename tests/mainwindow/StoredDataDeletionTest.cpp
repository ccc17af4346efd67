/*
 * Tests StoredDataDeletion against the fixture's seeded database, value files and log tree. The
 * fixture class is also the deletion's Page: each hook records a line in `calls`, and a connection
 * to the StoredLogsNotifier marks the tree stale, so makeLogTree refills it only after a notice,
 * as the Data page does. Each test scripts the password and confirmation answers on
 * ScriptedDialogs, runs one deletion, and then checks the head keys, detail owners, value files,
 * recorded hooks and the questions asked. Further tests cover naming a single log in the question,
 * clearing the selection, a database that cannot be opened, a file that cannot be removed,
 * reselection after a folder deletion, and tree positions.
 */
#include "StoredDataFixture.h"

#include "InterfaceTexts.h"
#include "KeyedTree.h"
#include "ScriptedDialogs.h"
#include "StoredDataDeletion.h"
#include "StoredLogsNotifier.h"

#include <gtest/gtest.h>

#include <optional>

namespace
{

using Outcome = StoredDataDeletion::Outcome;

// The deletion over the fixture's tree, its hooks recorded; the tree rebuild reads the
// database again as the Data page does.
class StoredDataDeletionTest : public StoredDataFixture, private StoredDataDeletion::Page
{
protected:
    // The fixture's SetUp runs first, so the tree is filled from its database before the
    // stale-marking connection exists.
    void SetUp() override
    {
        StoredDataFixture::SetUp();
        fillTree(tree);
        // As the Data page listens: the tree is stale from the notice on.
        QObject::connect(&storedLogs, &StoredLogsNotifier::storedLogsChanged, [this] { logTreeDirty = true; });
    }

    // This overload reads the fixture's own database; the second lets a test pass another store,
    // such as a damaged file.
    Outcome run(const QString &key) { return run(key, StoredLogQuery(dbPath())); }
    Outcome run(const QString &key, const StoredLogQuery &store)
    {
        // A fresh deletion for each run shares the test's tree, dialogs, notifier and selection,
        // and gets `*this` as the Page whose hooks record into `calls`.
        StoredDataDeletion deletion(tree, dialogs, store, storedLogs, selected, *this);
        return deletion.run(key);
    }

    // The page's side, recorded.
    void makeLogTree() override
    {
        // This records "tree" and refills only if a storedLogsChanged notice came since the last
        // rebuild, then clears the flag so the next rebuild waits for a new notice.
        calls.append(QStringLiteral("tree"));
        if (logTreeDirty)
            fillTree(tree);
        logTreeDirty = false;
    }
    void setLogList(const QString &k) override { calls.append(QStringLiteral("list ") + k); }
    void removeListItem(const QString &k) override { calls.append(QStringLiteral("remove ") + k); }
    // The returned name is distinct from the key, so a test can see that the question quotes the
    // list item's name and not its key.
    QString listItemName(const QString &k) const override { return QStringLiteral("name of ") + k; }
    void selectionCleared() override { calls.append(QStringLiteral("cleared")); }

    KeyedTree tree;
    ScriptedDialogs dialogs;
    StoredLogsNotifier storedLogs;
    // This is set by the notifier and cleared by makeLogTree; a test reads it to tell whether a
    // notice came without a rebuild.
    bool logTreeDirty = false;
    SelectedLog selected;
    QStringList calls;
};

const QString Root = QStringLiteral("0 #");

struct Case {
    const char *what;
    QString key;
    std::optional<bool> password; // nullopt: never asked
    std::optional<bool> yes;      // the confirmation's answer; nullopt: never asked
    Outcome outcome;
    Text title; // of the confirmation ({} when none is asked)
    // These are the head keys expected after the run; the detail rows' owners must match them too.
    QList<int> logsLeft;
    QStringList filesLeft;
    // These are the Page hooks expected, in order. A folder deletion gives "tree", then the list
    // of the folder's parent (or of the root itself); a single log gives only its "remove".
    QStringList calls;
};

// These are the twelve seeded log keys and the six value files, given relative to the data folder.
const QList<int> All = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
const QStringList AllFiles = {"16/05/AL1.Dat", "16/05/AL3.Dat", "16/05/X1.Dat",
                              "16/05/X10.Dat", "16/06/AL2.Dat", "16/06/X1.Dat"};

// Removes every occurrence of each gone entry from a copy and keeps the order, so without(All,
// {10, 11, 12}) gives 1 to 9.
QStringList without(QStringList files, const QStringList &gone)
{
    for (const QString &f : gone)
        files.removeAll(f);
    return files;
}

QList<int> without(QList<int> keys, const QList<int> &gone)
{
    for (int k : gone)
        keys.removeAll(k);
    return keys;
}

// Folder keys come from treeKey as path parts and a kind letter; single-log keys are the log
// number, a space and a letter. An unknown letter, an empty key or a folder absent from the tree
// gives Nothing after the password and before any confirmation.
std::vector<Case> cases()
{
    auto k = treeKey;
    const QString a = QStringLiteral("A1234");
    const QString o = QStringLiteral("O'B-7");
    return {
        {"everything",
         Root,
         true,
         true,
         Outcome::Deleted,
         Text::DeleteAllSamplesTitle,
         {},
         {},
         {"tree", "list 0 #"}},
        {"a serial number with an apostrophe",
         k({o}, 'S'),
         true,
         true,
         Outcome::Deleted,
         Text::DeleteFolderSamplesTitle,
         without(All, {10, 11, 12}),
         without(AllFiles, {"16/06/X1.Dat", "16/05/AL3.Dat"}),
         {"tree", "list 0 #"}},
        {"a station with an apostrophe",
         k({o, "Bay'3"}, 'T'),
         true,
         true,
         Outcome::Deleted,
         Text::DeleteFolderSamplesTitle,
         without(All, {10, 11, 12}),
         without(AllFiles, {"16/06/X1.Dat", "16/05/AL3.Dat"}),
         {"tree", "list 0 #"}},
        {"a month: every kind in it, X10 and the other instrument's month kept",
         k({a, "ST1", "05/16"}, 'M'),
         true,
         true,
         Outcome::Deleted,
         Text::DeleteFolderSamplesTitle,
         without(All, {1, 2, 3, 8}),
         without(AllFiles, {"16/05/X1.Dat", "16/05/X10.Dat", "16/05/AL1.Dat"}),
         {"tree", "list " + k({a, "ST1"}, 'T')}},
        {"the interval folder of a month: not its bar hole trend",
         k({a, "ST1", "05/16"}, 'I'),
         true,
         true,
         Outcome::Deleted,
         Text::DeleteFolderSamplesTitle,
         without(All, {1, 8}),
         without(AllFiles, {"16/05/X1.Dat", "16/05/X10.Dat"}),
         {"tree", "list " + k({a, "ST1", "05/16"}, 'M')}},
        {"interval trend X1: not X10's file",
         "1 G",
         true,
         true,
         Outcome::Deleted,
         Text::DeleteSampleTitle,
         without(All, {1}),
         without(AllFiles, {"16/05/X1.Dat"}),
         {"remove 1 G"}},
        {"bar hole trend X1: the interval trend's file stays",
         "2 a",
         true,
         true,
         Outcome::Deleted,
         Text::DeleteSampleTitle,
         without(All, {2}),
         AllFiles,
         {"remove 2 a"}},
        {"alarm trend",
         "3 K",
         true,
         true,
         Outcome::Deleted,
         Text::DeleteSampleTitle,
         without(All, {3}),
         without(AllFiles, {"16/05/AL1.Dat"}),
         {"remove 3 K"}},
        {"calibration history",
         "4 H",
         true,
         true,
         Outcome::Deleted,
         Text::DeleteSampleTitle,
         without(All, {4}),
         AllFiles,
         {"remove 4 H"}},
        {"alarm events",
         "5 V",
         true,
         true,
         Outcome::Deleted,
         Text::DeleteSampleTitle,
         without(All, {5}),
         AllFiles,
         {"remove 5 V"}},
        {"trouble events",
         "6 W",
         true,
         true,
         Outcome::Deleted,
         Text::DeleteSampleTitle,
         without(All, {6}),
         AllFiles,
         {"remove 6 W"}},
        {"power events",
         "7 P",
         true,
         true,
         Outcome::Deleted,
         Text::DeleteSampleTitle,
         without(All, {7}),
         AllFiles,
         {"remove 7 P"}},
        {"wrong password", Root, false, std::nullopt, Outcome::NoAccess, {}, All, AllFiles, {}},
        {"No to the question",
         k({a}, 'S'),
         true,
         false,
         Outcome::Declined,
         Text::DeleteFolderSamplesTitle,
         All,
         AllFiles,
         {}},
        {"an unknown letter", "5 Z", true, std::nullopt, Outcome::Nothing, {}, All, AllFiles, {}},
        {"a folder the tree does not hold",
         k({"B9999"}, 'S'),
         true,
         std::nullopt,
         Outcome::Nothing,
         {},
         All,
         AllFiles,
         {}},
        {"an empty key", "", true, std::nullopt, Outcome::Nothing, {}, All, AllFiles, {}},
    };
}

TEST_F(StoredDataDeletionTest, EachCaseDeletesItsLogsRowsAndFilesOnly)
{
    for (const Case &c : cases()) {
        SCOPED_TRACE(c.what);
        // Reseeding and refilling keep each case from seeing the rows and files deleted by the one
        // before.
        seed();
        fillTree(tree);
        // Fresh dialogs let no leftover answer or asked question carry into the next case.
        dialogs = ScriptedDialogs();
        calls.clear();
        logTreeDirty = false;
        if (c.password)
            dialogs.answerPassword(*c.password);
        if (c.yes)
            dialogs.answer(*c.yes ? Dialogs::Answer::Yes : Dialogs::Answer::No);

        EXPECT_EQ(run(c.key), c.outcome);
        EXPECT_EQ(headKeys(), c.logsLeft);
        EXPECT_EQ(detailOwners(), c.logsLeft);
        EXPECT_EQ(valueFiles(), c.filesLeft);
        // cLatestHist keeps its two rows in every case, including deleting everything.
        EXPECT_EQ(rowCount("cLatestHist"), 2);
        EXPECT_TRUE(QDir(TrendDatFile::DataFolderPath()).exists());
        EXPECT_EQ(calls, c.calls);
        // Every scripted answer must be used, so a case that stops asking early fails here.
        EXPECT_EQ(dialogs.unusedAnswers(), 0);
        if (c.yes) {
            // The password prompt is asked()[0], and the confirmation follows it as asked()[1].
            ASSERT_EQ(dialogs.asked().size(), 2);
            const auto &q = dialogs.asked()[1];
            EXPECT_EQ(q.title, modMain::LoadText(c.title));
            EXPECT_EQ(q.buttons, Dialogs::Buttons::YesNo);
            EXPECT_EQ(q.icon, Dialogs::Icon::Question);
        }
    }
}

TEST_F(StoredDataDeletionTest, OneLogsQuestionNamesItsListItem)
{
    dialogs.answerPassword(true);
    dialogs.answer(Dialogs::Answer::Yes);
    ASSERT_EQ(run("9 K"), Outcome::Deleted);
    EXPECT_EQ(dialogs.asked()[1].text,
              modMain::LoadText(Text::AskDeleteSample, QStringLiteral("name of 9 K")));
}

TEST_F(StoredDataDeletionTest, DeletingTheSelectedLogClearsTheSelectionAnotherKeepsIt)
{
    // The selection is alarm trend 3: deleting "9 K" keeps it, then "3 K" clears it, so "cleared"
    // is recorded once, after "remove 3 K".
    selected = {LogDataType::AlarmTrend, 3};
    for (const char *key : {"9 K", "3 K"}) {
        dialogs.answerPassword(true);
        dialogs.answer(Dialogs::Answer::Yes);
        ASSERT_EQ(run(key), Outcome::Deleted);
    }
    EXPECT_TRUE(selected.isNone());
    EXPECT_EQ(calls, (QStringList{"remove 9 K", "remove 3 K", "cleared"}));
    // With no "tree" in `calls`, the flag still being false means no stored-logs notice was sent
    // for a single log.
    EXPECT_FALSE(logTreeDirty); // no rebuild for one log
}

TEST_F(StoredDataDeletionTest, AFailedDeletionIsShownAndDeletesAndRebuildsNothing)
{
    // Bytes of 'x' make a file the query cannot use as a database, so the root, a folder and a
    // single log each fail.
    QFile damaged(file("damaged.mdb"));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write(QByteArray(4096, 'x'));
    damaged.close();
    const StoredLogQuery broken(damaged.fileName());
    for (const QString &key : {Root, treeKey({"A1234"}, 'S'), QStringLiteral("1 G")}) {
        SCOPED_TRACE(key.toStdString());
        dialogs = ScriptedDialogs();
        dialogs.answerPassword(true);
        dialogs.answer(Dialogs::Answer::Yes);
        // The Ok answer is used by the Critical message that follows the confirmation.
        dialogs.answer(Dialogs::Answer::Ok);
        EXPECT_EQ(run(key, broken), Outcome::Failed);
        ASSERT_EQ(dialogs.asked().size(), 3);
        EXPECT_EQ(dialogs.asked()[2].icon, Dialogs::Icon::Critical);
        EXPECT_TRUE(dialogs.asked()[2].text.startsWith(modMain::LoadText(Text::NothingDeleted).trimmed()));
    }
    // A failure calls no hook and sends no notice, and the seeded database keeps every head key
    // and value file.
    EXPECT_TRUE(calls.isEmpty());
    EXPECT_FALSE(logTreeDirty);
    EXPECT_EQ(headKeys(), All);
    EXPECT_EQ(valueFiles(), AllFiles);
}

TEST_F(StoredDataDeletionTest, AFileThatCannotGoIsNamedAfterTheRowsWent)
{
    // A folder in the value file's place cannot be removed as a file.
    const QString x1 = QDir(TrendDatFile::DataFolderPath()).filePath("16/05/X1.Dat");
    // The value file goes first so that mkpath can make a directory at its path; the entry inside
    // keeps it non-empty.
    QFile::remove(x1);
    ASSERT_TRUE(QDir().mkpath(x1 + "/inside"));
    dialogs.answerPassword(true);
    dialogs.answer(Dialogs::Answer::Yes);
    dialogs.answer(Dialogs::Answer::Ok);
    // The rows are still deleted and the outcome is Deleted; only a third, Exclamation message
    // names the path that stayed.
    EXPECT_EQ(run("1 G"), Outcome::Deleted);
    EXPECT_EQ(headKeys(), without(All, {1}));
    ASSERT_EQ(dialogs.asked().size(), 3);
    EXPECT_EQ(dialogs.asked()[2].icon, Dialogs::Icon::Exclamation);
    EXPECT_TRUE(dialogs.asked()[2].text.contains(x1)) << dialogs.asked()[2].text.toStdString();
    EXPECT_EQ(calls, QStringList{"remove 1 G"});
}

TEST_F(StoredDataDeletionTest, AfterAFolderTheNodeAtItsParentsFormerPositionIsSelected)
{
    auto k = treeKey;
    const QString a = QStringLiteral("A1234");
    struct Reselection {
        const char *what;
        QString folder;
        QString selected; // "": the root's list, the selection left alone
    };
    const Reselection cases[] = {
        // The month keeps other kinds: the parent itself.
        {"parent stays", k({a, "ST1", "05/16"}, 'A'), k({a, "ST1", "05/16"}, 'M')},
        // The month's only kind: the month goes, and what now stands at its place is chosen.
        {"parent gone", k({a, "ST1", "06/16"}, 'A'), ""},
        // The other instrument, whose parent is the root: the root.
        {"under the root", k({"O'B-7"}, 'S'), Root},
    };
    for (const Reselection &c : cases) {
        SCOPED_TRACE(c.what);
        seed();
        fillTree(tree);
        calls.clear();
        // The parent's position is taken before the deletion, because in the "parent gone" case
        // the expected key is whatever the rebuilt tree holds at that position.
        const int parentPosition = StoredDataDeletion::positionOf(tree, tree.parentKey(c.folder));
        dialogs = ScriptedDialogs();
        dialogs.answerPassword(true);
        dialogs.answer(Dialogs::Answer::Yes);
        ASSERT_EQ(run(c.folder), Outcome::Deleted);
        const QString expected =
            c.selected.isEmpty() ? StoredDataDeletion::keyAt(tree, parentPosition) : c.selected;
        ASSERT_FALSE(expected.isEmpty());
        EXPECT_EQ(tree.selectedKey(), expected);
        EXPECT_EQ(tree.dropHighlight(), expected);
        EXPECT_EQ(calls, (QStringList{"tree", "list " + expected}));
    }
    // The parent at position 2 of a tree that then holds only its root: the root's list.
    seed();
    fillTree(tree);
    calls.clear();
    // Removing the other instrument's head rows leaves A1234 as the only serial number, so the
    // rebuild after its station's deletion holds just the root.
    exec("Delete From Log_head Where SerialNo = 'O''B-7';");
    dialogs = ScriptedDialogs();
    dialogs.answerPassword(true);
    dialogs.answer(Dialogs::Answer::Yes);
    ASSERT_EQ(run(k({a, "ST1"}, 'T')), Outcome::Deleted);
    EXPECT_EQ(tree.nodeCount(), 1);
    EXPECT_EQ(calls, (QStringList{"tree", "list 0 #"}));
    EXPECT_EQ(tree.selectedKey(), "");
}

// Positions count in tree order from 1: the root is 1, "a S" is 2, its month is 3 and "b S" is 4.
// An absent key gives 0, and keyAt gives an empty key for 0 or for 5, past the last node.
TEST(StoredDataDeletionPositions, TreeOrderCountsFromOneAtTheRoot)
{
    KeyedTree tree;
    tree.addNode("", "0 #", "root");
    tree.addNode("0 #", "a S", "a");
    // The literal is split after \x1f because a hex escape would otherwise take the following "05"
    // as more hex digits.
    tree.addNode("a S",
                 "a\x1f"
                 "05/16 M",
                 "05/16");
    tree.addNode("0 #", "b S", "b");
    EXPECT_EQ(StoredDataDeletion::positionOf(tree, "0 #"), 1);
    EXPECT_EQ(StoredDataDeletion::positionOf(tree, "b S"), 4);
    EXPECT_EQ(StoredDataDeletion::positionOf(tree, "nothing"), 0);
    EXPECT_EQ(StoredDataDeletion::keyAt(tree, 3), "a\x1f"
                                                  "05/16 M");
    EXPECT_EQ(StoredDataDeletion::keyAt(tree, 5), "");
    EXPECT_EQ(StoredDataDeletion::keyAt(tree, 0), "");
}

} // namespace
