/*
 * Shows a graph that is drawn into an offscreen picture and displayed by a child widget, picGraph,
 * which also takes the keys and mouse. runPass asks GraphPass to draw into m_picture within the
 * widget's frame in twips. It then shows the image, places the scroll bar and, after a full draw,
 * places the cursor line and its readout through GraphCursor. A drawing asked for while hidden can
 * be owed and is made by settle when the control is shown, resized or asked for its picture. Input
 * on picGraph arrives through eventFilter as classic key and button codes and twip coordinates.
 * These are emitted as signals and passed to GraphCursor.
 */
#include "VyxGraphWidget.h"

#include "RunTime.h"
#include "TwipsRect.h"

#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QPainter>
#include <QScrollBar>
#include <QShowEvent>

#include <cmath>

namespace {

// Twips per screen pixel: pixel sizes and positions are multiplied by it, twips divided.
constexpr double Tpp = ImageSurface::ScreenTwipsPerPixel;

QString shownText(const QString &text)
{
    QString t = text;
    t.remove(QLatin1Char('\r'));
    // One trailing line feed is dropped so a readout ending in a break does not make the label a
    // line taller.
    if (t.endsWith(QLatin1Char('\n')))
        t.chop(1);
    return t;
}

// The classic key codes of the keys the graph and its hosts look at.
int16_t keyCodeOf(const QKeyEvent *e)
{
    const int k = e->key();
    // Qt's codes for letters and digits are their uppercase ASCII codes, so they pass through
    // unchanged.
    if ((k >= Qt::Key_A && k <= Qt::Key_Z) || (k >= Qt::Key_0 && k <= Qt::Key_9))
        return int16_t(k);
    // F1 to F12 become 112 to 123; F5 gives 116.
    if (k >= Qt::Key_F1 && k <= Qt::Key_F12)
        return int16_t(112 + (k - Qt::Key_F1));
    switch (k) {
    case Qt::Key_Left: return GraphCursor::KeyLeft;
    case Qt::Key_Up: return GraphCursor::KeyUp;
    case Qt::Key_Right: return GraphCursor::KeyRight;
    case Qt::Key_Down: return GraphCursor::KeyDown;
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab: return 9;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Shift: return 16;
    case Qt::Key_Control: return 17;
    case Qt::Key_Alt: return 18;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Space: return 32;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_End: return 35;
    case Qt::Key_Home: return 36;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Delete: return 46;
    // Any other key gives 0.
    default: return 0;
    }
}

int16_t shiftOf(Qt::KeyboardModifiers m)
{
    // Shift adds 1, Ctrl 2 and Alt 4: Ctrl+Shift gives 3.
    return int16_t((m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) | (m & Qt::AltModifier ? 4 : 0));
}

int16_t buttonsOf(Qt::MouseButtons b)
{
    // Left adds 1, right 2 and middle 4.
    return int16_t((b & Qt::LeftButton ? 1 : 0) | (b & Qt::RightButton ? 2 : 0) | (b & Qt::MiddleButton ? 4 : 0));
}

} // namespace

