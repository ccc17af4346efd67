// What a window manager reads of the progress window, the access password dialog, the message
// boxes, the Printer List, the Detail Settings dialog and the file choosers, read here from the
// X server itself (the xvfb copy of this program in the test list; offscreen there is no X
// server and the cases are skipped): the window type list, by which window managers that
// ignore the flags' button hints still leave minimise and maximise off, the buttons the flags
// ask for, the window a dialog belongs to, and the close request that a close button drawn
// anyway sends.

#include "QtDialogs.h"
#include "ScriptedDialogs.h"
#include "SerialLog.h"
#include "SpinUntil.h"
#include "TempHome.h"
#include "TextPrinters.h"
#include "clsInstrument.h"
#include "frmFsDialog.h"
#include "PrintDriver.h"
#include "frmPassword.h"
#include "frmSetPrinter.h"
#include "frmUpload.h"
#include "uclPlif.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include <xcb/xcb.h>

#include <cstdlib>
#include <functional>
#include <cstring>

namespace {

class TitleOnlyWindowOnX : public TempHome
{
protected:
    void SetUp() override
    {
        TempHome::SetUp();
        auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
        if (QGuiApplication::platformName() != QLatin1String("xcb") || x11 == nullptr)
            GTEST_SKIP() << "needs an X server: see the .xvfb run of this program";
        x = x11->connection();
        owner.setWindowTitle(QStringLiteral("owner"));
        owner.show();
    }

    xcb_atom_t atom(const char *name) const
    {
        xcb_intern_atom_reply_t *reply =
            xcb_intern_atom_reply(x, xcb_intern_atom(x, 0, uint16_t(std::strlen(name)), name), nullptr);
        const xcb_atom_t atom = reply != nullptr ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(reply);
        return atom;
    }
    QString atomName(xcb_atom_t atom) const
    {
        xcb_get_atom_name_reply_t *reply = xcb_get_atom_name_reply(x, xcb_get_atom_name(x, atom), nullptr);
        QString name;
        if (reply != nullptr)
            name = QString::fromLatin1(xcb_get_atom_name_name(reply), xcb_get_atom_name_name_length(reply));
        std::free(reply);
        return name;
    }
    // The window's _NET_WM_WINDOW_TYPE, most wanted type first.
    QStringList windowTypes(const QWidget &window) const
    {
        const auto id = xcb_window_t(window.winId());
        xcb_get_property_reply_t *reply = xcb_get_property_reply(
            x, xcb_get_property(x, 0, id, atom("_NET_WM_WINDOW_TYPE"), XCB_ATOM_ATOM, 0, 32), nullptr);
        QStringList names;
        if (reply != nullptr && reply->format == 32) {
            const auto *atoms = static_cast<const xcb_atom_t *>(xcb_get_property_value(reply));
            for (int i = 0; i < xcb_get_property_value_length(reply) / 4; ++i)
                names << atomName(atoms[i]);
        }
        std::free(reply);
        return names;
    }
    // Whether the window's Motif hints, which window managers read for the buttons of a
    // window's frame, offer minimise or maximise (also when the window has none: then every
    // button is offered).
    bool offersMinimiseOrMaximise(const QWidget &window) const
    {
        const auto id = xcb_window_t(window.winId());
        const xcb_atom_t hints = atom("_MOTIF_WM_HINTS");
        xcb_get_property_reply_t *reply =
            xcb_get_property_reply(x, xcb_get_property(x, 0, id, hints, hints, 0, 5), nullptr);
        bool offered = true;
        if (reply != nullptr && reply->format == 32 && xcb_get_property_value_length(reply) >= 12) {
            const auto *values = static_cast<const uint32_t *>(xcb_get_property_value(reply));
            // flags: 1 functions given, 2 decorations given. Functions: 1 all but those
            // named, 8 minimise, 16 maximise; decorations: 1 all but those named, 32 minimise,
            // 64 maximise.
            const auto allows = [](uint32_t given, uint32_t mask) {
                return (given & 1u) != 0 ? (given & mask) != mask : (given & mask) != 0;
            };
            const bool functions = (values[0] & 1u) == 0 || allows(values[1], 8u | 16u);
            const bool decorations = (values[0] & 2u) == 0 || allows(values[2], 32u | 64u);
            offered = functions || decorations;
        }
        std::free(reply);
        return offered;
    }
    // The window the window manager keeps the window over (WM_TRANSIENT_FOR), 0 for none.
    xcb_window_t transientFor(const QWidget &window) const
    {
        const auto id = xcb_window_t(window.winId());
        xcb_get_property_reply_t *reply = xcb_get_property_reply(
            x, xcb_get_property(x, 0, id, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 0, 1), nullptr);
        xcb_window_t over = 0;
        if (reply != nullptr && reply->format == 32 && xcb_get_property_value_length(reply) >= 4)
            over = *static_cast<const xcb_window_t *>(xcb_get_property_value(reply));
        std::free(reply);
        return over;
    }
    // What a window manager sends when the user presses the close button of the window's frame.
    void sendCloseRequest(const QWidget &window) const
    {
        xcb_client_message_event_t event;
        std::memset(&event, 0, sizeof event);
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 32;
        event.window = xcb_window_t(window.winId());
        event.type = atom("WM_PROTOCOLS");
        event.data.data32[0] = atom("WM_DELETE_WINDOW");
        event.data.data32[1] = XCB_CURRENT_TIME;
        xcb_send_event(x, 0, event.window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char *>(&event));
        xcb_flush(x);
    }

