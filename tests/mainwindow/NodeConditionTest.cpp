/*
 * Tests how NodeCondition turns a tree path, listed from a node up to the root, into a log
 * condition whose SQL holds placeholders while its values are kept apart. A table of paths
 * compares the written-out form, with values inlined and apostrophes doubled, and checks that the
 * SQL text itself carries no literal. Further tests build the same path from KeyedTree keys and
 * check how node letters are classified as grouping folders, kind folders or neither.
 */
#include "NodeCondition.h"
#include "KeyedTree.h"
#include "SharedValues.h"

#include <gtest/gtest.h>

#include <optional>

namespace
{

using Node = NodeCondition::Node;

// One path and its expected condition. An empty optional means the path must give no condition at
// all, which differs from an empty condition.
struct PathCase {
    const char *what;
    QList<Node> path;                // the node first, the root last
    std::optional<QString> expected; // written out; nullopt: no condition
};

using SharedValues::Blank16;
using SharedValues::Blank20;
// An identifier's term: its range, and the comparison without blanks at the end.
const QString SerialA1234 =
    "(SerialNo >= 'A1234' And SerialNo < 'A1234!' And RTrim(SerialNo) = 'A1234' Collate NoCase)";
const QString UserKato = "(UserID >= 'KATO' And UserID < 'KATO!' And RTrim(UserID) = 'KATO' Collate NoCase)";

// The root, serial and month nodes are shared by several cases. Identifier terms use a range from
// the value up to the value with "!" appended, plus a trimmed comparison; blank or empty values
// become a Null-or-blank test instead.
std::vector<PathCase> pathCases()
{
    const Node root{u'#', "QUARDO  Data"};
    const Node serial{u'S', "A1234"};
    const Node month{u'M', "05/16"};
    return {
        {"interval folder of a month of a serial number",
         {{u'I', "Interval Trend"}, month, serial, root},
         "Types=1 And FolderID='05/16' And " + SerialA1234},
        {"the month folder itself", {month, serial, root}, "FolderID='05/16' And " + SerialA1234},
        {"station with an apostrophe, top level",
         {{u'T', "Bay'3"}, root},
         "(StationID >= 'Bay''3' And StationID < 'Bay''3!' And RTrim(StationID) = 'Bay''3' Collate NoCase)"},
        {"serial number with an apostrophe",
         {{u'S', "O'NEIL-7"}, root},
         "(SerialNo >= 'O''NEIL-7' And SerialNo < 'O''NEIL-7!' And RTrim(SerialNo) = 'O''NEIL-7' Collate "
         "NoCase)"},
        {"blanks at the end of a serial number are left out",
         {{u'S', "A1234" + QString(15, u' ')}, root},
         SerialA1234},
        {"the root alone", {root}, ""},
        {"a top-level node: one term, no And", {{u'U', "KATO"}, root}, UserKato},
        {"16 blanks of a station", {{u'T', Blank16}, root}, "(StationID Is Null Or Trim(StationID) = '')"},
        {"an empty station, the same term",
         {{u'T', ""}, root},
         "(StationID Is Null Or Trim(StationID) = '')"},
        {"20 blanks of a serial number",
         {{u'S', Blank20}, root},
         "(SerialNo Is Null Or Trim(SerialNo) = '')"},
        {"an empty user", {{u'U', ""}, root}, "(UserID Is Null Or Trim(UserID) = '')"},
        {"an empty month",
         {{u'M', ""}, serial, root},
         "(FolderID Is Null Or Trim(FolderID) = '') And " + SerialA1234},
        {"five levels in walk order",
         {{u'E', "Alarm Event"}, month, {u'U', "KATO"}, {u'T', "BAY 3"}, serial, root},
         "Types=5 And FolderID='05/16' And " + UserKato +
             " And (StationID >= 'BAY 3' And StationID < 'BAY 3!' And RTrim(StationID) = 'BAY 3' Collate "
             "NoCase) And " +
             SerialA1234},
        {"bar hole folder J is kind 9", {{u'J', "Bar Hole"}, month, root}, "Types=9 And FolderID='05/16'"},
        {"every kind folder letter",
         {{u'A', ""}, {u'D', ""}, {u'B', ""}, {u'R', ""}, {u'X', ""}, root},
         "Types=2 And Types=3 And Types=6 And Types=7 And Types=8"},
        {"a log item is no folder", {{u'G', "log"}, month, root}, std::nullopt},
        {"letters keep their case", {{u'i', "Interval Trend"}, month, root}, std::nullopt},
        {"an unknown letter above", {{u'I', "Interval Trend"}, {u'?', "x"}, root}, std::nullopt},
        {"no path", {}, std::nullopt},
    };
}

// Whether a condition exists must match the table before any text is compared. The second check
// removes the blank term's own pair of apostrophes and requires none to remain. For example,
// "Bay'3" appears as 'Bay''3' only in the written-out form, never in sql().
TEST(NodeCondition, PathsGiveTheirTermsInWalkOrderWithEveryValueBound)
{
    for (const PathCase &c : pathCases()) {
        SCOPED_TRACE(c.what);
        const std::optional<LogCondition> got = NodeCondition::of(c.path);
        ASSERT_EQ(got.has_value(), c.expected.has_value());
        if (!got)
            continue;
        EXPECT_EQ(NodeCondition::writtenOut(*got), *c.expected);
        // The SQL text itself holds no value: no apostrophe but the blank term's own ''.
        EXPECT_FALSE(QString(got->sql()).remove(QStringLiteral("''")).contains(u'\''));
    }
}

// Keys join the values of each level with U+001F and end in a blank and a letter. ofNode follows
// parent keys up to the root to rebuild the path.
TEST(NodeCondition, TreeKeysGiveTheNodesPathUpToTheRoot)
{
    KeyedTree tree;
    tree.addNode("", "0 #", "QUARDO  Data");
    tree.addNode("0 #", "A1234 S", "A1234");
    tree.addNode("A1234 S",
                 "A1234\x1f"
                 "05/16 M",
                 "05/16");
    tree.addNode("A1234\x1f"
                 "05/16 M",
                 "A1234\x1f"
                 "05/16\x1f"
                 "1 I",
                 "Interval Trend");

    const auto folder = NodeCondition::ofNode(tree, "A1234\x1f"
                                                    "05/16\x1f"
                                                    "1 I");
    ASSERT_TRUE(folder);
    EXPECT_EQ(NodeCondition::writtenOut(*folder), "Types=1 And FolderID='05/16' And " + SerialA1234);
    // Values come in the order of the terms: the kind 1, then the month, then the serial number's
    // lower bound, upper bound and trimmed value.
    EXPECT_EQ(folder->values(), (QVariantList{1, "05/16", "A1234", "A1234!", "A1234"}));

    // The root gives a condition with no terms, while an unknown or empty key gives none at all.
    const auto root = NodeCondition::ofNode(tree, "0 #");
    ASSERT_TRUE(root);
    EXPECT_TRUE(root->isEmpty());
    // A key that names no node gives no condition at all (never "every log").
    EXPECT_FALSE(NodeCondition::ofNode(tree, "B9999 S"));
    EXPECT_FALSE(NodeCondition::ofNode(tree, ""));
    EXPECT_TRUE(NodeCondition::pathOf(tree, "nothing").isEmpty());

    // Only a single character after the last blank counts as the letter, and it keeps its case;
    // two letters or an empty key give a null QChar.
    EXPECT_EQ(NodeCondition::letterOf("12 G"), u'G');
    EXPECT_EQ(NodeCondition::letterOf("12 a"), u'a');
    EXPECT_TRUE(NodeCondition::letterOf("12 GG").isNull());
    EXPECT_TRUE(NodeCondition::letterOf("").isNull());
}

// The five grouping letters are also folder letters; kind letters are folders only, and the
// log-item letter, other letters and a null QChar are neither.
TEST(NodeCondition, FolderLettersAreTheGroupingsAndTheKindFoldersNeverALogItem)
{
    struct LetterCase {
        QChar letter;
        bool grouping;
        bool folder;
    };
    const LetterCase cases[] = {
        {u'#', true, true},  {u'S', true, true},  {u'T', true, true},  {u'U', true, true},
        {u'M', true, true},  {u'I', false, true}, {u'X', false, true}, {u'R', false, true},
        {u'G', false, false}, {u'Q', false, false}, {u'P', false, false}, {QChar(), false, false},
    };
    for (const LetterCase &c : cases) {
        EXPECT_EQ(NodeCondition::isGroupingLetter(c.letter), c.grouping) << QString(c.letter).toStdString();
        EXPECT_EQ(NodeCondition::isFolderLetter(c.letter), c.folder) << QString(c.letter).toStdString();
    }
}

} // namespace
