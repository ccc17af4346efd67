/*
 * Converts offered QVariant values into the typed head fields and gas slots of an event record,
 * and hands those fields back as QVariants by index. The helpers in the anonymous namespace either
 * test a value (isDateValue, isNumericValue) or convert it and throw on failure. Each setter case
 * picks a test, a conversion or both, and assigns only after the conversion has returned, so a
 * thrown exception leaves the field untouched. The slot count fixed in the constructor bounds
 * every slot access, while m_slots always holds MaxSlots entries.
 */
#include "EventHeadFields.h"

#include "IdentifierRules.h"
#include "RunTime.h"

#include <QDate>
#include <QTime>

#include <cfloat>
#include <cmath>
#include <stdexcept>

namespace {

// ---- conversions of offered values -----------------------------------------------------

bool isDateValue(const QVariant &v)
{
    if (RunTime::isNull(v))
        return false;
    // Only QDateTime and QDate values qualify: a text that reads as a date is not a date here, so
    // the date setters ignore it.
    switch (v.metaType().id()) {
    case QMetaType::QDateTime:
        return v.toDateTime().isValid();
    case QMetaType::QDate:
        return v.toDate().isValid();
    default:
        return false;
    }
}

QDateTime dateOf(const QVariant &v)
{
    // A bare QDate becomes midnight of that day, marked UTC.
    if (v.metaType().id() == QMetaType::QDate)
        return QDateTime(v.toDate(), QTime(0, 0), Qt::UTC);
    QDateTime d = v.toDateTime();
    // setTimeSpec keeps the date and clock time and only relabels them as UTC, so a local 08:00
    // stays 08:00 instead of being shifted.
    d.setTimeSpec(Qt::UTC);
    return d;
}

// Numbers, truth values, Empty and numeric texts are numeric; dates, Null and other texts
// are not.
bool isNumericValue(const QVariant &v)
{
    if (!v.isValid())
        return true;
    if (RunTime::isNull(v) || isDateValue(v))
        return false;
    if (v.metaType().id() == QMetaType::QString)
        return RunTime::isNumeric(v.toString());
    return RunTime::toDouble(v).has_value();
}

[[noreturn]] void notConvertible(const QVariant &v, const char *what)
{
    if (RunTime::isNull(v))
        throw std::invalid_argument(std::string("Null cannot be made a ") + what);
    throw std::invalid_argument("\"" + RunTime::toText(v).toStdString() + "\" cannot be made a " + what);
}

QString textOf(const QVariant &v)
{
    // Null is refused before conversion, so it throws instead of becoming some text.
    if (RunTime::isNull(v))
        notConvertible(v, "text");
    return RunTime::toText(v);
}

double numberOf(const QVariant &v)
{
    const auto d = RunTime::toDouble(v);
    // A NaN result is refused as well as a failed conversion, so no field ever receives NaN.
    if (!d || std::isnan(*d))
        notConvertible(v, "number");
    return *d;
}

int32_t longOf(const QVariant &v)
{
    // RunTime::clng gives nothing for a number outside the 32-bit range, and that is reported as
    // overflow, not as a bad value.
    const auto n = RunTime::clng(numberOf(v));
    if (!n)
        throw std::overflow_error("value out of the range of a 32-bit whole number");
    return *n;
}

// Through a 32-bit whole number to 16 bits.
int16_t integerOf(const QVariant &v)
{
    // The value goes through longOf first, so 40000 passes the 32-bit step and is then refused
    // here because it exceeds 32767.
    const int32_t n = longOf(v);
    if (n < INT16_MIN || n > INT16_MAX)
        throw std::overflow_error("value out of the range of a 16-bit whole number");
    return static_cast<int16_t>(n);
}

float singleOf(const QVariant &v)
{
    const double d = numberOf(v);
    // Infinity and magnitudes beyond FLT_MAX, such as 1e39, are refused instead of cast, since the
    // cast could not give a finite float.
    if (!std::isfinite(d) || std::fabs(d) > double(FLT_MAX))
        throw std::overflow_error("value out of the range of a single-precision number");
    return static_cast<float>(d);
}

bool truthOf(const QVariant &v)
{
    if (RunTime::isNull(v))
        notConvertible(v, "truth value");
    // A native bool is taken as it is. Texts are trimmed and compared with True and False ignoring
    // case, so " true " gives true.
    if (v.metaType().id() == QMetaType::Bool)
        return v.toBool();
    if (v.metaType().id() == QMetaType::QString) {
        const QString t = RunTime::trim(v.toString());
        if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
            return true;
        if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
            return false;
        // A text that is neither True, False nor numeric throws. A numeric text such as "2" falls
        // through to numberOf and gives true because it is not 0.
        if (!RunTime::isNumeric(t))
            notConvertible(v, "truth value");
    }
    return numberOf(v) != 0.0;
}

QVariant int16Variant(int16_t v)
{
    // Wraps the value as an int16_t QVariant, so readers see the 16-bit type of Sampling, Point
    // and LunchBreak rather than an int.
    return QVariant::fromValue<int16_t>(v);
}

} // namespace

EventHeadFields::EventHeadFields(int16_t slotCount)
    : m_slotCount(slotCount)
{
    // A count of 0 or 8 throws before the object exists. m_slots always has MaxSlots entries, and
    // m_slotCount only limits which of them are reachable.
    if (slotCount < 1 || slotCount > MaxSlots)
        throw std::invalid_argument("an event record has 1 to 7 gas slots");
}

