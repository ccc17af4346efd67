/*
 * Paints the named pictures on fresh 32-by-32 transparent pixmaps each time one is asked for.
 * icon() checks the name against names(), then draws with one of three helpers (folder, trend or
 * badge) or a few shapes of its own. The name picks the colour, the letter and the number of
 * marks. Nothing is cached between calls.
 */
#include "LogPictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace LogPictures {

namespace {

constexpr int Size = 32;

// The tab rectangle is drawn over the body's top edge; an open folder adds a lighter slanted flap
// over the lower part.
void folder(QPainter &p, bool open)
{
    p.setPen(QPen(QColor(150, 110, 20), 2));
    p.setBrush(QColor(240, 200, 90));
    p.drawRect(QRect(3, 8, 26, 19));
    p.drawRect(QRect(3, 5, 11, 4));
    if (open) {
        p.setBrush(QColor(250, 225, 140));
        p.drawPolygon(QPolygon({QPoint(7, 14), QPoint(31, 14), QPoint(27, 27), QPoint(3, 27)}));
    }
}

// A sheet with a curve: the trend logs, told apart by colour and by the marks of the
// sampling kind (none, dots, bars).
void trend(QPainter &p, const QColor &colour, int marks)
{
    p.setPen(QPen(Qt::darkGray, 1.5));
    p.setBrush(Qt::white);
    p.drawRect(QRect(3, 3, 26, 26));
    p.setPen(QPen(colour, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(QPolygon({QPoint(6, 22), QPoint(12, 14), QPoint(18, 18), QPoint(26, 7)}));
    p.setPen(QPen(colour, 2));
    // Marks sit 7 pixels apart along the sheet's bottom: two marks stand at x 8 and x 15.
    for (int k = 0; k < marks; ++k)
        p.drawLine(8 + 7 * k, 27, 8 + 7 * k, 24);
}

// A round badge with a letter: the event logs and the histories.
void badge(QPainter &p, const QColor &colour, const QString &letter)
{
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawEllipse(QRect(3, 3, 26, 26));
    p.setPen(Qt::white);
    QFont font = p.font();
    font.setBold(true);
    // A pixel size rather than a point size keeps the letter sized to the 26-pixel circle whatever
    // the painter's default font is.
    font.setPixelSize(17);
    p.setFont(font);
    p.drawText(QRect(3, 3, 26, 26), Qt::AlignCenter, letter);
}

} // namespace

QStringList names()
{
    return {QStringLiteral("QUARDO"),    QStringLiteral("CloseFolder"), QStringLiteral("OpenFolder"),
            QStringLiteral("Interval0"), QStringLiteral("Interval1"),   QStringLiteral("Interval2"),
            QStringLiteral("Barhole"),   QStringLiteral("Alarm0"),      QStringLiteral("History"),
            QStringLiteral("AEvent"),    QStringLiteral("TEvent"),      QStringLiteral("PEvent"),
            QStringLiteral("Change")};
}

QIcon icon(const QString &name)
{
    // An unknown name returns a null icon before anything is drawn.
    if (!names().contains(name))
        return QIcon();
    QPixmap pm(Size, Size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    if (name == QLatin1String("QUARDO")) {
        p.setPen(QPen(QColor(0, 90, 160), 2));
        p.setBrush(QColor(210, 230, 250));
        // Drawn bottom first, so each upper ellipse covers the one below it.
        for (int k = 2; k >= 0; --k)
            p.drawEllipse(QRect(5, 4 + 8 * k, 22, 8));
    } else if (name == QLatin1String("CloseFolder") || name == QLatin1String("OpenFolder")) {
        folder(p, name == QLatin1String("OpenFolder"));
    } else if (name.startsWith(QLatin1String("Interval"))) {
        // Only Interval0 to Interval2 pass the name check, so the last digit gives 0 to 2 marks.
        trend(p, QColor(0, 110, 200), name.back().digitValue());
    } else if (name == QLatin1String("Barhole")) {
        trend(p, QColor(0, 150, 110), 0);
        p.setPen(QPen(QColor(0, 150, 110), 3));
        // A thicker stroke that reaches below the sheet's bottom edge at y 29.
        p.drawLine(16, 24, 16, 30);
    } else if (name == QLatin1String("Alarm0")) {
        trend(p, QColor(210, 40, 40), 0);
    } else if (name == QLatin1String("History")) {
        badge(p, QColor(120, 60, 170), QStringLiteral("C"));
    } else if (name == QLatin1String("AEvent")) {
        badge(p, QColor(210, 40, 40), QStringLiteral("!"));
    } else if (name == QLatin1String("TEvent")) {
        badge(p, QColor(220, 140, 0), QStringLiteral("T"));
    } else if (name == QLatin1String("PEvent")) {
        badge(p, QColor(60, 60, 60), QStringLiteral("P"));
    } else {
        badge(p, QColor(100, 100, 100), QStringLiteral("S"));
    }
    // Ends the painter so the pixmap is finished before the icon is made from it.
    p.end();
    return QIcon(pm);
}

} // namespace LogPictures