    xcb_connection_t *x = nullptr;
    QWidget owner;
};

// Each modal dialog that comes up while it lives, as the X server has it, then closed as the
// user closes it: the file choosers and the boxes after them, and the Printer List.
class ModalWindows
{
public:
    struct Seen {
        QString kind; // "chooser", "box" or "printers"
        xcb_window_t over = 0;
        QStringList types;
        bool minimiseOrMaximise = true;
    };

    explicit ModalWindows(std::function<Seen(QWidget &)> read) : m_read(std::move(read))
    {
        m_poll.setInterval(20);
        QObject::connect(&m_poll, &QTimer::timeout, [this] { poll(); });
        m_poll.start();
    }
    const QList<Seen> &seen() const { return m_seen; }
    void clear() { m_seen.clear(); }

private:
    void poll()
    {
        auto *modal = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (modal == nullptr || modal == m_closing || !modal->isVisible())
            return;
        QString kind;
        if (qobject_cast<QFileDialog *>(modal) != nullptr)
            kind = QStringLiteral("chooser");
        else if (qobject_cast<QMessageBox *>(modal) != nullptr)
            kind = QStringLiteral("box");
        else if (qobject_cast<frmSetPrinter *>(modal) != nullptr)
            kind = QStringLiteral("printers");
        else
            return;
        m_closing = modal;
        Seen seen = m_read(*modal);
        seen.kind = kind;
        m_seen.append(seen);
        modal->reject();
    }

    std::function<Seen(QWidget &)> m_read;
    QTimer m_poll;
    QPointer<QDialog> m_closing;
    QList<Seen> m_seen;
};

// Counts the close requests that reach a window.
class CloseRequests : public QObject
{
public:
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Close)
            ++count;
        return false;
    }
};

} // namespace

// Typed a toolbar first, each window keeps the type of its flags after it for a window manager
// that knows no toolbar. The type has to be on the window when it is mapped.
TEST_F(TitleOnlyWindowOnX, TheProgressWindowAndThePasswordDialogAreTypedToolbarsFirst)
{
    uclPlif link;
    frmUpload progress(&link, &owner);
    progress.open(ProgressMode::CompleteDownload).leaveOpen();
    ASSERT_TRUE(progress.isVisible());
    EXPECT_EQ(windowTypes(progress), (QStringList{QStringLiteral("_NET_WM_WINDOW_TYPE_TOOLBAR"),
                                                  QStringLiteral("_NET_WM_WINDOW_TYPE_UTILITY"),
                                                  QStringLiteral("_NET_WM_WINDOW_TYPE_NORMAL")}));
    progress.close();

    ScriptedDialogs dialogs;
    frmPassword password(dialogs, &owner);
    password.show();
    EXPECT_EQ(windowTypes(password), (QStringList{QStringLiteral("_NET_WM_WINDOW_TYPE_TOOLBAR"),
                                                  QStringLiteral("_NET_WM_WINDOW_TYPE_DIALOG"),
                                                  QStringLiteral("_NET_WM_WINDOW_TYPE_NORMAL")}));
    password.hide();
}

