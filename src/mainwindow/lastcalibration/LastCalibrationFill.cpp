/*
 * Turns the latest-calibration recordset into the Last Calibration grid. Every row is first read
 * into an Entry with seven Slot records, and a Null number or date is kept as an empty optional.
 * Only then is the grid cleared and written, either two rows per entry or seven rows per entry.
 * Due colours come from CalDueRules, using the limit days and the moment the caller hands in. Fill
 * saves the grid's redraw flag around the writing and restores it afterwards, resetting the
 * current cell and top row. ReadingCell formats one reading of the record view.
 */
#include "LastCalibrationFill.h"

#include "CalDueRules.h"
#include "ColumnReader.h"
#include "CombustibleUnits.h"
#include "GasTitles.h"
#include "GridModel.h"
#include "IdentifierRules.h"
#include "InterfaceTexts.h"
#include "PageColours.h"
#include "ReadingCodes.h"
#include "Recordset.h"
#include "RunTime.h"
#include "SetGridRow.h"

#include <QList>
#include <QVariantList>

#include <array>
#include <optional>

namespace LastCalibrationFill {

namespace {

// Gas slots per row, numbered 1 to 7 in column names; also the count of date columns 4 to 10 in
// the two-row views.
constexpr int Slots = 7;
// Passed to CalDueColor as the limit in days for the last-download cell.
constexpr int16_t OldDownloadDays = 91;
constexpr int32_t OldDownload = PageColours::Rgb(255, 64, 224);
const QString Disabled = QStringLiteral("-----");

// One gas slot of a row as read; nullopt for a Null number or date.
struct Slot
{
    QString name;
    QString unit;
    std::optional<float> fullScale;
    std::optional<int16_t> decimals;
    bool enabled = false;
    std::optional<QDateTime> calDate;
    std::optional<float> before;
    std::optional<float> after;
    std::optional<float> autoCal;
    // The high-range values are read from the "_IRHi" columns; readingOrEmpty needs all three
    // numbers set.
    std::optional<float> highFullScale;
    std::optional<float> changeOver;
    std::optional<int16_t> highDecimals;
    QString highUnit;
};

struct Entry
{
    QString serialNo;
    QString userId;
    QString stationId;
    std::optional<QDateTime> writeDates;
    std::optional<int16_t> calLimit;
    std::array<Slot, Slots> slots;
};

// Typed reads that keep Null apart from a value.
struct Reader
{
    // Borrowed from readEntry, where the ColumnReader lives on the stack, so a Reader must not
    // outlive that call.
    const ColumnReader &row;

