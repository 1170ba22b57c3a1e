/*
 * Implements the calendar functions by turning day numbers into QDate values through DayNumber and
 * rebuilding results with encode, which refuses years outside 1 to 9999 and impossible days. The
 * fraction for the time of day is added back afterwards. Month and year steps clamp the day to the
 * target month's length. wholeCount bounds counts before they reach int arithmetic.
 */
#include "browse/DateFunctions.h"

#include "core/DayNumber.h"
#include "core/EngineError.h"

#include <QDate>
#include <cmath>

namespace DateFunctions {

namespace {

// Bounds a count of years. AddMonths allows twelve times as many months, so huge counts are
// refused before the int conversion.
constexpr int MaxYearCount = 10'000;

// The fraction past midnight. floor keeps it in [0,1) for negative day numbers too: -1.25 gives
// -1.25 - (-2) = 0.75.
double timeOfDay(double date) { return date - std::floor(date); }

double encode(int year, int month, int day) {
    const QDate date(year, month, day);
    if (year < 1 || year > 9999 || !date.isValid())
        throw EngineError(QString("Invalid date: %1-%2-%3").arg(year).arg(month).arg(day));
    return DayNumber::fromDate(date);
}

int daysInMonth(int year, int month) {
    static const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // month must be 1..12 because it indexes the table directly.
    return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

// Truncates toward zero, so 2.7 gives 2 and -2.7 gives -2; callers add the leftover fraction
// separately. NaN, infinity and magnitudes above limit throw.
int wholeCount(double count, int limit) {
    if (!std::isfinite(count) || std::fabs(count) > limit)
        throw EngineError(QString("Invalid date: a count of %1 is out of range").arg(count));
    return int(std::trunc(count));
}

// Maps a month to the first month of its quarter: 5 gives (4 / 3) * 3 + 1 = 4.
int quarterFirstMonth(int month) { return (month - 1) / 3 * 3 + 1; }

}  // namespace

bool IsLeapYear(int year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

int YearOf(double date) { return DayNumber::toDate(date).year(); }

// QDate counts Monday 1 to Sunday 7; % 7 + 1 turns Sunday into 1 and Monday into 2.
int DayOfWeek(double date) { return DayNumber::toDate(date).dayOfWeek() % 7 + 1; }

// Going back DayOfWeek - 1 days lands on Sunday and keeps the time of day.
double StartOfWeek(double date) { return date - DayOfWeek(date) + 1; }

double EndOfWeek(double date) { return date - DayOfWeek(date) + 7; }

double StartOfMonth(double date) {
    const QDate d = DayNumber::toDate(date);
    return encode(d.year(), d.month(), 1) + timeOfDay(date);
}

double EndOfMonth(double date) {
    const QDate d = DayNumber::toDate(date);
    return encode(d.year(), d.month(), daysInMonth(d.year(), d.month())) + timeOfDay(date);
}

double StartOfQuarter(double date) {
    const QDate d = DayNumber::toDate(date);
    return encode(d.year(), quarterFirstMonth(d.month()), 1) + timeOfDay(date);
}

double EndOfQuarter(double date) {
    const QDate d = DayNumber::toDate(date);
    const int last = quarterFirstMonth(d.month()) + 2;
    return encode(d.year(), last, daysInMonth(d.year(), last)) + timeOfDay(date);
}

double QuarterStart(int quarter, int year) {
    if (quarter < 1 || quarter > 4) throw EngineError(QString("Invalid date: quarter %1").arg(quarter));
    return encode(year, 3 * quarter - 2, 1);
}

double QuarterEnd(int quarter, int year) {
    if (quarter < 1 || quarter > 4) throw EngineError(QString("Invalid date: quarter %1").arg(quarter));
    return encode(year, 3 * quarter, daysInMonth(year, 3 * quarter));
}

double YearStart(int year) { return encode(year, 1, 1); }

double YearEnd(int year) { return encode(year, 12, 31); }

double AddWeeks(double count, double date) { return date + 7 * count; }

double AddMonths(double count, double date) {
    const int whole = wholeCount(count, 12 * MaxYearCount);
    const QDate d = DayNumber::toDate(date);
    int year = d.year(), month = d.month(), day = d.day();
    // c is the target month counted from January of the start year. Month 11 plus 3 gives c = 14,
    // so year + (13 / 12) = year + 1 and month 14 % 12 = 2.
    const int c = whole + month;
    if (c > 12) {
        year += (c - 1) / 12;
        month = c % 12 == 0 ? 12 : c % 12;
    } else if (c >= 1) {
        month = c;
    } else {
        // This branch handles c <= 0. c = 0 gives year - 1, month 12. c = -13 gives year + (-1) -
        // 1 = year - 2, and month 12 - 1 = 11.
        year += c / 12 - 1;  // integer division truncates toward zero
        month = 12 - (-c) % 12;
    }
    // Day 31 moved into a 30-day month becomes day 30; into a non-leap February it becomes day 28.
    day = std::min(day, daysInMonth(year, month));
    // The fraction of the count adds 30 days per month, so 1.5 months is one calendar month plus
    // 15 days.
    return encode(year, month, day) + 30 * (count - whole) + timeOfDay(date);
}

double AddYears(double count, double date) {
    const int whole = wholeCount(count, MaxYearCount);
    const QDate d = DayNumber::toDate(date);
    const int year = d.year() + whole;
    // Day 29 of February becomes day 28 when the target year is not a leap year.
    const int day = d.month() == 2 && d.day() == 29 && !IsLeapYear(year) ? 28 : d.day();
    // A fractional year adds 365.25 days per year, so 0.5 adds 182.625.
    return encode(year, d.month(), day) + 365.25 * (count - whole) + timeOfDay(date);
}

double SubtractWeeks(double count, double date) { return AddWeeks(-count, date); }
double SubtractMonths(double count, double date) { return AddMonths(-count, date); }
double SubtractYears(double count, double date) { return AddYears(-count, date); }

// currentDate carries no time, so the result is a whole day number.
double Today() { return DayNumber::fromDate(QDate::currentDate()); }

}  // namespace DateFunctions
