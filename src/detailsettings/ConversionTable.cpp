#include "ConversionTable.h"

#include "CellNumber.h"
#include "ConversionGasEntry.h"
#include "DetailRow.h"
#include "IdentifierRules.h"
#include "ReadingCodes.h"
#include "RunTime.h"
#include "clsInstrument.h"

#include <cmath>

namespace {

using DetailRow::NotUsedText;

enum Col { No = 0, Name, LongName, Factor, First, Second, Ratio, Volt };

struct Entry
{
    QString name;
    QString longname;
    int16_t fc = 0;
    float warn = 0;
    float alarm = 0;
    float ratio = 0;
    float volt = 0;
};

ConversionTable::Row rowOf(int number, const Entry &e)
{
    return {QString::number(number),
            e.name,
            e.longname,
            ConversionTable::factorText(e.fc),
            ConversionTable::alarmText(e.warn),
            ConversionTable::alarmText(e.alarm),
            ConversionTable::ratioText(e.ratio),
            ConversionTable::voltText(e.volt)};
}

Entry userEntry(const clsInstrument &r, int16_t u)
{
    const int16_t a = int16_t(u + 30);
    return {r.LO_name(u), r.LO_longname(u), r.LO_fc(u), r.LA_warn(a), r.LA_alarm(a), r.LA_ratio(a), r.LA_volt(a)};
}

Entry preDefinedEntry(const clsInstrument &r, int16_t e)
{
    return {r.LB_name(e), r.LB_longname(e), r.LB_fc(e), r.LA_warn(e), r.LA_alarm(e), r.LA_ratio(e), r.LA_volt(e)};
}

using DetailRow::cell;

bool changed(const ConversionTable::Row &row, const ConversionTable::Row &filled, int col)
{
    return cell(row, col) != cell(filled, col);
}

// The alarm point of a cell: its number, or -121 for any other text.
float alarmValue(const QString &text)
{
    const std::optional<float> v = CellNumber::single(text);
    return v ? *v : float(modGasCommon::ReadingCode::NotUsed);
}

// One entry's write-back through the given setters.
template <class Gas, class Alarm>
void writeEntry(clsInstrument &r, const ConversionTable::Row &row, const ConversionTable::Row &filled,
                const Entry &held, Gas setGas, Alarm setAlarm)
{
    const QString name = ConversionTable::heldName(cell(row, Name));
    if (changed(row, filled, Name) && name != held.name)
        setGas(r, Name, QVariant(name));
    // An entry named by blanks is unused: the check passes its other cells as they stand, so
    // they are never written. The entry keeps what the instrument reported for it, and an
    // entry that the user's file leaves unused keeps the values it had when it was in use.
    if (RunTime::trim(name).isEmpty())
        return;
    if (changed(row, filled, LongName) && cell(row, LongName) != held.longname)
        setGas(r, LongName, QVariant(cell(row, LongName)));
    if (changed(row, filled, Factor)) {
        const std::optional<double> f = CellNumber::read(cell(row, Factor));
        const std::optional<int16_t> fc = f ? RunTime::cint(*f * 100.0) : std::nullopt;
        if (fc && *fc != held.fc)
            setGas(r, Factor, QVariant(*fc));
    }
    if (changed(row, filled, First) && cell(row, First) != ConversionTable::alarmText(held.warn))
        setAlarm(r, First, alarmValue(cell(row, First)));
    if (changed(row, filled, Second) && cell(row, Second) != ConversionTable::alarmText(held.alarm))
        setAlarm(r, Second, alarmValue(cell(row, Second)));
    if (changed(row, filled, Ratio)) {
        const std::optional<float> v = CellNumber::single(cell(row, Ratio));
        if (v && *v != held.ratio)
            setAlarm(r, Ratio, *v);
    }
    if (changed(row, filled, Volt)) {
        const float v = cell(row, Volt) == QLatin1String("ME") ? 1.0f : 0.0f;
        if (v != held.volt)
            setAlarm(r, Volt, v);
    }
}

void setLa(clsInstrument &r, int16_t a, int col, float v)
{
    switch (col) {
    case First: r.setLA_warn(a, v); break;
    case Second: r.setLA_alarm(a, v); break;
    case Ratio: r.setLA_ratio(a, v); break;
    default: r.setLA_volt(a, v); break;
    }
}

} // namespace

