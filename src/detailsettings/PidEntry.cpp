/*
 * Turns the PID gas entries of a record into the grid texts of one range, and back. fill builds
 * one row per entry, checkRow normalises one edited row and marks its cells against the full-scale
 * table, and writeBack stores only the cells that differ from what fill wrote. Import puts the
 * first line of a CSV into the user row: its name and long name go to both range grids, its value
 * cells only to the grid of its range. A range's decimals come from its Point text, and the factor
 * is held ×100 in the record but shown with two decimals.
 */
#include "PidEntry.h"

#include "CellNumber.h"
#include "DetailRow.h"
#include "IdentifierRules.h"
#include "ReadingCodes.h"
#include "RunTime.h"
#include "clsInstrument.h"

#include <cmath>

namespace {

using DetailRow::NotUsedText;
// A level shown this way is treated like an empty cell by checkRow, so that an exported row reads
// back.
const QString kMissing = QStringLiteral("-----");

// One allowed full scale of a range, with the Point and Digit texts it requires and the inclusive
// limits of its factor.
struct ScaleRow
{
    int16_t range;
    int32_t fullScale;
    const char *point;
    const char *digit;
    float lower;
    float upper;
};

// The full scales of both ranges with the Point and Digit they require and the factor limits.
const ScaleRow kScales[] = {
    {0, 500, "1/10", "0.2", 0.25f, 0.49f},    {0, 1000, "1/1", "1", 0.5f, 0.74f},
    {0, 1500, "1/1", "1", 0.75f, 0.99f},      {0, 2000, "1/1", "1", 1.0f, 1.24f},
    {0, 2500, "1/1", "1", 1.25f, 1.49f},      {0, 3000, "1/1", "2", 1.5f, 1.99f},
    {0, 4000, "1/1", "2", 2.0f, 2.49f},       {0, 5000, "1/1", "2", 2.5f, 4.99f},
    {0, 10000, "1/1", "10", 5.0f, 7.49f},     {0, 15000, "1/1", "10", 7.5f, 9.99f},
    {0, 20000, "1/1", "10", 10.0f, 14.99f},   {0, 30000, "1/1", "20", 15.0f, 24.99f},
    {0, 50000, "1/1", "20", 25.0f, 25.0f},    {1, 10, "1/100", "0.01", 0.2f, 0.29f},
    {1, 15, "1/100", "0.01", 0.3f, 0.39f},    {1, 20, "1/100", "0.01", 0.4f, 0.49f},
    {1, 25, "1/100", "0.01", 0.5f, 0.59f},    {1, 30, "1/100", "0.02", 0.6f, 0.79f},
    {1, 40, "1/100", "0.02", 0.8f, 0.99f},    {1, 50, "1/100", "0.02", 1.0f, 1.99f},
    {1, 100, "1/10", "0.1", 2.0f, 2.99f},     {1, 150, "1/10", "0.1", 3.0f, 3.99f},
    {1, 200, "1/10", "0.1", 4.0f, 5.99f},     {1, 300, "1/10", "0.2", 6.0f, 7.99f},
    {1, 400, "1/10", "0.2", 8.0f, 9.99f},     {1, 500, "1/10", "0.2", 10.0f, 10.0f},
};

QString level(float value, int16_t decimals)
{
    // Full scales, list entries and levels all go through this one formatting, so that their texts
    // compare equal.
    return modGasCommon::ReadingText(value, decimals);
}

using DetailRow::cell;

} // namespace

QString PidEntry::fileName(int16_t range)
{
    return range == 0 ? QStringLiteral("PID_High17.csv") : QStringLiteral("PID_Low17.csv");
}

int16_t PidEntry::decimalsOf(const QString &point)
{
    // The length minus the three characters of "1/1": "1/1" gives 0, "1/10" 1 and "1/100" 2. Any
    // other text gives a number from its length without a check.
    return int16_t(point.size() - 3);
}

QString PidEntry::pointText(int16_t decimals)
{
    // The inverse of decimalsOf: 2 decimals give "1/100".
    return QStringLiteral("1/") + RunTime::numberText(std::pow(10.0, double(decimals)));
}

