// quardo-fuzz-seeds: writes the seed inputs of the fuzz targets, one folder per target under
// the folder given: golden frames (the simulated instrument's answers to the whole read
// command table), areas and blocks of the image builder's preset images, a settings file as
// the program writes it, and a few tokenizer lines.
//
//   quardo-fuzz-seeds FOLDER

#include "AppSettings.h"
#include "ConversionTable.h"
#include "IdList.h"
#include "CommandFrame.h"
#include "ImagePresets.h"
#include "InstrumentModel.h"
#include "PidEntry.h"
#include "ReadCommandTable.h"
#include "SettingsFile.h"
#include "ToolCommandLine.h"
#include "clsInstrument.h"
#include "modBinaryDump.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

namespace {

QString g_folder;
int g_written = 0;

void seed(const QString &target, const QString &name, uint8_t shape, const QByteArray &bytes)
{
    const QString dir = QDir(g_folder).filePath(target);
    QDir().mkpath(dir);
    QFile f(QDir(dir).filePath(name));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::fprintf(stderr, "quardo-fuzz-seeds: cannot write %s\n", qPrintable(f.fileName()));
        std::exit(1);
    }
    f.write(QByteArray(1, char(shape)) + bytes);
    ++g_written;
}

// The used part of an area: up to the last byte that is not erased, at least `minimum`.
QByteArray used(const QByteArray &image, qint32 first, qint32 last, qint32 minimum, qint32 maximum)
{
    qint32 end = first + minimum;
    for (qint32 a = qMin(last, first + maximum - 1); a >= first + minimum; --a) {
        if (static_cast<uint8_t>(image.at(a)) != 0xFF) {
            end = a + 1;
            break;
        }
    }
    return image.mid(first, end - first);
}

void frames()
{
    sim::InstrumentModel model;
    QByteArray all;
    int n = 0;
    for (const QByteArray &command : ReadCommandTable::commands()) {
        const QByteArray reply = model.receive(CommandFrame::make(command)).bytes();
        if (reply.isEmpty())
            continue;
        seed("reply_decoder", QString("golden-%1").arg(n, 3, 10, QChar('0')), 0, command + '\0' + reply);
        if (n % 20 == 0)
            seed("frame_cutter", QString("golden-%1").arg(n, 3, 10, QChar('0')), uint8_t(n % 64), reply);
        all += reply;
        ++n;
    }
    seed("frame_cutter", "golden-all", 7, all.left(8192));
    // Payloads for the framed mode (bit 0): the command texts of a few replies.
    seed("reply_decoder", "framed-logger-directory", 1,
         QByteArray("UA,R,") + '\0' + "UA,R,0010,0020,01,2345,02,0064,07,0A,03,00,01,01,00,01");
}

void images()
{
    PresetOptions small;
    small.size = PresetOptions::Size::Small;
    PresetOptions full;
    full.size = PresetOptions::Size::Full;
    const QByteArray s = ImagePresets::Build(small).bytes();
    const QByteArray f = ImagePresets::Build(full).bytes();
    using namespace modBinaryDump;

    seed("interval_trends", "small-area", 0, used(s, IntervalAreaFirst, IntervalAreaLast, 256, SectorSize));
    // Repeated into the last sector and the first (the one before them stays erased): a
    // wrapped ring, walked from the last sector round to the first.
    seed("interval_trends", "full-sector", 0x80 | 44, f.mid(5 * SectorSize, SectorSize / 4));
    seed("alarm_trends", "small-page", 0, s.mid(AlarmAreaFirst, AlarmSampleOffset + AlarmSampleBytes));
    seed("alarm_trends", "full-page-ring", 0x80 | 3, f.mid(AlarmAreaFirst + 3 * SectorSize, 1024));
    seed("calibration_histories", "small-blocks", 0, used(s, HistoryAreaFirst, HistoryAreaLast, 256, 4096));
    seed("calibration_histories", "full-blocks", 0x80 | 1, f.mid(HistoryAreaFirst + 256, 512));
    seed("alarm_events", "small-blocks", 0, used(s, AlarmEventAreaFirst, AlarmEventAreaLast, 256, 4096));
    seed("alarm_events", "full-block", 0x80, f.mid(AlarmEventAreaFirst, 256));
    seed("trouble_events", "small-blocks", 0, used(s, TroubleEventAreaFirst, TroubleEventAreaLast, 256, 4096));
    seed("trouble_events", "full-block", 0x80, f.mid(TroubleEventAreaFirst, 256));
    seed("power_events", "small-records", 0, used(s, PowerEventAreaFirst, PowerEventAreaLast, 16, 1024));
    seed("power_events", "with-headers", 0x40, s.mid(HistoryAreaFirst, 256));
}

void settingsFile()
{
    QTemporaryDir home;
    qputenv("QUARDO_HOME", home.path().toLocal8Bit());
    modMain::ResetSettings();
    modMain::SetSettingsDefaults();
    QString error;
    if (!modMain::WriteSettings(&error)) {
        std::fprintf(stderr, "quardo-fuzz-seeds: cannot write a settings file: %s\n", qPrintable(error));
        std::exit(1);
    }
    QFile f(modMain::SettingsFilePath());
    f.open(QIODevice::ReadOnly);
    seed("settings_file", "as-written", 0, f.readAll());
    seed("settings_file", "default-values", 0,
         "DEFAULTVALUE1\t90\t1\t4\t0\t4\t-1\t0\t-1\r\nDEFAULTVALUE2\t0\t0\t1\r\n; comment\r\nDelay\t0.05\r\n");
}

