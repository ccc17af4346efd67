/*
 * Tests MaintenanceFile::LoadConfig, which reads a scrambled maintenance data file into an
 * instrument record. On failure it returns a UserFileError naming the line and field. The fixture
 * scrambles plain lines, writes them with CRLF into a temporary file and then loads it. Successful
 * loads are checked against a record built by calling the same setters in the same order, so
 * values and change flags must both match. Failed loads are checked against a copy taken before
 * the load, which shows that a refused file leaves every setting as it was.
 */
#include "TextPrinters.h"
#include "DetailRecords.h"
#include "MaintenanceFile.h"
#include "TextScramble.h"
#include "clsInstrument.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <functional>

namespace {

// Plain lines scrambled into a file, as the maintenance data files are written.
QByteArray scrambled(const QStringList &lines)
{
    // Each line is scrambled on its own and ended by CRLF; Latin-1 keeps one byte per character.
    QByteArray out;
    for (const QString &line : lines)
        out += modMain::ScrambleText(line).toLatin1() + "\r\n";
    return out;
}

// What the line "LJ,R,10,3E8,0,2,1,A,14,1E,28,32,32" sets: the high range of PID entry 16.
void highRangeOfEntry16(clsInstrument &r)
{
    // The values trace from the LJ line's hexadecimal fields. Entry 10 hex is index 16, and range
    // 0 is the high range. With point 0 the values are unscaled: 3E8 is full scale 1000, A, 14,
    // 1E, 28 and 32 are 10 to 50, and the last field 32 is factor 50.
    r.setPIDPoint(16, 0, 0);
    r.setPIDFullScale(16, 0, 1000.0f);
    r.setPIDUnit(16, 0, "ppm");
    r.setPIDDigit(16, 0, 1.0f);
    r.setPIDWarn(16, 0, 10.0f);
    r.setPIDAlarm(16, 0, 20.0f);
    r.setPIDStel(16, 0, 30.0f);
    r.setPIDTwa(16, 0, 40.0f);
    r.setPIDAutoCal(16, 0, 50.0f);
    r.setPIDFactor(16, 0, 50.0f);
}

class MaintenanceFileTest : public ::testing::Test
{
protected:
    std::optional<UserFileError> load(clsInstrument &record, const QStringList &lines)
    {
        // Each call truncates and rewrites the same file, so every case sees only its own lines.
        const QString path = m_dir.filePath("settings.qmd");
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(scrambled(lines));
        f.close();
        // An empty optional means the load succeeded.
        return MaintenanceFile::LoadConfig(record, path);
    }
    QTemporaryDir m_dir;
};

} // namespace