    QString text(const QString &column) const { return row.text(column, QString()); }
    std::optional<float> single(const QString &column) const
    {
        // Null is checked first, so the default 0 never stands in for a Null value.
        return row.isNull(column) ? std::nullopt : std::optional<float>(row.single(column, 0));
    }
    std::optional<int16_t> int16(const QString &column) const
    {
        return row.isNull(column) ? std::nullopt : std::optional<int16_t>(row.int16(column, 0));
    }
    std::optional<QDateTime> date(const QString &column) const
    {
        return row.isNull(column) ? std::nullopt : std::optional<QDateTime>(row.date(column, QDateTime()));
    }
};

// Reads the record under the recordset's cursor only; readAll moves the cursor.
Entry readEntry(const Recordset &rs)
{
    const ColumnReader columns(rs);
    const Reader r{columns};
    Entry e;
    e.serialNo = r.text(QStringLiteral("SerialNo"));
    e.userId = r.text(QStringLiteral("UserID"));
    e.stationId = r.text(QStringLiteral("StationID"));
    e.writeDates = r.date(QStringLiteral("WriteDates"));
    e.calLimit = r.int16(QStringLiteral("CalLimit"));
    for (int n = 1; n <= Slots; ++n) {
        Slot &s = e.slots[n - 1];
        const auto col = [n](const char *suffix) { return ColumnReader::gasColumn(n, suffix); };
        s.name = r.text(col("Name"));
        s.unit = r.text(col("Unit"));
        s.fullScale = r.single(col("Full"));
        s.decimals = r.int16(col("Point"));
        // A Null or missing Enable gives the default false, so the slot reads as disabled.
        s.enabled = columns.boolean(col("Enable"), false);
        s.calDate = r.date(col("CalDate"));
        s.before = r.single(col("Before"));
        s.after = r.single(col("After"));
        s.autoCal = r.single(col("AutoCal"));
        s.highFullScale = r.single(col("_IRHiFs"));
        s.changeOver = r.single(col("_IRHiChg"));
        s.highDecimals = r.int16(col("_IRHiPnt"));
        s.highUnit = r.text(col("_IRHiUnit"));
    }
    return e;
}

QList<Entry> readAll(const Recordset &rows)
{
    Recordset rs = rows;
    QList<Entry> entries;
    // An empty recordset returns before moveFirst, so the cursor is never moved on an empty set.
    if (rs.isEmpty())
        return entries;
    entries.reserve(rs.recordCount());
    // The cursor moves on the local rs, because rows is const.
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        entries.append(readEntry(rs));
    return entries;
}

QString gasTitle(const Slot &s)
{
    // Either value being Null gives an empty title cell.
    if (!s.fullScale || !s.decimals)
        return QString();
    return modGasCommon::GasTitleFS(s.name, s.unit, *s.fullScale, *s.decimals);
}

// The due colour of a slot, 0 when it cannot be told.
int32_t dueColor(const Entry &e, const Slot &s, int16_t limitDays, const QDateTime &now)
{
    // A slot with no date or no CalLimit never counts as due, which also keeps it out of the Need
    // Calibration view.
    if (!s.calDate || !e.calLimit)
        return PageColours::None;
    return CalDueRules::CalDueColor(*s.calDate, *e.calLimit, RunTime::fromBool(s.enabled), limitDays, now);
}

QVariantList firstCells(int number, const Entry &e)
{
    // Blank IDs are padded to 20, 16 and 16 blanks; mnuHistDel_Click pads the grid text the same
    // way before it deletes.
    return {number, modMain::PadIfBlank(e.serialNo, 20), modMain::PadIfBlank(e.userId, 16),
            modMain::PadIfBlank(e.stationId, 16)};
}

void startGrid(GridModel &grid, int cols, const QString &heading)
{
    // Leaves the heading row alone; the caller then sets the row count for the entries.
    grid.clear();
    grid.setRows(1);
    grid.setCols(cols);
    grid.setFixedRows(1);
    grid.setFixedCols(0);
    grid.setFormatString(heading);
}

void centreAll(GridModel &grid)
{
    grid.setAllColsAlignment(GridModel::Align::Left);
    // Every column is set to left first, then the whole range from row 0 to the last cell is
    // centred.
    grid.setCellAlignment(0, 0, grid.rows() - 1, grid.cols() - 1, GridModel::Align::Centre);
}

void fillTwoRows(GridModel &grid, const QList<Entry> &entries, bool needOnly, int16_t limitDays, const QDateTime &now)
{
    // An empty table leaves the heading row without its texts.
    startGrid(grid, 12,
              entries.isEmpty()
                  ? QString()
                  : modMain::LoadText(Text::CalibrationDueHeadings,
                                      QVariantList{QStringLiteral("Port1"), QStringLiteral("Port2"),
                                                   QStringLiteral("Port3"), QStringLiteral("Port4"),
                                                   QStringLiteral("Port5"), QStringLiteral("Port6"),
                                                   QStringLiteral("Port7")}));
    // Room is made for every entry; the Need Calibration view trims the rows it did not use after
    // the loop.
    grid.setRows(2 * static_cast<int>(entries.size()) + 1);
    int listed = 0;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const Entry &e = entries[i];
        std::array<int32_t, Slots> colours{};
        bool due = false;
        for (int n = 0; n < Slots; ++n) {
            colours[n] = dueColor(e, e.slots[n], limitDays, now);
            // An entry is due when any slot has a colour; for example, one orange slot among six
            // uncoloured ones is enough.
            due = due || colours[n] != PageColours::None;
        }
        if (needOnly && !due)
            continue;

        // Rows follow the count of entries listed, not i, so kept entries sit next to each other.
        // If the third entry read is the second one kept, it goes in rows 3 and 4 but is numbered
        // 3.
        const int first = 2 * listed + 1;
        const int second = first + 1;
        ++listed;
        QVariantList titles = firstCells(static_cast<int>(i) + 1, e);
        // Four blank cells sit under the number and the IDs, so the dates start at column 4 below
        // their titles.
        QVariantList dates{QString(), QString(), QString(), QString()};
        for (const Slot &s : e.slots) {
            titles.append(gasTitle(s));
            // A disabled slot shows "-----" even when it has a date; an enabled slot with a Null
            // date stays blank.
            dates.append(!s.enabled ? Disabled : s.calDate ? CalDueRules::FormatCalDate(*s.calDate) : QString());
        }
        // The twelfth cell, column 11, holds the last download.
        dates.append(e.writeDates ? CalDueRules::FormatCalDate(*e.writeDates) : QString());
        SetGridRow(grid, first, 0, false, titles);
        SetGridRow(grid, second, 0, false, dates);
        for (int n = 0; n < Slots; ++n)
            grid.setBackColor(second, 4 + n, colours[n]);
        // The download is treated as an enabled slot with a 91-day limit, and any colour above 0
        // turns the cell pink.
        if (e.writeDates
            && CalDueRules::CalDueColor(*e.writeDates, OldDownloadDays, RunTime::BoolTrue, limitDays, now) > 0)
            grid.setBackColor(second, 11, OldDownload);
    }
    if (needOnly)
        grid.setRows(2 * listed + 1);
    centreAll(grid);
}

QString readingOrEmpty(const std::optional<float> &value, const Slot &s)
{
    // If any value of the range is Null, the cell stays empty instead of being formatted with
    // guessed numbers.
    if (!value || !s.fullScale || !s.decimals || !s.highFullScale || !s.changeOver || !s.highDecimals)
        return QString();
    return ReadingCell(*value, *s.decimals, *s.fullScale, s.unit, *s.highFullScale, *s.changeOver, *s.highDecimals,
                       s.highUnit);
}

void fillRecord(GridModel &grid, const QList<Entry> &entries, int16_t limitDays, const QDateTime &now)
{
    const QString heading = modMain::LoadText(Text::CalibrationRecordHeadings);
    startGrid(grid, 9, heading);
    // Seven rows per entry plus the heading; for example, 2 entries give 15 rows.
    grid.setRows(Slots * static_cast<int>(entries.size()) + 1);
    for (qsizetype k = 0; k < entries.size(); ++k) {
        const Entry &e = entries[k];
        for (int n = 0; n < Slots; ++n) {
            const Slot &s = e.slots[n];
            // For entry k=1 and slot n=2 the row is 7*1+2+1 = 10.
            const int row = Slots * static_cast<int>(k) + n + 1;
            // Only an entry's first slot row carries its number and IDs.
            QVariantList cells = n == 0 ? firstCells(static_cast<int>(k) + 1, e)
                                        : QVariantList{QString(), QString(), QString(), QString()};
            cells.append(gasTitle(s));
            if (s.enabled) {
                cells << readingOrEmpty(s.before, s) << readingOrEmpty(s.after, s) << readingOrEmpty(s.autoCal, s);
                cells.append(s.calDate && e.calLimit ? CalDueRules::CalDueText(*s.calDate, *e.calLimit, now)
                                                     : QString());
            } else {
                // The before, after, auto-calibration and due cells of a disabled slot all read
                // "-----", and the slot gets no due colour.
                cells << Disabled << Disabled << Disabled << Disabled;
            }
            SetGridRow(grid, row, 0, false, cells);
            if (s.enabled)
                grid.setBackColor(row, 8, dueColor(e, s, limitDays, now));
        }
    }
    centreAll(grid);
}

} // namespace