std::vector<PidEntry::Row> PidEntry::fill(const clsInstrument &r, int16_t range)
{
    std::vector<Row> rows;
    for (int16_t i = 0; i < Rows; ++i) {
        // Every level of the row is formatted with the entry's Point decimals for this range.
        const int16_t d = r.PIDPoint(i, range);
        // The record holds the factor ×100, so 125 is shown as "1.25".
        rows.push_back({QString::number(i + 1), r.PIDName(i), r.PIDLongName(i),
                        level(r.PIDFullScale(i, range), d), pointText(d), r.PIDUnit(i, range),
                        RunTime::singleText(r.PIDDigit(i, range)), level(r.PIDWarn(i, range), d),
                        level(r.PIDAlarm(i, range), d), level(r.PIDStel(i, range), d),
                        level(r.PIDTwa(i, range), d), level(r.PIDAutoCal(i, range), d),
                        RunTime::formatNumber(double(r.PIDFactor(i, range)) / 100.0, QStringLiteral("0.00"))});
    }
    return rows;
}

std::optional<PidEntry::Scale> PidEntry::scale(int16_t range, int32_t fullScale)
{
    // An exact match on range and whole full scale; a value not in the table gives no scale, which
    // makes checkRow fail Point and Digit.
    for (const ScaleRow &s : kScales)
        if (s.range == range && s.fullScale == fullScale)
            return Scale{QString::fromLatin1(s.point), QString::fromLatin1(s.digit), s.lower, s.upper};
    return std::nullopt;
}

QString PidEntry::fullScaleList(int16_t range)
{
    QStringList parts;
    for (const ScaleRow &s : kScales)
        if (s.range == range)
            parts.append(level(float(s.fullScale), decimalsOf(QString::fromLatin1(s.point))));
    return parts.join(QLatin1Char('|'));
}

QByteArray PidEntry::exportBytes(const Row &row)
{
    // The first field is always "17", not the row number, and cells 1 to Columns - 1 follow it.
    QByteArray out = "17";
    for (int c = 1; c < Columns; ++c) {
        out += ',';
        out += RunTime::toLatin1(cell(row, c));
    }
    out += "\r\n";
    return out;
}

void PidEntry::importRows(const std::vector<QStringList> &lines, Grids &grids, int16_t range, clsInstrument &record)
{
    // Only the first staged line is used; an empty read changes nothing.
    if (lines.empty())
        return;
    const Row cells = DetailRow::fromFields(lines.front(), Columns);
    // Name and long name go to the user row of both grids, because the record holds one name per
    // entry for both ranges; a grid too short to reach that row is grown.
    for (std::vector<Row> &grid : grids) {
        if (grid.size() <= size_t(UserRow))
            grid.resize(size_t(UserRow) + 1);
        Row &row = grid[size_t(UserRow)];
        DetailRow::pad(row, Columns);
        row[Name] = cells[Name];
        row[LongName] = cells[LongName];
    }
    // Value cells go only to the grid of the imported range, and both change flags rise even when
    // the texts equal what was there.
    Row &row = grids[size_t(range)][size_t(UserRow)];
    for (int c = FullScale; c <= Factor; ++c)
        row[c] = cells[c];
    record.setChange_PIDSpec(UserRow, range, clsInstrument::kTrue);
    record.setChange_PIDName(UserRow, clsInstrument::kTrue);
}