TEST_F(MaintenanceFileTest, Lines)
{
    const struct
    {
        const char *what;
        QStringList lines;
        // Applied to both records before their flags are cleared, for values that a line is
        // expected to overwrite.
        std::function<void(clsInstrument &)> prepare;
        std::function<void(clsInstrument &)> expect; // setters a fresh record must see
    } cases[] = {
        {"unknown codes and empty lines around a command",
         {"QQ,R,1", "", ";only a comment", " XP,R,4", "XP ,R,4", "XL,R,1"}, nullptr,
         [](auto &r) { r.setLunchBreak(1); }},
        {"lower-case code", {"xp,r,4"}, nullptr, [](auto &r) { r.setIntervals(60); }},
        {"any form letter", {"XP,W,4", "XP,,4,;comment"}, nullptr, [](auto &r) { r.setIntervals(60); }},
        {"interval codes 6 and 9", {"XP,R,6"}, nullptr, [](auto &r) { r.setIntervals(300); }},
        {"interval code 9", {"XP,R,9"}, nullptr, [](auto &r) { r.setIntervals(300); }},
        {"the later line wins", {"XL,R,1", "XL,R,2"}, nullptr,
         [](auto &r) {
             // Both lines are applied, so both setter calls are recorded, and the second one
             // leaves 2.
             r.setLunchBreak(1);
             r.setLunchBreak(2);
         }},
        {"user IDs by hexadecimal position", {"XZ,R,1, ABC ", "XZ,R,21,LAST"}, nullptr,
         [](auto &r) {
             // Positions are 1-based hexadecimal: 1 is index 0, and 21 hex is 33, index 32. The
             // blanks around ABC are trimmed.
             r.setXZ_(0, "ABC");
             r.setXZ_(32, "LAST");
         }},
        {"sensor types and zero force", {"IT,R,0,@,@,@,@,@,@", "US,R,1,@,@,@,@,@,@"}, nullptr,
         [](auto &r) {
             // The @ fields of IT give type 16 to channels 1 to 6; US with 1 sets zero force on
             // channel 0 only.
             for (int16_t c = 0; c <= 6; ++c)
                 r.setGasType(c, c == 0 ? 0 : 16);
             for (int16_t c = 0; c <= 6; ++c)
                 r.setZeroForce(c, c == 0 ? 1 : 0);
         }},
        {"zero mask", {"UZ,R,41"}, nullptr,
         [](auto &r) {
             // 41 hex is binary 1000001, which has bits 0 and 6 set, so channels 0 and 6 get zero
             // on.
             for (int16_t c = 0; c <= 6; ++c)
                 r.setZero(c, c == 0 || c == 6 ? 1 : 0);
         }},
        {"alternative ranges", {"LR,R,E", "LR,R,1"}, nullptr,
         [](auto &r) {
             // The first line turns channels 1 to 3 on and the second turns them off again; both
             // calls are recorded.
             for (int16_t c = 1; c <= 3; ++c)
                 r.setAltRng(c, 1);
             for (int16_t c = 1; c <= 3; ++c)
                 r.setAltRng(c, 0);
         }},
        {"HE below 30 becomes 170", {"HE,R,1,2,1D"}, nullptr,
         [](auto &r) {
             // 1D hex is 29, which is below 30, so the third value is replaced by 170.
             r.setHE_(0, 1);
             r.setHE_(1, 2);
             r.setHE_(2, 170);
         }},
        {"HE of 30 stays", {"HE,R,1,2,1E"}, nullptr,
         [](auto &r) {
             // 1E hex is exactly 30, so it is kept.
             r.setHE_(0, 1);
             r.setHE_(1, 2);
             r.setHE_(2, 30);
         }},
        {"short HE", {"HE,R,1,2"}, [](auto &r) { r.setHE_(2, 5); },
         [](auto &r) {
             // A missing third value sets the invalid mark to -1 and still replaces the prepared 5
             // with 170.
             r.setHE_(0, 1);
             r.setHE_(1, 2);
             r.setinvalidHE_(-1);
             r.setHE_(2, 170);
         }},
        {"WB with a trailing comma has four fields", {"WB,R,1,30,"}, nullptr,
         [](auto &r) {
             // Without its trailing comma the line is one value short, so the invalid mark becomes
             // -1 after the two values are set.
             r.setLBMode(1);
             r.setBarHoleTime(30);
             r.setinvalidWB(-1);
         }},
        {"LP: the mode decides", {"LP,R,0,1"}, nullptr,
         [](auto &r) {
             // Mode 0 sets the current value twice, the second time to 2.
             r.setHcMode(0);
             r.setCurrHc(1);
             r.setCurrHc(2);
             r.setinvalidLP(0);
         }},
        {"LP mode 3", {"LP,R,3,1"}, nullptr,
         [](auto &r) {
             // Mode 3 sets the current value once, to the unit 1.
             r.setHcMode(3);
             r.setCurrHc(1);
             r.setinvalidLP(0);
         }},
        {"LP with a unit that is no number", {"LP,R,3,X"}, nullptr,
         [](auto &r) {
             // A unit that is not a number sets no current value, but the mode is still set.
             r.setHcMode(3);
             r.setinvalidLP(0);
         }},
        {"short LP", {"LP,R,3"}, nullptr,
         [](auto &r) {
             // With no unit field at all, the invalid mark is -1.
             r.setHcMode(3);
             r.setinvalidLP(-1);
         }},
        {"LO factor of four characters", {"LO,R,0, Long ,NM,0123"}, nullptr,
         [](auto &r) {
             // The factor 0123 hex is 291, and the name fields are trimmed of blanks.
             r.setLO_longname(0, "Long");
             r.setLO_name(0, "NM");
             r.setLO_fc(0, 291);
             r.setinvalidLO_(0);
         }},
        {"LO factor of two", {"LO,R,1,L,N,12"}, nullptr,
         [](auto &r) {
             // A factor of only two characters, 12 hex, is read as 18 and marks the entry -1.
             r.setLO_longname(1, "L");
             r.setLO_name(1, "N");
             r.setLO_fc(1, 18);
             r.setinvalidLO_(-1);
         }},
        // An unused entry as the instrument reports it, and with another number of blanks:
        // the name the instrument holds for it, three blanks, where the other texts are
        // trimmed.
        {"unused LO entry",
         {"LO,R,3," + QString(20, QLatin1Char(' ')) + ",   ,0000", "LO,R,4, ,     ,0000"},
         nullptr,
         [](auto &r) {
             for (int16_t u : {3, 4}) {
                 r.setLO_longname(u, "");
                 r.setLO_name(u, "   ");
                 r.setLO_fc(u, 0);
             }
             r.setinvalidLO_(0);
         }},
        {"unused LB entry", {"LB,R,1D,L, ,0000"}, nullptr,
         [](auto &r) {
             // 1D hex is index 29, and a blank name is stored as three blanks.
             r.setLB_longname(29, "L");
             r.setLB_name(29, "   ");
             r.setLB_fc(29, 0);
             r.setinvalidLB_(0);
         }},
        {"LB factor of two", {"LB,R,1D,L,N,12"}, nullptr,
         [](auto &r) {
             r.setLB_longname(29, "L");
             r.setLB_name(29, "N");
             r.setLB_fc(29, 18);
             r.setinvalidLB_(-1);
         }},
        {"auto calibration scaled by the gas factor", {"IT,R,0,@,@,@,@,@,@", "FL,R,C350,0", "SA,R,C350,0,0,0,0,0,0"},
         [](auto &r) {
             // SA's C350 is 50000, equal to the FL ratio of 50000, so with full scale 100 already
             // in the record, channel 0's auto calibration comes out as 100.
             r.setGasPoint(0, 0);
             r.setGasFullScale(0, 100.0f);
         },
         [](auto &r) {
             for (int16_t c = 0; c <= 6; ++c)
                 r.setGasType(c, c == 0 ? 0 : 16);
             r.setFL_(0, 50000.0f);
             r.setRatio(0, 50000.0f);
             r.setFL_(1, 0.0f);
             r.setinvalidFL_(-1);
             for (int16_t c = 0; c <= 6; ++c)
                 r.setAutoCalib(c, 0.0f);
             r.setAutoCalib(0, 100.0f);
         }},
        {"wire codes and bad hexadecimal where it reads -101", {"A1,R,DDDD,FFFF,FEFE,0,0,0,0", "LA,R,22,XYZ,FFFF,0,1"},
         nullptr,
         [](auto &r) {
             // On the LA line, XYZ is not hexadecimal and reads as -101 in the warning, the same
             // as FFFF in the alarm; 22 hex is entry 34.
             r.setWarning(0, -121.0f);
             r.setWarning(1, -101.0f);
             r.setWarning(2, -118.0f);
             for (int16_t c = 3; c <= 6; ++c)
                 r.setWarning(c, 0.0f);
             r.setLA_warn(34, -101.0f);
             r.setLA_alarm(34, -101.0f);
             r.setLA_ratio(34, 0.0f);
             r.setLA_volt(34, 1.0f);
         }},
        {"units", {"GU,R,1,2,9,3"}, nullptr,
         [](auto &r) {
             // Only channels 0, 4, 5 and 6 receive a unit, and the code 9 gives an empty unit.
             r.setGasUnit(0, "%LEL");
             r.setGasUnit(4, "ppm");
             r.setGasUnit(5, "");
             r.setGasUnit(6, "ppb");
         }},
        {"decimals of a GP line before the levels", {"GP,R,2,0,0,0,0,0,0", "A1,R,64,0,0,0,0,0,0"}, nullptr,
         [](auto &r) {
             // 64 hex is 100. With 2 decimals already set the warning is stored as 1.0, while in
             // the reverse order below it stays 100.
             for (int16_t c = 0; c <= 6; ++c)
                 r.setGasPoint(c, c == 0 ? 2 : 0);
             for (int16_t c = 0; c <= 6; ++c)
                 r.setWarning(c, c == 0 ? 1.0f : 0.0f);
         }},
        {"decimals of a GP line after the levels", {"A1,R,64,0,0,0,0,0,0", "GP,R,2,0,0,0,0,0,0"}, nullptr,
         [](auto &r) {
             for (int16_t c = 0; c <= 6; ++c)
                 r.setWarning(c, c == 0 ? 100.0f : 0.0f);
             for (int16_t c = 0; c <= 6; ++c)
                 r.setGasPoint(c, c == 0 ? 2 : 0);
         }},
        {"PID entries outside the table are no error", {"LS,R,11,Long,nm", "LI,R,11,3E8,0,2,1,0,0,0,0,0,32"}, nullptr,
         [](auto &r) { r.setinvalidLI(0); }},
        {"PID entry 16", {"LS,R,10, Long ,nm", "LJ,R,10,3E8,0,2,1,A,14,1E,28,32,32"}, nullptr,
         [](auto &r) {
             // The blanks around Long are trimmed, and the name nm is stored upper-case.
             r.setPIDLongName(16, "Long");
             r.setPIDName(16, "NM");
             highRangeOfEntry16(r);
         }},
    };
    for (const auto &c : cases) {
        clsInstrument got;
        if (c.prepare)
            c.prepare(got);
        // Clearing after prepare leaves only the flags that the load raises.
        got.ClearChangeFlags();
        const std::optional<UserFileError> error = load(got, c.lines);
        EXPECT_FALSE(error) << c.what << ": " << (error ? error->describe().toStdString() : "");
        clsInstrument want;
        if (c.prepare)
            c.prepare(want);
        want.ClearChangeFlags();
        // The expect function calls the setters the load should call, in the same order, so
        // repeated calls such as the later-line-wins case give matching flags.
        c.expect(want);
        // Record equality includes the change flags, and flagDifference names any that differ.
        EXPECT_TRUE(got == want) << c.what << ":" << DetailTest::flagDifference(got, want);
    }
}

