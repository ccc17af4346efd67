/*
 * Shows the start-up splash window: bold labels in a frame, with positions worked out in twips by
 * StartupWindowLayout. start() fills in the version and company, centres the window, shows it,
 * marks the dialogs busy and starts the tick timer. Each tick asks m_wait whether the wait has
 * ended; handOver then runs the callback, closes the window and clears the busy mark. A
 * double-click on the frame pauses the wait behind a message box. The static helpers decide
 * whether the data-folder lock refuses the start, and they gather notes from the lock's take-over
 * and the database's leftover sweep.
 */
#include "frmOpen.h"

#include "DataFolder.h"
#include "Database.h"
#include "Dialogs.h"
#include "InstanceLock.h"
#include "InterfaceTexts.h"
#include "StartupWindowLayout.h"
#include "TwipsApplier.h"
#include "frmMain.h"

#include <QDir>
#include <QEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

namespace {

// Makes a bold Arial label at the given point size. Its background is translucent, so the frame
// shows through.
QLabel *makeLabel(QWidget *parent, const char *name, const QString &text, double points, bool rightAligned)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(points);
    font.setBold(true);
    label->setFont(font);
    if (rightAligned)
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setAttribute(Qt::WA_TranslucentBackground);
    return label;
}

// Copies a rectangle that is already in twips into a TwipsRect; no units change.
TwipsRect twips(const QRectF &r)
{
    return TwipsRect{r.left(), r.top(), r.width(), r.height()};
}

// Converts the label's preferred pixel size to twips, the unit the layout computes in.
QSizeF sizeOf(const QLabel *label)
{
    const QSize px = label->sizeHint();
    return QSizeF(Twips::fromPixels(px.width()), Twips::fromPixels(px.height()));
}

} // namespace

frmOpen::frmOpen(Dialogs &dialogs, std::function<void()> handOver, QWidget *parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint), m_dialogs(dialogs),
      m_handOver(std::move(handOver)), m_frame(new QFrame(this))
{
    setObjectName(QStringLiteral("frmOpen"));
    setWindowTitle(QStringLiteral("Multi Data Logger"));
    m_frame->setObjectName(QStringLiteral("fraOpen"));
    // Double-clicks on the frame reach eventFilter, which turns them into a pause.
    m_frame->installEventFilter(this);

    const QColor darkRed(192, 0, 0);
    m_title = makeLabel(m_frame, "lblTitle", QStringLiteral("QUARDO Data Logger"), 16.5, false);
    m_trademark = makeLabel(m_frame, "lblTM", QStringLiteral("TM"), 10.5, false);
    for (QLabel *l : {m_title, m_trademark}) {
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, darkRed);
        l->setPalette(p);
    }
    m_platform = makeLabel(m_frame, "lblPCs", QStringLiteral("for Linux"), 13.5, true);
    m_version = makeLabel(m_frame, "lblVersion", QString(), 13.5, true);
    m_company = makeLabel(m_frame, "lblCompany", QString(), 13.5, true);
    m_notice = makeLabel(m_frame, "lblNotice", QStringLiteral("All rights reserved."), 9, true);
    m_progress = makeLabel(m_frame, "lblProgress", QString(), 9, false);
    m_progress->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_progress->setWordWrap(true);
    // The progress label stays hidden until showUpgradeProgress first finds a report due.
    m_progress->hide();
    for (int i = 0; i < 2; ++i) {
        m_lines[i] = new QFrame(m_frame);
        m_lines[i]->setObjectName(QStringLiteral("linBorder_%1").arg(i));
        m_lines[i]->setAutoFillBackground(true);
    }
    // Line 1 is white and two pixels wide over the plain line 0: an engraved rule.
    QPalette white = m_lines[1]->palette();
    white.setColor(QPalette::Window, Qt::white);
    m_lines[1]->setPalette(white);
    QPalette plain = m_lines[0]->palette();
    plain.setColor(QPalette::Window, Qt::darkGray);
    m_lines[0]->setPalette(plain);

    m_timer.setInterval(TickMs);
    connect(&m_timer, &QTimer::timeout, this, &frmOpen::tick);
    // The window's size is fixed, taken from the layout's width and height in twips.
    setFixedSize(Twips::toPixels(StartupWindowLayout::Width), Twips::toPixels(StartupWindowLayout::Height));
}

// Returns false once the lock is acquired, and the start goes on. Otherwise it shows one critical
// message, chosen by the lock's state in the order below, and returns true so the caller stops.
// When the lock is not held elsewhere, the folder itself refused it, and the lock's reason is
// shown.
bool frmOpen::refuseStart(InstanceLock &lock, Dialogs &dialogs)
{
    if (lock.acquire())
        return false;
    const QString folder = QDir::toNativeSeparators(lock.folder());
    QString text;
    if (!lock.heldElsewhere()) {
        text = modMain::LoadText(Text::DataFolderNotWritable, folder, lock.reason());
    } else if (lock.beingTakenOver()) {
        // Not the process the left lock file names: it ended, or holds no lock.
        text = modMain::LoadText(Text::DataFolderBeingTakenOver, folder);
    } else if (lock.holderProgram().isEmpty()) {
        // A holder that does not name itself (yet): this program and an import cannot be told
        // apart, and neither is said to be the one.
        text = modMain::LoadText(Text::DataFolderInUseByUnnamedHolder, folder);
    } else if (lock.holderProgram() == InstanceLock::ownProgram()) {
        // This same program holds the folder: the program has already been started.
        text = modMain::LoadText(Text::AlreadyStarted);
    } else if (lock.holderProcess() == 0) {
        // Another program whose process the system does not tell (another pid namespace's):
        // the number its file gives would name some other process here.
        text = modMain::LoadText(Text::DataFolderInUseByProgram, folder, lock.holderProgram());
    } else {
        // Another program stores into the folder (an import): the user is told which, so as
        // to start this one again once it has ended.
        text = modMain::LoadText(Text::DataFolderInUse, folder, lock.holderProgram(), lock.holderProcess());
    }
    dialogs.message(text, Dialogs::Buttons::Ok, Dialogs::Icon::Critical,
                    modMain::LoadText(Text::ProgramTitle));
    return true;
}

