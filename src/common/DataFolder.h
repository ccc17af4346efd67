#pragma once

#include <QString>

// The program's data folder: every file the program keeps (database, settings file,
// memory image, value files, serial log) lives here. It is the folder named by the
// environment variable QUARDO_HOME, else the user's application data folder.
class DataFolder
{
public:
    // The folder, created when missing. Never ends with a separator.
    static QString path();
    // A file or folder name inside the data folder.
    static QString filePath(const QString &name);
};