TEST_F(MaintenanceFileTest, ABadFieldChangesNothingAndIsNamed)
{
    const struct
    {
        QStringList lines;
        // Lines count from 1. Fields count from 1 with the code as field 1, so field 3 is the
        // first value after the form letter, for example the position 0 in XZ,R,0,ABC.
        int line;
        int field;
    } cases[] = {
        {{"XL,R,1", "XZ,R,0,ABC"}, 2, 3},
        {{"XL,R,1", "XZ,R,22,ABC"}, 2, 3},
        {{"XL,R,1", "LO,R,0,L,N,8000"}, 2, 6},
        {{"IT,R,0,@,@,@,@,@,@", "SA,R,C350,0,0,0,0,0,0"}, 2, 3},
        {{"XL,R,1", "AP,R,X", "XL,R,2"}, 2, 3},
        {{"A1,R,0,XYZ,0,0,0,0,0"}, 1, 4},            // a level that is not hexadecimal
        {{"AP,R"}, 1, 3},                            // mended: a missing field is bad
        {{"XL,R,1", "XL,R,1" + QString(",1").repeated(300)}, 2, 257}, // more than 256 fields
        {{"XV,R,10000,1"}, 1, 3},                    // beyond 16 bits
        {{"LB,R,1F,L,N,0101"}, 1, 3},                // entry 31 of a table of 0..30
    };
    for (const auto &c : cases) {
        // A record with distinct values, copied before the load, shows that a refused file changes
        // none of them, not even settings from the lines before the bad one.
        clsInstrument record = DetailTest::distinctRecord();
        // Channel 0's FL_ is 0 for every case, so the SA line after IT is refused at field 3.
        record.setFL_(0, 0.0f);
        const clsInstrument before = record;
        const std::optional<UserFileError> error = load(record, c.lines);
        const std::string at = c.lines.join(" | ").left(60).toStdString();
        ASSERT_TRUE(error) << at;
        EXPECT_EQ(error->line, c.line) << at;
        EXPECT_EQ(error->field, c.field) << at;
        EXPECT_FALSE(error->reason.isEmpty()) << at;
        EXPECT_TRUE(record == before) << at;
    }
}