// Lists the take-over note first, when there is one, followed by the notes from the
// scratch-leftover sweep of the database folder.
QStringList frmOpen::sweepCreationLeftoversAndNoteTakeOver(const InstanceLock &lock)
{
    QStringList notes;
    if (!lock.takenOver().isEmpty())
        notes << lock.takenOver();
    notes << Database::removeScratchLeftovers(DataFolder::databasePath(), lock);
    return notes;
}

QString frmOpen::companyName(const QString &edition)
{
    // Any edition text other than "EN" gives the second name.
    return edition == QLatin1String("EN") ? QStringLiteral("Quardo Logger Works")
                                          : QStringLiteral("Quardo Logger Works Asia");
}

// Measures each label's preferred size and lets StartupWindowLayout compute every rectangle for
// the fixed window size. Each widget is then placed from its rectangle.
void frmOpen::layOut()
{
    StartupWindowLayout::Sizes sizes;
    sizes.title = sizeOf(m_title);
    sizes.trademark = sizeOf(m_trademark);
    sizes.platform = sizeOf(m_platform);
    sizes.version = sizeOf(m_version);
    sizes.company = sizeOf(m_company);
    sizes.notice = sizeOf(m_notice);
    const StartupWindowLayout l = StartupWindowLayout::compute(
        QSizeF(StartupWindowLayout::Width, StartupWindowLayout::Height), sizes);
    TwipsApplier::place(m_frame, twips(l.frame));
    TwipsApplier::place(m_title, twips(l.title));
    TwipsApplier::place(m_trademark, twips(l.trademark));
    TwipsApplier::place(m_platform, twips(l.platform));
    TwipsApplier::place(m_version, twips(l.version));
    TwipsApplier::place(m_company, twips(l.company));
    TwipsApplier::place(m_notice, twips(l.notice));
    TwipsApplier::place(m_progress, twips(l.progress));
    TwipsApplier::place(m_lines[0], TwipsRect{l.lineLeft, l.lineY, l.lineRight - l.lineLeft, Twips::PerPixel});
    TwipsApplier::place(m_lines[1],
                        TwipsRect{l.lineLeft, l.lineY + Twips::PerPixel, l.lineRight - l.lineLeft, 2 * Twips::PerPixel});
}

void frmOpen::prepare()
{
    // The texts are set before layOut because the layout measures each label from its text.
    m_version->setText(QStringLiteral("P.No.") + frmMain::PartNumber());
    m_company->setText(companyName(modMain::LoadText(Text::Edition)));
    layOut();
}

void frmOpen::start()
{
    prepare();
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        // Centres the window on the primary screen: a 1920-pixel-wide screen and a 600-pixel
        // window give a left edge of 660.
        move(area.left() + (area.width() - width()) / 2, area.top() + (area.height() - height()) / 2);
    }
    show();
    // The dialogs stay marked busy while the splash is up; handOver clears the mark.
    m_dialogs.setBusy(true);
    m_wait.start();
    m_timer.start();
}

void frmOpen::tick()
{
    // m_wait alone decides when the wait is over.
    if (m_wait.tick())
        handOver();
}

void frmOpen::pause()
{
    // m_wait is told that the pause opened before the modal box and that it closed afterwards. If
    // the wait has ended by then, the hand-over happens at once instead of at the next tick.
    m_wait.pauseOpened();
    m_dialogs.message(QStringLiteral("Pause!!"), Dialogs::Buttons::Ok, Dialogs::Icon::Information,
                      QStringLiteral("Pause"));
    if (m_wait.pauseClosed())
        handOver();
}

bool frmOpen::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_frame && event->type() == QEvent::MouseButtonDblClick) {
        pause();
        // The double-click is consumed and goes no further.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void frmOpen::checked(int done, int total)
{
    // Progress is timed from the start of the hand-over, and counts as 0 before it.
    showUpgradeProgress(done, total, m_sinceHandOver.isValid() ? m_sinceHandOver.elapsed() : 0);
}

void frmOpen::showUpgradeProgress(int done, int total, qint64 elapsedMs)
{
    // m_pace decides whether this report is shown; reports that are not due are dropped.
    if (!m_pace.due(elapsedMs, done, total))
        return;
    m_progress->setText(modMain::LoadText(Text::StoredLogsBeingBroughtUpToDate, done, total));
    m_progress->show();
    // repaint draws the label at once, not at the event loop's next pass.
    m_progress->repaint();
}

void frmOpen::handOver()
{
    // Stopping the timer first keeps a tick during the callback from starting a second hand-over.
    m_timer.stop();
    // The clock starts before the callback, so progress reported through checked() during it is
    // measured from here.
    m_sinceHandOver.start();
    if (m_handOver)
        m_handOver();
    close();
    // The busy mark is cleared only after the callback has run and the window has closed.
    m_dialogs.setBusy(false);
}