void tokenizer()
{
    seed("tokenizer", "settings-line", 0, "\t\n\"\n;\nCOMM Settings\t921600,n,8,1\t; port");
    seed("tokenizer", "csv-line", 0, ",\n\"\n\n\"a, b\",2016/05/30 08:00:00,12.5,,\"x\"\"y\"");
    seed("tokenizer", "pairs", 1, ", \n\"\"''\n;#\nA 'b c' \"d;e\" ;f");
}

// The detail settings dialog's CSV files; the shape picks the file (0 station, 1 user,
// 2 user conversion, 3 and 4 the PID entry of the high and low range).
void detailCsv()
{
    const clsInstrument record;
    seed("detail_csv", "station", 0, IdList::exportBytes(IdList::fill(record, IdList::Kind::Station)));
    seed("detail_csv", "user", 1, IdList::exportBytes(IdList::fill(record, IdList::Kind::User)));
    seed("detail_csv", "conversion", 2, ConversionTable::exportBytes(ConversionTable::fillUser(record)));
    seed("detail_csv", "pid-high", 3, PidEntry::exportBytes(PidEntry::fill(record, 0)[PidEntry::UserRow]));
    seed("detail_csv", "pid-low", 4, "17,ABC,Long\tname,10,1/100,ppm,0.01,1,2,3,4,5,0.2\r\n");
    seed("detail_csv", "tabs", 0, "1\tA\tB\r\n2\t\r\n\t\t\r");
    seed("detail_csv", "long-name", 2, "1,AB,a,long,name,with,commas,1.00,100,200,1000,ME\n2,x\n");
    seed("detail_csv", "bare-ids", 1, "ABC\r\nDEF\r\n\r\n{}\r\n");
    seed("detail_csv", "wide", 3, "17" + QByteArray(",1").repeated(300) + "\r\n");
}

// Maintenance data files: plain lines (shape 1, scrambled by the fuzzer) with one line of
// every command and the edge lines.
void maintenanceFile()
{
    seed("maintenance_file", "complete", 1,
         "XZ,R,1,USER\nXS,R,80,STATION\nUS,R,1,@,0,0,0,0,0\nAP,R,1\nXP,R,4\nXI,R,1\nSD,R,0\nSM,R,2\n"
         "SC,R,5A\nXL,R,1\nXA,R,1\nXB,R,0\nXW,R,1\nXT,R,3\nUL,R,8\nIT,R,0,1,2,3,4,5,@\nGP,R,0,1,1,0,0,0,0\n"
         "A1,R,64,C8,12C,DDDD,FFFF,FEFE,0\nA2,R,C8,0,0,0,0,0,0\nAS,R,0,0,0,0,0,0,0\nAW,R,0,0,0,0,0,0,0\n"
         "WB,R,1,30,1\nFL,R,C350,64,1,2\nSA,R,C350,0,0,0,0,0,0\nUZ,R,41\nAT,R,1\nGN,R,CH4,OTH,H2S,CO,O2,TC\n"
         "GF,R,64,3E8,3E8,FA\nGD,R,1,1,1,1\nGU,R,1,2,2,0\nGJ,R,CH4,64,1,1,O2,FA,1,0,H2S,3E8,1,2,CO,3E8,1,2,"
         "A,64,1,2,B,64,1,2,C,64,1,3\nUG,R,1,1,1,0,1,1,1\nUJ,R,2\nXV,R,1,2\nLP,R,0,1\nXC,R,1\n"
         "AC,R,9C4,1388,64,C8\nHH,R,1,2\nHE,R,1,2,1E\nFH,R,1\nSJ,R,1\nLF,R,1\nUV,R,1\nAF,R,1\nUI,R,1\n"
         "UW,R,1\nBN,R,LOGO\nXE,R,1,0\nXD,R,1\nLR,R,E\nAL,R,1\nAQ,R,1234\nFF,R,1,1,2,3\nG1,R,2,SUB\n"
         "LO,R,0,Long,NM,0064\nLN,R,1E\nLB,R,1D,Long,NM,64\nLA,R,22,64,C8,3E8,1\nLS,R,10,Long,nm\n"
         "LI,R,10,3E8,1,2,1,A,14,1E,28,32,14\nLJ,R,10,3E8,0,2,1,A,14,1E,28,32,32\nHB,R,1\nSG,R,1,0\n");
    seed("maintenance_file", "edges", 1,
         "xp,r,4\n XP,R,4\nXP,,4,;c\n;only a comment\n\nXZ,R,0,ABC\nXZ,R,22,ABC\nHE,R,1,2\nWB,R,1,30,\n"
         "LP,R,3,X\nLO,R,0,L,N,8000\nAP,R,X\nLS,R,11,x,y\nQQ,R,1\n");
    seed("maintenance_file", "stored", 0, "XPXPXP\r\nABCDEFG\r\n\r\nzz\n");
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    ToolCommandLine parser("Writes the seed inputs of the fuzz targets, one folder per target under FOLDER.");
    parser.addPositionalArgument("FOLDER", "The folder the seeds go to.");
    if (const std::optional<int> end = parser.process(app.arguments()))
        return *end;
    if (parser.positionalArguments().size() != 1)
        return parser.fail("one FOLDER is required");
    g_folder = parser.positionalArguments().constFirst();
    frames();
    images();
    settingsFile();
    tokenizer();
    detailCsv();
    maintenanceFile();
    std::printf("%d seed inputs in %s\n", g_written, qPrintable(g_folder));
    return 0;
}
