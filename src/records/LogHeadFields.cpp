/*
 * Holds the head fields and gas slots of one log record and exposes them through numbered indexes
 * with conversion of the offered values. GasBaseInfo and GasListInfo read a field by its index,
 * and their setters convert a value to the field's type, throwing when it cannot become one. The
 * Tables given at construction fix the slot count, the last gas field index and which exception a
 * mismatch throws. clearHeadFields resets a record while keeping its header word. nameTrendLog
 * derives the name and month folder from Dates and SerialNo, so those two must be set first.
 */
#include "LogHeadFields.h"

#include "IdentifierRules.h"
#include "RunTime.h"

#include <QDate>
#include <QTime>

#include <cmath>
#include <stdexcept>
#include <string>

namespace {

QVariant int16Variant(int16_t v)
{
    return QVariant::fromValue<int16_t>(v);
}

} // namespace

LogHeadFields::LogHeadFields(const Tables &tables)
    : m_tables(tables)
{
    // A slot count outside 1 to MaxSlots is refused at once, before any field is used.
    if (tables.slotCount < 1 || tables.slotCount > MaxSlots)
        throw std::invalid_argument("a log record has 1 to 7 gas slots");
}

// ---- conversions of offered values -----------------------------------------------------

std::optional<QDateTime> LogHeadFields::dateOf(const QVariant &value)
{
    // Null, an invalid date or any type other than a date-time or a date gives no date; the
    // setters then keep the old value instead of throwing.
    if (RunTime::isNull(value))
        return std::nullopt;
    switch (value.metaType().id()) {
    case QMetaType::QDateTime: {
        QDateTime d = value.toDateTime();
        if (!d.isValid())
            return std::nullopt;
        // The time is relabelled as UTC, not converted: 10:00 local stays 10:00.
        d.setTimeSpec(Qt::UTC);
        return d;
    }
    case QMetaType::QDate:
        if (!value.toDate().isValid())
            return std::nullopt;
        // A plain date becomes midnight UTC of that day.
        return QDateTime(value.toDate(), QTime(0, 0), Qt::UTC);
    default:
        return std::nullopt;
    }
}

void LogHeadFields::mismatch(const QVariant &value, const char *what) const
{
    const std::string text = RunTime::isNull(value)
                                 ? std::string("Null cannot be made a ") + what
                                 : "\"" + RunTime::toText(value).toStdString() + "\" cannot be made a " + what;
    // The table's Mismatch setting chooses between invalid_argument and runtime_error; both carry
    // the same text.
    if (m_tables.mismatch == Mismatch::InvalidArgument)
        throw std::invalid_argument(text);
    throw std::runtime_error(text);
}

QString LogHeadFields::textOf(const QVariant &value) const
{
    // mismatch throws in both of its branches, so Null never reaches toText.
    if (RunTime::isNull(value))
        mismatch(value, "text");
    return RunTime::toText(value);
}

double LogHeadFields::numberOf(const QVariant &value) const
{
    const auto d = RunTime::toDouble(value);
    if (!d || std::isnan(*d))
        mismatch(value, "number");
    return *d;
}

int16_t LogHeadFields::integerOf(const QVariant &value) const
{
    // A number outside what cint accepts, such as 40000, throws overflow_error rather than the
    // mismatch exception.
    const auto n = RunTime::cint(numberOf(value));
    if (!n)
        throw std::overflow_error("value out of the range of a 16-bit whole number");
    return *n;
}

int32_t LogHeadFields::longOf(const QVariant &value) const
{
    const auto n = RunTime::clng(numberOf(value));
    if (!n)
        throw std::overflow_error("value out of the range of a 32-bit whole number");
    return *n;
}

float LogHeadFields::singleOf(const QVariant &value) const
{
    const auto f = RunTime::csng(numberOf(value));
    if (!f)
        throw std::overflow_error("value out of the range of a single-precision number");
    return *f;
}

bool LogHeadFields::truthOf(const QVariant &value) const
{
    const auto b = RunTime::cbool(value);
    if (!b)
        mismatch(value, "truth value");
    return *b;
}

// ---- slots and clearing ------------------------------------------------------------------