PidEntry::Marks PidEntry::checkRow(Row &row, int16_t range)
{
    DetailRow::pad(row, Columns);
    Marks good{};
    good[No] = true;
    // A cell counts as empty when it is blank or holds "*****" anywhere.
    const auto empty = [](const QString &t) { return t.isEmpty() || t.contains(NotUsedText); };

    // Names.
    good[Name] = !empty(row[Name]) && DetailRow::plainName(row[Name], 3);
    good[LongName] = !empty(row[LongName]) && row[LongName].size() <= 20
                     && modMain::IsValidIdText(row[LongName], true, true, false);

    // Full scale: rewritten with the Point's decimals, then looked up in the range's list.
    if (!empty(row[FullScale])) {
        if (const std::optional<int32_t> n = CellNumber::whole(row[FullScale])) {
            // The whole number is rewritten in the Point's decimals before the list test, so "100"
            // with Point "1/10" becomes the text fullScaleList gives for 100 in range 1. A text
            // that is no whole number stays as it is and fails.
            row[FullScale] = level(float(*n), decimalsOf(row[Point]));
            good[FullScale] = *n >= 1 && *n <= 50000 && fullScaleList(range).contains(row[FullScale]);
        }
    }
    const std::optional<int32_t> fsWhole = CellNumber::whole(row[FullScale]);
    const std::optional<float> fsValue = CellNumber::single(row[FullScale]);
    // The kScales row of the whole full scale, read after the rewrite; without it Point and Digit
    // fail and the factor limits become 0 to 0.
    const std::optional<Scale> listed = fsWhole ? scale(range, *fsWhole) : std::nullopt;

    // Point and Digit as the full scale requires.
    const QString &p = row[Point];
    const bool pointForm = p == QLatin1String("1/1") || p == QLatin1String("1/10") || p == QLatin1String("1/100")
                           || p == QLatin1String("1/1000");
    good[Point] = pointForm && listed && p == listed->point;
    good[Unit] = row[Unit] == QLatin1String("ppm");
    const int16_t d = decimalsOf(row[Point]);
    if (const std::optional<float> x = CellNumber::single(row[Digit]); x && !empty(row[Digit])) {
        const float unit = float(std::pow(10.0, -double(d)));
        // The Digit must be at least one step of the Point and at most 250 steps: Point "1/100"
        // gives a step of 0.01, so "0.02" is 2 steps. It must also equal the listed Digit text.
        good[Digit] = *x >= unit && *x / unit <= 250.0f && listed && row[Digit] == listed->digit;
    }
    const std::optional<float> step = CellNumber::single(row[Digit]);

    // Levels and factor: an empty cell, or one holding "*****", has no value and shows
    // "*****" (a line of ten fields leaves TWA, AutoCal and Factor empty). So does a level
    // the fill showed "-----", so that an exported entry reads back.
    for (int c = First; c <= Factor; ++c) {
        // This runs before the level checks, so those checks skip a "*****" cell as passed.
        if (empty(row[c]) || row[c] == kMissing) {
            row[c] = NotUsedText;
            good[c] = true;
        }
    }

    // Levels: from 0 to the full scale, brought onto the resolution when the Digit passed.
    for (int c = First; c <= AutoCal; ++c) {
        QString &t = row[c];
        if (t == NotUsedText)
            continue;
        const std::optional<float> v = CellNumber::single(t);
        if (!v)
            continue; // unreadable: red, the text stays
        // A level must lie from 0 to the full scale read from the rewritten cell, and a full scale
        // that is no number fails every level.
        bool pass = *v >= 0.0f && fsValue && *fsValue >= *v;
        if (pass && good[Digit] && step) {
            // Rounding to the Digit step happens only once the Digit has passed; a negative result
            // fails, and the text is left as it was.
            const float rounded = modGasCommon::RoundToStep(*v, *step);
            if (rounded < 0.0f)
                pass = false;
            else
                t = level(rounded, d);
        }
        // When both read as whole numbers, a Second below First fails whichever of the two is
        // being checked, so both fail.
        if (c == First || c == Second) {
            const std::optional<int32_t> first = CellNumber::whole(row[First]);
            const std::optional<int32_t> second = CellNumber::whole(row[Second]);
            if (first && second && *second < *first)
                pass = false;
        }
        good[c] = pass;
    }

    // Factor within the limits of the full scale ("*****" has passed above).
    if (const std::optional<float> f = CellNumber::single(row[Factor])) {
        const float lower = listed ? listed->lower : 0.0f;
        const float upper = listed ? listed->upper : 0.0f;
        // The limits are inclusive, and a passing factor is rewritten with two decimals.
        good[Factor] = *f >= lower && *f <= upper;
        if (good[Factor])
            row[Factor] = RunTime::formatSingle(*f, QStringLiteral("0.00"));
    }
    return good;
}

