// quardo-download: copies an instrument's logger memory into an image file the way the
// program does, for testing and benchmarking the link (it is not a feature of the program).
//
//   quardo-download --port DEVICE --out IMAGE [--whole] [--settings TEXT] [--delay SECONDS]
//                   [--connect-delay TICKS] [--connect-timeout SECONDS] [--log]
//                   [--settings-out FILE]
//
// Opens the port as the main window does, waits for the instrument to connect, reads its
// settings (GetInstrument), then either the logger directory and the used memory
// (GetLoggerPointer, GetFastBinDump) or, with --whole, the whole memory (GetBinDump), and
// writes the image. Each step prints one line "STEP: ok|FAILED  bytes N  time T s"; a copy
// that failed for a reason it can tell adds "STEP: " and the reason ("The memory image ...
// cannot be written: No space left on device"). The exit code is 0 only when every step
// succeeded (1 on a failure, 2 on bad arguments).
// With --settings-out, every setting the record holds after the settings read goes to FILE,
// one "name=value" line each ("name(index)=value" for list entries, "name(index,range)=value"
// for the ranges of the PID entries), so a test can compare them with the instrument's.

#include "AppSettings.h"
#include "MemoryDownload.h"
#include "ToolCommandLine.h"
#include "WholeFile.h"
#include "clsInstrument.h"
#include "uclPlif.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>

#include <cstdio>
#include <functional>