// A file without one line of a command is no maintenance data file: refused as a whole,
// naming the file, with the record as it was.
TEST_F(MaintenanceFileTest, AFileWithoutACommandLineIsRefusedNamingIt)
{
    const struct
    {
        const char *what;
        QByteArray bytes;
    } cases[] = {
        {"empty", {}},
        {"unknown codes, comments and empty lines",
         scrambled({"QQ,R,1", "", ";only a comment", " XP,R,4", "XP ,R,4"})},
        {"random bytes", QByteArray::fromHex("8f1c00d3a94b7e22ff0d0a915c3e6b0071a2")},
        {"plain text", "XP,R,4\r\nXL,R,1\r\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = m_dir.filePath("other.qmd");
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.bytes);
        f.close();
        clsInstrument record;
        record.setLunchBreak(2);
        record.ClearChangeFlags();
        const clsInstrument before = record;
        const std::optional<UserFileError> error = MaintenanceFile::LoadConfig(record, path);
        ASSERT_TRUE(error);
        EXPECT_EQ(error->line, 0);
        // The message names the path with the platform's native separators.
        EXPECT_EQ(error->describe(), "no line of " + QDir::toNativeSeparators(path) + " is a setting this program reads");
        EXPECT_TRUE(record == before);
    }
}

TEST_F(MaintenanceFileTest, FlagsOfTheReadSettings)
{
    clsInstrument record;
    record.setIntervals(60);
    record.setGasType(4, 4);
    record.ClearChangeFlags();
    // XP 4 gives the interval the record already has, 60, and FF's value 7 for auto range 4 raises
    // no flag.
    ASSERT_FALSE(load(record, {"XP,R,4", "FF,R,1,7,0,0", "WB,R,1,2,3", "XL,R,0"}));
    EXPECT_EQ(record.Change_Interval(), 0); // the same interval
    EXPECT_EQ(record.AutoRange(4), 7);       // the auto range raises nothing
    // Three values make the WB line complete, so its invalid mark stays 0.
    EXPECT_EQ(record.invalidWB(), 0);
    EXPECT_EQ(InstrumentTest::raisedFlags(record),
              (std::set<std::string>{"Change_IRRange", "Change_LBmode", "Change_BarHoleTime", "Change_LeakBeep",
                                     "Change_LunchBreak"}));
}

