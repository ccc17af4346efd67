#include "DataFolder.h"
#include "InstanceLock.h"
#include "ProgramValues.h"
#include "ProgramWindows.h"
#include "QtDialogs.h"
#include "StartupRules.h"
#include "frmOpen.h"
#include "frmPassword.h"

#include <QApplication>

#include <utility>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("QUARDO Logger"));
    QtDialogs dialogs;

    // One program per data folder, which the lock makes at the first start.
    InstanceLock lock(DataFolder::location());
    if (frmOpen::refuseStart(lock, dialogs))
        return 0;
    // Held: no creation of another program's can be under way in the folder, and what a
    // killed one left beside the database goes.
    const QStringList startNotes = frmOpen::sweepCreationLeftoversAndNoteTakeOver(lock);
    modMain::DebugMode = StartupRules::debugMode(app.arguments().mid(1)) ? -1 : 0;
    frmPassword::install();

    ProgramWindows program;
    // The start-up window stays up while the main window starts, and says how far an older
    // version's stored logs are brought up to date when that takes more than a moment.
    frmOpen start(dialogs, [&] {
        ProgramWindows::Outside outside = ProgramWindows::system();
        outside.serialLogNotes << startNotes;
        program.start(std::move(outside), start);
    });
    start.start();
    return app.exec();
}
