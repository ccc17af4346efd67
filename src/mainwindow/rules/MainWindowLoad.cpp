#include "MainWindowLoad.h"

#include "AppSettings.h"
#include "DataFolder.h"
#include "Database.h"
#include "DatabaseCreation.h"
#include "DatabaseError.h"
#include "DatabaseUpgrade.h"
#include "InterfaceTexts.h"
#include "ProgramValues.h"
#include "RunTime.h"
#include "SerialLog.h"
#include "SerialLogGenerations.h"
#include "SettingsFile.h"
#include "StartupDefaults.h"
#include "StartupHost.h"
#include "TrendDatFile.h"

#include <QDir>
#include <QFile>

#include <exception>
#include <functional>

namespace {

// Why a database file opened read-only: the system's answer when the file cannot be opened
// for writing (its permissions, a read-only file system), else SQLite's own refusal.
QString readOnlyReason(const QString &path)
{
    QFile file(path);
    const QString why =
        file.open(QIODevice::ReadWrite) ? modMain::LoadText(Text::DatabaseReadOnly) : file.errorString();
    return modMain::LoadText(Text::DatabaseNotWritable, path, why);
}

// One step of the sequence: a failure inside it ends that step only.
void step(const std::function<void()> &run)
{
    try {
        run();
    } catch (const std::exception &) {
    }
}

} // namespace

QString MainWindowLoad::prepareDatabase(const QString &path)
{
    try {
        if (!Database::exists(path)) {
            modMain::CreateNewDatabase(path);
            return QString();
        }
        Database db;
        db.open(path);
        // Storing would fail log by log, kind by kind: the database counts as unusable now.
        if (db.isReadOnly())
            return readOnlyReason(path);
        modMain::UpgradeDatabase(db);
        return QString();
    } catch (const DatabaseError &e) {
        return e.message();
    } catch (const std::exception &e) {
        return QString::fromLocal8Bit(e.what());
    }
}

void MainWindowLoad::housekeepSerialLogs(const QString &folder)
{
    if (RunTime::isTrue(modMain::SerialLogFile))
        SerialLogGenerations::rotate(folder);
    // Removal takes effect at once: no wait for the file to go. A log that cannot be removed
    // stays, and the new run's lines go on at its end.
    const QString current = QDir(folder).filePath(SerialLog::fileName());
    if (QFile::exists(current))
        QFile::remove(current);
}

void MainWindowLoad::run(StartupHost &host, const QString &databasePath)
{
    QDir().mkpath(TrendDatFile::DataFolderPath());

    const QString problem = prepareDatabase(databasePath);
    modMain::StorageAvailable = problem.isEmpty();
    if (!problem.isEmpty())
        host.storageUnavailable(modMain::LoadText(Text::DatabaseUnusable, problem));

    modMain::ClearSpanGasValues();
    step([] { StartupDefaults::apply(); });
    step([&] { host.setWindowDefaults(); });
    modMain::SetLoadDefaults();
    step([] { modMain::ReadSettings(); });
    step([&] { host.applyAutoBoxes(); });
    step([&] { host.applyDisplaySettings(); });
    step([&] { host.setLanguageText(); });
    step([&] { host.openCommPort(); });
    step([&] { host.sizeAndCentre(); });
    step([&] { host.prepareSetPage(); });
    step([] { housekeepSerialLogs(DataFolder::path()); });
    step([&] { host.startSerialLog(); });
    step([&] { host.finishLoad(); });
}
