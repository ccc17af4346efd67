/*
 * Works out a channel's calibration due state from its last calibration date, an interval and a
 * given moment, and maps that state to a colour and to texts. dueDate and isPast serve both
 * CalDueStatus and CalDueText, while DaysLeft supplies the count of days. CalDueColor and
 * CalDueText first require a set date; CalDueStatus does not.
 */
#include "CalDueRules.h"

#include "InstrumentPageGrids.h"
#include "InterfaceTexts.h"
#include "PageColours.h"
#include "RunTime.h"

#include <algorithm>
#include <limits>

namespace CalDueRules {

namespace {

QDateTime dueDate(const QDateTime &date, int16_t intervalDays)
{
    return date.addDays(intervalDays);
}

bool isPast(const QDateTime &due, const QDateTime &now)
{
    // An invalid due date counts as past, so a date the interval cannot be added to reads as
    // overdue.
    return !due.isValid() || due < now;
}
} // namespace

bool IsSetDate(const QDateTime &date)
{
    return date.isValid() && date > RunTime::dateZero() && date.date().year() >= 2000;
}

int16_t DaysLeft(const QDateTime &date, int16_t intervalDays, const QDateTime &now)
{
    const QDateTime due = dueDate(date, intervalDays);
    // Invalid input gives -32768, the lowest 16-bit value, instead of an error.
    if (!due.isValid() || !now.isValid())
        return std::numeric_limits<int16_t>::min();
    // Milliseconds to days; e.g. a due date 36 hours ahead gives 1.5, which rounds half to even to
    // 2.
    const double days = static_cast<double>(now.msecsTo(due)) / 86'400'000.0;
    const double rounded = RunTime::roundHalfEven(days);
    // Due dates beyond the 16-bit range of days are outside what the pages show; keep them
    // at the ends of the range rather than wrapping.
    return static_cast<int16_t>(std::clamp(rounded, -32768.0, 32767.0));
}

int16_t CalDueStatus(const QDateTime &date, int16_t intervalDays, int16_t limitDays,
                     const QDateTime &now)
{
    if (isPast(dueDate(date, intervalDays), now))
        return Overdue;
    // The test is strict: with limitDays 30, 30 days left is NotDue and 29 is DueSoon.
    return DaysLeft(date, intervalDays, now) < limitDays ? DueSoon : NotDue;
}

int32_t CalDueColor(const QDateTime &date, int16_t intervalDays, int16_t enabled,
                    int16_t limitDays, const QDateTime &now)
{
    // enabled must equal RunTime::BoolTrue exactly; any other nonzero value gives no colour.
    if (!IsSetDate(date) || enabled != RunTime::BoolTrue)
        return PageColours::None;
    switch (CalDueStatus(date, intervalDays, limitDays, now)) {
    case Overdue:
        return PageColours::Overdue;
    case DueSoon:
        return PageColours::DueSoon;
    default:
        return PageColours::None;
    }
}

QString FormatCalDate(const QDateTime &date)
{
    return IsSetDate(date) ? RunTime::generalDate(date) : QString();
}

QString CalDueText(const QDateTime &date, int16_t intervalDays, const QDateTime &now)
{
    if (!IsSetDate(date))
        return QString();
    if (isPast(dueDate(date, intervalDays), now))
        return modMain::LoadText(Text::DueNow);
    return modMain::LoadText(Text::DueRemaining, DaysLeft(date, intervalDays, now));
}

} // namespace CalDueRules
