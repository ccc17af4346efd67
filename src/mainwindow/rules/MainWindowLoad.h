#pragma once

#include <QString>

class StartupHost;

// The main window's start-up sequence: folders, database, defaults, settings, the window's
// own steps (through StartupHost) and the serial logs of earlier runs, in a fixed order.
// A step that fails is passed over and the sequence goes on, except that a database that
// cannot be created, opened or brought up to date is told to the host at once: nothing is
// stored during the run (modMain::StorageAvailable false).
class MainWindowLoad
{
public:
    // Runs the sequence on the database file that whoever builds the window chose (the
    // program's is "QUARDO.mdb" of the data folder). The database is left closed.
    static void run(StartupHost &host, const QString &databasePath);

    // The database step alone: creates the file when missing, else opens it and brings it up
    // to date. Answers an empty text when the database can be used, else why not.
    static QString prepareDatabase(const QString &path);

    // The serial logs of earlier runs: moved down a generation when "Serial Log File" is on;
    // a current log that remains (setting off, or the rotation stopped) is deleted.
    static void housekeepSerialLogs(const QString &folder);
};
