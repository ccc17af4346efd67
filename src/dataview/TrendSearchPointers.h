#pragma once

#include <QCursor>
#include <QPixmap>

// The two pointers that show what a press on an event opens: a small chart over the graph's
// markers and a small table with one red row over the table's event cells, each 32 x 32 in
// a few plain colours, drawn once on first use.
namespace TrendSearchPointers {

QPixmap chartPicture();
QPixmap tablePicture();
QCursor chart();
QCursor table();

} // namespace TrendSearchPointers