namespace {

void say(const QString &line)
{
    std::printf("%s\n", qPrintable(line));
    std::fflush(stdout);
}

QString valueText(const QString &v)
{
    return v;
}
QString valueText(const QDateTime &v)
{
    return v.toString(Qt::ISODate);
}
QString valueText(float v)
{
    return QString::number(v, 'g', 9);
}
QString valueText(double v)
{
    return QString::number(v, 'g', 17);
}
template <class T> QString valueText(T v)
{
    return QString::number(v);
}

// Every setting and value of the record, one "name=value" line each.
QStringList settingsLines(const clsInstrument &in)
{
    QStringList out;
    const auto add = [&out](const QString &name, const QString &value) { out << name + QLatin1Char('=') + value; };
    const auto at = [](const char *name, int i) { return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(i); };
#define QUARDO_X(T, Name, Default, Flag) add(QStringLiteral(#Name), valueText(in.Name()));
    QUARDO_SCALAR_SETTINGS(QUARDO_X)
#undef QUARDO_X
    add(QStringLiteral("Intervals"), valueText(in.Intervals()));
#define QUARDO_X(Name, Width, Flag) add(QStringLiteral(#Name), valueText(in.Name()));
    QUARDO_IDENTITY_TEXTS(QUARDO_X)
#undef QUARDO_X
#define QUARDO_X(T, Name, Default) add(QStringLiteral(#Name), valueText(in.Name()));
    QUARDO_PLAIN_VALUES(QUARDO_X)
#undef QUARDO_X
    for (int16_t ch = 0; ch <= 9; ++ch) {
#define QUARDO_X(T, Name, Default, Access, Raise, Flag) add(at(#Name, ch), valueText(in.Name(ch)));
        QUARDO_CHANNEL_FIELDS(QUARDO_X)
#undef QUARDO_X
    }
#define QUARDO_X(T, Name, Slots, Covered, First, Last)                                     \
    for (int16_t i = 0; i < Slots; ++i)                                                    \
        add(at(#Name, i), valueText(in.Name(i)));
    QUARDO_FLAGGED_LISTS(QUARDO_X)
#undef QUARDO_X
#define QUARDO_X(T, Name, Slots)                                                           \
    for (int16_t i = 0; i < Slots; ++i)                                                    \
        add(at(#Name, i), valueText(in.Name(i)));
    QUARDO_PLAIN_LISTS(QUARDO_X)
#undef QUARDO_X
#define QUARDO_FIELD(T, Suffix, Table, Slots)                                              \
    for (int16_t i = 0; i < Slots; ++i)                                                    \
        add(at(#Table #Suffix, i), valueText(in.Table##Suffix(i)));
#define QUARDO_LO(T, Suffix) QUARDO_FIELD(T, Suffix, LO_, 6)
#define QUARDO_LB(T, Suffix) QUARDO_FIELD(T, Suffix, LB_, 31)
#define QUARDO_LA(T, Suffix) QUARDO_FIELD(T, Suffix, LA_, 36)
    QUARDO_CONVERSION_GAS_FIELDS(QUARDO_LO)
    QUARDO_CONVERSION_GAS_FIELDS(QUARDO_LB)
    QUARDO_CONVERSION_ALARM_FIELDS(QUARDO_LA)
#undef QUARDO_LO
#undef QUARDO_LB
#undef QUARDO_LA
#undef QUARDO_FIELD
    for (int16_t e = 0; e <= 16; ++e) {
#define QUARDO_X(T, Name) add(at(#Name, e), valueText(in.Name(e)));
        QUARDO_PID_NAME_FIELDS(QUARDO_X)
#undef QUARDO_X
        for (int16_t r = 0; r <= 1; ++r) {
            const auto atRange = [e, r](const char *name) {
                return QStringLiteral("%1(%2,%3)").arg(QLatin1String(name)).arg(e).arg(r);
            };
#define QUARDO_X(T, Name) add(atRange(#Name), valueText(in.Name(e, r)));
            QUARDO_PID_RANGE_FIELDS(QUARDO_X)
#undef QUARDO_X
            add(atRange("PIDFactor"), valueText(in.PIDFactor(e, r)));
        }
    }
    return out;
}

// Written whole or not at all; false with the system's reason in *why.
bool writeSettings(const QString &path, const clsInstrument &in, QString *why)
{
    WholeFile file(path);
    const QByteArray text = settingsLines(in).join(QLatin1Char('\n')).toUtf8() + '\n';
    if (file.open(QIODevice::WriteOnly) && file.write(text) == text.size() && file.commit())
        return true;
    *why = file.errorString();
    return false;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName("quardo-download");

    ToolCommandLine parser("Copies an instrument's logger memory into an image file as the program does.");
    const QCommandLineOption portOption("port", "The instrument's serial device.", "DEVICE");
    const QCommandLineOption outOption("out", "The image file to write.", "IMAGE");
    const QCommandLineOption wholeOption("whole", "Copy the whole memory instead of the used part.");
    const QCommandLineOption settingsOption("settings", "Port settings (default 921600,n,8,1).", "TEXT",
                                            "921600,n,8,1");
    const QCommandLineOption delayOption("delay", "Guard delay before each send (default 0.05).", "SECONDS",
                                         "0.05");
    const QCommandLineOption connectDelayOption(
        "connect-delay", "Link clock ticks from attach to the first poll (default 100, 10 s).", "TICKS", "100");
    const QCommandLineOption connectTimeoutOption("connect-timeout", "Longest wait for the connection (default 60).",
                                                  "SECONDS", "60");
    const QCommandLineOption logOption("log", "Write the serial traffic log into the data folder.");
    const QCommandLineOption settingsOutOption(
        "settings-out", "After the settings read, write every setting read to FILE, one name=value line each.",
        "FILE");
    parser.addOptions({portOption, outOption, wholeOption, settingsOption, delayOption, connectDelayOption,
                       connectTimeoutOption, logOption, settingsOutOption});
    if (const std::optional<int> end = parser.process(app.arguments()))
        return *end;

    if (!parser.isSet(portOption) || !parser.isSet(outOption))
        return parser.fail("--port DEVICE and --out IMAGE are required");
    bool ok = false;
    const double delay = parser.value(delayOption).toDouble(&ok);
    if (!ok || delay < 0 || delay > 10)
        return parser.fail("--delay takes seconds from 0 to 10");
    const int connectDelay = parser.value(connectDelayOption).toInt(&ok);
    if (!ok || connectDelay < 1)
        return parser.fail("--connect-delay takes a tick count of 1 or more");
    const int connectTimeout = parser.value(connectTimeoutOption).toInt(&ok);
    if (!ok || connectTimeout < 1)
        return parser.fail("--connect-timeout takes seconds, 1 or more");
    const QString out = parser.value(outOption);
    const bool whole = parser.isSet(wholeOption);

    modMain::CommDelay = static_cast<float>(delay);
    uclPlif link;
    link.setSerialFileNo(parser.isSet(logOption) ? 1 : 0);
    link.setRetry(3);
    link.setTimeout(3);
    link.engine().setConnectDelayTicks(connectDelay);
    bool connected = false;
    bool gaveUp = false;
    QObject::connect(&link, &uclPlif::OnConnect, [&] { connected = true; });
    QObject::connect(&link, &uclPlif::AlarmMessage, [&](const QString &m) {
        gaveUp = true;
        say("connect: " + m.trimmed());
    });
    QObject::connect(&link, &uclPlif::OnDisconnect,
                     [](bool portLost) { say(portLost ? "the port went away" : "instrument went away"); });

    // As the main window opens the infrared adapter's port.
    link.setSerialComm(true);
    link.setCommPort(parser.value(portOption));
    link.setRTSEnable(true);
    link.setDTREnable(true);
    link.setHandshaking(2);
    link.setSettings(parser.value(settingsOption));
    if (!link.setPortOpen(true)) {
        say("open: FAILED  " + link.PortErrorText());
        return 1;
    }
    say(QString("open: ok  %1 %2").arg(link.CommPort(), link.Settings()));

    QElapsedTimer clock;
    clock.start();
    QDeadlineTimer deadline(qint64(connectTimeout) * 1000);
    while (!connected && !gaveUp && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
    if (!connected) {
        say(QString("connect: FAILED  time %1 s").arg(clock.elapsed() / 1000.0, 0, 'f', 3));
        return 1;
    }
    say(QString("connect: ok  time %1 s").arg(clock.elapsed() / 1000.0, 0, 'f', 3));

    auto step = [&](const QString &name, const std::function<bool()> &run) {
        const qint64 before = link.download().bytesReceived();
        clock.restart();
        const bool good = run();
        const double seconds = clock.nsecsElapsed() / 1e9;
        say(QString("%1: %2  bytes %3  time %4 s  status %5")
                .arg(name, good ? "ok" : "FAILED")
                .arg(link.download().bytesReceived() - before)
                .arg(seconds, 0, 'f', 3)
                .arg(link.Status()));
        // Why a copy failed, as the program tells the user: the memory that did not arrive
        // whole, or the image that could not be written with the system's reason.
        if (!good && !link.CopyFailure().isEmpty())
            say(name + ": " + link.CopyFailure());
        return good;
    };

    clsInstrument inst;
    if (!step("GetInstrument", [&] { return link.GetInstrument(&inst); }))
        return 1;
    if (parser.isSet(settingsOutOption)) {
        const QString path = parser.value(settingsOutOption);
        QString why;
        if (!writeSettings(path, inst, &why)) {
            say("settings: FAILED  " + path + " could not be written: " + why);
            return 1;
        }
        say("settings: " + path);
    }
    if (whole) {
        if (!step("GetBinDump", [&] { return link.GetBinDump(out, 0, 4095); }))
            return 1;
    } else {
        if (!step("GetLoggerPointer", [&] { return link.GetLoggerPointer(&inst); }))
            return 1;
        say(QString("pointers: interval %1/%2 overwrite %3 alarm head %4 history %5/%6 alarm events %7/%8 "
                    "trouble %9/%10 power %11/%12")
                .arg(int(inst.uc_interval_pnt()))
                .arg(inst.ui_interval_offset())
                .arg(int(inst.uc_over_write()))
                .arg(int(inst.uc_alarm_head_page_pnt()))
                .arg(int(inst.uc_calibration_cnt()))
                .arg(int(inst.uc_calibration_sec_pnt()))
                .arg(int(inst.uc_alarm_event_cnt()))
                .arg(int(inst.uc_alarm_event_sec_pnt()))
                .arg(int(inst.uc_trouble_cnt()))
                .arg(int(inst.uc_trouble_sec_pnt()))
                .arg(int(static_cast<uint16_t>(inst.ui_power_cnt())))
                .arg(int(inst.uc_power_sec_pnt())));
        if (!step("GetFastBinDump", [&] { return link.GetFastBinDump(out); }))
            return 1;
        say(QString("requests: %1").arg(link.download().requestsSent().size()));
    }
    say("image: " + out);
    return 0;
}
