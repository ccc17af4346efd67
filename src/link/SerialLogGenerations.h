#pragma once

#include <QDateTime>
#include <QString>

// The serial logs of earlier runs beside the current "SerialLog.log": "SerialLog1.log" the
// previous run's, down to "SerialLog9.log", and the folder "ErrorLogs" where the current log
// is put aside when a calibration history could not be read. The link opens the current log
// for every line, so it can be moved away between two lines; its next line starts a new file.
class SerialLogGenerations
{
public:
    static constexpr int Kept = 9;

    // "SerialLog<n>.log".
    static QString generationName(int n);
    // The name the current log gets in "ErrorLogs": "SerialLog_yyyymmdd_hhnnss.log".
    static QString backupName(const QDateTime &when);

    // Moves every log in the folder one generation down: 8 to 9 (the ninth is lost), ..., 1 to
    // 2, then the current log to 1. A missing generation is passed over. The first removal or
    // move that fails ends the rotation, leaving the rest where it is; answers false then.
    static bool rotate(const QString &folder);

    // Moves the current log of the folder into its "ErrorLogs" folder (made when missing)
    // under the time-stamped name. No current log: nothing to move, true. False, with the
    // reason in *errorText when given, when the folder cannot be made or the move fails (a
    // backup of the same second is already there: it stays as it is).
    static bool backup(const QString &folder, const QDateTime &now, QString *errorText = nullptr);
};
