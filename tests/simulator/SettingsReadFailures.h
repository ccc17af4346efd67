#pragma once

// The settings read stops at the first command the instrument does not answer in a way the
// link can use: nothing after it is sent, the command is sent once and again Retry times,
// and the record keeps what it held, the user's edits not sent yet included. One table of
// such faults, run through the link engine in virtual time and through the real link on a
// pseudo-terminal.

#include "FaultPlan.h"
#include "ReadCommandTable.h"
#include "SerialLogLines.h"
#include "clsInstrument.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <string>

struct SettingsReadFailureCase {
    const char *name;
    const char *command;
    sim::FaultPlan::Kind fault;
    int param;
    // The serial log line the link writes at each refused reply; nullptr when it writes none
    // of its own (a reply that never comes).
    const char *logLine;
};

inline const SettingsReadFailureCase SettingsReadFailureCases[] = {
    {"FirstCommandSilent", "VP,R,", sim::FaultPlan::Kind::Silence, 0, nullptr},
    {"GasNamesMalformed", "GN,R,", sim::FaultPlan::Kind::FieldCount, -2, "<<< Format error >>>"},
    {"GasPointsMalformed", "GP,R,", sim::FaultPlan::Kind::FieldCount, -1, "<<< Format error >>>"},
    {"StationsBadChecksum", "XS,R,FF", sim::FaultPlan::Kind::BadChecksum, 0, "<<< Check SUM error >>>"},
    {"LastCommandSilent", "LA,R,22", sim::FaultPlan::Kind::Silence, 0, nullptr},
};

inline std::string SettingsReadFailureName(const ::testing::TestParamInfo<SettingsReadFailureCase> &info)
{
    return info.param.name;
}

// The read's commands, the first `count` of them (all by default).
inline QStringList SettingsReadCommands(qsizetype count = -1)
{
    QStringList out;
    for (const QByteArray &c : ReadCommandTable::commands().mid(0, count))
        out << QString::fromLatin1(c);
    return out;
}

// What the instrument hears of a read that fails at the case's command.
inline QStringList HeardUntilFailure(const SettingsReadFailureCase &c, int retry)
{
    const qsizetype k = SettingsReadCommands().indexOf(QLatin1String(c.command));
    QStringList expected = SettingsReadCommands(k);
    for (int i = 0; i <= retry; ++i)
        expected << QLatin1String(c.command);
    return expected;
}

// A record a failed read must leave alone: a serial number of a previous instrument and an
// edit the user has not sent yet.
inline void MarkBeforeRead(clsInstrument &record)
{
    record.setSerialNo("OLD");
    record.setChange_SubBoard(clsInstrument::kTrue);
    record.setAlarmMode(3);
    record.setChange_AlarmMode(clsInstrument::kTrue);
}

// How often the serial log holds the case's line.
inline int CountLogLine(const SettingsReadFailureCase &c)
{
    return c.logLine ? int(SerialLogText().count(QLatin1String(c.logLine))) : 0;
}
