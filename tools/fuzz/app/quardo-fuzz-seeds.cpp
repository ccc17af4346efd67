// quardo-fuzz-seeds: writes the seed inputs of the fuzz targets, one folder per target under
// the folder given: golden frames (the simulated instrument's answers to the whole read
// command table), areas and blocks of the image builder's preset images, a settings file as
// the program writes it, and a few tokenizer lines.
//
//   quardo-fuzz-seeds FOLDER

#include "AppSettings.h"
#include "CommandFrame.h"
#include "ImagePresets.h"
#include "InstrumentModel.h"
#include "ReadCommandTable.h"
#include "SettingsFile.h"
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
    seed("interval_trends", "full-sector", 0x80 | 5, f.mid(5 * SectorSize, SectorSize / 4));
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

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: quardo-fuzz-seeds FOLDER\n");
        return 2;
    }
    g_folder = QString::fromLocal8Bit(argv[1]);
    frames();
    images();
    settingsFile();
    tokenizer();
    std::printf("%d seed inputs in %s\n", g_written, qPrintable(g_folder));
    return 0;
}