int Fill(GridModel &grid, const Recordset &rows, int view, int16_t limitDays, const QDateTime &now)
{
    // An unknown view returns before any row is read or the grid is touched.
    if (view != NeedCalibration && view != CalibrationDate && view != CalibrationRecord)
        return -1;
    // Every row is read before redraw is switched off, so a read error thrown here leaves the grid
    // and its redraw flag untouched.
    const QList<Entry> entries = readAll(rows);
    const bool redraw = grid.redraw();
    grid.setRedraw(false);
    if (view == CalibrationRecord)
        fillRecord(grid, entries, limitDays, now);
    else
        fillTwoRows(grid, entries, view == NeedCalibration, limitDays, now);
    // A list filled afresh shows from its first entry with none current: the heading row's
    // first cell is current, so the view does not scroll to the cell written last.
    grid.setCurrentCell(0, 0);
    grid.setTopRow(1);
    grid.setRedraw(redraw);
    // Counts the rows read, not the ones listed, so a Need Calibration list can show no entries
    // and still return more than 0.
    return static_cast<int>(entries.size());
}

QString ReadingCell(float value, int16_t decimals, float fullScale, const QString &unit, float highFullScale,
                    float changeOver, int16_t highDecimals, const QString &highUnit)
{
    QString text = modGasCommon::ReadingText(value, decimals, fullScale, changeOver, highDecimals, highFullScale,
                                             QString(), false);
    text = modGasCommon::OverText(text, fullScale);
    // A unit is appended only to a numeric text, so status words and the over text keep no suffix.
    if (RunTime::isNumeric(text))
        text += modGasCommon::UnitSuffix(modGasCommon::CombustibleUnit::Lel, 0, value, fullScale, highUnit, unit, false);
    return text;
}

} // namespace LastCalibrationFill
