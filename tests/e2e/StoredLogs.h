#pragma once

// What a data folder holds, log by log: each head row with its detail rows and its value
// file, keyed by the log's identity. Keys (SeqNo, RelNo) and write times are left out, so
// that two imports of the same image compare equal however their rows were numbered; so is
// the date of a power event log, which is the moment it was first stored.

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>

struct StoredLog {
    int types = 0;
    QString head;          // the head row's values but its key
    QStringList details;   // "table: values" of every detail row, sorted
    bool hasValueFile = false;
    QByteArray valueFile;

    bool operator==(const StoredLog &other) const = default;
};

struct StoredLogs {
    // Identity ("Types|Names|Dates|UserID|StationID|SerialNo") -> log.
    QMap<QString, StoredLog> logs;
    // Detail rows that point at no head row ("table: RelNo").
    QStringList orphanDetails;
    // Every file under Data/, relative to the data folder, sorted.
    QStringList files;

    // Reads the database "QUARDO.mdb" and the value files of the data folder `home`.
    static StoredLogs Read(const QString &home);
};