// The message boxes and the Printer List, fixed windows too, are typed as the password dialog
// and the progress window are, and ask for neither minimise nor maximise.
TEST_F(TitleOnlyWindowOnX, TheMessageBoxAndThePrinterListAreTypedToolbarsFirst)
{
    const std::unique_ptr<QMessageBox> box =
        QtDialogs::messageBox(&owner, QStringLiteral("Incorrect Password Entered"), Dialogs::Buttons::Ok,
                              Dialogs::Icon::Critical, QStringLiteral("Password"));
    box->show();
    EXPECT_EQ(windowTypes(*box), (QStringList{QStringLiteral("_NET_WM_WINDOW_TYPE_TOOLBAR"),
                                              QStringLiteral("_NET_WM_WINDOW_TYPE_DIALOG"),
                                              QStringLiteral("_NET_WM_WINDOW_TYPE_NORMAL")}));
    EXPECT_FALSE(offersMinimiseOrMaximise(*box));
    box->hide();

    frmSetPrinter printers(PrinterList::make({QStringLiteral("Office")}, QStringLiteral("Office")), &owner);
    printers.show();
    EXPECT_EQ(windowTypes(printers), (QStringList{QStringLiteral("_NET_WM_WINDOW_TYPE_TOOLBAR"),
                                                  QStringLiteral("_NET_WM_WINDOW_TYPE_UTILITY"),
                                                  QStringLiteral("_NET_WM_WINDOW_TYPE_NORMAL")}));
    EXPECT_FALSE(offersMinimiseOrMaximise(printers));
    printers.hide();
}

// The Detail Settings dialog is a fixed window over the main window too. Minimised, it took
// the main window with it and left an empty screen.
TEST_F(TitleOnlyWindowOnX, TheDetailSettingsDialogIsTypedAToolbarFirst)
{
    clsInstrument instrument;
    ScriptedDialogs dialogs;
    frmFsDialog detail(instrument, dialogs, &owner);
    detail.show();
    EXPECT_EQ(windowTypes(detail), (QStringList{QStringLiteral("_NET_WM_WINDOW_TYPE_TOOLBAR"),
                                                QStringLiteral("_NET_WM_WINDOW_TYPE_DIALOG"),
                                                QStringLiteral("_NET_WM_WINDOW_TYPE_NORMAL")}));
    EXPECT_FALSE(offersMinimiseOrMaximise(detail));
    detail.hide();
}

// A file chooser belongs to the window that asked for it: those of the Detail Settings dialog
// (its imports, exports and the maintenance file) stand over the dialog, as the dialog stands
// over the main window, and so does the notice that no file was chosen; the main window's
// stand over the main window. Each is typed as the other fixed windows are: minimised, a
// chooser would take the windows under it along and leave an empty screen.
TEST_F(TitleOnlyWindowOnX, AFileChooserBelongsToTheWindowThatAskedForIt)
{
    const QStringList dialogTypes = {QStringLiteral("_NET_WM_WINDOW_TYPE_TOOLBAR"),
                                     QStringLiteral("_NET_WM_WINDOW_TYPE_DIALOG"),
                                     QStringLiteral("_NET_WM_WINDOW_TYPE_NORMAL")};
    ModalWindows modal([this](QWidget &window) {
        return ModalWindows::Seen{{}, transientFor(window), windowTypes(window), offersMinimiseOrMaximise(window)};
    });
    QtDialogs dialogs(&owner);
    const auto ownerId = xcb_window_t(owner.winId());

    clsInstrument instrument;
    frmFsDialog detail(instrument, dialogs, &owner);
    detail.show();
    ASSERT_EQ(QApplication::activeModalWidget(), &detail);
    const auto detailId = xcb_window_t(detail.winId());
    EXPECT_EQ(transientFor(detail), ownerId);
    for (const char *button : {"cmdConvImport", "cmdConvExport", "cmdStationImport", "cmdStationExport",
                               "cmdPIDImport_0", "cmdPIDExport_1", "cmdLoad"}) {
        SCOPED_TRACE(button);
        modal.clear();
        auto *press = detail.findChild<QPushButton *>(QString::fromLatin1(button));
        ASSERT_NE(press, nullptr);
        press->click();
        // The chooser, closed without a file, then the notice that says so.
        ASSERT_EQ(modal.seen().size(), 2);
        EXPECT_EQ(modal.seen()[0].kind, "chooser");
        EXPECT_EQ(modal.seen()[1].kind, "box");
        for (const ModalWindows::Seen &seen : modal.seen()) {
            EXPECT_EQ(seen.over, detailId) << seen.kind.toStdString();
            EXPECT_EQ(seen.types, dialogTypes) << seen.kind.toStdString();
            EXPECT_FALSE(seen.minimiseOrMaximise) << seen.kind.toStdString();
        }
    }
    detail.hide();

    // The main window's own choosers (the Data View page's export, the print to a file).
    modal.clear();
    Dialogs::FileQuestion question;
    question.filter = QStringLiteral("Text (*.txt)|*.txt");
    EXPECT_FALSE(dialogs.saveFile(question).has_value());
    EXPECT_FALSE(dialogs.openFile(question).has_value());
    ASSERT_EQ(modal.seen().size(), 2);
    for (const ModalWindows::Seen &seen : modal.seen()) {
        EXPECT_EQ(seen.kind, "chooser");
        EXPECT_EQ(seen.over, ownerId);
        EXPECT_EQ(seen.types, dialogTypes);
        EXPECT_FALSE(seen.minimiseOrMaximise);
    }
}