void PidEntry::writeBack(clsInstrument &r, const Grids &grids, const Grids &filled)
{
    // Each entry is visited for range 0, then range 1. A row missing from a grid is skipped, and a
    // missing filled row compares as all empty, so every cell of it counts as changed.
    for (int16_t i = 0; i < Rows; ++i) {
        for (int16_t range = 0; range <= 1; ++range) {
            const std::vector<Row> &grid = grids[size_t(range)];
            if (size_t(i) >= grid.size())
                continue;
            const Row &row = grid[size_t(i)];
            const Row none;
            const Row &before = size_t(i) < filled[size_t(range)].size() ? filled[size_t(range)][size_t(i)] : none;
            const auto changed = [&](int c) { return cell(row, c) != cell(before, c); };

            // Written only when the text differs both from the fill and from the record, so when
            // the second range's row carries the same name, the record already equals it and no
            // setter is called.
            if (changed(Name) && cell(row, Name) != r.PIDName(i))
                r.setPIDName(i, cell(row, Name));
            if (changed(LongName) && cell(row, LongName) != r.PIDLongName(i))
                r.setPIDLongName(i, cell(row, LongName));
            if (changed(FullScale)) {
                // A text that is no number (a code word) leaves the value as it is.
                if (const std::optional<float> v = CellNumber::single(cell(row, FullScale));
                    v && *v != r.PIDFullScale(i, range))
                    r.setPIDFullScale(i, range, *v);
            }
            // Point is stored before the levels, so d below uses the new decimals.
            if (changed(Point) && decimalsOf(cell(row, Point)) != r.PIDPoint(i, range))
                r.setPIDPoint(i, range, decimalsOf(cell(row, Point)));
            if (changed(Unit) && cell(row, Unit) != r.PIDUnit(i, range))
                r.setPIDUnit(i, range, cell(row, Unit));
            if (changed(Digit)) {
                if (const std::optional<float> v = CellNumber::single(cell(row, Digit));
                    v && *v != r.PIDDigit(i, range))
                    r.setPIDDigit(i, range, *v);
            }
            const int16_t d = r.PIDPoint(i, range);
            using Getter = float (clsInstrument::*)(int16_t, int16_t) const;
            using Setter = void (clsInstrument::*)(int16_t, int16_t, float);
            const std::pair<Getter, Setter> levels[] = {
                {&clsInstrument::PIDWarn, &clsInstrument::setPIDWarn},
                {&clsInstrument::PIDAlarm, &clsInstrument::setPIDAlarm},
                {&clsInstrument::PIDStel, &clsInstrument::setPIDStel},
                {&clsInstrument::PIDTwa, &clsInstrument::setPIDTwa},
                {&clsInstrument::PIDAutoCal, &clsInstrument::setPIDAutoCal},
            };
            for (int c = First; c <= AutoCal; ++c) {
                const auto [get, set] = levels[c - First];
                // A level is skipped when its text equals the record's value formatted the same
                // way; a text that is no number, such as "*****", stores the not-used code.
                if (!changed(c) || cell(row, c) == level((r.*get)(i, range), d))
                    continue;
                const std::optional<float> v = CellNumber::single(cell(row, c));
                (r.*set)(i, range, v ? *v : float(modGasCommon::ReadingCode::NotUsed));
            }
            if (changed(Factor)) {
                const std::optional<float> v = CellNumber::single(cell(row, Factor));
                // The shown factor is stored ×100: "1.25" gives 125. A product of 2e9 or more in
                // magnitude is not stored, and a text that is no number stores the not-used code
                // unless the record already holds it.
                const double times100 = v ? double(*v) * 100.0 : 0.0;
                if (v && std::fabs(times100) < 2.0e9 && float(times100) != r.PIDFactor(i, range))
                    r.setPIDFactor(i, range, float(times100));
                else if (!v && r.PIDFactor(i, range) != float(modGasCommon::ReadingCode::NotUsed))
                    r.setPIDFactor(i, range, float(modGasCommon::ReadingCode::NotUsed));
            }
        }
    }
}

std::optional<UserFileError> PidEntry::import(const QByteArray &bytes, Grids &grids, int16_t range, clsInstrument &record)
{
    // At most one line is read from the file.
    const UserFileRead read = UserFileReader::csv().read(bytes, 1);
    if (!read.ok())
        return read.error;
    importRows(read.rows, grids, range, record);
    return std::nullopt;
}
