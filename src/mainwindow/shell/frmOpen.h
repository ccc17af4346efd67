#pragma once

#include "ProgressPace.h"
#include "StartupWait.h"
#include "ValueFileUpgrade.h"

#include <QElapsedTimer>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <functional>

class Dialogs;
class InstanceLock;
class QFrame;
class QLabel;

// The start-up window: the product's title on a small borderless window in the middle of the
// screen for five ticks of half a second, with the busy cursor, before the main window is
// started. A double-click on it shows a pause box that holds the start until it is closed.
// While the main window's start brings the stored logs of an older version's data folder up
// to date and that takes more than a moment, a line under the part number says how far it is.
class frmOpen : public QWidget, public ValueFileUpgrade::Progress
{
    Q_OBJECT
public:
    static constexpr int TickMs = 500;

    // `handOver` starts the main window; it runs once, when the wait is over.
    frmOpen(Dialogs &dialogs, std::function<void()> handOver, QWidget *parent = nullptr);

    // The captions and the layout (start() does this first).
    void prepare();
    // Shows the window centred on the screen, turns the busy cursor on and starts the wait.
    void start();
    // One tick of the wait's timer.
    void tick();
    // The pause box (a double-click on the window).
    void pause();

    const StartupWait &waitState() const { return m_wait; }
    // The pass that brings the stored logs up to date, run by the main window's start (the
    // hand-over), tells how far it is (ValueFileUpgrade::Progress).
    void checked(int done, int total) override;
    // Shows how far the pass is, `elapsedMs` after the hand-over began (ProgressPace: nothing
    // within a moment), and paints it at once: the start goes on without the event loop.
    void showUpgradeProgress(int done, int total, qint64 elapsedMs);
    // The line that says how far the stored logs are brought up to date; hidden until then.
    QLabel *progressLine() const { return m_progress; }
    // One program per data folder: when another running copy of this program holds the lock, says
    // so (Text::AlreadyStarted under the program's title) and answers true: this copy ends at once.
    // A holder whose lock does not name it (yet: in the moment an older version's start, or a
    // start on a file system without unnamed files, makes it) may be either, and the message says
    // so (Text::DataFolderInUseByUnnamedHolder).
    // When another program holds it (an import), the message names the folder and the program as
    // its lock names it (Text::DataFolderInUse), and this copy ends too; the process only when
    // the system tells it (Text::DataFolderInUseByProgram otherwise). A lock that cannot be made
    // is a data folder that cannot be written: the message names the folder and the system's reason
    // (Text::DataFolderNotWritable), and this copy ends too.
    // While another program takes over a lock file left behind, the message says that the
    // folder is being taken over (Text::DataFolderBeingTakenOver), not naming the process the
    // left file names.
    static bool refuseStart(InstanceLock &lock, Dialogs &dialogs);
    // Once the data folder is held (`lock`): sweeps away what broken-off creations of the
    // database left beside it (Database::removeScratchLeftovers), and answers the notes for the
    // serial log: first the lock's note of a lock file left behind that it took over (when it
    // took one over), then one for each file swept away.
    static QStringList sweepCreationLeftoversAndNoteTakeOver(const InstanceLock &lock);
    // The company name by edition code (Text::Edition).
    static QString companyName(const QString &edition);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void layOut();
    void handOver();

    Dialogs &m_dialogs;
    std::function<void()> m_handOver;
    StartupWait m_wait;
    QTimer m_timer;
    QFrame *m_frame;
    QLabel *m_title, *m_trademark, *m_platform, *m_version, *m_company, *m_notice, *m_progress;
    QFrame *m_lines[2];
    QElapsedTimer m_sinceHandOver;
    ProgressPace m_pace;
};
