#pragma once

#include <QDateTime>
#include <QString>

#include <cstdint>

// How the date of a channel's last calibration is presented: overdue, due soon or not yet
// due, the colour that marks it and the texts of the date and of the days left. Pure
// functions: the caller passes the interval, LimitDays and the present moment, so a page
// shows the state of the moment it was filled and tests need no clock.
//
// A calibration date counts as set when it lies in the year 2000 or later (a cleared record
// holds the date value -101, stored logs 1900-01-01 for "no date"). The due date is the
// calibration date plus the interval in whole days, the time of day kept; the days left are
// the due date minus now in days, rounded half to even into 16 bits.
namespace CalDueRules {

enum DueStatus : int16_t { NotDue = 0, DueSoon = 1, Overdue = 2 };

bool IsSetDate(const QDateTime &date);

// The days left until date + intervalDays, rounded half to even (12.5 gives 12, 13.5 gives
// 14); nullopt-free: an unset or invalid date gives a negative count.
int16_t DaysLeft(const QDateTime &date, int16_t intervalDays, const QDateTime &now);

// 2 when the due date has passed, else 1 when fewer than limitDays days are left, else 0.
// An unset date is not tested for: it lies before 2000, so it counts as overdue.
int16_t CalDueStatus(const QDateTime &date, int16_t intervalDays, int16_t limitDays,
                     const QDateTime &now);

// Red when overdue, orange when due soon, 0 otherwise and for an unset date or a disabled
// channel (enabled is a 16-bit Boolean, True = -1).
int32_t CalDueColor(const QDateTime &date, int16_t intervalDays, int16_t enabled,
                    int16_t limitDays, const QDateTime &now);

// The "General Date" text of a set date; empty for an unset one.
QString FormatCalDate(const QDateTime &date);

// "Now" when overdue, "Remaining n Day" otherwise, empty for an unset date. Takes neither
// LimitDays nor the enabled state.
QString CalDueText(const QDateTime &date, int16_t intervalDays, const QDateTime &now);

} // namespace CalDueRules
