#include "StoredDataFixture.h"

#include "KeyedTree.h"
#include "LogTreeBuilder.h"
#include "ScriptedDialogs.h"

#include <gtest/gtest.h>

namespace
{

using Grouping = std::array<bool, 3>;

class LogTreeBuilderTest : public StoredDataFixture
{
protected:
    QList<LogTreeBuilder::Node> nodes(const Grouping &grouping, bool debug = false) const
    {
        const auto result = LogTreeBuilder::build(StoredLogQuery(dbPath()), grouping, debug);
        EXPECT_EQ(result.error, "");
        return result.nodes;
    }
    static QStringList childKeys(const QList<LogTreeBuilder::Node> &nodes, const QString &parent)
    {
        QStringList out;
        for (const auto &n : nodes)
            if (n.parentKey == parent)
                out.append(n.key);
        return out;
    }
    static QString letters(const QStringList &keys)
    {
        QString out;
        for (const QString &k : keys)
            out += k.back();
        return out;
    }
    static void addLog(int seqNo, int types, const QVariant &serial, const QString &station,
                       const QString &folder, int sampling = 0)
    {
        exec("Insert Into Log_head (SeqNo, Types, Names, SerialNo, StationID, UserID, FolderID, Dates, "
             "Sampling) "
             "Values (?, ?, ?, ?, ?, 'U1', ?, ?, ?);",
             {seqNo, types, QString("L%1").arg(seqNo), serial, station, folder,
              RunTime::makeDate(2016, 7, 1, 10, 0, 0), sampling});
    }
};

TEST_F(LogTreeBuilderTest, LevelsFollowTheSwitchesInEveryCombination)
{
    struct Combination {
        Grouping grouping;
        QString levels; // letters from the root's first child down to a kind folder
    };
    // The first month is "-----" (histories first), the first station "Bay'3" (its events).
    const Combination combinations[] = {
        {{false, false, false}, "MD"}, {{true, false, false}, "SMD"}, {{true, true, false}, "STMD"},
        {{true, false, true}, "SUMD"}, {{true, true, true}, "STUMD"}, {{false, true, false}, "TME"},
        {{false, true, true}, "TUME"}, {{false, false, true}, "UMD"},
    };
    for (const Combination &c : combinations) {
        const auto all = nodes(c.grouping);
        QString chain;
        for (QString key = LogTreeBuilder::RootKey; !childKeys(all, key).isEmpty();) {
            key = childKeys(all, key).front();
            chain += key.back();
        }
        EXPECT_EQ(chain, c.levels) << c.grouping[0] << c.grouping[1] << c.grouping[2];
        EXPECT_EQ(all.front().key, "0 #");
        EXPECT_EQ(all.front().text, "QUARDO  Data");
        // Each node before its children.
        QStringList seen;
        for (const auto &n : all) {
            EXPECT_TRUE(n.parentKey.isEmpty() || seen.contains(n.parentKey)) << n.key.toStdString();
            seen.append(n.key);
        }
    }
    // The months of both instruments at the top without switches, the event logs' "-----".
    EXPECT_EQ(childKeys(nodes({false, false, false}), "0 #"), (QStringList{"----- M", "05/16 M", "06/16 M"}));
}

TEST_F(LogTreeBuilderTest, KindsInTheirFixedOrderWhateverTheStoringOrder)
{
    for (int types : {LogDataType::AlarmEvents, LogDataType::AlarmTrend, LogDataType::BarHoleTrend,
                      LogDataType::IntervalTrend})
        addLog(100 + types, types, "Z9", "ST9", "07/16");
    const auto all = nodes({true, false, false});
    EXPECT_EQ(letters(childKeys(all, "Z9\x1f"
                                     "07/16 M")),
              "IJAE");
    EXPECT_EQ(letters(childKeys(all, "A1234\x1f"
                                     "05/16 M")),
              "IJA");
    // A kind folder's key adds no value; its text is the kind's caption.
    const auto folder = std::find_if(all.begin(), all.end(), [](const auto &n) {
        return n.key == "Z9\x1f"
                        "07/16 J";
    });
    ASSERT_NE(folder, all.end());
    EXPECT_EQ(folder->text, "BarHole");
}

TEST_F(LogTreeBuilderTest, PowerEventsOnlyInDebugModeAndAlarmTrendsOfSampling2Kept)
{
    addLog(100, LogDataType::PowerEvents, "Z9", "ST9", "07/16");
    addLog(101, LogDataType::AlarmTrend, "Z9", "ST9", "08/16", 2);
    const Grouping none{false, false, false};
    EXPECT_TRUE(childKeys(nodes(none), "07/16 M").isEmpty());
    EXPECT_EQ(childKeys(nodes(none, true), "07/16 M"), QStringList{"07/16 R"});
    EXPECT_EQ(childKeys(nodes(none), "08/16 M"), QStringList{"08/16 A"});
    // The fixture's power events of "-----" in debug mode only.
    EXPECT_FALSE(letters(childKeys(nodes(none), "----- M")).contains(u'R'));
    EXPECT_EQ(letters(childKeys(nodes(none, true), "----- M")), "DEBR");
}

TEST_F(LogTreeBuilderTest, BlankSerialNumbersShowAsTwentyBlanksInTextAndKey)
{
    addLog(100, LogDataType::IntervalTrend, RunTime::Null(), "", "07/16");
    addLog(101, LogDataType::IntervalTrend, QString(20, u' '), "  ", "07/16");
    addLog(102, LogDataType::IntervalTrend, QString(""), "", "07/16");
    const auto all = nodes({true, true, false});
    const QString blanks(20, u' ');
    const QStringList top = childKeys(all, "0 #");
    EXPECT_TRUE(top.contains(blanks + " S"));
    const auto node =
        std::find_if(all.begin(), all.end(), [&](const auto &n) { return n.key == blanks + " S"; });
    ASSERT_NE(node, all.end());
    EXPECT_EQ(node->text, blanks);
    // One node for Null, empty and blank alike, and their station likewise as 16 blanks.
    EXPECT_EQ(top.count(blanks + " S"), 1);
    EXPECT_EQ(childKeys(all, blanks + " S"), QStringList{blanks + QChar(0x1f) + QString(16, u' ') + " T"});
}

TEST_F(LogTreeBuilderTest, PathsWhoseJoinedValuesAreEqualStillGiveTwoNodes)
{
    addLog(100, LogDataType::IntervalTrend, "AB", "C", "07/16");
    addLog(101, LogDataType::IntervalTrend, "A", "BC", "07/16");
    const auto all = nodes({true, true, false});
    EXPECT_EQ(childKeys(all, "AB S"), QStringList{"AB\x1f"
                                                  "C T"});
    EXPECT_EQ(childKeys(all, "A S"), QStringList{"A\x1f"
                                                 "BC T"});
    KeyedTree tree;
    for (const auto &n : all)
        tree.addNode(n.parentKey, n.key, n.text); // no key refused
    EXPECT_EQ(tree.nodeCount(), all.size());
}

TEST_F(LogTreeBuilderTest, RebuildOnlyWhileDirtyAFailureShownOnceAndLeftDirty)
{
    KeyedTree tree;
    ScriptedDialogs dialogs;
    bool dirty = true;
    const Grouping grouping{true, false, false};

    // An empty table: the root alone, expanded.
    exec("Delete From Log_head;");
    LogTreeBuilder::makeLogTree(tree, dirty, StoredLogQuery(dbPath()), grouping, false, dialogs);
    EXPECT_FALSE(dirty);
    EXPECT_EQ(tree.keysInTreeOrder(), QStringList{"0 #"});
    EXPECT_TRUE(tree.isExpanded("0 #"));

    seed();
    dirty = true;
    LogTreeBuilder::makeLogTree(tree, dirty, StoredLogQuery(dbPath()), grouping, false, dialogs);
    const QStringList built = tree.keysInTreeOrder();
    EXPECT_GT(built.size(), 10);
    EXPECT_EQ(tree.selectedKey(), "");

    // Not dirty: nothing is read, not even a database that has gone.
    ASSERT_TRUE(QFile::remove(dbPath()));
    LogTreeBuilder::makeLogTree(tree, dirty, StoredLogQuery(dbPath()), grouping, false, dialogs);
    EXPECT_EQ(tree.keysInTreeOrder(), built);
    EXPECT_TRUE(dialogs.asked().isEmpty());

    // Dirty and unreadable: shown once, the root stays, still dirty.
    dirty = true;
    dialogs.answer(Dialogs::Answer::Ok);
    LogTreeBuilder::makeLogTree(tree, dirty, StoredLogQuery(dbPath()), grouping, false, dialogs);
    EXPECT_TRUE(dirty);
    ASSERT_EQ(dialogs.asked().size(), 1);
    EXPECT_EQ(dialogs.asked()[0].icon, Dialogs::Icon::Critical);
    EXPECT_EQ(tree.keysInTreeOrder(), QStringList{"0 #"});
}

} // namespace