// The Printer List belongs to the window that asked for the print, as the choosers do: the
// main window's prints stand over the main window, and those of a modal window in front (the
// trend search window prints from one) over that window. It stood over the program's hidden
// group window, where a window manager keeps it over no window of the program.
TEST_F(TitleOnlyWindowOnX, ThePrinterListBelongsToTheWindowThatAskedForIt)
{
    ModalWindows modal([this](QWidget &window) { return ModalWindows::Seen{{}, transientFor(window), {}, false}; });
    QtDialogs dialogs(&owner);
    PrintDriver driver(dialogs);
    const PrinterList list = PrinterList::make({QStringLiteral("Office")}, QStringLiteral("Office"));

    EXPECT_EQ(driver.choosePrinter(list), -1);
    ASSERT_EQ(modal.seen().size(), 1);
    EXPECT_EQ(modal.seen()[0].kind, "printers");
    EXPECT_EQ(modal.seen()[0].over, xcb_window_t(owner.winId()));

    modal.clear();
    QDialog asking(&owner);
    asking.setWindowTitle(QStringLiteral("asking"));
    xcb_window_t askingId = 0;
    QTimer::singleShot(0, &asking, [&] {
        askingId = xcb_window_t(asking.winId());
        EXPECT_EQ(driver.choosePrinter(list), -1);
        asking.reject();
    });
    asking.exec();
    ASSERT_EQ(modal.seen().size(), 1);
    EXPECT_EQ(modal.seen()[0].kind, "printers");
    EXPECT_EQ(modal.seen()[0].over, askingId);
}

// A window manager that draws a close button on the progress window anyway: pressing it while
// a command that can be cancelled runs leaves the window open and the command running.
TEST_F(TitleOnlyWindowOnX, TheWindowManagersCloseRequestLeavesTheProgressWindowOpen)
{
    uclPlif link;
    link.setSerialFileNo(1);
    frmUpload progress(&link, &owner);
    CloseRequests requests;
    progress.installEventFilter(&requests);
    const ProgressWindow::Opening opening = progress.open(ProgressMode::CompleteDownload);
    sendCloseRequest(progress);
    spinUntil([&] { return requests.count != 0; }, 5000);
    ASSERT_EQ(requests.count, 1) << "the close request never arrived";
    EXPECT_TRUE(progress.isVisible());
    EXPECT_TRUE(progress.isOpen());
    EXPECT_FALSE(progress.canceled());
    EXPECT_EQ(link.Cancel(), 0);
    QFile log(SerialLog::path());
    EXPECT_FALSE(log.open(QIODevice::ReadOnly) && log.readAll().contains("--- User Cancel"));
    progress.close();
}
