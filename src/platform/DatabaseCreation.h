#pragma once

#include <QString>

namespace modMain {

// Makes a new database file with the nine tables of the program at `path` when no file is
// there; a file already at the path is left exactly as it is (whether or not it is a database
// of the program: opening it later tells). The new file appears complete or not at all.
// A failure (folder without write access, full disk) is a DatabaseError for the caller.
void CreateNewDatabase(const QString &path);

} // namespace modMain
