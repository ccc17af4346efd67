/*
 * Builds the Detail Settings dialog: three pages on m_tabs for the ID lists, the conversion tables
 * and the PID entries, with nested TwipsTabs on the last two. Each grid's model goes to a tab
 * object (IdListsTab, ConversionTab, PidTab), and every button's lambda calls that object with
 * m_dialogs and, for imports, the frame's working record. Each control passes through named so it
 * enters m_controls. The constructor then sets the program font, places the controls by name from
 * DetailSettingsLayout, widens captions and csv buttons that lack room, and fixes the window's
 * size. Activation and the first showing both call m_frame.activate.
 */
#include "frmFsDialog.h"

#include "DetailSettingsLayout.h"
#include "Grid.h"
#include "KitValues.h"
#include "AppSettings.h"
#include "CaptionWidth.h"
#include "TitleOnlyWindow.h"
#include "TwipsApplier.h"
#include "TwipsTabs.h"
#include "WrapButton.h"

#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <iterator>

// CustomizeWindowHint with only the title and close hints leaves out the minimise and maximise
// buttons.
frmFsDialog::frmFsDialog(clsInstrument &instrument, Dialogs &dialogs, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_dialogs(dialogs), m_frame(dialogs, instrument), m_tabs(new TwipsTabs(this))
{
    setObjectName(QStringLiteral("frmFsDialog"));
    // The form font is set first and then passed to KitValues::font below, which gives the font
    // that every child finally gets.
    setFont(KitValues::formFont());
    setWindowTitle(QStringLiteral("Detail Settings"));
    setModal(true);
    // Registered by name like every placed control, so the layout can give the tab control its
    // rectangle.
    named(m_tabs, QStringLiteral("sstUser"));

    // Station & User
    QWidget *ids = m_tabs->addPage(QStringLiteral("sstUser_0"), QStringLiteral("Station && User"));
    // The two list captions are framed, centred labels, one above each grid.
    for (const auto &[name, caption] : {std::pair{"lblStation", "Station List"}, std::pair{"lblUser", "User List"}}) {
        auto *label = named(new QLabel(QString::fromLatin1(caption), ids), QString::fromLatin1(name));
        label->setAlignment(Qt::AlignCenter);
        label->setFrameShape(QFrame::Box);
    }
    Grid *station = addGrid(ids, QStringLiteral("vfgStation"));
    Grid *user = addGrid(ids, QStringLiteral("vfgUser"));
    // The two export captions differ only in how many blanks they hold. shownCaption turns any run
    // of two or more blanks into one line break, so both draw as "Export" over "csv file".
    const QString exportCaption4 = QStringLiteral("Export    csv file");
    const QString exportCaption5 = QStringLiteral("Export     csv file");
    const QString importCaption = QStringLiteral("Import    csv file");
    // The tab object holds the grids' models, so it can only be made once both grids exist.
    m_idLists = std::make_unique<IdListsTab>(station->model(), user->model());
    m_idLists->cellWidth = [station](const QString &text) {
        // The text and the cell's margins on both sides.
        return Twips::fromPixels(station->fontMetrics().horizontalAdvance(text) + 8);
    };
    QPushButton *stationExport = addButton(ids, QStringLiteral("cmdStationExport"), exportCaption4);
    // The lambda reads m_idLists when clicked, not when it is connected.
    connect(stationExport, &QPushButton::clicked, this,
            [this] { m_idLists->exportList(IdList::Kind::Station, m_dialogs); });
    QPushButton *stationImport = addButton(ids, QStringLiteral("cmdStationImport"), importCaption);
    connect(stationImport, &QPushButton::clicked, this,
            [this] { m_idLists->importList(IdList::Kind::Station, m_dialogs, m_frame.working()); });
    connect(addButton(ids, QStringLiteral("cmdUserExport"), exportCaption4), &QPushButton::clicked, this,
            [this] { m_idLists->exportList(IdList::Kind::User, m_dialogs); });
    connect(addButton(ids, QStringLiteral("cmdUserImport"), importCaption), &QPushButton::clicked, this,
            [this] { m_idLists->importList(IdList::Kind::User, m_dialogs, m_frame.working()); });

    // Conversion Table
    QWidget *conversion = m_tabs->addPage(QStringLiteral("sstUser_1"), QStringLiteral("Conversion Table"));
    m_conversionTabs = named(new TwipsTabs(conversion), QStringLiteral("SSTab2"));
    QWidget *pre = m_conversionTabs->addPage(QStringLiteral("SSTab2_0"), QStringLiteral("Pre-Defined Table"));
    QWidget *userTable = m_conversionTabs->addPage(QStringLiteral("SSTab2_1"), QStringLiteral("User Defined Table"));
    auto *countLabel = named(new QLabel(QStringLiteral("Available Count"), pre), QStringLiteral("Label6"));
    countLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_count = named(new QLineEdit(QStringLiteral("30"), pre), QStringLiteral("txtCount"));
    m_count->setAlignment(Qt::AlignRight);
    m_count->setEnabled(false);
    Grid *preGrid = addGrid(pre, QStringLiteral("vfgPreConv"));
    Grid *userGrid = addGrid(userTable, QStringLiteral("vfgUserConv"));
    // The callback puts the table's available count into the disabled txtCount field.
    m_conversion = std::make_unique<ConversionTab>(preGrid->model(), userGrid->model(),
                                                   [this](const QString &count) { m_count->setText(count); });
    connect(addButton(userTable, QStringLiteral("cmdConvExport"), exportCaption5), &QPushButton::clicked, this,
            [this] { m_conversion->exportTable(m_dialogs); });
    connect(addButton(userTable, QStringLiteral("cmdConvImport"), importCaption), &QPushButton::clicked, this,
            [this] { m_conversion->importTable(m_dialogs, m_frame.working()); });

    // PID Sensor
    QWidget *pid = m_tabs->addPage(QStringLiteral("sstUser_2"), QStringLiteral("PID Sensor"));
    m_pidTabs = named(new TwipsTabs(pid), QStringLiteral("SSTab3"));
    Grid *pidGrids[2];
    // Range 0 is the High Range page and range 1 the Low Range page; the number also ends each
    // control's name.
    for (int16_t range = 0; range <= 1; ++range) {
        QWidget *page = m_pidTabs->addPage(QStringLiteral("SSTab3_%1").arg(range),
                                           range == 0 ? QStringLiteral("High Range") : QStringLiteral("Low Range"));
        pidGrids[range] = addGrid(page, QStringLiteral("vfgPID_%1").arg(range));
        connect(addButton(page, QStringLiteral("cmdPIDExport_%1").arg(range), exportCaption5), &QPushButton::clicked,
                this, [this, range] { m_pid->exportEntry(range, m_dialogs); });
        connect(addButton(page, QStringLiteral("cmdPIDImport_%1").arg(range), importCaption), &QPushButton::clicked,
                this, [this, range] { m_pid->importEntry(range, m_dialogs, m_frame.working()); });
    }
    // High grid first and low grid second, matching PidTab's range 0 and range 1.
    m_pid = std::make_unique<PidTab>(pidGrids[0]->model(), pidGrids[1]->model());

    // Below the tabs
    QPushButton *load = addButton(this, QStringLiteral("cmdLoad"), QStringLiteral("Select Distributed File"));
    connect(load, &QPushButton::clicked, this, [this] { m_frame.loadFile(); });
    QPushButton *ok = addButton(this, QStringLiteral("cmdOK"), QStringLiteral("OK"));
    connect(ok, &QPushButton::clicked, this, [this] {
        // The dialog stays open when the frame's pressOk returns false.
        if (m_frame.pressOk())
            accept();
    });
    // Cancel rejects at once without calling the frame.
    connect(addButton(this, QStringLiteral("cmdCancel"), QStringLiteral("Cancel")), &QPushButton::clicked, this,
            &QDialog::reject);

    // Tab takes each list with its own two buttons before the next list.
    QWidget *chain[] = {station, stationExport, stationImport, user};
    // Each pair sets one step of the order, so with four widgets there are three steps: station
    // grid, its export, its import, then user grid.
    for (size_t k = 1; k < std::size(chain); ++k)
        QWidget::setTabOrder(chain[k - 1], chain[k]);

    // The frame receives the three tabs in page order.
    m_frame.addTab(m_idLists.get());
    m_frame.addTab(m_conversion.get());
    m_frame.addTab(m_pid.get());

    // Every child exists by this point, so each one gets the program font explicitly; a widget
    // created later would not.
    const QFont font = KitValues::font(modMain::AppFont, this->font());
    for (QWidget *w : findChildren<QWidget *>())
        w->setFont(font);
    // Placement comes after the font change, because the widening and the lacking sizes below
    // measure with the program font.
    TwipsApplier::placeNamed(m_controls, DetailSettingsLayout::rects());
    // The count's caption and the file button show their one line whole at the program's
    // font: the caption grows to the left of the count, the button to the right, into room
    // the layout leaves free.
    CaptionWidth::widen(countLabel);
    CaptionWidth::widen(load);
    // The csv buttons' two lines: where they lack the room at the program's font, the
    // buttons grow into the room beside them; a line still wider is drawn condensed.
    QSize lacking(0, 0);
    // Only the names of the zero-growth rectangles are used here, to pick out the csv buttons. The
    // largest shortfall over all of them is kept, so every csv button grows by the same amount.
    for (const WrapButton *button : findChildren<WrapButton *>())
        if (DetailSettingsLayout::csvButtons(0, 0).contains(button->objectName()))
            lacking = lacking.expandedTo(button->lacking());
    // The buttons are placed a second time only when some button lacks room. Height and width go
    // in that order, converted to twips.
    if (lacking.width() > 0 || lacking.height() > 0)
        TwipsApplier::placeNamed(m_controls, DetailSettingsLayout::csvButtons(Twips::fromPixels(lacking.height()),
                                                                              Twips::fromPixels(lacking.width())));
    // The client size is set after all placement, and the resulting window size is then fixed.
    TwipsApplier::setClientSize(this, DetailSettingsLayout::Width, DetailSettingsLayout::Height);
    setFixedSize(size());
    // A fixed window with a title and a close button only: minimised, a window manager would
    // take the main window it belongs to with it and leave nothing on the screen.
    TitleOnlyWindow::apply(this);
}

frmFsDialog::~frmFsDialog() = default;

bool frmFsDialog::open(clsInstrument &instrument, Dialogs &dialogs, QWidget *parent)
{
    // The dialog lives on the stack for the duration of exec, which blocks until OK or Cancel.
    frmFsDialog dialog(instrument, dialogs, parent);
    return dialog.exec() == QDialog::Accepted;
}

std::function<void(clsInstrument &)> frmFsDialog::opener(Dialogs &dialogs, QWidget *parent)
{
    // `dialogs` is captured by reference, so it must outlive the returned function. The OK or
    // Cancel result is dropped.
    return [&dialogs, parent](clsInstrument &instrument) { open(instrument, dialogs, parent); };
}

Grid *frmFsDialog::addGrid(QWidget *page, const QString &name)
{
    // named gives the grid its object name and enters it in the table the layout places.
    auto *grid = named(new Grid(page), name);
    // The last column reaches the grid's right edge whatever its own width.
    grid->setExtendLastCol(true);
    return grid;
}

QPushButton *frmFsDialog::addButton(QWidget *parent, const QString &name, const QString &caption)
{
    auto *button = named(new WrapButton(caption, parent), name);
    // In a QDialog an auto-default button becomes the default while it has focus, so Enter would
    // press a csv button.
    button->setAutoDefault(false);
    return button;
}

bool frmFsDialog::event(QEvent *event)
{
    // Every activation asks the frame to refresh before the base class handles the event.
    if (event->type() == QEvent::WindowActivate)
        m_frame.activate();
    return QDialog::event(event);
}

void frmFsDialog::showEvent(QShowEvent *event)
{
    // Offscreen there may be no activation: the first showing fills the grids all the same.
    m_frame.activate();
    QDialog::showEvent(event);
}
