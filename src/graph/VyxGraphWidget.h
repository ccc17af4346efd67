#pragma once

#include "Dialogs.h"
#include "GraphCursor.h"
#include "GraphPass.h"
#include "ImageSurface.h"
#include "uclVyxGraph.h"

#include <QCursor>
#include <QImage>
#include <QWidget>

#include <cstdint>

class QLabel;
class QScrollBar;

// The trend graph as a window control: the graph's own picture (picGraph) showing the last
// drawing pass, the cursor line (linCursor) and the value readout (lblMsg) on top of it, and
// the scroll bar (hslWidth) of a zoomed view. The tables, members and rules live in the
// graph model and GraphPass / GraphCursor; this class runs them and shows their answers.
//
// Every input on the picture goes to the host first as a signal whose arguments the host may
// change (connect directly); only KeyDown and MouseDown are then followed by the control's own
// reaction, with the arguments as the host left them. Positions are twips in the picture;
// key codes and shift flags are the classic ones (Left 37, Up 38, Right 39, Down 40; Shift 1,
// Ctrl 2, Alt 4); buttons 1 left, 2 right, 4 middle.
class VyxGraphWidget : public QWidget
{
    Q_OBJECT

public:
    static constexpr double ScrollBarTwips = 252;
    static constexpr int16_t CustomPointer = 99;

    // The dialogs show the popup menus; none means PopupMenu chooses nothing.
    explicit VyxGraphWidget(QWidget *parent = nullptr, Dialogs *dialogs = nullptr);
    ~VyxGraphWidget() override;

    // The dialogs that show the popup menus (a control placed on a form gets them afterwards).
    void setDialogs(Dialogs *dialogs) { m_dialogs = dialogs; }

    uclVyxGraph &graph() { return m_graph; }
    const uclVyxGraph &graph() const { return m_graph; }

    // Draws the whole graph now, then the cursor; while the control is hidden and draws when
    // shown, it draws when it is next shown, resized or its picture is asked for.
    void Refresh();
    // Whether a Refresh while the control is hidden (hide(), setVisible(false)) waits until it
    // is shown (off unless set): a host that builds the graph behind another view (the data
    // view behind its table) would otherwise draw it at the size it had, and again at the
    // size it gets when shown.
    void setDrawWhenShown(bool on) { m_drawWhenShown = on; }
    bool drawWhenShown() const { return m_drawWhenShown; }
    // A drawing owed since a Refresh while hidden.
    bool drawingOwed() const { return m_drawingOwed; }
    // Showing the control makes the drawing owed.
    void setVisible(bool visible) override;
    // Sets the zoom (ignored when the graph could not show it); the host calls Refresh.
    void setZoom(int zoom);
    int16_t Zoom() const { return m_graph.Zoom(); }
    // Clears the picture, whatever the drawing target.
    void Cls();

    // The last drawing: curves, scales, titles and markers, never the cursor or readout (a
    // drawing owed is made first).
    QImage Picture() const;
    // The picture as a drawing surface: its font, back colour and metrics.
    DrawSurface &pictureSurface() { return m_picture; }

    bool CursorVisible() const { return m_cursorVisible; }
    void setCursorVisible(bool visible);
    OleColor CursorColor() const { return m_cursorColor; }
    void setCursorColor(OleColor c);
    OleColor BackColor() const { return m_picture.BackColor(); }
    void setBackColor(OleColor c) { m_picture.setBackColor(c); }
    // The cursor line is solid while the picture has the focus, dotted otherwise.
    bool cursorLineSolid() const { return m_lineSolid; }
    // The readout as shown and its place in the picture, in pixels.
    QString readoutText() const;
    QRect readoutGeometry() const;
    QWidget *picture() const { return m_picGraph; }
    QScrollBar *scrollBar() const { return m_scroll; }

    // Measured on the picture.
    double TextWidth(const QString &text) const { return target().TextWidth(text); }
    double TextHeight(const QString &text) const { return target().TextHeight(text); }
    double CurrentX() const { return target().CurrentX(); }
    double CurrentY() const { return target().CurrentY(); }

    // A popup menu of the control: the key chosen, "" for none.
    QString PopupMenu(const QList<Dialogs::MenuItem> &items);

    // Pointer over the picture: 0 the default, 99 the custom pointer of MouseIcon, other
    // classic shapes (1 arrow, 2 cross, 3 I-beam, 11 hourglass, 99 custom).
    int16_t MousePointer() const { return m_mousePointer; }
    void setMousePointer(int16_t pointer);
    QCursor MouseIcon() const { return m_mouseIcon; }
    void setMouseIcon(const QCursor &icon);

    // Saved properties of the control frame; there is no form file, so they are plain
    // properties with their defaults.
    int32_t Appearance() const { return m_appearance; }
    void setAppearance(int32_t v) { m_appearance = v; }
    int32_t BorderStyle() const { return m_borderStyle; }
    void setBorderStyle(int32_t v) { m_borderStyle = v; }

Q_SIGNALS:
    void Click();
    void DblClick();
    void KeyDown(int16_t &KeyCode, int16_t &Shift);
    void KeyPress(int16_t &KeyAscii);
    void KeyUp(int16_t &KeyCode, int16_t &Shift);
    void MouseDown(int16_t &Button, int16_t &Shift, float &X, float &Y);
    void MouseMove(int16_t &Button, int16_t &Shift, float &X, float &Y);
    void MouseUp(int16_t &Button, int16_t &Shift, float &X, float &Y);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    PictureFrame frame() const;
    const DrawSurface &target() const;
    void runPass(bool refresh);
    // Makes the drawing owed, if any.
    void settle();
    void showPicture();
    void placeCursor();
    void placeScrollBar();
    void paintPicture();
    void scrolled(int value);
    bool mouseEvent(QEvent *event);
    bool keyEvent(QEvent *event);

    uclVyxGraph m_graph;
    ImageSurface m_picture;
    Dialogs *m_dialogs;
    QWidget *m_picGraph;
    QLabel *m_lblMsg;
    QScrollBar *m_scroll;
    QSize m_drawnSize; // the control's size at the last drawing on its picture
    bool m_drawWhenShown = false;
    bool m_drawingOwed = false;
    bool m_cursorVisible = true;
    bool m_cursorPlaced = false;
    bool m_lineSolid = false;
    OleColor m_cursorColor = 0x0000FF;
    double m_lineX = 0, m_lineTop = 0, m_lineBottom = 0;
    QString m_readout;
    int16_t m_mousePointer = 0;
    QCursor m_mouseIcon;
    int32_t m_appearance = 1;
    int32_t m_borderStyle = 1;
};
