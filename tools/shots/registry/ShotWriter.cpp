/*
 * Turns a shot's client widget into a PNG and a JSON description. write pumps pending events,
 * grabs the widget, saves the PNG, and then serialises describe's result next to it. describe
 * walks every descendant of the client and keeps those with a name of their own. It records each
 * one against its nearest named ancestor: a twips rectangle, a pixel rectangle, whether it is
 * hidden, and column widths for grids and lists. One pixel counts as 15 twips throughout.
 */
#include "ShotWriter.h"

#include "Grid.h"
#include "ReportList.h"
#include "TwipsApplier.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPixmap>
#include <QWidget>

namespace {

bool named(const QWidget *w)
{
    // Widgets without a name are left out, and so are Qt's internal children, whose names begin
    // with "qt_".
    return !w->objectName().isEmpty() && !w->objectName().startsWith(QStringLiteral("qt_"));
}

// The nearest ancestor with a name of ours (the client area counts as named).
QWidget *namedParent(QWidget *w, QWidget *client)
{
    // The walk stops at the first named ancestor or at the client itself. When the chain runs out,
    // the result is the client.
    for (QWidget *p = w->parentWidget(); p; p = p->parentWidget())
        if (p == client || named(p))
            return p;
    return client;
}

QJsonArray array4(double a, double b, double c, double d)
{
    return QJsonArray{a, b, c, d};
}

} // namespace

QJsonObject ShotWriter::describe(const QString &name, const ShotContext &context, QWidget *client)
{
    QJsonObject widgets;
    QJsonArray hidden;
    QJsonObject grids;
    const QString clientName = client->objectName().isEmpty() ? name : client->objectName();
    const QList<QWidget *> all = client->findChildren<QWidget *>();
    for (QWidget *w : all) {
        if (!named(w))
            continue;
        QWidget *parent = namedParent(w, client);
        // The position is relative to the named ancestor, so unnamed containers in between are
        // already added in.
        const QPoint px = w->mapTo(parent, QPoint(0, 0));
        // The layout's own rectangle, moved by any unnamed containers between the widget and
        // its named ancestor.
        double left = px.x() * 15.0;
        double top = px.y() * 15.0;
        double width = w->width() * 15.0;
        double height = w->height() * 15.0;
        // A widget placed by TwipsApplier keeps its exact twips rectangle rather than a rounded
        // pixel geometry times 15. Only the offset of any unnamed container is added. For example,
        // a placed left of 120 inside a container at 10 pixels becomes 120 + 150 = 270 twips.
        if (const auto placed = TwipsApplier::placed(w)) {
            const QPoint between = w->parentWidget() == parent
                                       ? QPoint(0, 0)
                                       : w->parentWidget()->mapTo(parent, QPoint(0, 0));
            left = placed->left + between.x() * 15.0;
            top = placed->top + between.y() * 15.0;
            width = placed->width;
            height = placed->height;
        }
        QJsonObject entry;
        // The client appears under its own object name, or under the shot name when it has none.
        entry[QStringLiteral("parent")] = parent == client ? clientName : parent->objectName();
        entry[QStringLiteral("rect")] = array4(left, top, width, height);
        entry[QStringLiteral("px")] = array4(px.x(), px.y(), w->width(), w->height());
        widgets[w->objectName()] = entry;
        if (w->isHidden())
            hidden.append(w->objectName());
        if (auto *grid = qobject_cast<Grid *>(w)) {
            QJsonArray widths;
            for (int c = 0; c < grid->model().cols(); ++c) {
                const int own = grid->model().colWidth(c);
                // A non-negative width stored in the grid model is used as it is. Otherwise the
                // view's pixel width is converted, so 100 pixels becomes 1500 twips.
                widths.append(own >= 0 ? own : grid->columnWidth(c) * 15);
            }
            grids[w->objectName()] = widths;
        }
        // A list's columns as well, once it has any.
        if (auto *list = qobject_cast<ReportList *>(w); list && !list->columnKeys().isEmpty()) {
            QJsonArray widths;
            for (int c = 0; c < list->columnKeys().size(); ++c)
                widths.append(list->columnWidth(c) * 15);
            grids[w->objectName()] = widths;
        }
    }
    QJsonObject out;
    out[QStringLiteral("name")] = name;
    out[QStringLiteral("edition")] = context.edition;
    out[QStringLiteral("client")] = QJsonArray{context.width, context.height};
    out[QStringLiteral("widgets")] = widgets;
    out[QStringLiteral("hidden")] = hidden;
    out[QStringLiteral("grids")] = grids;
    return out;
}

bool ShotWriter::write(const QString &dir, const QString &name, const ShotContext &context,
                       QWidget *client, QString *error)
{
    // Pending layout and paint events are processed first, so the grab shows the widgets at their
    // final geometry.
    QApplication::processEvents();
    const QPixmap pixmap = client->grab();
    const QString png = QDir(dir).filePath(name + QStringLiteral(".png"));
    // A null grab or a failed save stops before the JSON is written, so a JSON file never appears
    // without its PNG. `error` must point to a string.
    if (pixmap.isNull() || !pixmap.save(png, "PNG")) {
        *error = QStringLiteral("cannot write ") + png;
        return false;
    }
    const QString jsonPath = QDir(dir).filePath(name + QStringLiteral(".json"));
    QFile file(jsonPath);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        *error = QStringLiteral("cannot write ") + jsonPath;
        return false;
    }
    file.write(QJsonDocument(describe(name, context, client)).toJson(QJsonDocument::Indented));
    // The flush is checked so that a failed write is reported. The file itself closes when `file`
    // goes out of scope.
    if (!file.flush()) {
        *error = QStringLiteral("cannot write ") + jsonPath;
        return false;
    }
    return true;
}