VyxGraphWidget::VyxGraphWidget(QWidget *parent, Dialogs *dialogs)
    : QWidget(parent), m_picture(Twips::toPixels(3612), Twips::toPixels(1452)), m_dialogs(dialogs)
{
    resize(Twips::toPixels(3840), Twips::toPixels(1935));
    m_picGraph = new QWidget(this);
    m_picGraph->setObjectName(QStringLiteral("picGraph"));
    m_picGraph->setFocusPolicy(Qt::StrongFocus);
    m_picGraph->setMouseTracking(true);
    // paintPicture fills the whole area itself, so Qt need not clear it before each paint.
    m_picGraph->setAttribute(Qt::WA_OpaquePaintEvent);
    m_picGraph->setGeometry(0, 0, width(), height());
    // Paint, keys, mouse and focus of the picture are handled in eventFilter.
    m_picGraph->installEventFilter(this);
    // The focus given to the control (the data view does so when it shows the graph) goes to
    // the picture, which hears the keys.
    setFocusProxy(m_picGraph);

    m_lblMsg = new QLabel(QStringLiteral("ALARM"), m_picGraph);
    m_lblMsg->setObjectName(QStringLiteral("lblMsg"));
    // Clicks on the readout reach the picture beneath and move the cursor.
    m_lblMsg->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_lblMsg->setAutoFillBackground(false);
    // The readout is never read as rich text.
    m_lblMsg->setTextFormat(Qt::PlainText);
    m_lblMsg->adjustSize();

    m_scroll = new QScrollBar(Qt::Horizontal, this);
    m_scroll->setObjectName(QStringLiteral("hslWidth"));
    m_scroll->hide();
    // A scroll moves the graph's view and redraws it.
    connect(m_scroll, &QScrollBar::valueChanged, this, &VyxGraphWidget::scrolled);
}

VyxGraphWidget::~VyxGraphWidget() = default;

PictureFrame VyxGraphWidget::frame() const
{
    // The frame is the widget's size in twips, together with the scroll bar height.
    return PictureFrame{width() * Tpp, height() * Tpp, ScrollBarTwips};
}

const DrawSurface &VyxGraphWidget::target() const
{
    return m_picture;
}

void VyxGraphWidget::Refresh()
{
    // With m_drawWhenShown set, a hidden control only notes the drawing as owed.
    if (m_drawWhenShown && isHidden()) {
        m_drawingOwed = true;
        return;
    }
    m_drawingOwed = false;
    runPass(true);
}

void VyxGraphWidget::settle()
{
    // Draws only when a drawing is owed, so repeated calls cost nothing.
    if (!m_drawingOwed)
        return;
    m_drawingOwed = false;
    runPass(true);
}

QImage VyxGraphWidget::Picture() const
{
    // The drawing owed belongs to the picture asked for.
    const_cast<VyxGraphWidget *>(this)->settle();
    return m_picture.image();
}

void VyxGraphWidget::runPass(bool refresh)
{
    const GraphPass::Result r = refresh ? GraphPass::Refresh(m_graph, &m_picture, frame())
                                        : GraphPass::Run(m_graph, &m_picture, frame());
    // A skipped pass leaves m_drawnSize alone, so a later resize to the same size still tries to
    // draw.
    if (r == GraphPass::Result::Skipped)
        return;
    // Noted so resizeEvent can skip a resize to the size just drawn.
    m_drawnSize = size();
    showPicture();
    // Only a full draw moves the cursor; any other result shows the picture with the cursor where
    // it was.
    if (r == GraphPass::Result::Drawn)
        placeCursor();
}

void VyxGraphWidget::showPicture()
{
    const QImage &img = m_picture.shown();
    // The picture widget takes the image's size, not the control's.
    m_picGraph->setGeometry(0, 0, img.width(), img.height());
    placeScrollBar();
    m_picGraph->update();
}

void VyxGraphWidget::placeScrollBar()
{
    // A hidden bar is not placed; setZoom places it after showing it.
    if (m_scroll->isHidden())
        return;
    const int h = Twips::toPixels(ScrollBarTwips);
    m_scroll->setGeometry(0, height() - h - Twips::toPixels(60), width(), h);
}

void VyxGraphWidget::placeCursor()
{
    // With no samples there is no cursor, and m_cursorPlaced keeps its last value.
    if (m_graph.SampleCount() < 1)
        return;
    // The label is given the text to measure it in twips, so it already holds the readout when
    // moved.
    const GraphCursor::Measure measure = [this](const QString &text) {
        m_lblMsg->setText(shownText(text));
        m_lblMsg->adjustSize();
        return QSizeF(m_lblMsg->width() * Tpp, m_lblMsg->height() * Tpp);
    };
    const GraphCursor::Place p = GraphCursor::DrawCursor(m_graph, measure);
    m_readout = p.text;
    m_lineX = p.lineX;
    m_lineTop = p.lineTop;
    m_lineBottom = p.lineBottom;
    m_cursorPlaced = true;
    m_lblMsg->move(Twips::toPixels(p.readoutLeft), Twips::toPixels(p.readoutTop));
    // The label is shown only while the cursor is visible.
    m_lblMsg->setVisible(m_cursorVisible);
    m_picGraph->update();
}

