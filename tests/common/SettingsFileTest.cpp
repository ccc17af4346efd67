/*
 * Tests the settings file reader and writer through the global settings and a recording window
 * host. Each test starts as a fresh program: values are reset, a new TestHost is installed,
 * default-value lines are captured by a handler, and start and load values are applied. The test
 * then writes or reads the settings file under a temporary home folder. Snapshot turns every
 * global and host value into named text, so differences lists only the settings that changed.
 * TearDown detaches the host and handler before the fixture's host is destroyed, so no later test
 * reaches a deleted window.
 */
#include "AppSettings.h"
#include "FileSizeLimit.h"
#include "IdentifierRules.h"
#include "MemorySettingsHost.h"
#include "SettingsFile.h"
#include "SmallFileSystem.h"
#include "TempHome.h"
#include "TextScramble.h"

#include <QDir>
#include <QFont>
#include <QFile>
#include <QMap>

#include <cerrno>
#include <cstring>
#include <iostream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

using namespace modMain;

namespace {

// A window stand-in that records what the reader does to it and can fail on demand.
class TestHost : public MemorySettingsHost
{
public:
    // Every setLogGrouping call, in order, as (index, value). This lets a test check that each
    // switch was set on its own, not just the final state.
    std::vector<std::pair<int, int16_t>> groupingCalls;
    // When set, WindowWidth throws. This breaks WriteSettings part way through, while it is
    // forming the window line.
    bool failOnWidth = false;
    // Switches SetPageFont and SetPageGraphColor from the base host's values to pageFont and
    // pageColors.
    bool useSetPage = false;
    FontSettings pageFont;
    // Colours handed out by SetPageGraphColor for indices 0 to 5.
    std::array<int32_t, 6> pageColors{};

    float WindowWidth() const override
    {
        // Throws before the base value is reached, so the caller gets no width at all.
        if (failOnWidth)
            throw std::runtime_error("the window is gone");
        return MemorySettingsHost::WindowWidth();
    }
    void setLogGrouping(int index, int16_t value) override
    {
        // Records the call first, then forwards it, so the host still holds the value that
        // snapshot reads back.
        groupingCalls.emplace_back(index, value);
        MemorySettingsHost::setLogGrouping(index, value);
    }
    FontSettings SetPageFont() const override
    {
        return useSetPage ? pageFont : MemorySettingsHost::SetPageFont();
    }
    int32_t SetPageGraphColor(int index) const override
    {
        return useSetPage ? pageColors[static_cast<size_t>(index)] : MemorySettingsHost::SetPageGraphColor(index);
    }
};

// Every value the settings file holds, by name, as text: comparing two of these shows
// exactly which settings changed.
using Snapshot = QMap<QString, QString>;

// Global settings are read directly, while window state, size, log grouping and graph colours come
// from the host. Numbers go through %g with 10 significant digits, so equal values always give
// equal text on both sides of a comparison.
Snapshot snapshot(const SettingsHost &host)
{
    Snapshot s;
    const auto n = [](double v) { return QString::number(v, 'g', 10); };
    s[QStringLiteral("ExecuteCount")] = n(ExecuteCount);
    s[QStringLiteral("SerialLogFile")] = n(SerialLogFile);
    s[QStringLiteral("IrCommNum")] = n(IrCommNum);
    s[QStringLiteral("CommSettings")] = CommSettings;
    s[QStringLiteral("CommDevice")] = CommDevice;
    s[QStringLiteral("CommTimeout")] = n(CommTimeout);
    s[QStringLiteral("CommRetry")] = n(CommRetry);
    s[QStringLiteral("CommDelay")] = n(CommDelay);
    s[QStringLiteral("AutoDownload")] = n(AutoDownload);
    s[QStringLiteral("AutoDataRemoval")] = n(AutoDataRemoval);
    // The font folds into one entry: name, size, bold, italic, underline, strikethrough, weight
    // and charset. For example, Arial at size 9 with no flags shows as "Arial|9|0|0|0|0|400|0".
    s[QStringLiteral("Font")] = QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8")
                                    .arg(AppFont.name, n(AppFont.size))
                                    .arg(AppFont.bold)
                                    .arg(AppFont.italic)
                                    .arg(AppFont.underline)
                                    .arg(AppFont.strikethrough)
                                    .arg(AppFont.weight)
                                    .arg(AppFont.charset);
    for (size_t i = 0; i < GraphGasColors.size(); ++i)
        s[QStringLiteral("GraphGasColors%1").arg(i)] = n(GraphGasColors[i]);
    s[QStringLiteral("LimitDays")] = n(LimitDays);
    s[QStringLiteral("PrtDataLineWidth")] = n(PrtDataLineWidth);
    s[QStringLiteral("PrtScaleLineWidth")] = n(PrtScaleLineWidth);
    s[QStringLiteral("CompletelyView")] = n(CompletelyView);
    s[QStringLiteral("TrendSearchBefore")] = n(TrendSearchBefore);
    s[QStringLiteral("TrendSearchAfter")] = n(TrendSearchAfter);
    s[QStringLiteral("CompletelyRead")] = n(CompletelyRead);
    s[QStringLiteral("CsaLimitEnabled")] = n(CsaLimitEnabled);
    s[QStringLiteral("AccessPassword")] = AccessPassword.toStored();
    s[QStringLiteral("FactoryRecordSuffix")] = FactoryRecordSuffix;
    s[QStringLiteral("DefaultValue1")] = DefaultValue1Fields.join(QLatin1Char('|'));
    s[QStringLiteral("DefaultValue2")] = DefaultValue2Fields.join(QLatin1Char('|'));
    s[QStringLiteral("WindowState")] = n(host.WindowState());
    s[QStringLiteral("WindowWidth")] = n(host.WindowWidth());
    s[QStringLiteral("WindowHeight")] = n(host.WindowHeight());
    // Three switches, one for each value of the Data Select line.
    for (int i = 0; i < 3; ++i)
        s[QStringLiteral("LogGrouping%1").arg(i)] = n(host.LogGrouping(i));
    s[QStringLiteral("GraphScaleColor")] = n(host.GraphScaleColor());
    s[QStringLiteral("GraphBackColor")] = n(host.GraphBackColor());
    s[QStringLiteral("GraphCursorColor")] = n(host.GraphCursorColor());
    return s;
}

// Only keys of expected are checked; a key absent from actual reads as an empty string. The result
// is empty when all values match, and otherwise is used as the assertion message.
QString differences(const Snapshot &expected, const Snapshot &actual)
{
    QString out;
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        if (actual.value(it.key()) != it.value())
            out += QStringLiteral("\n  %1: expected '%2', got '%3'").arg(it.key(), it.value(), actual.value(it.key()));
    }
    return out;
}