const GasSlot &EventHeadFields::slot(int32_t gasNo) const
{
    if (!hasSlot(gasNo))
        throw std::out_of_range("gas slot " + std::to_string(gasNo) + " out of range");
    return m_slots[static_cast<size_t>(gasNo)];
}

GasSlot &EventHeadFields::slot(int32_t gasNo)
{
    if (!hasSlot(gasNo))
        throw std::out_of_range("gas slot " + std::to_string(gasNo) + " out of range");
    return m_slots[static_cast<size_t>(gasNo)];
}

void EventHeadFields::takeHeadFields(const EventHeadFields &other)
{
    // Refuses a record of another slot count. All MaxSlots entries of m_slots are copied,
    // including those beyond the count.
    if (other.m_slotCount != m_slotCount)
        throw std::invalid_argument("head fields of a record with another number of gas slots");
    m_head = other.m_head;
    m_slots = other.m_slots;
}

void EventHeadFields::clearHeadFields()
{
    // The header word is saved before Head() resets every field, then restored, so clearing keeps
    // it.
    const int32_t headerWord = m_head.HeaderWord;
    m_head = Head();
    m_head.HeaderWord = headerWord;
    // Dates takes the missing date, not the dateZero default that Head() gives.
    m_head.Dates = RunTime::missingDate();
    m_head.UserID = modMain::PadIfBlank(QString(), modMain::IdWidth);
    m_head.StationID = modMain::PadIfBlank(QString(), modMain::IdWidth);
    m_head.SerialNo = modMain::PadIfBlank(QString(), modMain::SerialNoWidth);
    // Only slots below both 6 and the slot count are reset: a 7-slot record keeps slot 6, and a
    // 3-slot record resets slots 0 to 2.
    for (int g = 0; g < 6 && g < m_slotCount; ++g)
        m_slots[static_cast<size_t>(g)].Reset();
}

QVariant EventHeadFields::GasBaseInfo(int32_t index) const
{
    switch (index) {
    case 0:
        return m_head.Names;
    case 1:
        return m_head.HeaderWord;
    case 2:
        return m_head.Dates;
    case 3:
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
        // Indexes 11 to 16 map onto Ranges in order, so 11 is LEL_lo and 16 is vol_hi; 17 and
        // above, and negatives, give Null.
        if (index >= 11 && index <= LastHeadField)
            return m_head.Ranges[static_cast<size_t>(index - 11)];
        return RunTime::Null();
    }
}

void EventHeadFields::setGasBaseInfo(int32_t index, const QVariant &value)
{
    switch (index) {
    case 0:
        m_head.Names = textOf(value);
        return;
    case 1:
        // The field is 32 bits wide but the value is converted as a 16-bit number, so 40000 throws
        // std::overflow_error.
        m_head.HeaderWord = integerOf(value);
        return;
    case 2:
        // Anything but a valid date, Null included, is ignored without error.
        if (isDateValue(value))
            m_head.Dates = dateOf(value);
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
    case 7:
        if (isNumericValue(value))
            m_head.Interval = longOf(value);
        return;
    case 8:
        if (isNumericValue(value))
            m_head.Sampling = integerOf(value);
        return;
    case 9:
        if (isNumericValue(value))
            m_head.Dcount = longOf(value);
        return;
    case 10:
        if (isNumericValue(value))
            m_head.LunchBreak = integerOf(value);
        return;
    default:
        if (index >= 11 && index <= LastHeadField && isNumericValue(value)) {
            // The value passes through a float before rounding, so precision is lost first:
            // 16777217 becomes 16777216 as a float and is stored as that.
            const float single = singleOf(value);
            const auto rounded = RunTime::clng(double(single));
            if (!rounded)
                throw std::overflow_error("value out of the range of a 32-bit whole number");
            m_head.Ranges[static_cast<size_t>(index - 11)] = *rounded;
        }
        return;
    }
}

QVariant EventHeadFields::GasListInfo(int16_t gasNo, int32_t index) const
{
    // A slot outside the record's count gives an invalid QVariant, not Null, so a caller can tell
    // a missing slot from an unknown field index.
    if (!hasSlot(gasNo))
        return QVariant();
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
    default:
        return RunTime::Null();
    }
}

void EventHeadFields::setGasListInfo(int16_t gasNo, int32_t index, const QVariant &value)
{
    if (!hasSlot(gasNo))
        return;
    GasSlot &s = m_slots[static_cast<size_t>(gasNo)];
    // Points at the float field chosen below, so all the plain single-precision fields share one
    // test and one conversion after the switch.
    float *single = nullptr;
    switch (index) {
    case 0:
        // The text, truth and ratio cases convert without a test, so Null or an unconvertible
        // value throws here.
        s.Name = textOf(value);
        return;
    case 4:
        s.Unit = textOf(value);
        return;
    case 10:
        s.Enable = truthOf(value);
        return;
    case 15:
        s.Ratio = singleOf(value);
        return;
    case 3:
        if (isNumericValue(value))
            s.Point = integerOf(value);
        return;
    case 8:
        if (isDateValue(value))
            s.MaxDate = dateOf(value);
        return;
    case 9:
        if (isDateValue(value))
            s.MinDate = dateOf(value);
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
    default:
        return;
    }
    // A non-numeric value leaves the chosen field untouched.
    if (isNumericValue(value))
        *single = singleOf(value);
}
