#include "InterfaceTexts.h"
#include "ProgramValues.h"
#include "RunTime.h"
#include "SharedValues.h"
#include "TextPrinters.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <ostream>
#include <set>

namespace {

using modMain::FillPlaceholders;
using modMain::LoadText;

using SharedValues::S;

// Collects the warnings written while it lives.
class WarningCatcher
{
public:
    WarningCatcher() { s_messages.clear(), m_previous = qInstallMessageHandler(&WarningCatcher::handler); }
    ~WarningCatcher() { qInstallMessageHandler(m_previous); }
    const QStringList &messages() const { return s_messages; }

private:
    static void handler(QtMsgType type, const QMessageLogContext &, const QString &msg)
    {
        if (type == QtWarningMsg)
            s_messages << msg;
    }
    static inline QStringList s_messages;
    QtMessageHandler m_previous = nullptr;
};

// ---------------------------------------------------------------- the stored texts

TEST(InterfaceTexts, TableShape)
{
    const QList<int16_t> numbers = modMain::TextNumbers();
    EXPECT_EQ(numbers.size(), 670);
    EXPECT_TRUE(std::is_sorted(numbers.begin(), numbers.end()));
    EXPECT_EQ(std::adjacent_find(numbers.begin(), numbers.end()), numbers.end()) << "duplicate number";
    EXPECT_EQ(numbers.front(), 99);
    EXPECT_EQ(numbers.back(), 20016);
    for (const int16_t n : numbers)
        EXPECT_FALSE(modMain::RawText(n).isEmpty()) << n;
}

TEST(InterfaceTexts, BlockLabelsAndKeyTexts)
{
    struct Case {
        int16_t number;
        const char *text;
    };
    const Case cases[] = {
        {99, "It has already started."},
        {101, "EN"},
        {1000, "modMain"},
        {5000, "frmMain (Form)"},
        {5001, "QUARDO  - Data Logger Management Program"},
        {5250, "frmMain_framenu(4)"},
        {5300, "frmMain_Msgbox"},
        {5500, "frmMain_SetSerialLog"},
        {5550, "QUARDO ...Conneted. Date = ~1"},
        {5591, "A date doesn't correspond to the host. Confirm a host and the date of the machine."},
        {5676, " to "},
        {6020, "~1~t~2~t~t ... FAIL."},
        {7100, "frmPassword Msgbox"},
        {8056, "Improper data found  ( ~1 )"},
        {10002, "Station ID"},
        {20000, "Common"},
        {20001, "Over"},
        {20016, "-TWA"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(modMain::RawText(c.number), S(c.text)) << c.number;
}

// ---------------------------------------------------------------- placeholders

TEST(LoadText, StoredTextsWithArguments)
{
    EXPECT_EQ(LoadText(Text::AskDeleteNamedFolderSamples, QStringLiteral("A")),
              S("Delete samples in A folder.\r\nReady?"));
    EXPECT_EQ(LoadText(Text::AdjustmentFail, QStringLiteral("CO"), QStringLiteral("12")),
              S("CO\t12\t\t ... FAIL."));
    EXPECT_EQ(LoadText(Text::AdjustmentFail, "CO", 12), S("CO\t12\t\t ... FAIL."));
    EXPECT_EQ(LoadText(Text::CalibrationDueHeadings, QVariantList{1, 2, 3, 4, 5, 6, 7}),
              S("No.|SerialNo|UserID|StationID|1|2|3|4|5|6|7|Last Download"));
    EXPECT_EQ(LoadText(Text::CalibrationDueHeadings),
              S("No.|SerialNo|UserID|StationID||||||||Last Download"));
    // A text without "~" comes back exactly as stored, trailing tab included.
    EXPECT_EQ(LoadText(Text::ExitTitle), modMain::RawText(5374));
    EXPECT_TRUE(LoadText(Text::ExitTitle).endsWith(QLatin1Char('\t')));
    // Arguments take their default text form.
    EXPECT_EQ(LoadText(Text::DueRemaining, 39), S("Remaining 39 Day"));
    EXPECT_EQ(LoadText(Text::LogUploadStarted, RunTime::makeDate(2020, 3, 7, 14, 5, 9)),
              S("---Instrument Upload Started---. Date = 3/7/2020 2:05:09 PM"));
}

TEST(LoadText, PlaceholderRules)
{
    struct Case {
        const char *text;
        QVariantList args;
        const char *expected;
    };
    const Case cases[] = {
        {"a~cb~Cc", {}, "a\r\nb\r\nc"},
        {"a~tb~Tc", {}, "a\tb\tc"},
        {"~1~2~3", {"x", "y"}, "xy"},        // no third argument: nothing
        {"[~0]", {"x"}, "[]"},               // "~0" always gives nothing
        {"[~9]", {1, 2, 3, 4, 5, 6, 7, 8, 9}, "[9]"},
        {"a~~b", {}, "ab"},                  // "~~" is removed as a pair
        {"a~xb~.c~ d", {}, "abcd"},          // any other character goes with the "~"
        {"end~", {}, "end"},                 // a lone "~" at the end is removed
        {"~10", {"x"}, "x0"},                // one digit only
        {"no tilde \t ", {}, "no tilde \t "},
        {"~1", {QVariant()}, ""},            // Empty gives nothing
        {"~1", {RunTime::Null()}, ""},       // and so does Null
        {"~1|~2", {true, 2.5}, "True|2.5"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FillPlaceholders(S(c.text), c.args), S(c.expected)) << c.text;
}

// Placeholders are read from the stored text only, in one pass: an argument is inserted as
// it is, whatever "~" it holds (a value file of its own name "...~2.Dat", an export path the
// user chose, an identity the instrument keeps).
TEST(LoadText, ArgumentsAreInsertedAsTheyAre)
{
    struct Case {
        const char *text;
        QVariantList args;
        const char *expected;
    };
    const Case cases[] = {
        {"[~1]", {"line~cbreak"}, "[line~cbreak]"},
        {"[~1]", {"tab~Tbreak"}, "[tab~Tbreak]"},
        {"[~1]", {"~2"}, "[~2]"},
        {"[~1]", {"<~2>", "y"}, "[<~2>]"},
        {"[~1]", {"a~"}, "[a~]"},          // a trailing "~" of an argument takes nothing after it
        {"~1c", {"a~"}, "a~c"},            // ... nor the stored text's next character
        {"~1~t~2", {"a~", "t"}, "a~\tt"},
        {"[~1]", {"x~1y"}, "[x~1y]"},
        {"[~1]", {"~1"}, "[~1]"},
        {"[~1|~2]", {"a~2", "b~1"}, "[a~2|b~1]"},
        {"~1~1", {"z~"}, "z~z~"},
        {"[~1]", {"~~"}, "[~~]"},
        {"[~1]", {"~0~x~ "}, "[~0~x~ ]"},
        // The texts that name a file, with the names as the program makes them.
        {"~1~cThe log is shown without its samples, and it cannot be printed or exported.",
         {"The value file /h/Data/16/06/in0101~2.Dat is missing."},
         "The value file /h/Data/16/06/in0101~2.Dat is missing.\r\nThe log is shown without its samples, and it "
         "cannot be printed or exported."},
        {"~1 was not written: ~2~cA file of that name is as it was before.",
         {"/home/u/~1 logs/~c.csv", "No space left on device"},
         "/home/u/~1 logs/~c.csv was not written: No space left on device\r\nA file of that name is as it was "
         "before."},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FillPlaceholders(S(c.text), c.args), S(c.expected)) << c.text << " with " << c.args.value(0).toString().toStdString();
    // Through the string table too.
    EXPECT_EQ(
        LoadText(Text::SamplesNotShown, QStringLiteral("in0101~2.Dat ~c")),
        S("in0101~2.Dat ~c\r\nThe log is shown without its samples, and it cannot be printed or exported."));
    EXPECT_EQ(LoadText(Text::ImproperDataFound, QStringLiteral("~1~2")), S("Improper data found  ( ~1~2 )"));
}

TEST(LoadText, ArgumentsNamingEachOtherAreNotFollowed)
{
    // Nine arguments, each repeating the next one's placeholder 500 times: followed, this
    // would be 500^8 characters. Each comes out as it is.
    QVariantList args;
    for (int i = 1; i <= 9; ++i)
        args << (i < 9 ? QStringLiteral("~%1").arg(i + 1).repeated(500) : QStringLiteral("x"));
    EXPECT_EQ(FillPlaceholders(QStringLiteral("~1"), args), args.at(0).toString());
    EXPECT_EQ(FillPlaceholders(QStringLiteral("~9~8"), args), QStringLiteral("x") + args.at(7).toString());
}

TEST(LoadText, MissingNumberGivesEmptyTextAndAWarning)
{
    for (const int16_t n : {int16_t(0), int16_t(100), int16_t(5013), int16_t(-1), int16_t(32767)}) {
        WarningCatcher catcher;
        EXPECT_FALSE(modMain::HasText(n));
        EXPECT_EQ(LoadText(Text(n), QStringLiteral("x")), QString()) << n;
        ASSERT_EQ(catcher.messages().size(), 1) << n;
        EXPECT_TRUE(catcher.messages().front().contains(QString::number(n)));
    }
}

// The code names each text by its name in the list (Text::...), never by its number: no file of
// the program or its tools passes a number to LoadText or names one for it in a constant of its
// own (constexpr int16_t TextNoData = 5301), nor makes a Text of a number (Text(5301), Text{n},
// static_cast<Text>(n)), the one way round the names the compiler lets through.
TEST(LoadText, TheCodeNamesTextsOnlyByTheirNames)
{
    const QDir root(QStringLiteral(QUARDO_SOURCE_DIR));
    ASSERT_TRUE(QFileInfo(root.filePath(QStringLiteral("src/common/InterfaceTexts.h"))).exists())
        << "source tree not found at " << root.absolutePath().toStdString();
    const QRegularExpression call(QStringLiteral(
        R"(\bLoadText\s*\(\s*(?:int16_t\s*\(\s*|static_cast<\s*int16_t\s*>\s*\(\s*|Text\s*\(\s*)?(-?\d+))"));
    const QRegularExpression named(QStringLiteral(R"(\bconstexpr\s+int16_t\s+(?:Text|Title)\w*\s*=\s*(-?\d+)\s*;)"));
    const QRegularExpression made(
        QStringLiteral(R"((?<![\w:])(?:Text\s*[({]|static_cast<\s*Text\s*>\s*\()\s*[^\s)}][^;\n]*)"));
    const QRegularExpression byName(QStringLiteral(R"(\bLoadText\s*\(\s*[^)0-9])"));
    int seen = 0;
    std::set<QString> numbered;
    for (const char *folder : {"src", "tools"}) {
        QDirIterator it(root.filePath(QString::fromLatin1(folder)), {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                        QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile f(it.next());
            ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << f.fileName().toStdString();
            const QString text = QString::fromUtf8(f.readAll());
            for (auto m = byName.globalMatch(text); m.hasNext(); m.next())
                ++seen;
            for (const QRegularExpression *pattern : {&call, &named, &made})
                for (auto m = pattern->globalMatch(text); m.hasNext();)
                    numbered.insert(root.relativeFilePath(f.fileName()) + QStringLiteral(": ") +
                                    m.next().captured(0));
        }
    }
    EXPECT_GT(seen, 0) << "no LoadText call found; the pattern no longer matches the code";
    for (const QString &use : numbered)
        ADD_FAILURE() << use.toStdString() << ": a text named by its number; name it in InterfaceTextList.h";
}

// ---------------------------------------------------------------- locale and system facts

TEST(LocaleFacts, GregorianCalendarAndShortDateWithoutEra)
{
    const QVariant calendar = modMain::GetLocaleText(4105);
    const std::optional<double> type = RunTime::toDouble(calendar);
    ASSERT_TRUE(type.has_value());
    EXPECT_EQ(*type, 1.0);
    EXPECT_NE(*type, 3.0);
    const QString shortDate = modMain::GetLocaleText(31).toString();
    EXPECT_FALSE(shortDate.isEmpty());
    EXPECT_FALSE(shortDate.contains(QStringLiteral("gg")));
    EXPECT_EQ(modMain::GetLocaleText(-5).toString(), QString());
}

} // namespace