class SettingsFileTest : public TempHome
{
protected:
    // Each test begins as a freshly started program inside the temporary home.
    void SetUp() override
    {
        TempHome::SetUp();
        startProgram();
    }
    // The host pointer and the handler, which captures this, are cleared before the fixture's
    // unique_ptr releases the host.
    void TearDown() override
    {
        SetSettingsHost(nullptr);
        SetDefaultValuesHandler({});
        ResetSettings();
        TempHome::TearDown();
    }

    // The program's start: fresh values and window, start values, then the load values.
    void startProgram()
    {
        ResetSettings();
        // A new host on every start means a value held only by the window cannot carry over from
        // the previous run into the next read.
        host = std::make_unique<TestHost>();
        SetSettingsHost(host.get());
        // Emptied first, so the handled count covers the default-value lines of this start only.
        handled.clear();
        // Records each default-value line number with its parsed values.
        SetDefaultValuesHandler([this](int line, const DefaultValues &values) { handled.emplace_back(line, values); });
        SetSettingsDefaults();
        SetLoadDefaults();
    }

    // Writes raw bytes, so tests control line ends and encoding exactly. If the open fails, the
    // ASSERT returns from this function early.
    void writeFile(const QByteArray &bytes)
    {
        QFile f(SettingsFilePath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QByteArray fileBytes() const
    {
        QFile f(SettingsFilePath());
        // Gives an empty array when the file cannot be opened, for example when it does not exist.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QStringList dataFolderEntries() const
    {
        // Includes hidden entries, so a temporary file left beside the settings file would show
        // up.
        return QDir(home()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    // Owned here; the program holds only the raw pointer given to SetSettingsHost.
    std::unique_ptr<TestHost> host;
    std::vector<std::pair<int, DefaultValues>> handled;
};

// Sets every value of the file to something other than its start value.
void setEveryValue(TestHost &host, bool extremes)
{
    ExecuteCount = extremes ? 2147483646 : 41;
    SerialLogFile = -1;
    IrCommNum = extremes ? int16_t(-32768) : int16_t(7);
    CommSettings = QStringLiteral("115200,n,8,1");
    CommDevice = QStringLiteral("/dev/pts/7");
    CommTimeout = extremes ? int16_t(32767) : int16_t(9);
    CommRetry = 5;
    CommDelay = extremes ? 1.5e-7f : 0.25f;
    AutoDownload = -1;
    AutoDataRemoval = -1;
    AppFont.name = QStringLiteral("MS Sans Serif");
    AppFont.size = 8.25f;
    AppFont.setBold(true);
    AppFont.italic = true;
    AppFont.underline = true;
    GraphGasColors = {1, 2, 3, extremes ? -2147483647 - 1 : 4, 5, extremes ? 2147483647 : 6, 0, 0};
    LimitDays = 12;
    PrtDataLineWidth = extremes ? 3.0e38f : 2.5f;
    PrtScaleLineWidth = 3.0f;
    CompletelyView = 0;
    TrendSearchBefore = extremes ? int16_t(-32768) : int16_t(-10);
    TrendSearchAfter = 20;
    CompletelyRead = -1;
    CsaLimitEnabled = -1;
    // Mixed case with a space; the check after reading uses different letter case.
    AccessPassword = PasswordHash::fromPassword(QStringLiteral("Se cret"));
    FactoryRecordSuffix = QStringLiteral("-F");
    DefaultValue1Fields = {QStringLiteral("80"), QStringLiteral("20"), QStringLiteral("6"), QStringLiteral("2"),
                           QStringLiteral("10"), QStringLiteral("True"), QStringLiteral("False"), QStringLiteral("1")};
    DefaultValue2Fields = {QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("0"),
                           QStringLiteral("100")};
    // Window state 2 with a width and a height; with extremes the width is 1.0e-6.
    host.setWindowSize(2, extremes ? 1.0e-6f : 9000.0f, 6543.5f);
    host.setLogGrouping(0, 1);
    host.setLogGrouping(2, 1);
    host.setGraphScaleColor(255);
    host.setGraphBackColor(extremes ? -2147483647 - 1 : 0);
    host.setGraphCursorColor(65535);
}

} // namespace

// ---------------------------------------------------------------- round trip

TEST_F(SettingsFileTest, EveryKeyRoundTrips)
{
    for (const bool extremes : {false, true}) {
        SCOPED_TRACE(extremes ? "extreme values" : "ordinary values");
        setEveryValue(*host, extremes);
        Snapshot expected = snapshot(*host);
        // The fresh start that follows discards every value, so only the file can bring them back.
        ASSERT_TRUE(WriteSettings());

        startProgram();
        // Proves the start values really differ. Otherwise the equality below could hold without
        // the read restoring anything.
        ASSERT_FALSE(differences(expected, snapshot(*host)).isEmpty());
        ReadSettings();
        // Reading adds one to the count: 41 becomes 42, and 2147483646 becomes 2147483647.
        expected[QStringLiteral("ExecuteCount")] = QString::number(extremes ? 2147483647 : 42);
        const Snapshot actual = snapshot(*host);
        // The password is hashed again on reading an older form only; here it is kept.
        EXPECT_TRUE(differences(expected, actual).isEmpty()) << qPrintable(differences(expected, actual));
        EXPECT_TRUE(AccessPassword.matches(QStringLiteral("se CRET")));

        // The lines edited by hand reached the default instrument and survived the rewrite.
        ASSERT_EQ(handled.size(), 2u);
        EXPECT_EQ(handled[0].first, 1);
        EXPECT_EQ(handled[0].second, (DefaultValues{80, 20, 6, 2, 10, -1, 0, 1}));
        EXPECT_EQ(handled[1].first, 2);
        EXPECT_EQ(handled[1].second, (DefaultValues{1, 1, 0, 0, 100}));
    }
}

// Three start-read-write cycles from no file leave a count of 3 for the fourth read. At 2147483647
// the count stays put instead of wrapping.
TEST_F(SettingsFileTest, ExecuteCountCountsEveryStartAndStopsAtItsLimit)
{
    for (int start = 0; start < 3; ++start) {
        startProgram();
        ReadSettings();
        ASSERT_TRUE(WriteSettings());
    }
    startProgram();
    ReadSettings();
    EXPECT_EQ(ExecuteCount, 3);

    ExecuteCount = 2147483647;
    ASSERT_TRUE(WriteSettings());
    ReadSettings();
    EXPECT_EQ(ExecuteCount, 2147483647);
}

// The written file is CR LF throughout, the keys appear in a fixed order, and the password appears
// only as a hash. A Timeout and Retry of 0 are written as 3. The start Delay is written as 0.05,
// an empty font name as '', and Serial Log File as OFF.
TEST_F(SettingsFileTest, WrittenFileHasTheFixedLayout)
{
    CommTimeout = 0;
    CommRetry = 0;
    AccessPassword = PasswordHash::fromPassword(QStringLiteral("letmein"));
    ASSERT_TRUE(WriteSettings());
    const QByteArray bytes = fileBytes();
    ASSERT_TRUE(bytes.endsWith("\r\n"));
    EXPECT_EQ(bytes.count("\n"), bytes.count("\r\n")) << "every line ends with CR LF";
    EXPECT_FALSE(bytes.contains("letmein"));

    QStringList keys;
    // Blank lines and lines starting with ';' are skipped; the key is the text before the first
    // tab.
    const QStringList lines = QString::fromLatin1(bytes).split(QStringLiteral("\r\n"));
    for (const QString &line : lines) {
        if (!line.isEmpty() && !line.startsWith(QLatin1Char(';')))
            keys << line.section(QLatin1Char('\t'), 0, 0);
    }
    EXPECT_EQ(keys, (QStringList{"Execute Count", "Serial Log File", "IrCOMM Num", "COMM Settings", "COMM Device",
                                 "Timeout", "Retry", "Delay", "Auto Load Mode", "Font", "Graph Color", "LimitDays", "Data Select",
                                 "Size Values", "Prt Width", "Completely View", "Trend Search", "Completely Read",
                                 "CSA Limit Enabled", "QUARDO"}));
    EXPECT_TRUE(lines.contains(QStringLiteral("Timeout\t3")));
    EXPECT_TRUE(lines.contains(QStringLiteral("Retry\t3")));
    EXPECT_TRUE(lines.contains(QStringLiteral("Delay\t0.05")));
    EXPECT_TRUE(lines.contains(QStringLiteral("Font\t''\t9\tFalse\tFalse\tFalse")));
    EXPECT_TRUE(lines.contains(QStringLiteral("Serial Log File\tOFF")));
}

// Tab separates fields and ';' starts a comment, so both are removed from texts on writing. The
// CommDevice left empty is read back as empty.
TEST_F(SettingsFileTest, TextsThatWouldBreakTheLineAreCleanedOnWriting)
{
    CommSettings = QStringLiteral("9600,n,8,1;\tx");
    AppFont.name = QStringLiteral("Odd\tName;");
    ASSERT_TRUE(WriteSettings());
    ReadSettings();
    EXPECT_EQ(CommSettings, QStringLiteral("9600,n,8,1x"));
    EXPECT_TRUE(CommDevice.isEmpty()) << "no device written, none read";
    EXPECT_EQ(AppFont.name, QStringLiteral("OddName"));
}

// Texts in any language come back as they were held: the file is UTF-8.
TEST_F(SettingsFileTest, TextsBeyondLatin1RoundTrip)
{
    // Japanese, Greek, accented Latin and mixed texts, written into every text setting that the
    // snapshot covers.
    const QString texts[] = {QStringLiteral("游ゴシック Medium"), QStringLiteral("Ελληνικά Γραμματοσειρά"),
                             QStringLiteral("Police élégante àçüß"), QStringLiteral("混合 Mixed Ωmega é")};
    for (const QString &text : texts) {
        SCOPED_TRACE(text.toStdString());
        startProgram();
        AppFont.name = text;
        CommSettings = text;
        CommDevice = QStringLiteral("/dev/") + text;
        FactoryRecordSuffix = QStringLiteral("-") + text;
        const Snapshot expected = snapshot(*host);
        ASSERT_TRUE(WriteSettings());
        // The text must appear as UTF-8 bytes in the file.
        EXPECT_TRUE(fileBytes().contains(text.toUtf8()));

        startProgram();
        ReadSettings();
        Snapshot actual = snapshot(*host);
        // ExecuteCount is copied over, since reading adds one and this test compares texts only.
        actual[QStringLiteral("ExecuteCount")] = expected.value(QStringLiteral("ExecuteCount"));
        EXPECT_TRUE(differences(expected, actual).isEmpty()) << qPrintable(differences(expected, actual));
    }
}

// A file that an earlier build wrote in Latin-1 (bytes above 0x7F that are no valid UTF-8)
// reads as it always did; one whose high bytes are valid UTF-8 reads as UTF-8.
TEST_F(SettingsFileTest, Latin1FilesOfEarlierBuildsStillRead)
{
    // Each line carries bytes above 0x7F that are not valid UTF-8, so the file is read as Latin-1,
    // as the expected values show.
    writeFile(QByteArray("Font\t'Times Fran\xe7" "aise'\t10\r\n"
                         "COMM Settings\t9600,n,8,1 \xb0\xe9\r\n"
                         "FACTORY RECORD SUFFIX\t-\xc4\xd6\xdc\r\n"
                         "Timeout\t5\r\n"));
    ReadSettings();
    EXPECT_EQ(AppFont.name, QStringLiteral("Times Française"));
    EXPECT_EQ(AppFont.size, 10.0f);
    EXPECT_EQ(CommSettings, QStringLiteral("9600,n,8,1 °é"));
    EXPECT_EQ(FactoryRecordSuffix, QStringLiteral("-ÄÖÜ"));
    EXPECT_EQ(CommTimeout, 5);

    startProgram();
    // This file opens with a byte-order mark and holds valid UTF-8, so it reads as UTF-8 and the
    // mark is not taken as part of the first key.
    writeFile(QByteArray("\xef\xbb\xbf" "COMM Settings\t9600 \xc3\xa9\r\nTimeout\t6\r\n"));
    ReadSettings();
    EXPECT_EQ(CommSettings, QStringLiteral("9600 é"));
    EXPECT_EQ(CommTimeout, 6) << "a byte-order mark does not hide the first key";
}

// ---------------------------------------------------------------- malformed lines

namespace {

// A start snapshot is edited by expect into what reading content should give; every key it leaves
// untouched must stay unchanged.
struct LineCase {
    const char *name;
    std::string content; // lines ended by "\n"; converted to CR LF unless lfOnly
    std::function<void(Snapshot &)> expect;
    bool lfOnly = false;
};

void set(Snapshot &s, const char *key, const QString &value)
{
    s[QString::fromLatin1(key)] = value;
}

} // namespace

TEST_F(SettingsFileTest, MalformedLinesChangeOnlyWhatTheyShould)
{
    // Each case writes its content into a fresh start and reads it. Traced cases: Timeout 40000
    // exceeds int16, so Timeout keeps its value while later lines still read. "abc" takes the
    // fallback 3 instead. 2.5 rounds to 2, 3.5 to 4 and -7.5 to -8. A ';' glued to a value spoils
    // the line, but one after a tab is a comment. A key read alone, or with an empty value, leaves
    // Timeout unchanged, while LimitDays takes 0.
    const LineCase cases[] = {
        {"unknown key is skipped", "Colour Depth\t24\nTimeout\t5\n", [](Snapshot &s) { set(s, "CommTimeout", "5"); }},
        {"key in any case", "timeout\t5\nrEtRy\t6\n",
         [](Snapshot &s) {
             set(s, "CommTimeout", "5");
             set(s, "CommRetry", "6");
         }},
        {"key alone", "Timeout\nRetry\t6\n", [](Snapshot &s) { set(s, "CommRetry", "6"); }},
        {"key with trailing tab only", "Timeout\t\nRetry\t6\n", [](Snapshot &s) { set(s, "CommRetry", "6"); }},
        {"empty value takes the fallback", "LimitDays\t\t\n", [](Snapshot &s) { set(s, "LimitDays", "0"); }},
        {"not a number takes the fallback", "Timeout\tabc\nRetry\t6\n",
         [](Snapshot &s) {
             set(s, "CommTimeout", "3");
             set(s, "CommRetry", "6");
         }},
        {"hexadecimal is no decimal number", "IrCOMM Num\t&H10\n", [](Snapshot &s) { set(s, "IrCommNum", "4"); }},
        {"out of range keeps the key and reading goes on", "Timeout\t40000\nRetry\t6\nQUARDO\t" "PLACEHOLDER" "\n",
         [](Snapshot &s) { set(s, "CommRetry", "6"); }},
        {"out of range in one value keeps the whole line",
         "Graph Color\t1\t2\t3\t4\t5\t6\t7\t8\t99999999999\nLimitDays\t7\n",
         [](Snapshot &s) { set(s, "LimitDays", "7"); }},
        {"trend search out of range", "Trend Search\t5\t-40000\n", [](Snapshot &) {}},
        {"single-precision overflow", "Delay\t1E+39\nPrt Width\t5\t1e400\n", [](Snapshot &) {}},
        // Too large for a double, in either spelling: the key keeps its value, as for any
        // other number its setting cannot hold, and never takes the fallback.
        {"over-long plain number", "Timeout\t1" + std::string(400, '0') + "\nDelay\t1" + std::string(400, '0') +
                                       ".5\nRetry\t6\n",
         [](Snapshot &s) { set(s, "CommRetry", "6"); }},
        {"over-long number with an exponent", "Timeout\t1E+400\nDelay\t-1e400\nRetry\t6\n",
         [](Snapshot &s) { set(s, "CommRetry", "6"); }},
        {"309 digits fit a double only", "Delay\t1" + std::string(308, '0') + "\nLimitDays\t1" +
                                             std::string(308, '0') + "\nRetry\t6\n",
         [](Snapshot &s) { set(s, "CommRetry", "6"); }},
        {"exponent form", "Delay\t1.5E-07\n", [](Snapshot &s) { set(s, "CommDelay", QString::number(1.5e-7f, 'g', 10)); }},
        {"integers round half to even", "Execute Count\t2.5\nIrCOMM Num\t3.5\nLimitDays\t -7.5 \n",
         [](Snapshot &s) {
             set(s, "ExecuteCount", "2");
             set(s, "IrCommNum", "4");
             set(s, "LimitDays", "-8");
         }},
        {"comment glued to a value loses the line", "Timeout\t5;x\n", [](Snapshot &) {}},
        {"comment after a tab keeps the value", "Timeout\t5\t;x\n", [](Snapshot &s) { set(s, "CommTimeout", "5"); }},
        {"comment line holding a key", "; Timeout\t5\n;Timeout\t5\n", [](Snapshot &) {}},
        {"missing values stay as they are, whatever the line before held",
         "Data Select\tTrue\tTrue\tTrue\nAuto Load Mode\tTrue\nFont\t'Arial'\n",
         [](Snapshot &s) {
             // Data Select sets all three switches to 1 and Auto Load Mode True gives -1. The Font
             // line with only a name leaves size 9, weight 400 and the flags as they were.
             for (int i = 0; i < 3; ++i)
                 set(s, qPrintable(QStringLiteral("LogGrouping%1").arg(i)), "1");
             set(s, "AutoDownload", "-1");
             set(s, "Font", "Arial|9|0|0|0|0|400|0");
         }},
        {"Booleans", "Serial Log File\ton\nCompletely Read\tyes\nCompletely View\tfalse\nCSA Limit Enabled\ttRuE\n",
         [](Snapshot &s) {
             set(s, "SerialLogFile", "-1");
             set(s, "CompletelyView", "0");
             set(s, "CsaLimitEnabled", "-1");
         }},
        {"window state the window refuses", "Size Values\t7\t100\t100\nLimitDays\t7\n",
         [](Snapshot &s) { set(s, "LimitDays", "7"); }},
        {"window size without a state", "Size Values\tx\t100\n",
         [](Snapshot &s) {
             set(s, "WindowState", "1");
             set(s, "WindowWidth", "100");
         }},
        {"font size zero is refused", "Font\t'Arial'\t0\tTrue\n", [](Snapshot &) {}},
        {"font name without apostrophes", "Font\tCourier New\t10\n",
         [](Snapshot &s) { set(s, "Font", "Courier New|10|0|0|0|0|400|0"); }},
        {"broken password hash", "QUARDO\tPBKDF2-SHA256$10$abc\n", [](Snapshot &) {}},
        {"password that is no scramble", "QUARDO\tab12\n", [](Snapshot &) {}},
        {"empty password", "QUARDO\t\t\n", [](Snapshot &) {}},
        {"LF-only line ends", "Timeout\t5\nRetry\t6\nLimitDays\t7\n",
         [](Snapshot &s) {
             set(s, "CommTimeout", "5");
             set(s, "CommRetry", "6");
             set(s, "LimitDays", "7");
         },
         true},
        {"CR-only line ends", "Timeout\t5\rRetry\t6\r",
         [](Snapshot &s) {
             set(s, "CommTimeout", "5");
             set(s, "CommRetry", "6");
         },
         true},
    };
    // A valid stored hash made from fixed inputs, so it can be placed in a file and compared as
    // text.
    const QString goodHash = PasswordHash::fromPassword(QStringLiteral("kept"), QByteArray(16, 'k'), 10).toStored();
    for (const LineCase &c : cases) {
        SCOPED_TRACE(c.name);
        startProgram();
        // PLACEHOLDER is swapped for the hash text. The out-of-range case thereby checks that a
        // valid password after a refused line is still read.
        QByteArray content = QByteArray::fromStdString(c.content).replace("PLACEHOLDER", goodHash.toLatin1());
        // Lines become CR LF unless lfOnly is set, which the LF-only and CR-only cases use to keep
        // their own line ends.
        if (!c.lfOnly)
            content.replace("\n", "\r\n");
        writeFile(content);
        // Taken before reading, from the start values, so the expectation changes only what the
        // case names.
        Snapshot expected = snapshot(*host);
        // When the content holds the valid hash, the password is expected to become exactly that
        // stored text.
        if (content.contains("PLACEHOLDER") || content.contains(goodHash.toLatin1()))
            set(expected, "AccessPassword", goodHash);
        c.expect(expected);
        ReadSettings();
        const Snapshot actual = snapshot(*host);
        EXPECT_TRUE(differences(expected, actual).isEmpty()) << qPrintable(differences(expected, actual));
    }
}

TEST_F(SettingsFileTest, PasswordOfAnOlderFileIsAcceptedAndStoredAsHash)
{
    // The older stored form is ScrambleText applied twice to the password.
    const QByteArray legacy = ScrambleText(ScrambleText(QStringLiteral("Old1"))).toLatin1();
    writeFile("QUARDO\t" + legacy + "\r\n");
    ReadSettings();
    // The old password now matches in another letter case, and the start password no longer does.
    EXPECT_TRUE(AccessPassword.matches(QStringLiteral("old1")));
    EXPECT_FALSE(AccessPassword.matches(QStringLiteral("qoz")));

    ASSERT_TRUE(WriteSettings());
    // Writing stores the password as a hash, so the scrambled text is gone from the file.
    EXPECT_FALSE(fileBytes().contains(legacy));
    startProgram();
    ReadSettings();
    EXPECT_TRUE(AccessPassword.matches(QStringLiteral("OLD1")));
}

TEST_F(SettingsFileTest, DefaultPasswordHoldsUntilTheFileGivesOneAndSurvivesReinitialisation)
{
    // The start password matches in any letter case, and a file without a QUARDO line keeps it.
    EXPECT_TRUE(AccessPassword.matches(QStringLiteral("QOZ")));
    writeFile("Timeout\t5\r\n");
    ReadSettings();
    EXPECT_TRUE(AccessPassword.matches(QStringLiteral("qoz")));

    // The user changes it; the re-initialisation after a power-off writes, sets the start
    // values and reads again: the new password stays.
    AccessPassword = PasswordHash::fromPassword(QStringLiteral("Neu"));
    ASSERT_TRUE(WriteSettings());
    // SetSettingsDefaults leaves the held password alone, so the read that follows ends with the
    // written one.
    SetSettingsDefaults();
    ReadSettings();
    EXPECT_TRUE(AccessPassword.matches(QStringLiteral("neu")));
    EXPECT_FALSE(AccessPassword.matches(QStringLiteral("qoz")));
}

TEST_F(SettingsFileTest, DataSelectSetsEachSwitch)
{
    writeFile("Data Select\tTrue\tFalse\tTRUE\r\n");
    ReadSettings();
    // True and TRUE give 1, False gives 0, with one call per switch in index order.
    EXPECT_EQ(host->groupingCalls, (std::vector<std::pair<int, int16_t>>{{0, 1}, {1, 0}, {2, 1}}));
}

TEST_F(SettingsFileTest, DefaultValueLinesWithMissingOrBadValues)
{
    // Traced: "95 x" reaches the handler as 95 and 30, with the rest absent. The DEFAULTVALUE2
    // line holding 99999 makes no handler call. The lower-case key is still read, giving 1, 0, 2,
    // and its raw fields, the empty one included, are written back unchanged.
    writeFile("DEFAULTVALUE1\t95\tx\r\n"
              "DEFAULTVALUE2\t0\t0\t1\t99999\t1\r\n"
              "defaultvalue2\t1\t\t2\r\n");
    ReadSettings();
    ASSERT_EQ(handled.size(), 2u);
    EXPECT_EQ(handled[0].second, (DefaultValues{95, 30, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                                                std::nullopt, std::nullopt}));
    EXPECT_EQ(handled[1].second, (DefaultValues{1, 0, 2, std::nullopt, std::nullopt}));
    EXPECT_EQ(DefaultValue1Fields, (QStringList{"95", "x"}));
    EXPECT_EQ(DefaultValue2Fields, (QStringList{"1", "", "2"}));

    ASSERT_TRUE(WriteSettings());
    EXPECT_TRUE(fileBytes().contains("\r\nDEFAULTVALUE1\t95\tx\r\n"));
    EXPECT_TRUE(fileBytes().contains("\r\nDEFAULTVALUE2\t1\t\t2\r\n"));
}

TEST_F(SettingsFileTest, AHandlerThatThrowsDoesNotEndTheRead)
{
    // The handler refuses every line; the read must still go on to the Timeout line and keep the
    // raw fields.
    SetDefaultValuesHandler([](int, const DefaultValues &) { throw std::out_of_range("refused"); });
    writeFile("DEFAULTVALUE1\t1\r\nTimeout\t5\r\n");
    ReadSettings();
    EXPECT_EQ(CommTimeout, 5);
    EXPECT_EQ(DefaultValue1Fields, QStringList{"1"});
}

TEST_F(SettingsFileTest, NoFileOrAFolderInItsPlaceChangesNothing)
{
    const Snapshot before = snapshot(*host);
    ReadSettings();
    EXPECT_TRUE(differences(before, snapshot(*host)).isEmpty());
    // A folder named as the settings file is not read as one.
    ASSERT_TRUE(QDir(home()).mkdir(QStringLiteral("QUARDO.ini")));
    ReadSettings();
    EXPECT_TRUE(differences(before, snapshot(*host)).isEmpty());
}

// ---------------------------------------------------------------- failing writes

TEST_F(SettingsFileTest, AWriterFailingPartWayLeavesTheOldFileIntact)
{
    writeFile("Timeout\t5\r\nQUARDO\tsomething\r\n");
    const QByteArray old = fileBytes();
    const QStringList entries = dataFolderEntries();

    // The exception leaves WriteSettings. The old file and the folder entries must stay as they
    // were, so no half-written or temporary file remains.
    host->failOnWidth = true; // the window fails while the "Size Values" line is formed
    EXPECT_THROW(WriteSettings(), std::runtime_error);
    EXPECT_EQ(fileBytes(), old);
    EXPECT_EQ(dataFolderEntries(), entries);
}

// A disk that refuses the data: the new file cannot be written completely. The old file stays
// as it was, nothing is left beside it, and the failure gives the system's reason. A full disk
// (a small memory file system, where one can be mounted) and a file-size limit of 100 bytes.
TEST_F(SettingsFileTest, ADiskThatRefusesTheDataLeavesTheOldFileIntact)
{
    // The full-disk case needs SmallFileSystem to mount a 4k file system and is skipped with its
    // reason when that fails. QUARDO_HOME points the settings file into the folder and is set back
    // to home at the end of each pass.
    for (const bool fullDisk : {true, false}) {
        SCOPED_TRACE(fullDisk ? "full disk" : "file-size limit");
        const QString folder = home() + (fullDisk ? QStringLiteral("/disk") : QStringLiteral("/limited"));
        ASSERT_TRUE(QDir().mkpath(folder));
        std::unique_ptr<SmallFileSystem> disk;
        if (fullDisk) {
            // One page: the old file's.
            disk = std::make_unique<SmallFileSystem>(folder, "4k");
            if (!disk->ok()) {
                std::cout << "skipped: " << disk->why().toStdString() << "\n";
                continue;
            }
        }
        qputenv("QUARDO_HOME", folder.toLocal8Bit());
        writeFile("Timeout\t5\r\n");
        const QByteArray old = fileBytes();
        const QStringList entries = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);

        std::optional<FileSizeLimit> limit;
        if (!fullDisk) {
            // The 100-byte file-size limit is active only around WriteSettings; reset drops it at
            // once, so the checks after it read files normally.
            limit.emplace(100);
            ASSERT_TRUE(limit->ok());
        }
        QString error;
        const bool ok = WriteSettings(&error);
        limit.reset();

        EXPECT_FALSE(ok);
        // The error text is the system's message for ENOSPC on the full disk and EFBIG under the
        // size limit.
        EXPECT_EQ(error, QString::fromLocal8Bit(std::strerror(fullDisk ? ENOSPC : EFBIG)));
        EXPECT_EQ(fileBytes(), old);
        EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), entries);
        qputenv("QUARDO_HOME", home().toLocal8Bit());
    }
}

TEST_F(SettingsFileTest, WriteIntoAMissingFolderFails)
{
    // The settings folder would lie under a plain file, so it cannot be created and WriteSettings
    // returns false.
    qputenv("QUARDO_HOME", (home() + QStringLiteral("/plainfile/sub")).toLocal8Bit());
    QFile blocker(home() + QStringLiteral("/plainfile"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_FALSE(WriteSettings());
}

// ---------------------------------------------------------------- start values, display

TEST_F(SettingsFileTest, StartValuesRepairWhatTheyShouldAndKeepTheRest)
{
    // SetSettingsDefaults replaces IrCommNum 0 with 4, an empty CommSettings with its start text,
    // and a data line width of 101 with 1. A scale width of 50, the password and IrCommNum 6 are
    // kept.
    IrCommNum = 0;
    CommSettings.clear();
    PrtDataLineWidth = 101.0f;
    PrtScaleLineWidth = 50.0f;
    const PasswordHash held = PasswordHash::fromPassword(QStringLiteral("mine"));
    AccessPassword = held;
    SetSettingsDefaults();
    EXPECT_EQ(IrCommNum, 4);
    EXPECT_EQ(CommSettings, QStringLiteral("921600,E,8,1"));
    EXPECT_EQ(PrtDataLineWidth, 1.0f);
    EXPECT_EQ(PrtScaleLineWidth, 50.0f);
    EXPECT_EQ(AccessPassword, held);

    IrCommNum = 6;
    SetSettingsDefaults();
    EXPECT_EQ(IrCommNum, 6);
}

TEST_F(SettingsFileTest, DisplaySettingsComeFromTheSetPage)
{
    // CopyDisplaySettings takes the font name, size, bold and underline, and the six page colours
    // as GraphGasColors 0 to 5. Strikethrough and entries 6 and 7 stay as they were.
    host->useSetPage = true;
    host->pageFont = {QStringLiteral("Tahoma"), 11.0f, true, false, true, true, 700, 128};
    host->pageColors = {10, 20, 30, 40, 50, 60};
    AppFont.strikethrough = false;
    GraphGasColors[6] = 77;
    CopyDisplaySettings();
    EXPECT_EQ(AppFont.name, QStringLiteral("Tahoma"));
    EXPECT_EQ(AppFont.size, 11.0f);
    EXPECT_TRUE(AppFont.bold);
    EXPECT_TRUE(AppFont.underline);
    EXPECT_FALSE(AppFont.strikethrough); // only what the file keeps is copied
    EXPECT_EQ(GraphGasColors, (std::array<int32_t, 8>{10, 20, 30, 40, 50, 60, 77, 0}));
}

// The windows give every control the program's font with CopyFont, which applies the weight
// after the boldness: the boldness read from the file or copied from the Set page must carry
// its weight along, or a bold font comes out normal (and a normal one bold).
TEST_F(SettingsFileTest, BoldnessReadOrCopiedShowsInTheWindowsFont)
{
    struct Case {
        const char *line;
        bool startBold;
        bool bold;
    };
    const Case cases[] = {
        {"Font\t'Arial'\t9\tTrue\tFalse\tFalse\r\n", false, true},
        {"Font\t'Arial'\t9\tFalse\tFalse\tFalse\r\n", true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line);
        // Boldness starts opposite to the file, so the test passes only if reading changes it.
        AppFont.setBold(c.startBold);
        writeFile(c.line);
        ReadSettings();
        QFont shown;
        CopyFont(shown, AppFont);
        EXPECT_EQ(shown.bold(), c.bold);
        EXPECT_EQ(AppFont.bold, c.bold);
    }

    host->useSetPage = true;
    for (const bool bold : {true, false}) {
        SCOPED_TRACE(bold);
        AppFont.setBold(!bold);
        // A default FontSettings with only bold set leaves weight at its default, so copying must
        // derive the weight from the boldness.
        host->pageFont = FontSettings();
        host->pageFont.name = QStringLiteral("Tahoma");
        host->pageFont.size = 10.0f;
        host->pageFont.bold = bold; // the weight left at its default
        CopyDisplaySettings();
        QFont shown;
        CopyFont(shown, AppFont);
        EXPECT_EQ(shown.bold(), bold);
    }
}
