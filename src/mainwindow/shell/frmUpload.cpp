/*
 * Gives the progress window its Qt side by filling in ProgressWindow's hooks. shown() copies the
 * caption, the text, the button's state and the percent into the controls. opened() picks up the
 * program font, places the window on the screen and shows it, and closed() hides it again. The
 * layout is computed again on every shown() and opened(), because the button's visibility changes
 * the window's size. A timer started at each opening pulls the focus back while the window is
 * open, and the cancel handler set in the constructor stops the link's operation.
 */
#include "frmUpload.h"

#include "AppSettings.h"
#include "KitValues.h"
#include "ProgressAnimation.h"
#include "ProgressWindowLayout.h"
#include "TitleOnlyWindow.h"
#include "TwipsApplier.h"
#include "uclPlif.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>

// Qt::Tool keeps the window in front of its owner. Without the close-button hint the title bar has
// no close button. The window is not modal, so its opener's windows stay usable.
frmUpload::frmUpload(uclPlif *link, QWidget *owner)
    : QDialog(owner, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_link(link),
      m_animation(new ProgressAnimation(this)), m_label(new QLabel(this)), m_bar(new QProgressBar(this)),
      m_button(new QPushButton(this))
{
    setObjectName(QStringLiteral("frmUpload"));
    setFont(KitValues::formFont());
    setModal(false);
    m_animation->setObjectName(QStringLiteral("amnUpload"));
    m_label->setObjectName(QStringLiteral("lblUpload"));
    m_label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_label->setWordWrap(true);
    m_bar->setObjectName(QStringLiteral("barUpload"));
    // The bar shows a percentage. It stays hidden until shown() sees a total above zero.
    m_bar->setRange(0, 100);
    m_bar->setTextVisible(false);
    m_bar->hide();
    m_button->setObjectName(QStringLiteral("cmdUpload"));
    m_button->setAutoDefault(false);
    connect(m_button, &QPushButton::clicked, this, [this] { pressCancel(); });

    applyProgramFont();

    m_keepFocus.setInterval(KeepFocusMs);
    connect(&m_keepFocus, &QTimer::timeout, this, &frmUpload::keepFocus);

    // With no link there is nothing to stop. Otherwise the link's cancel value is set to -1 and
    // the cancel is written to the link's log.
    setCancelHandler([this] {
        if (m_link == nullptr)
            return;
        m_link->setCancel(-1);
        m_link->AddLog(QStringLiteral("--- User Cancel"));
    });
    layOut();
}

void frmUpload::applyProgramFont()
{
    const QFont font = KitValues::font(modMain::AppFont, this->font());
    for (QWidget *w : {static_cast<QWidget *>(m_label), static_cast<QWidget *>(m_button)})
        w->setFont(font);
}

void frmUpload::layOut()
{
    // The layout depends on whether the button shows. When it does not, the button is not placed
    // and stays hidden.
    const ProgressWindowLayout l = ProgressWindowLayout::compute(Twips::PerPixel, Twips::PerPixel, cancelShown());
    setFixedSize(Twips::toPixels(l.width), Twips::toPixels(l.height));
    TwipsApplier::place(m_animation, l.animation);
    TwipsApplier::place(m_label, l.label);
    TwipsApplier::place(m_bar, l.bar);
    if (cancelShown())
        TwipsApplier::place(m_button, l.button);
}

void frmUpload::shown()
{
    setWindowTitle(caption());
    m_label->setText(label());
    m_button->setText(cancelCaption());
    m_button->setVisible(cancelShown());
    m_button->setEnabled(cancelEnabled());
    // A total of zero means the operation reports no progress yet, so the bar stays hidden; the
    // value is set either way.
    m_bar->setVisible(total() > 0);
    m_bar->setValue(percent());
    layOut();
}

void frmUpload::opened()
{
    // Every opening takes the program font as it is now (the Set page may have changed it).
    applyProgramFont();
    layOut();
    // Centred with the height it has with the button, whether or not the button then shows.
    const QScreen *screen = parentWidget() != nullptr ? parentWidget()->screen() : QGuiApplication::primaryScreen();
    const QRect area = screen != nullptr ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    const TwipsRect place = ProgressWindowLayout::placeOnScreen(
        Twips::fromPixels(area.width()), Twips::fromPixels(area.height()), Twips::PerPixel, Twips::PerPixel, true);
    move(area.left() + Twips::toPixels(place.left), area.top() + Twips::toPixels(place.top));
    m_animation->start();
    TitleOnlyWindow::apply(this);
    show();
    raise();
    activateWindow();
    m_keepFocus.start();
}

void frmUpload::closed()
{
    // The timer stops before the window hides, so no tick raises a window that is going away.
    m_keepFocus.stop();
    m_animation->stop();
    hide();
}

void frmUpload::keepFocus()
{
    // There is nothing to do while the window is hidden or already active.
    if (!isVisible() || isActiveWindow())
        return;
    // A question asked during the operation keeps the focus; another program too.
    if (QApplication::activeModalWidget() != nullptr || QApplication::activeWindow() == nullptr)
        return;
    raise();
    activateWindow();
}

void frmUpload::closeEvent(QCloseEvent *event)
{
    // Only the opener closes the window (through close() of the progress window).
    event->ignore();
}

// QDialog's own reject() would end and hide the dialog behind its opener's back. This sends Esc
// down the Cancel path instead.
void frmUpload::reject()
{
    // Esc: the Cancel button, when it is there to press.
    pressCancel();
}
