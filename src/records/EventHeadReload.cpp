/*
 * Reloads a stored log's head fields and first six gas slots from its Log_head row, using column
 * readers that each return a fallback for Null and throw a BadValue DatabaseError for a value that
 * does not fit. Load reads the row and checks its Types column against the expected kind. It then
 * fills a copy of the record and hands the copy over with takeHeadFields only once every column
 * has been read. The Columns choice decides whether the power-only columns are read or keep the
 * values the copy already holds.
 */
#include "EventHeadReload.h"

#include "Database.h"
#include "DatabaseError.h"
#include "EventHeadFields.h"
#include "IdentifierRules.h"
#include "LogDataType.h"
#include "Recordset.h"
#include "RunTime.h"

#include <cfloat>
#include <cmath>

namespace {

[[noreturn]] void badValue(const QString &column, const QVariant &v, const char *what)
{
    // Every reader below ends here on a bad value, so no field is assigned from it.
    throw DatabaseError(DatabaseError::Kind::BadValue,
                        QStringLiteral("The stored %1 \"%2\" is no %3.").arg(column, RunTime::toText(v), QLatin1String(what)));
}

QString textOr(const Recordset &rs, const QString &column, const QString &fallback)
{
    const QVariant v = rs.field(column);
    return RunTime::isNull(v) ? fallback : RunTime::toText(v);
}

float singleOr(const Recordset &rs, const QString &column, float fallback)
{
    const QVariant v = rs.field(column);
    if (RunTime::isNull(v))
        return fallback;
    const auto d = RunTime::toDouble(v);
    // A non-finite number, or one beyond FLT_MAX such as 1e39, is refused instead of being cast to
    // float.
    if (!d || !std::isfinite(*d) || std::fabs(*d) > double(FLT_MAX))
        badValue(column, v, "single-precision number");
    return static_cast<float>(*d);
}

int32_t longOr(const Recordset &rs, const QString &column, int32_t fallback)
{
    const QVariant v = rs.field(column);
    if (RunTime::isNull(v))
        return fallback;
    // RunTime::clng gives nothing for a value outside the 32-bit range, and that becomes a
    // BadValue.
    const auto n = RunTime::clng(v);
    if (!n)
        badValue(column, v, "32-bit whole number");
    return *n;
}

int16_t integerOr(const Recordset &rs, const QString &column, int16_t fallback)
{
    const QVariant v = rs.field(column);
    if (RunTime::isNull(v))
        return fallback;
    // RunTime::cint gives nothing for a value outside the 16-bit range, so 40000 stored here is a
    // BadValue.
    const auto n = RunTime::cint(v);
    if (!n)
        badValue(column, v, "16-bit whole number");
    return *n;
}

bool truthOr(const Recordset &rs, const QString &column, bool fallback)
{
    const QVariant v = rs.field(column);
    if (RunTime::isNull(v))
        return fallback;
    const auto d = RunTime::toDouble(v);
    if (!d)
        badValue(column, v, "truth value");
    // Any number other than 0 is true, and a value with no numeric reading throws.
    return *d != 0.0;
}

QDateTime dateOr(const Recordset &rs, const QString &column, const QDateTime &fallback)
{
    const QVariant v = rs.field(column);
    if (RunTime::isNull(v))
        return fallback;
    // Only a variant typed QDateTime is accepted; a date stored in any other type throws BadValue.
    if (v.typeId() != QMetaType::QDateTime || !v.toDateTime().isValid())
        badValue(column, v, "date");
    return v.toDateTime();
}

QString gasColumn(int gas, const char *suffix)
{
    // Gas 2 with "Full", for example, gives the column name Gas2Full.
    return QStringLiteral("Gas%1%2").arg(gas).arg(QLatin1String(suffix));
}

QString kindName(int16_t types)
{
    switch (types) {
    case LogDataType::TroubleEvents:
        return QStringLiteral("trouble event log");
    case LogDataType::PowerEvents:
        return QStringLiteral("power event log");
    case LogDataType::AlarmEvents:
        return QStringLiteral("alarm event log");
    default:
        // Used only in the wrong-kind message; any other kind is shown by its number.
        return QStringLiteral("log of kind %1").arg(types);
    }
}

} // namespace

