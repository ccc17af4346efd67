#include "StoredDataFixture.h"

#include "KeyedTree.h"
#include "LogTreeBuilder.h"
#include "NodeCondition.h"
#include "ScriptedDialogs.h"

#include <QDir>
#include <QFile>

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

// A small fleet as the program stores it (serial numbers padded to 20 characters, stations
// and users to 16), in a storing order that sorts no level: instruments whose serial number,
// station or user starts with a small letter, one that moved to another station, one with
// two users, logs without a serial number, station or month (Null or blanks), a
// month of power events alone and every kind.
struct FleetLog {
    const char *serial; // nullptr: Null
    const char *station;
    const char *user;
    const char *folder;
    int types;
};
const FleetLog SmallFleet[] = {
    {"QD-0003", "NORTH", "KATO", "05/16", LogDataType::AlarmTrend},
    {"QD-0001", "Bay'3", "ADAMS", "12/15", LogDataType::IntervalTrend},
    {"b-77", "NORTH", "kato-b", "05/16", LogDataType::BarHoleTrend},
    {"QD-0003", "NORTH", "KATO", "-----", LogDataType::PowerEvents},
    {"QD-0002", "apex", "KATO", "06/16", LogDataType::AlarmTrend},
    {"QD-0001", "apex", "ADAMS", "01/17", LogDataType::AlarmTrend},
    {"QD-0003", "NORTH", "KATO", "05/16", LogDataType::IntervalTrend},
    {nullptr, "", "    ", "05/16", LogDataType::IntervalTrend},
    {"QD-0001", "Bay'3", "ADAMS", "-----", LogDataType::AlarmEvents},
    {"QD-0003", "NORTH", "KATO", "-----", LogDataType::TroubleEvents},
    {"b-77", "NORTH", "kato-b", "07/16", LogDataType::PowerEvents},
    {"QD-0001", "Bay'3", "ADAMS", "01/17", LogDataType::IntervalTrend},
    {"QD-0002", "apex", "ADAMS", "06/16", LogDataType::IntervalTrend},
    {"", "NORTH", "KATO", "05/16", LogDataType::AlarmTrend},
    {"QD-0003", "NORTH", "KATO", "-----", LogDataType::CalibrationHistory},
    {"QD-0001", "apex", "ADAMS", "-----", LogDataType::CalibrationHistory},
    {"QD-0003", "NORTH", "KATO", "06/16", LogDataType::IntervalTrend},
    {"   ", nullptr, "ADAMS", "12/15", LogDataType::IntervalTrend},
    {"QD-0001", "Bay'3", "ADAMS", "12/15", LogDataType::AlarmTrend},
    {"b-77", "NORTH", "kato-b", "-----", LogDataType::TroubleEvents},
    {"QD-0003", "NORTH", "KATO", "05/16", LogDataType::BarHoleTrend},
    {"QD-0002", "apex", "KATO", "-----", LogDataType::AlarmEvents},
    {"QD-0001", "Bay'3", "ADAMS", "-----", LogDataType::PowerEvents},
    {"QD-0001", "apex", "ADAMS", "01/17", LogDataType::IntervalTrend},
    {"QD-0003", "NORTH", "KATO", "-----", LogDataType::AlarmEvents},
    {"QD-0002", "apex", "KATO", "", LogDataType::IntervalTrend},
};

// The nodes as lines: each indented by its depth, its text and its key between quotes (U+001F
// written as "|"), so that blanks at the end show.
QByteArray writtenTree(const QList<LogTreeBuilder::Node> &nodes)
{
    QMap<QString, int> depth;
    QByteArray out;
    for (const LogTreeBuilder::Node &n : nodes) {
        const int d = n.parentKey.isEmpty() ? 0 : depth.value(n.parentKey) + 1;
        depth.insert(n.key, d);
        QString key = n.key;
        key.replace(LogTreeBuilder::Separator, u'|');
        out += QString(2 * d, u' ').toUtf8() + '"' + n.text.toUtf8() + "\" [" + key.toUtf8() + "]\n";
    }
    return out;
}

