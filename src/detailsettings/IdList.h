#pragma once

#include "UserFileReader.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

class clsInstrument;

// The station ID list (128 entries, XS_) and the user ID list (32 entries, XZ_) as the
// detail settings dialog shows them: one ID text per row, exported as "number,ID" lines,
// imported from such lines, checked and written back into a record.
class IdList
{
public:
    enum class Kind { Station, User };

    static int size(Kind kind) { return kind == Kind::Station ? 128 : 32; }
    static QString fileName(Kind kind);

    // The IDs of the record, row n = entry n, exactly as held.
    static QStringList fill(const clsInstrument &record, Kind kind);

    // Every row as n + 1, "," and the ID, CR LF, Latin-1.
    static QByteArray exportBytes(const QStringList &ids);

    // Takes the staged lines over: line k gives row k the fields after the first joined by
    // ","; its entry's flag rises whether or not the ID changed. Rows past the last line keep
    // their texts. Lines past the list's size are not taken.
    static void importRows(const std::vector<QStringList> &rows, QStringList &ids, clsInstrument &record,
                           Kind kind);

    // Reads a whole file's bytes and takes its lines over; a file that does not read whole
    // changes nothing and gives its first bad line.
    static std::optional<UserFileError> import(const QByteArray &bytes, QStringList &ids, clsInstrument &record,
                                               Kind kind);

    // An ID passes with at most 16 printable ASCII characters other than "{" and "}".
    static bool check(const QString &id);

    // Writes each row whose text differs from what the fill wrote and from the record's entry.
    static void writeBack(clsInstrument &record, Kind kind, const QStringList &ids, const QStringList &filled);
};