void VyxGraphWidget::Cls()
{
    m_picture.Cls();
    m_picGraph->update();
}

void VyxGraphWidget::setZoom(int zoom)
{
    GraphCursor::Zoom(m_graph, zoom, [this](const GraphCursor::ScrollRange &r) {
        m_scroll->setVisible(r.visible);
        m_scroll->setSingleStep(r.smallChange);
        m_scroll->setPageStep(r.largeChange);
        // The maximum is kept no lower than the minimum.
        m_scroll->setRange(r.min, std::max(r.min, r.max));
        m_scroll->setValue(r.value);
        placeScrollBar();
    });
}

void VyxGraphWidget::scrolled(int value)
{
    GraphCursor::ScrollTo(m_graph, value);
    // The redraw is owed instead when the control is hidden and m_drawWhenShown is set.
    Refresh();
}

void VyxGraphWidget::setCursorVisible(bool visible)
{
    m_cursorVisible = visible;
    m_lblMsg->setVisible(visible);
    m_picGraph->update();
}

void VyxGraphWidget::setCursorColor(OleColor c)
{
    m_cursorColor = c;
    m_picGraph->update();
}

QString VyxGraphWidget::readoutText() const
{
    // Until the cursor is first placed, the label's own text is returned, "ALARM" at the start.
    return m_cursorPlaced ? m_readout : m_lblMsg->text();
}

QRect VyxGraphWidget::readoutGeometry() const
{
    return m_lblMsg->geometry();
}

QString VyxGraphWidget::PopupMenu(const QList<Dialogs::MenuItem> &items)
{
    // Without a Dialogs object no menu is shown and the answer is empty.
    return m_dialogs ? m_dialogs->popupMenu(items) : QString();
}

void VyxGraphWidget::setMousePointer(int16_t pointer)
{
    m_mousePointer = pointer;
    // Unknown codes, like 0, give the default cursor; CustomPointer uses the icon set by
    // setMouseIcon.
    switch (pointer) {
    case 0: m_picGraph->unsetCursor(); break;
    case 1: m_picGraph->setCursor(Qt::ArrowCursor); break;
    case 2: m_picGraph->setCursor(Qt::CrossCursor); break;
    case 3: m_picGraph->setCursor(Qt::IBeamCursor); break;
    case 11: m_picGraph->setCursor(Qt::WaitCursor); break;
    case 12: m_picGraph->setCursor(Qt::ForbiddenCursor); break;
    case CustomPointer: m_picGraph->setCursor(m_mouseIcon); break;
    default: m_picGraph->unsetCursor(); break;
    }
}

void VyxGraphWidget::setMouseIcon(const QCursor &icon)
{
    m_mouseIcon = icon;
    // The new icon takes effect at once only while the custom pointer is chosen.
    if (m_mousePointer == CustomPointer)
        m_picGraph->setCursor(m_mouseIcon);
}

void VyxGraphWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeScrollBar();
    // A hidden control gets its new size as it is shown or drawn elsewhere: the drawing owed
    // is made now, at that size. A resize to the size of the last drawing (the toolkit may
    // tell a control shown or drawn for the first time its size twice) draws nothing anew.
    if (m_drawingOwed)
        settle();
    else if (event->size() != m_drawnSize)
        runPass(false);
}

void VyxGraphWidget::setVisible(bool visible)
{
    // showEvent also calls settle; the second call finds nothing owed and does nothing.
    QWidget::setVisible(visible);
    if (visible)
        settle();
}

