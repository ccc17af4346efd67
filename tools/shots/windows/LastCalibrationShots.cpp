/*
 * Registers three shots of the main window's last calibration page, one for each option of its
 * history choice. Each maker builds either a FirstStartWindow (when the context names a program
 * font) or a bare frmMain with its captions. It then shows page frame 4, checks the chosen option,
 * and fills the history grid. The fill uses LastCalibrationFill::Fill with a fixed four-instrument
 * Recordset, a fixed moment and a 30-day limit. The table is assembled from Gas slots, which
 * instrument() expands into a row of seven gas column groups. Because the moment is fixed, the
 * ages and due states in the shots do not depend on the clock.
 */
#include "LastCalibrationShots.h"

#include "ColumnReader.h"
#include "FirstStartWindow.h"
#include "Grid.h"
#include "LastCalibrationFill.h"
#include "Recordset.h"
#include "RunTime.h"
#include "ShotRegistry.h"
#include "frmMain.h"

#include <QAbstractButton>
#include <QPushButton>
#include <QRadioButton>
#include <QMap>

namespace {

// This is the reference time for both the download dates written into the rows and the Fill call.
const QDateTime Moment = RunTime::makeDate(2024, 3, 20, 8, 0, 0);
// This limit is the one passed to Fill, separate from the CalLimit of 90 stored in each row.
constexpr int16_t ShotLimitDays = 30;

// One gas slot of the shots' table.
struct Gas
{
    QString name;
    QString unit;
    double fullScale = 100;
    int decimals = 0;
    QDateTime calDate;
    double before = -101;
    double after = -101;
    double autoCal = -101;
    // The second-range fields keep these defaults unless twoRange sets them.
    double highFullScale = -101;
    double changeOver = -101;
    int highDecimals = -101;
    QString highUnit;
};

Gas gas(const char *name, const QString &unit, double fullScale, int decimals, const QDateTime &calDate,
        double before, double after, double autoCal)
{
    Gas g;
    g.name = QString::fromLatin1(name);
    g.unit = unit;
    g.fullScale = fullScale;
    g.decimals = decimals;
    g.calDate = calDate;
    g.before = before;
    g.after = after;
    g.autoCal = autoCal;
    return g;
}

// The same with a second range of full scale 100 vol%, 5 vol% at the first range's full scale.
Gas twoRange(Gas g)
{
    // With changeOver 5 and highDecimals 1, the second range takes over at 5 vol% and shows one
    // decimal place.
    g.highFullScale = 100;
    g.changeOver = 5;
    g.highDecimals = 1;
    g.highUnit = QStringLiteral("vol%");
    return g;
}

QMap<QString, QVariant> instrument(const QString &serialNo, const QString &userId, const QString &stationId,
                                   int daysSinceDownload, const QList<Gas> &gases)
{
    QMap<QString, QVariant> row;
    row[QStringLiteral("SerialNo")] = serialNo;
    row[QStringLiteral("UserID")] = userId;
    row[QStringLiteral("StationID")] = stationId;
    // The download time is the given number of days plus one hour before Moment. For 10 days, that
    // is ten days and one hour earlier.
    row[QStringLiteral("WriteDates")] = Moment.addDays(-daysSinceDownload).addSecs(-3600);
    row[QStringLiteral("CalLimit")] = 90;
    // Every row gets all seven slots. Slots past the list use Gas{}, which writes an empty name,
    // Enable 0, the missing date and a full scale of -101. An enabled slot gets Enable -1.
    for (int n = 1; n <= 7; ++n) {
        const bool enabled = n <= gases.size();
        const Gas g = enabled ? gases[n - 1] : Gas{};
        // Column names come from ColumnReader::gasColumn, so slot n and a suffix give that slot's
        // column for that field.
        const auto set = [&](const char *suffix, const QVariant &v) { row[ColumnReader::gasColumn(n, suffix)] = v; };
        set("Name", g.name);
        set("Unit", g.unit);
        set("Full", enabled ? g.fullScale : -101.0);
        set("Point", g.decimals);
        set("Enable", int16_t(enabled ? -1 : 0));
        set("CalDate", enabled ? g.calDate : RunTime::missingDate());
        set("Before", g.before);
        set("After", g.after);
        set("AutoCal", g.autoCal);
        set("_IRHiFs", g.highFullScale);
        set("_IRHiChg", g.changeOver);
        set("_IRHiPnt", g.highDecimals);
        set("_IRHiUnit", g.highUnit);
    }
    return row;
}

// Newest download first: one gas due soon and one overdue; none due; a blank instrument
// overdue and downloaded long ago; a two-range gas due soon.
Recordset table()
{
    const QString lel = QStringLiteral("%LEL");
    const QString ppm = QStringLiteral("ppm");
    // In the order listed, the instruments were downloaded 1, 10, 100 and 70 days before Moment.
    // The third one has a serial of 20 spaces and an empty user ID.
    const QList<QMap<QString, QVariant>> rows{
        instrument(QStringLiteral("QX-0001"), QStringLiteral("ALPHA"), QStringLiteral("PLANT-1"), 1,
                   {gas("CH4", lel, 100, 0, RunTime::makeDate(2024, 1, 10, 8, 0, 0), 48, 50, 0),
                    gas("O2", QStringLiteral("vol%"), 25, 1, RunTime::makeDate(2024, 3, 1, 9, 30, 0), 20.6, 20.9, 20.9),
                    gas("H2S", ppm, 100, 1, RunTime::makeDate(2023, 11, 2, 10, 0, 0), 22.5, 25, 0),
                    gas("CO", ppm, 500, 0, RunTime::makeDate(2024, 3, 10, 10, 0, 0), 47, 50, -131)}),
        instrument(QStringLiteral("QX-0002"), QStringLiteral("ALPHA"), QStringLiteral("PLANT-2"), 10,
                   {gas("CH4", lel, 100, 0, RunTime::makeDate(2024, 3, 15, 14, 0, 0), 51, 50, 0),
                    gas("O2", QStringLiteral("vol%"), 25, 1, RunTime::makeDate(2024, 3, 15, 14, 0, 0), 21, 20.9, 20.9)}),
        instrument(QString(20, QLatin1Char(' ')), QString(), QStringLiteral("LAB"), 100,
                   {gas("CH4", lel, 100, 0, RunTime::makeDate(2023, 9, 1, 8, 0, 0), 120, 50, -101)}),
        instrument(QStringLiteral("QX-0004"), QStringLiteral("BETA"), QStringLiteral("PLANT-1"), 70,
                   {twoRange(gas("CH4", lel, 100, 0, RunTime::makeDate(2024, 1, 5, 8, 0, 0), 150, 2500, 50))}),
    };
    QStringList columns{QStringLiteral("SeqNo")};
    // Every row has the same key set, so the first row's keys, which QMap returns in sorted order,
    // name every column after SeqNo. The lookups below therefore always find their value.
    columns += rows.first().keys();
    QList<QVariantList> data;
    for (qsizetype k = 0; k < rows.size(); ++k) {
        // SeqNo counts from 1, giving 1 to 4.
        QVariantList line{int(k + 1)};
        for (qsizetype c = 1; c < columns.size(); ++c)
            line.append(rows[k].value(columns[c]));
        data.append(line);
    }
    return Recordset(columns, data);
}

ShotRegistry::Maker view(int chosen)
{
    // `chosen` is captured by value, and each call builds a new window.
    return [chosen](const ShotContext &context) -> std::unique_ptr<QWidget> {
        // At a program font, the window as the program starts after the user chose it; else
        // the bare window with its captions, as these shots have always been drawn.
        std::unique_ptr<frmMain> window;
        if (context.programFont) {
            window = std::make_unique<FirstStartWindow>(context.programFont);
        } else {
            window = std::make_unique<frmMain>();
            window->SetLanguageText();
        }
        // The edition override is applied the same way to both kinds of window.
        window->editionOverride = context.edition;
        window->showPageFrame(4);
        const LastCalibrationPanel &panel = window->lastCalibration();
        // `chosen` is used directly as an index into optHistory, so each LastCalibrationFill
        // constant must be a valid option index.
        panel.optHistory[size_t(chosen)]->setChecked(true);
        LastCalibrationFill::Fill(panel.vfgHistory->model(), table(), chosen, ShotLimitDays, Moment);
        // The button is disabled only in the calibration record view.
        panel.cmdLastCal->setEnabled(chosen != LastCalibrationFill::CalibrationRecord);
        return window;
    };
}

} // namespace

void registerLastCalibrationShots(ShotRegistry &registry)
{
    registry.add(QStringLiteral("last-calibration-need"), view(LastCalibrationFill::NeedCalibration));
    registry.add(QStringLiteral("last-calibration-date"), view(LastCalibrationFill::CalibrationDate));
    registry.add(QStringLiteral("last-calibration-record"), view(LastCalibrationFill::CalibrationRecord));
}