TEST_F(MaintenanceFileTest, OddLettersAndFilesThatCannotBeOpened)
{
    clsInstrument record;
    const QString path = m_dir.filePath("odd.qmd");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // A stray letter after the scrambled text and a bare LF line ending still let the XP line
    // load.
    f.write(modMain::ScrambleText("XP,R,4").toLatin1() + "Q\n");
    f.close();
    ASSERT_FALSE(MaintenanceFile::LoadConfig(record, path));
    EXPECT_EQ(record.Intervals(), 60);

    const std::optional<UserFileError> error = MaintenanceFile::LoadConfig(record, m_dir.filePath("none.qmd"));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->line, 0);
}

TEST_F(MaintenanceFileTest, ACompleteFileGivesTheGoldenRecord)
{
    const QStringList lines = QString(
        "XZ,R,1,USER\nXS,R,80,STATION\nUS,R,1,@,0,0,0,0,0\nAP,R,1\nXP,R,4\nXI,R,1\nSD,R,0\nSM,R,2\n"
        "SC,R,5A\nXL,R,1\nXA,R,1\nXB,R,0\nXW,R,1\nXT,R,3\nUL,R,8\nIT,R,0,1,2,3,4,5,@\nGP,R,0,1,1,0,0,0,0\n"
        "A1,R,64,C8,12C,DDDD,FFFF,FEFE,0\nA2,R,C8,0,0,0,0,0,0\nAS,R,0,0,0,0,0,0,0\nAW,R,0,0,0,0,0,0,0\n"
        "WB,R,1,30,1\nFL,R,C350,64,1,2\nSA,R,C350,0,0,0,0,0,0\nUZ,R,41\nAT,R,1\nGN,R,CH4,OTH,H2S,CO,O2,TC\n"
        "GF,R,64,3E8,3E8,FA\nGD,R,1,1,1,1\nGU,R,1,2,2,0\nGJ,R,CH4,64,1,1,O2,FA,1,0,H2S,3E8,1,2,CO,3E8,1,2,"
        "A,64,1,2,B,64,1,2,C,64,1,3\nUG,R,1,1,1,0,1,1,1\nUJ,R,2\nXV,R,1,2\nLP,R,0,1\nXC,R,1\n"
        "AC,R,9C4,1388,64,C8\nHH,R,1,2\nHE,R,1,2,1E\nFH,R,1\nSJ,R,1\nLF,R,1\nUV,R,1\nAF,R,1\nUI,R,1\n"
        "UW,R,1\nBN,R,LOGO\nXE,R,1,0\nXD,R,1\nLR,R,E\nAL,R,1\nAQ,R,1234\nFF,R,1,1,2,3\nG1,R,2,SUB\n"
        "LO,R,0,Long,NM,0064\nLN,R,1E\nLB,R,1D,Long,NM,64\nLA,R,22,64,C8,3E8,1\nLS,R,10,Long,nm\n"
        "LI,R,10,3E8,1,2,1,A,14,1E,28,32,14\nLJ,R,10,3E8,0,2,1,A,14,1E,28,32,32\nHB,R,1\nSG,R,1,0")
                                  .split('\n');
    clsInstrument got;
    const std::optional<UserFileError> error = load(got, lines);
    ASSERT_FALSE(error) << error->describe().toStdString();

    // The expected record is built setter by setter, in the order the file's lines apply them, so
    // its flags match as well.
    clsInstrument r;
    // XZ position 1 is index 0, and XS position 80 hex, 128, is index 127.
    r.setXZ_(0, "USER");
    r.setXS_(127, "STATION");
    for (int16_t c = 0; c <= 6; ++c)
        r.setZeroForce(c, c == 0 ? 1 : 0);
    r.setAlarmMode(1);
    r.setIntervals(60);
    r.setDispID(-1);
    r.setDispCalLimit(0);
    r.setCalCheck(2);
    r.setCalLimit(90);
    r.setLunchBreak(1);
    r.setAlarmSilence(1);
    r.setConfermation(0);
    r.setLogOverWrite(1);
    r.setLcdBackLight(3);
    r.setLcdContrast(8);
    const int16_t types[] = {0, 1, 2, 3, 4, 5, 16};
    const int16_t points[] = {0, 1, 1, 0, 0, 0, 0};
    // Channel 0's warning 64 hex is 100 at point 0. Channels 1 and 2 have one decimal from GP, so
    // C8 and 12C, 200 and 300, become 20 and 30.
    const float warnings[] = {100.0f, 20.0f, 30.0f, -121.0f, -101.0f, -118.0f, 0.0f};
    for (int16_t c = 0; c <= 6; ++c) {
        r.setGasType(c, types[c]);
        r.setGasPoint(c, points[c]);
        r.setWarning(c, warnings[c]);
        r.setAlarm(c, c == 0 ? 200.0f : 0.0f);
        r.setStel(c, 0.0f);
        r.setTwa(c, 0.0f);
        r.setAutoCalib(c, 0.0f); // channel 0: full scale 0 at that moment / 50000 x 50000
        r.setZero(c, c == 0 || c == 6 ? 1 : 0);
    }
    r.setLBMode(1);
    r.setBarHoleTime(30);
    r.setLeakBeep(1);
    // C350 hex is 50000 for both FL_ 0 and the ratio, and 64 hex is 100.
    r.setFL_(0, 50000.0f);
    r.setRatio(0, 50000.0f);
    r.setFL_(1, 100.0f);
    r.setFL_(2, 1.0f);
    r.setFL_(3, 2.0f);
    r.setAlarmO2(1);
    r.setCATOther("OTH");
    r.setTCOther("TC");
    // GN, GF, GD and GU first; GJ then sets every channel again.
    const char *names[] = {"CH4", "O2", "H2S", "CO", "A", "B", "C"};
    const float scales[] = {100.0f, 25.0f, 100.0f, 1000.0f, 100.0f, 100.0f, 100.0f};
    const float desits[] = {1.0f, 0.1f, 0.1f, 1.0f, 1.0f, 1.0f, 1.0f};
    const char *units[] = {"%LEL", "vol%", "ppm", "ppm", "ppm", "ppm", "ppb"};
    for (int16_t c = 0; c <= 6; ++c) {
        r.setGasName(c, names[c]);
        r.setGasFullScale(c, scales[c]);
        r.setGasDesit(c, desits[c]);
        r.setGasUnit(c, units[c]);
        r.setUG_(c, c == 3 ? 0 : 1);
        r.setGasEnabled(c, c == 3 ? 0 : -1);
    }
    r.setSpecType("2");
    r.setXV_(0, 1);
    r.setXV_(1, 2);
    r.setHcMode(0);
    r.setCurrHc(2);
    r.setLogaClear(1);
    // AC's 9C4 and 1388 are 2500 and 5000, and its 64 and C8 are 100 and 200.
    r.setCATppm1st(2500);
    r.setCATppm2nd(5000);
    r.setCATvol1st(100.0f);
    r.setCATvol2nd(200.0f);
    r.setHH_(0, 1);
    r.setHH_(1, 2);
    r.setHE_(0, 1);
    r.setHE_(1, 2);
    r.setHE_(2, 30);
    r.setCATOtherEV(1);
    r.setAutoZero(1);
    r.setConvFc(1);
    r.setLogoDisp(1);
    r.setAFapDisp(1);
    r.setUIgasDisp(1);
    r.setUWdateDisp(1);
    r.setBNuserLogoName("LOGO");
    r.setMEDisp(1);
    r.setAliveDisp(0);
    r.setRemainTimeDisp(1);
    for (int16_t c = 1; c <= 3; ++c)
        r.setAltRng(c, 1);
    r.setUsePasswd(1);
    r.setPassword("1234");
    r.setIRRange(1);
    r.setAutoRange(4, 1);
    r.setPIDSmallRange(5, 2);
    r.setG1_(2, "SUB");
    r.setLO_longname(0, "Long");
    r.setLO_name(0, "NM");
    // The LO factor 0064 is 100, LN 1E is 30, LB 1D is index 29 and LA 22 is entry 34.
    r.setLO_fc(0, 100);
    r.setLN_(30);
    r.setLB_longname(29, "Long");
    r.setLB_name(29, "NM");
    r.setLB_fc(29, 100);
    // The LB factor 64 has only two characters, so the entry is marked -1, as in the short-factor
    // case.
    r.setinvalidLB_(-1);
    r.setLA_warn(34, 100.0f);
    r.setLA_alarm(34, 200.0f);
    r.setLA_ratio(34, 1000.0f);
    r.setLA_volt(34, 1.0f);
    r.setPIDLongName(16, "Long");
    r.setPIDName(16, "NM");
    // The LI line with point 1 divides its values by ten. 3E8, 1000, becomes 100, and A to 32
    // become 1 to 5. Its last field, 14 hex or 20, becomes factor 2.
    const float low[] = {100.0f, 0.1f, 1.0f, 2.0f, 3.0f, 4.0f, 5.0f};
    r.setPIDPoint(16, 1, 1);
    r.setPIDFullScale(16, 1, low[0]);
    r.setPIDUnit(16, 1, "ppm");
    r.setPIDDigit(16, 1, low[1]);
    r.setPIDWarn(16, 1, low[2]);
    r.setPIDAlarm(16, 1, low[3]);
    r.setPIDStel(16, 1, low[4]);
    r.setPIDTwa(16, 1, low[5]);
    r.setPIDAutoCal(16, 1, low[6]);
    r.setPIDFactor(16, 1, 2.0f);
    // The LJ line sets the high range, the same as in the Lines test.
    highRangeOfEntry16(r);
    r.setBattery(1);
    r.setDemandZero(1);
    r.setDispSpanFc(0);
    EXPECT_TRUE(got == r) << DetailTest::flagDifference(got, r);
}