bool ConversionTable::isUnusedName(const QString &name)
{
    return !name.isEmpty() && RunTime::trim(name).isEmpty();
}

QString ConversionTable::unusedName()
{
    return QString(ConversionGasEntry::NameWidth, QLatin1Char(' '));
}

QString ConversionTable::heldName(const QString &name)
{
    return isUnusedName(name) ? unusedName() : name;
}

QString ConversionTable::alarmText(float value)
{
    return modGasCommon::ReadingText(value, 0);
}

QString ConversionTable::factorText(int16_t fc)
{
    return RunTime::formatNumber(double(fc) / 100.0, QStringLiteral("0.00"));
}

QString ConversionTable::ratioText(float ratio)
{
    return RunTime::singleText(ratio);
}

QString ConversionTable::voltText(float volt)
{
    return volt == 1.0f ? QStringLiteral("ME") : QStringLiteral("Normal");
}

std::vector<ConversionTable::Row> ConversionTable::fillPreDefined(const clsInstrument &record)
{
    std::vector<Row> rows;
    for (int16_t e = 0; e < PreDefinedRows; ++e)
        rows.push_back(rowOf(e + 1, preDefinedEntry(record, e)));
    return rows;
}

std::vector<ConversionTable::Row> ConversionTable::fillUser(const clsInstrument &record)
{
    std::vector<Row> rows;
    for (int16_t u = 0; u < UserRows; ++u)
        rows.push_back(rowOf(u + 1, userEntry(record, u)));
    return rows;
}

QString ConversionTable::availableCount(const clsInstrument &record)
{
    return QString::number(record.LN_());
}

QByteArray ConversionTable::exportBytes(const std::vector<Row> &rows)
{
    QByteArray out;
    for (size_t r = 0; r < rows.size(); ++r) {
        out += QByteArray::number(qulonglong(r + 1));
        for (int c = 1; c < Columns; ++c) {
            out += ',';
            out += RunTime::toLatin1(cell(rows[r], c));
        }
        out += "\r\n";
    }
    return out;
}

void ConversionTable::importRows(const std::vector<QStringList> &lines, std::vector<Row> &rows, clsInstrument &record)
{
    for (size_t k = 0; k < lines.size() && k < size_t(UserRows) && k < rows.size(); ++k) {
        const Row cells = DetailRow::fromFields(lines[k], Columns);
        Row &row = rows[k];
        DetailRow::pad(row, Columns);
        // OK writes nothing of an unused entry but its name, so the row takes nothing else
        // from the file: it shows, and exports, what the entry holds. Its name is the one the
        // instrument holds for every unused entry, whatever number of blanks the file gave:
        // that is what the upload sends and what a later read gives back.
        const Row taken =
            isUnusedName(cells[Name]) ? rowOf(int(k) + 1, userEntry(record, int16_t(k))) : cells;
        row[Name] = heldName(cells[Name]);
        for (int c = LongName; c <= Volt; ++c)
            row[c] = taken[c];
        record.setChange_LO_(int16_t(k), clsInstrument::kTrue);
        record.setChange_LA_(int16_t(k + 30), clsInstrument::kTrue);
    }
}

