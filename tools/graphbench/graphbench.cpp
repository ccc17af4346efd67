// Times one drawing pass of a full-length interval trend: 54,001 points, six series with
// missing values and events, onto a 1,000 x 600 pixel picture.
#include "BenchResult.h"
#include "GraphPass.h"
#include "ImageSurface.h"
#include "RunTime.h"
#include "ToolCommandLine.h"
#include "uclVyxGraph.h"

#include <QElapsedTimer>
#include <QGuiApplication>

#include <cmath>
#include <cstdio>

int main(int argc, char **argv)
{
    // Forcing the offscreen platform lets the benchmark run without a display; a platform already
    // set in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    ToolCommandLine parser("Times one drawing pass of a full-length interval trend onto a 1,000 x 600 pixel "
                           "picture.");
    if (const std::optional<int> end = parser.process(app.arguments()))
        return *end;
    if (!parser.positionalArguments().isEmpty())
        return parser.fail("it takes no arguments");

    constexpr int Points = 54001;
    constexpr int Series = 6;
    uclVyxGraph g;
    const QDateTime start = RunTime::makeDate(2026, 1, 1);
    for (int s = 0; s < Series; ++s)
        g.AddSample(QString("G%1").arg(s), OleColor(0x3F << (4 * (s % 5))), "##0.0", 100, "ppm", 1);
    for (int i = 0; i < Points; ++i) {
        // Points lie 10 seconds apart, so the 54,001 points span 540,000 s, which is 150 hours.
        g.setValueX(i, start.addSecs(qint64(i) * 10));
        for (int s = 0; s < Series; ++s) {
            // Each series misses one point in every 1,000, offset by 97 per series so the gaps of
            // different series differ; series 1, for example, misses i = 903, 1903 and so on.
            const bool missing = (i + s * 97) % 1000 == 0;
            g.setValueY(s, i, missing ? uclVyxGraph::MissingValue : float(50 + 40 * std::sin(i / 500.0 + s)));
        }
    }
    for (int s = 0; s < Series; ++s) {
        for (int j = 0; j < 200; ++j) {
            // Events come every 2,700 s and are shifted by s seconds per series; the 200th event,
            // at 199 × 2,700 = 537,300 s, still falls inside the trend.
            g.setEventX(s, j, start.addSecs(qint64(j) * 2700 + s));
            g.setEventFlag(s, j, "ALARM");
        }
        g.setEventCount(s, 200);
        g.setEventVisible(s, true);
    }
    g.setSampleCount(Points);

    ImageSurface picture(1000, 600);
    const PictureFrame frame{1000 * 15, 600 * 15, 252};
    constexpr int Runs = 5;
    double best = 1e9;
    for (int r = 0; r < Runs; ++r) {
        QElapsedTimer t;
        t.start();
        GraphPass::Refresh(g, &picture, frame);
        // Only the fastest of the five passes is kept, converted from nanoseconds to milliseconds.
        best = std::min(best, t.nsecsElapsed() / 1e6);
    }
    std::printf("graph drawing pass, %d points x %d series on 1000 x 600 px: best of %d %.1f ms\n", Points, Series, Runs,
                best);
    BenchResult::report(QStringLiteral("drawing pass of 54,001 points x 6 series, best of 5"), best, std::nullopt,
                        QStringLiteral("ms"));
    return 0;
}
