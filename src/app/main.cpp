#include "DataFolder.h"
#include "InstanceLock.h"
#include "ProgramValues.h"
#include "ProgramWindows.h"
#include "QtDialogs.h"
#include "StartupRules.h"
#include "frmOpen.h"
#include "frmPassword.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("QUARDO Logger"));
    QtDialogs dialogs;

    // One program per data folder, which the lock makes at the first start.
    InstanceLock lock(DataFolder::location());
    if (frmOpen::refuseStart(lock, dialogs))
        return 0;
    modMain::DebugMode = StartupRules::debugMode(app.arguments().mid(1)) ? -1 : 0;
    frmPassword::install();

    ProgramWindows program;
    frmOpen start(dialogs, [&] { program.start(ProgramWindows::system()); });
    start.start();
    return app.exec();
}