ConversionTable::Marks ConversionTable::checkRow(Row &row)
{
    DetailRow::pad(row, Columns);
    Marks good{};
    good[No] = true;

    // An unused entry (no long name, factor 0, whatever alarm points as the instrument reports
    // it) stays unused, and the cells that an entry in use needs mean nothing in it.
    if (isUnusedName(row[Name])) {
        good.fill(true);
        return good;
    }

    // Name and long name.
    if (row[Name].isEmpty() || row[Name].contains(NotUsedText)) {
        row[Name] = QStringLiteral("---");
        good[Name] = true;
    } else {
        good[Name] = DetailRow::plainName(row[Name], 3);
    }
    if (row[LongName].isEmpty() || row[LongName].contains(NotUsedText)) {
        row[LongName] = QString(20, QLatin1Char('-'));
        good[LongName] = true;
    } else {
        good[LongName] =
            row[LongName].size() <= 20 && modMain::IsValidIdText(row[LongName], true, true, false);
    }

    // Factor from 0.01 to 25, shown with two decimals.
    if (const std::optional<float> f = CellNumber::single(row[Factor]); f && *f >= 0.01f && *f <= 25.0f) {
        row[Factor] = RunTime::formatSingle(*f, QStringLiteral("#0.00"));
        good[Factor] = true;
    }

    // Alarm points: a cell without a number is an alarm point that has no value, "*****"
    // (the fill shows such points as "-----" or "*****", and a file may leave them empty). A
    // number must lie within the row's ratio and 50000 and is brought onto the step of the
    // ratio; one beyond the single range fails as out of range.
    const std::optional<float> ratio = CellNumber::single(row[Ratio]);
    for (int c : {First, Second}) {
        QString &t = row[c];
        if (t.isEmpty() || t.contains(NotUsedText) || !CellNumber::read(t)) {
            t = NotUsedText;
            good[c] = true;
            continue;
        }
        const std::optional<float> v = CellNumber::single(t);
        good[c] = v && ratio && *v >= 0.0f && *v <= *ratio && *v <= 50000.0f;
        if (good[c]) {
            const float step = *ratio >= 25000.0f ? 250.0f : 100.0f;
            const float rounded = modGasCommon::RoundToStep(*v, step);
            if (rounded < 0.0f)
                good[c] = false;
            else
                t = alarmText(rounded);
        }
        const std::optional<int32_t> first = CellNumber::whole(row[First]);
        const std::optional<int32_t> second = CellNumber::whole(row[Second]);
        if (first && second && *first > *second)
            good[c] = false;
    }

    // Ratio: at most six characters, a whole number from 0 to 150000.
    if (const std::optional<int32_t> w = CellNumber::whole(row[Ratio]); w && row[Ratio].size() <= 6)
        good[Ratio] = *w >= 0 && *w <= 150000;

    // Volt: ME (1.3) or Normal (2.4).
    const std::optional<float> volt = CellNumber::single(row[Volt]);
    const QString upper = row[Volt].toUpper();
    if ((volt && *volt == 1.3f) || (!volt && upper == QLatin1String("ME"))) {
        row[Volt] = QStringLiteral("ME");
        good[Volt] = true;
    } else if ((volt && *volt == 2.4f) || (!volt && upper == QLatin1String("NORMAL"))) {
        row[Volt] = QStringLiteral("Normal");
        good[Volt] = true;
    }
    return good;
}

void ConversionTable::writeBackUser(clsInstrument &record, const std::vector<Row> &rows, const std::vector<Row> &filled)
{
    for (int16_t u = 0; u < UserRows && size_t(u) < rows.size(); ++u) {
        const Row empty;
        const Row &before = size_t(u) < filled.size() ? filled[size_t(u)] : empty;
        const int16_t a = int16_t(u + 30);
        writeEntry(
            record, rows[size_t(u)], before, userEntry(record, u),
            [u](clsInstrument &r, int col, const QVariant &v) {
                if (col == Name)
                    r.setLO_name(u, v.toString());
                else if (col == LongName)
                    r.setLO_longname(u, v.toString());
                else
                    r.setLO_fc(u, int16_t(v.toInt()));
            },
            [a](clsInstrument &r, int col, float v) { setLa(r, a, col, v); });
    }
}

void ConversionTable::writeBackPreDefined(clsInstrument &record, const std::vector<Row> &rows,
                                          const std::vector<Row> &filled)
{
    for (int16_t e = 0; e < PreDefinedRows && size_t(e) < rows.size(); ++e) {
        const Row empty;
        const Row &before = size_t(e) < filled.size() ? filled[size_t(e)] : empty;
        writeEntry(
            record, rows[size_t(e)], before, preDefinedEntry(record, e),
            [e](clsInstrument &r, int col, const QVariant &v) {
                if (col == Name)
                    r.setLB_name(e, v.toString());
                else if (col == LongName)
                    r.setLB_longname(e, v.toString());
                else
                    r.setLB_fc(e, int16_t(v.toInt()));
            },
            [e](clsInstrument &r, int col, float v) { setLa(r, e, col, v); });
    }
}

std::optional<UserFileError> ConversionTable::import(const QByteArray &bytes, std::vector<Row> &rows, clsInstrument &record)
{
    const UserFileRead read = UserFileReader::csv().read(bytes, UserRows);
    if (!read.ok())
        return read.error;
    importRows(read.rows, rows, record);
    return std::nullopt;
}
