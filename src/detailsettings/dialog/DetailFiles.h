#pragma once

#include "UserFileReader.h"

#include <QByteArray>
#include <QString>

#include <optional>

class Dialogs;

// The file questions and messages every command of the detail settings dialog shares.
namespace DetailFiles {

// A file to read or to write. A cancelled chooser shows its notice and, like an empty name,
// gives nullopt.
std::optional<QString> askOpen(Dialogs &dialogs, const QString &filter, int filterIndex);
std::optional<QString> askSave(Dialogs &dialogs, const QString &fileName);

// The whole file, or nullopt after showing "Improper file" with the reason.
std::optional<QByteArray> read(Dialogs &dialogs, const QString &path);
// A CSV file chosen and read whole: nullopt when the question was cancelled or the file did
// not read (its message shown).
std::optional<QByteArray> openCsv(Dialogs &dialogs);

// Writes the file in one piece (an earlier file stays when the write fails) and shows
// "Export Complete" once it is in place, else the failure.
bool write(Dialogs &dialogs, const QString &path, const QByteArray &bytes);

// Text::ImproperFile "Improper file" with a second line naming the first bad line and field.
void improperFile(Dialogs &dialogs, const UserFileError &error);
// Text::ImproperDataFound "Improper data found  ( ~1 )" naming the table.
void improperData(Dialogs &dialogs, const QString &table);

// The cell colours of a check.
constexpr int32_t White = 0xFFFFFF;
constexpr int32_t Red = 0x0000FF; // red + 256 x green + 65536 x blue

} // namespace DetailFiles
