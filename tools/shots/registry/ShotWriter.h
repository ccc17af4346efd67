#pragma once

#include "ShotRegistry.h"

#include <QJsonObject>
#include <QString>

class QWidget;

// Draws a shot's client area into DIR/<name>.png (one pixel per 15 twips) and describes its
// named widgets in DIR/<name>.json:
//   {"name", "edition", "client": [W, H],
//    "widgets": {objectName: {"parent": nearest named ancestor, "rect": [l, t, w, h] in twips
//                as the layout gave it (else the pixel geometry x 15), "px": [x, y, w, h]
//                relative to that ancestor}},
//    "hidden": [named widgets hidden themselves], "grids": {objectName: [column widths in
//    twips] of each grid, and of each list that has columns}}
class ShotWriter
{
public:
    // The description of a client area widget, as written to the JSON file.
    static QJsonObject describe(const QString &name, const ShotContext &context, QWidget *client);
    // Renders, draws and writes both files; false with `error` set on failure.
    static bool write(const QString &dir, const QString &name, const ShotContext &context,
                      QWidget *client, QString *error);
};