bool EventHeadReload::Load(EventHeadFields &record, const QString &path, int32_t seqNo, int16_t types,
                           Columns columns, QString *error)
{
    // Cleared first, so a false answer for a missing file or row leaves error empty.
    if (error)
        error->clear();
    if (!Database::exists(path))
        return false;
    Recordset rs;
    {
        // The Database object lives only inside this block; the rows used later are those held in
        // rs.
        Database db;
        db.open(path);
        rs = db.openRecordset(QStringLiteral("Select * From Log_head Where SeqNo=?;"), {seqNo});
    }
    if (rs.isEmpty())
        return false;
    rs.moveFirst();

    const QVariant storedKind = rs.field(QStringLiteral("Types"));
    // A Null or unconvertible Types column gives no kind, so it counts as a mismatch.
    const auto kind = RunTime::isNull(storedKind) ? std::nullopt : RunTime::cint(storedKind);
    if (!kind || *kind != types) {
        if (error)
            *error = QStringLiteral("The stored log %1 is no %2; it is not loaded.").arg(seqNo).arg(kindName(types));
        return false;
    }

    const bool power = columns == Columns::Power;
    const QString blank = QStringLiteral(" ");
    // The fallback for a Null MaxDate or MinDate: the OLE day number -101.
    const QDateTime noDate = *RunTime::fromOleDate(-101.0);

    // Filled aside and handed over whole, so that a value that does not fit leaves the
    // record as it was.
    EventHeadFields work(record);
    EventHeadFields::Head &head = work.head();
    head.Names = textOr(rs, QStringLiteral("Names"), QStringLiteral("Name None"));
    head.Dates = dateOr(rs, QStringLiteral("Dates"), RunTime::now());
    head.UserID = modMain::PadIfBlank(textOr(rs, QStringLiteral("UserID"), blank), modMain::IdWidth);
    head.StationID = modMain::PadIfBlank(textOr(rs, QStringLiteral("StationID"), blank), modMain::IdWidth);
    head.SerialNo = modMain::PadIfBlank(textOr(rs, QStringLiteral("SerialNo"), blank), modMain::SerialNoWidth);
    head.Interval = longOr(rs, QStringLiteral("Interval"), 0);
    // Sampling and Dcount are read only for Columns::Power; with Trouble they keep the values
    // copied from the record.
    if (power) {
        head.Sampling = integerOr(rs, QStringLiteral("Sampling"), 0);
        head.Dcount = longOr(rs, QStringLiteral("Dcount"), 0);
    }
    head.FolderID = textOr(rs, QStringLiteral("FolderID"), QStringLiteral("00/00"));
    if (power) {
        head.LunchBreak = integerOr(rs, QStringLiteral("LunchBreak"), 0);
        const char *ranges[] = {"LEL_lo", "LEL_hi", "ppm_lo", "ppm_hi", "vol_lo", "vol_hi"};
        for (size_t i = 0; i < head.Ranges.size(); ++i)
            head.Ranges[i] = longOr(rs, QLatin1String(ranges[i]), -101);
    }

    // Columns Gas1 to Gas6 fill slots 0 to 5. Slot 6, where the record has one, keeps its value.
    for (int gas = 1; gas <= 6; ++gas) {
        GasSlot &s = work.slot(gas - 1);
        s.Name = textOr(rs, gasColumn(gas, "Name"), QString());
        s.Full = singleOr(rs, gasColumn(gas, "Full"), -101.0f);
        s.Desit = singleOr(rs, gasColumn(gas, "Desit"), -101.0f);
        s.Point = integerOr(rs, gasColumn(gas, "Point"), -101);
        if (power)
            s.Unit = textOr(rs, gasColumn(gas, "Unit"), QString());
        s.Warning = singleOr(rs, gasColumn(gas, "Warning"), -101.0f);
        s.Alarm = singleOr(rs, gasColumn(gas, "Alarm"), -101.0f);
        s.Avr = singleOr(rs, gasColumn(gas, "Avr"), -101.0f);
        s.Max = singleOr(rs, gasColumn(gas, "Max"), -101.0f);
        s.Min = singleOr(rs, gasColumn(gas, "Min"), -101.0f);
        s.MaxDate = dateOr(rs, gasColumn(gas, "MaxDate"), noDate);
        s.MinDate = dateOr(rs, gasColumn(gas, "MinDate"), noDate);
        s.Enable = truthOr(rs, gasColumn(gas, "Enable"), true);
        if (power) {
            s.Stel = singleOr(rs, gasColumn(gas, "Stel"), -101.0f);
            s.Twa = singleOr(rs, gasColumn(gas, "Twa"), -101.0f);
        }
        s.Ratio = singleOr(rs, gasColumn(gas, "Ratio"), -101.0f);
    }
    // Reached only when no reader threw, so the record changes all at once.
    record.takeHeadFields(work);
    return true;
}