const GasSlot &LogHeadFields::slot(int32_t gasNo) const
{
    if (!hasSlot(gasNo))
        throw std::out_of_range("gas slot " + std::to_string(gasNo) + " out of range");
    return m_slots[static_cast<size_t>(gasNo)];
}

GasSlot &LogHeadFields::slot(int32_t gasNo)
{
    if (!hasSlot(gasNo))
        throw std::out_of_range("gas slot " + std::to_string(gasNo) + " out of range");
    return m_slots[static_cast<size_t>(gasNo)];
}

void LogHeadFields::takeHeadFields(const LogHeadFields &other)
{
    // The slots are copied whole, so both records must have the same slot count.
    if (other.m_tables.slotCount != m_tables.slotCount)
        throw std::invalid_argument("head fields of a record with another number of gas slots");
    m_head = other.m_head;
    m_slots = other.m_slots;
}

void LogHeadFields::clearHeadFields()
{
    // The header word survives the reset. Every other field returns to its Head default, and then
    // the date becomes the missing date and each identity becomes full-width blanks.
    const int32_t headerWord = m_head.HeaderWord;
    m_head = Head();
    m_head.HeaderWord = headerWord;
    m_head.Dates = RunTime::missingDate();
    m_head.UserID = QString(modMain::IdWidth, QLatin1Char(' '));
    m_head.StationID = QString(modMain::IdWidth, QLatin1Char(' '));
    m_head.SerialNo = QString(modMain::SerialNoWidth, QLatin1Char(' '));
    // Only the first six slots are reset; a seventh slot keeps its values.
    for (int g = 0; g < 6 && g < m_tables.slotCount; ++g)
        m_slots[static_cast<size_t>(g)].Reset();
}

void LogHeadFields::nameTrendLog(const QString &prefix)
{
    // The name is the prefix, the date as ddhhnnss, an underscore and the serial number with its
    // padding. The folder is the month and year of the same date.
    m_head.Names = prefix + RunTime::formatDate(m_head.Dates, QStringLiteral("ddhhnnss")) + QLatin1Char('_')
                   + m_head.SerialNo;
    m_head.FolderID = RunTime::formatDate(m_head.Dates, QStringLiteral("mm/yy"));
}

// ---- index tables ---------------------------------------------------------------------------

QVariant LogHeadFields::GasBaseInfo(int32_t index) const
{
    switch (index) {
    case 0:
        return m_head.Names;
    case 1:
        return m_head.HeaderWord;
    case 2:
        return m_head.Dates;
    case 3:
        // The identities are read back through the blank rule for their widths.
        return modMain::PadIfBlank(m_head.UserID, modMain::IdWidth);
    case 4:
        return modMain::PadIfBlank(m_head.StationID, modMain::IdWidth);
    case 5:
        return modMain::PadIfBlank(m_head.SerialNo, modMain::SerialNoWidth);
    case 6:
        return m_head.FolderID;
    case 7:
        return m_head.Interval;
    case 8:
        return int16Variant(m_head.Sampling);
    case 9:
        return m_head.Dcount;
    case 10:
        return int16Variant(m_head.LunchBreak);
    default:
        // Indexes from IndexLEL_lo to LastHeadField map onto the six range words in order; any
        // other index reads as Null.
        if (index >= IndexLEL_lo && index <= LastHeadField)
            return m_head.Ranges[static_cast<size_t>(index - IndexLEL_lo)];
        return RunTime::Null();
    }
}