TEST_F(LogTreeBuilderTest, EveryGroupingOfASmallFleetGivesItsKnownTree)
{
    exec("Delete From Log_head;");
    int seqNo = 1;
    for (const FleetLog &l : SmallFleet) {
        const auto text = [](const char *value, int width) {
            return value ? QVariant(QString::fromLatin1(value).leftJustified(width, u' ')) : RunTime::Null();
        };
        exec("Insert Into Log_head (SeqNo, Types, Names, SerialNo, StationID, UserID, FolderID, Dates, "
             "Sampling) Values (?, ?, ?, ?, ?, ?, ?, ?, 0);",
             {seqNo, l.types, QString("L%1").arg(seqNo), text(l.serial, 20), text(l.station, 16),
              text(l.user, 16), QString::fromLatin1(l.folder), RunTime::makeDate(2016, 5, 1, 10, 0, 0)});
        ++seqNo;
    }
    // Every combination of the switches, in and out of debug mode, each under its heading.
    QByteArray written;
    for (const bool debug : {false, true}) {
        for (int switches = 0; switches < 8; ++switches) {
            const Grouping grouping{(switches & 1) != 0, (switches & 2) != 0, (switches & 4) != 0};
            written += QStringLiteral("== serial number %1, station %2, user %3, debug mode %4\n")
                           .arg(grouping[0])
                           .arg(grouping[1])
                           .arg(grouping[2])
                           .arg(debug)
                           .toUtf8();
            written += writtenTree(nodes(grouping, debug));
        }
    }
    // The file beside this test; QUARDO_UPDATE_GOLDENS=1 writes it anew (read it through before
    // it is committed).
    const QString path = QStringLiteral(QUARDO_TREE_GOLDENS "/small-fleet.txt");
    if (qEnvironmentVariableIntValue("QUARDO_UPDATE_GOLDENS") == 1) {
        QDir().mkpath(QStringLiteral(QUARDO_TREE_GOLDENS));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(written);
        return;
    }
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << "no golden file " << path.toStdString();
    const QList<QByteArray> expected = f.readAll().split('\n');
    const QList<QByteArray> actual = written.split('\n');
    for (qsizetype i = 0; i < std::max(expected.size(), actual.size()); ++i) {
        ASSERT_EQ(actual.value(i).toStdString(), expected.value(i).toStdString()) << "line " << i + 1;
    }
}

TEST_F(LogTreeBuilderTest, AnInstrumentsIdentityPaddedAndAsGivenIsOneFolderThatListsBoth)
{
    // A data folder of an earlier version: the power events filed under the identity as the
    // instrument was given it, every other log under the identity its headers carry (padded),
    // and an instrument whose serial number, station and user only begin alike.
    exec("Delete From Log_head;");
    const auto add = [](int seqNo, int types, const QString &serial, const QString &station,
                        const QString &user, const QString &folder) {
        exec("Insert Into Log_head (SeqNo, Types, Names, SerialNo, StationID, UserID, FolderID, Dates, "
             "Sampling) "
             "Values (?, ?, ?, ?, ?, ?, ?, ?, 0);",
             {seqNo, types, QString("L%1").arg(seqNo), serial, station, user, folder,
              RunTime::makeDate(2016, 5, 1, 10, 0, 0)});
    };
    add(1, LogDataType::IntervalTrend, "S001" + QString(16, u' '), "ST1" + QString(13, u' '),
        "U1" + QString(14, u' '), "05/16");
    add(2, LogDataType::AlarmEvents, "S001" + QString(16, u' '), "ST1" + QString(13, u' '),
        "U1" + QString(14, u' '), "-----");
    add(3, LogDataType::PowerEvents, "S001", "ST1", "U1", "-----");
    add(4, LogDataType::IntervalTrend, "S001 B" + QString(14, u' '), "ST1 B" + QString(11, u' '),
        "U1 B" + QString(12, u' '), "05/16");

    struct Case {
        Grouping grouping;
        QStringList top;     // the root's children
        QString powerFolder; // the key of the instrument's power events folder
    };
    const QString s = "S001" + QString(16, u' ');
    const QString t = "ST1" + QString(13, u' ');
    const QString u = "U1" + QString(14, u' ');
    const QString sb = "S001 B" + QString(14, u' ');
    const QString tb = "ST1 B" + QString(11, u' ');
    const QString ub = "U1 B" + QString(12, u' ');
    const Case cases[] = {
        {{true, false, false}, {treeKey({s}, 'S'), treeKey({sb}, 'S')}, treeKey({s, "-----"}, 'R')},
        {{false, true, false}, {treeKey({t}, 'T'), treeKey({tb}, 'T')}, treeKey({t, "-----"}, 'R')},
        {{false, false, true}, {treeKey({u}, 'U'), treeKey({ub}, 'U')}, treeKey({u, "-----"}, 'R')},
        {{true, true, true}, {treeKey({s}, 'S'), treeKey({sb}, 'S')}, treeKey({s, t, u, "-----"}, 'R')},
    };
    const StoredLogQuery store(dbPath());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.top.front().toStdString());
        const auto all = nodes(c.grouping, true);
        EXPECT_EQ(childKeys(all, "0 #"), c.top);
        // The power events and the alarm events in the instrument's one "-----" folder.
        const QString month = c.powerFolder.chopped(2) + " M";
        EXPECT_EQ(letters(childKeys(all, month)), "ER");
        // Each folder's condition takes the logs of both forms, and no other instrument's.
        KeyedTree tree;
        for (const auto &n : all)
            tree.addNode(n.parentKey, n.key, n.text);
        const auto seqNos = [&](const QString &key) {
            QList<int> out;
            for (const StoredLogQuery::ListRow &row : store.listRows(*NodeCondition::ofNode(tree, key)))
                out.append(row.seqNo);
            return out;
        };
        EXPECT_EQ(seqNos(c.powerFolder), QList<int>{3});
        EXPECT_EQ(seqNos(c.top.front()), (QList<int>{1, 2, 3}));
        EXPECT_EQ(seqNos(c.top.back()), QList<int>{4});
    }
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