void VyxGraphWidget::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    settle();
}

void VyxGraphWidget::paintPicture()
{
    QPainter p(m_picGraph);
    // The background fill covers whatever the image does not, as the widget is marked opaque.
    p.fillRect(m_picGraph->rect(), PainterSurface::toQColor(m_picture.BackColor()));
    p.drawImage(0, 0, m_picture.shown());
    if (!m_cursorVisible || !m_cursorPlaced)
        return;
    QPen pen(PainterSurface::toQColor(m_cursorColor));
    // Solid while the picture has focus and dotted otherwise, as FocusIn and FocusOut set it.
    pen.setStyle(m_lineSolid ? Qt::SolidLine : Qt::DotLine);
    p.setPen(pen);
    // Twips become pixels by division, truncated toward zero.
    const int x = int(m_lineX / Tpp);
    p.drawLine(x, int(m_lineTop / Tpp), x, int(m_lineBottom / Tpp));
}

bool VyxGraphWidget::keyEvent(QEvent *event)
{
    auto *e = static_cast<QKeyEvent *>(event);
    int16_t code = keyCodeOf(e);
    int16_t shift = shiftOf(e->modifiers());
    // A release only emits KeyUp; it never moves the cursor.
    if (event->type() == QEvent::KeyRelease) {
        Q_EMIT KeyUp(code, shift);
        return true;
    }
    Q_EMIT KeyDown(code, shift);
    // The cursor gets the picture's height in twips and is placed again when Key reports a move.
    if (GraphCursor::Key(m_graph, code, shift, m_picGraph->height() * Tpp))
        placeCursor();
    // KeyPress is emitted only for a first character below 256; keys without text, such as arrows,
    // emit none.
    if (!e->text().isEmpty() && e->text().at(0).unicode() < 256) {
        int16_t ascii = int16_t(e->text().at(0).unicode());
        Q_EMIT KeyPress(ascii);
    }
    return true;
}

bool VyxGraphWidget::mouseEvent(QEvent *event)
{
    auto *e = static_cast<QMouseEvent *>(event);
    const QEvent::Type type = event->type();
    // A move reports every button held; a press or release reports only the button that changed.
    int16_t button = buttonsOf(type == QEvent::MouseMove ? e->buttons() : Qt::MouseButtons(e->button()));
    int16_t shift = shiftOf(e->modifiers());
    // Positions are passed in twips, not pixels.
    float x = float(e->position().x() * Tpp);
    float y = float(e->position().y() * Tpp);
    switch (type) {
    case QEvent::MouseButtonPress:
        Q_EMIT MouseDown(button, shift, x, y);
        // A press moves the cursor to the clicked x and places it at once.
        GraphCursor::Click(m_graph, x);
        placeCursor();
        break;
    case QEvent::MouseMove:
        Q_EMIT MouseMove(button, shift, x, y);
        break;
    case QEvent::MouseButtonRelease:
        Q_EMIT MouseUp(button, shift, x, y);
        // Every release also emits Click, after MouseUp.
        Q_EMIT Click();
        break;
    case QEvent::MouseButtonDblClick:
        Q_EMIT DblClick();
        break;
    default:
        // Other mouse events are left to the picture widget.
        return false;
    }
    return true;
}

bool VyxGraphWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_picGraph)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::Paint:
        paintPicture();
        return true;
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        // Tab and Shift+Tab leave the picture for the next or previous control, as from any
        // other control; the graph never sees them.
        const auto *key = static_cast<QKeyEvent *>(event);
        if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)
            && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
            return false;
        return keyEvent(event);
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
        return mouseEvent(event);
    case QEvent::FocusIn:
        m_lineSolid = true;
        m_picGraph->update();
        // Focus events also go on to the picture widget; only the cursor line style changes here.
        return false;
    case QEvent::FocusOut:
        m_lineSolid = false;
        m_picGraph->update();
        return false;
    default:
        return QWidget::eventFilter(watched, event);
    }
}