void LogHeadFields::setGasBaseInfo(int32_t index, const QVariant &value)
{
    switch (index) {
    case 0:
        m_head.Names = textOf(value);
        return;
    case 1:
        m_head.HeaderWord = integerOf(value);
        return;
    case 2:
        // A value that dateOf rejects is ignored and the old date stays.
        if (const auto d = dateOf(value))
            m_head.Dates = *d;
        return;
    case 3:
        m_head.UserID = modMain::PadIfBlank(textOf(value), modMain::IdWidth);
        return;
    case 4:
        m_head.StationID = modMain::PadIfBlank(textOf(value), modMain::IdWidth);
        return;
    case 5:
        m_head.SerialNo = modMain::PadIfBlank(textOf(value), modMain::SerialNoWidth);
        return;
    case 6:
        m_head.FolderID = textOf(value);
        return;
    default:
        break;
    }
    // Fields from index 7 on ignore a non-numeric value instead of throwing, unlike the text
    // fields above.
    if (!RunTime::isNumeric(value))
        return;
    switch (index) {
    case 7:
        m_head.Interval = longOf(value);
        return;
    case 8:
        m_head.Sampling = integerOf(value);
        return;
    case 9:
        m_head.Dcount = longOf(value);
        return;
    case 10:
        m_head.LunchBreak = integerOf(value);
        return;
    default:
        if (index >= IndexLEL_lo && index <= LastHeadField) {
            // A range word goes through single precision before it is rounded to a 32-bit whole
            // number.
            const auto rounded = RunTime::clng(double(singleOf(value)));
            if (!rounded)
                throw std::overflow_error("value out of the range of a 32-bit whole number");
            m_head.Ranges[static_cast<size_t>(index - IndexLEL_lo)] = *rounded;
        }
        return;
    }
}

QVariant LogHeadFields::GasListInfo(int16_t gasNo, int32_t index) const
{
    // An unknown slot reads as an empty QVariant, while an index past lastGasField reads as Null.
    if (!hasSlot(gasNo))
        return QVariant();
    if (index > m_tables.lastGasField)
        return RunTime::Null();
    const GasSlot &s = m_slots[static_cast<size_t>(gasNo)];
    switch (index) {
    case 0:
        return s.Name;
    case 1:
        return s.Full;
    case 2:
        return s.Desit;
    case 3:
        return int16Variant(s.Point);
    case 4:
        return s.Unit;
    case 5:
        return s.Max;
    case 6:
        return s.Min;
    case 7:
        return s.Avr;
    case 8:
        return s.MaxDate;
    case 9:
        return s.MinDate;
    case 10:
        return s.Enable;
    case 11:
        return s.Warning;
    case 12:
        return s.Alarm;
    case 13:
        return s.Stel;
    case 14:
        return s.Twa;
    case 15:
        return s.Ratio;
    case 16:
        return s.IRHiFs;
    case 17:
        return s.IRHiChg;
    case 18:
        return int16Variant(s.IRHiPnt);
    case 19:
        return s.IRHiUnit;
    default:
        return RunTime::Null();
    }
}

void LogHeadFields::setGasListInfo(int16_t gasNo, int32_t index, const QVariant &value)
{
    // Writes to an unknown slot or past lastGasField are dropped without an error.
    if (!hasSlot(gasNo) || index > m_tables.lastGasField)
        return;
    GasSlot &s = m_slots[static_cast<size_t>(gasNo)];
    switch (index) {
    case 0:
        s.Name = textOf(value);
        return;
    case 4:
        s.Unit = textOf(value);
        return;
    case 19:
        s.IRHiUnit = textOf(value);
        return;
    case 10:
        // Enable, Ratio and the texts convert any value and throw on failure; the two dates ignore
        // what dateOf rejects.
        s.Enable = truthOf(value);
        return;
    case 15:
        s.Ratio = singleOf(value);
        return;
    case 8:
        if (const auto d = dateOf(value))
            s.MaxDate = *d;
        return;
    case 9:
        if (const auto d = dateOf(value))
            s.MinDate = *d;
        return;
    default:
        break;
    }
    // The remaining numeric fields ignore non-numeric values; the single-precision ones share one
    // conversion through a pointer to the chosen field.
    if (!RunTime::isNumeric(value))
        return;
    float *single = nullptr;
    switch (index) {
    case 3:
        s.Point = integerOf(value);
        return;
    case 18:
        s.IRHiPnt = integerOf(value);
        return;
    case 1: single = &s.Full; break;
    case 2: single = &s.Desit; break;
    case 5: single = &s.Max; break;
    case 6: single = &s.Min; break;
    case 7: single = &s.Avr; break;
    case 11: single = &s.Warning; break;
    case 12: single = &s.Alarm; break;
    case 13: single = &s.Stel; break;
    case 14: single = &s.Twa; break;
    case 16: single = &s.IRHiFs; break;
    case 17: single = &s.IRHiChg; break;
    default:
        return;
    }
    *single = singleOf(value);
}
