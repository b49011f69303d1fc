#pragma once
// The year every part of the system works in: 365 days (no 29 February) of 24 solar hours, months
// 1..12, days of the year 1..365. Header only, so the shared libraries can use it without linking.

constexpr int kDaysPerYear = 365;
constexpr int kHoursPerDay = 24;
constexpr int kMonthsPerYear = 12;

// Days in month m (index 1..12; index 0 is 0).
inline constexpr int kDaysInMonth[kMonthsPerYear + 1] = {0,  31, 28, 31, 30, 31, 30,
                                                         31, 31, 30, 31, 30, 31};
// Day of the year on which month m ends (index 1..12); index 0 is 0, so month m holds the days
// kMonthEnd[m - 1] + 1 .. kMonthEnd[m].
inline constexpr int kMonthEnd[kMonthsPerYear + 1] = {0,   31,  59,  90,  120, 151, 181,
                                                      212, 243, 273, 304, 334, 365};

// Month 1..12 of day of the year 1..365 (values outside are clamped to the first or last month).
constexpr int MonthOfDay(int dayOfYear) {
    int m = 1;
    while (m < kMonthsPerYear && kMonthEnd[m] < dayOfYear) ++m;
    return m;
}

// Half-month 0..23 of day of the year 1..365 (the schedules' operating periods): a month's first
// half is its first 15 days (14 in February), the second half the rest.
constexpr int HalfMonthOfDay(int dayOfYear) {
    const int m = MonthOfDay(dayOfYear);
    const int firstHalfDays = m == 2 ? 14 : 15;
    return 2 * (m - 1) + (dayOfYear - kMonthEnd[m - 1] - 1 < firstHalfDays ? 0 : 1);
}

static_assert(kMonthEnd[kMonthsPerYear] == kDaysPerYear);
static_assert(MonthOfDay(1) == 1 && MonthOfDay(31) == 1 && MonthOfDay(32) == 2 &&
              MonthOfDay(365) == 12);
static_assert(HalfMonthOfDay(1) == 0 && HalfMonthOfDay(45) == 2 && HalfMonthOfDay(46) == 3 &&
              HalfMonthOfDay(365) == 23);
