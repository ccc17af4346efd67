#pragma once

#include "GridModel.h"
#include "RecordingSurface.h"
#include "RunTime.h"
#include "frmPrint.h"

#include <QProcess>
#include <QSizeF>
#include <QStringList>

#include <memory>
#include <vector>

// Pages, grids and PDF read-back for the print tests.
namespace printtest {

// A printable area of 11,000 x 15,000 twips on a printer (portrait), or turned (landscape).
inline RecordingSurface page(bool landscape = false)
{
    RecordingSurface s(landscape ? 15000 : 11000, landscape ? 11000 : 15000, true);
    return s;
}

inline QDateTime titleDate()
{
    return RunTime::makeDate(2026, 12, 12, 14, 30, 0);
}

// An engine whose title shows titleDate().
inline std::unique_ptr<frmPrint> engine(const PrintJob &job)
{
    auto e = std::make_unique<frmPrint>(job);
    e->engine().now = [] { return titleDate(); };
    return e;
}

// A header row and `rows` data rows of `cols` cells, cell (r, c) reading "r.c".
inline void fillGrid(GridModel &grid, int rows, int cols)
{
    grid.setRows(rows + 1);
    grid.setCols(cols);
    for (int r = 0; r <= rows; ++r)
        for (int c = 0; c < cols; ++c)
            grid.setText(r, c, r == 0 ? QStringLiteral("H%1").arg(c) : QStringLiteral("%1.%2").arg(r).arg(c));
}

// A Last Calibration list job over a grid of `rows` data rows of 12 cells (see fillGrid).
struct LastCalibrationJob
{
    GridModel grid;
    PrintJob job;
    explicit LastCalibrationJob(int rows)
    {
        fillGrid(grid, rows, 12);
        job.DataType = 4;
        job.Grid = &grid;
    }
};

// The operations of one kind on one page.
inline std::vector<SurfaceOp> onPage(const RecordingSurface &s, SurfaceOp::Kind kind, int page)
{
    std::vector<SurfaceOp> out;
    for (const SurfaceOp &op : s.opsOf(kind))
        if (op.page == page)
            out.push_back(op);
    return out;
}

inline const SurfaceOp *textOp(const RecordingSurface &s, const QString &text, int page = 0)
{
    for (const SurfaceOp &op : s.ops())
        if (op.kind == SurfaceOp::Text && op.text == text && (page == 0 || op.page == page))
            return &op;
    return nullptr;
}

// What a poppler tool prints for a file ("" when it fails).
inline QString runTool(const QString &tool, const QStringList &args)
{
    QProcess p;
    p.start(tool, args);
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

inline int pdfPages(const QString &path)
{
    const QString info = runTool(QStringLiteral("pdfinfo"), {path});
    for (const QString &line : info.split(u'\n'))
        if (line.startsWith(QStringLiteral("Pages:")))
            return line.mid(6).trimmed().toInt();
    return -1;
}

// The page size line of pdfinfo: "Page size: 595.276 x 841.89 pts (A4)".
inline QSizeF pdfPageSize(const QString &path)
{
    const QString info = runTool(QStringLiteral("pdfinfo"), {path});
    for (const QString &line : info.split(u'\n'))
        if (line.startsWith(QStringLiteral("Page size:"))) {
            const QStringList parts = line.mid(10).simplified().split(u' ');
            if (parts.size() >= 3)
                return QSizeF(parts[0].toDouble(), parts[2].toDouble());
        }
    return QSizeF();
}

// The text of each page, as pdftotext -layout lays it out.
inline QStringList pdfPageTexts(const QString &path)
{
    QStringList pages = runTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")})
                            .split(QChar(u'\f'));
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

} // namespace printtest
