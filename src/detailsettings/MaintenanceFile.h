#pragma once

#include "UserFileReader.h"

#include <QByteArray>
#include <QString>

#include <optional>

class clsInstrument;

// The maintenance data file reader: a prepared set of instrument settings, one scrambled
// line per instrument command, applied to a record through its setters so that every
// setting read is flagged for the next upload.
//
// The file is applied to a copy of the record and the copy replaces the record only when
// every line read: a file that cannot be opened or that holds a bad field changes nothing
// and gives the first bad line and field (counted from 1; the command code is field 1).
// Lines without fields and lines with a code that is not a command do nothing; but a file
// without one line of a command (random bytes, an empty file, a file of another kind) is
// refused as a whole (line 0), naming the file, and changes nothing.
class MaintenanceFile
{
public:
    static QString filter()
    {
        return QStringLiteral("QUARDO Maintenance Data(*.qmd)|*.qmd|All files (*.*)|*.*|");
    }

    static std::optional<UserFileError> LoadConfig(clsInstrument &record, const QString &path);
    // `name` is the file the refusal of a file without a command line names.
    static std::optional<UserFileError> apply(clsInstrument &record, const QByteArray &bytes,
                                              const QString &name = QString());
};
