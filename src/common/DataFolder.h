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
    // The same folder, without looking whether it is there: for the names of files in it
    // made many times over (a value file for each of hundreds of logs), whose writers make
    // the folders they need.
    static QString location();
    // A file or folder name inside the data folder.
    static QString filePath(const QString &name);
    // The program's database in the folder ("QUARDO.mdb").
    static QString databasePath();
};
