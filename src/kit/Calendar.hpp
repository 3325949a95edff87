#pragma once
// The current calendar: Gregorian, in the process's time zone (TZ, read again at every
// call). Answers what a date looks like on the wall clock, moves dates by calendar days
// and finds the next date that matches given components. Dates too far from the present
// for the C library to convert give no answer.
#include "kit/Date.hpp"

#include <cstdint>
#include <optional>

namespace kit {

// A date as the local wall clock shows it.
struct DateComponents {
    int year = 1970;
    int month = 1;      // 1 to 12
    int day = 1;        // 1 to 31
    int hour = 0;
    int minute = 0;
    int second = 0;
    int weekday = 5;    // 1 is Sunday, 7 is Saturday
};

// What a searched date must show: the day fields that are set, at the given time of day.
struct DateMatch {
    std::optional<int> month;
    std::optional<int> day;
    std::optional<int> weekday;   // 1 is Sunday
    int hour = 0;
    int minute = 0;
    int second = 0;

    static DateMatch weekly(int weekday, int hour, int minute = 0, int second = 0);
    static DateMatch yearly(int month, int day, int hour, int minute = 0, int second = 0);
    static DateMatch daily(int hour, int minute = 0, int second = 0);
};

class Calendar {
public:
    static std::optional<DateComponents> components(Date date);

    // The same wall-clock time the given number of days later (or earlier).
    static std::optional<Date> dateByAddingDays(std::int64_t days, Date date);

    // The first moment strictly after `after` that matches. A wall-clock time that occurs
    // twice (clocks put back) gives its first occurrence; one that is skipped (clocks put
    // forward) gives the first moment after the gap.
    static std::optional<Date> nextDate(Date after, const DateMatch& match);

    // The given time of day on the local day of `date`, with the same rules for repeated
    // and skipped times.
    static std::optional<Date> dateBySettingTime(int hour, int minute, int second, Date date);

    // Whole calendar days from one date to another: negative when `to` is earlier, and a
    // day counts only once the wall-clock time of day has been reached again.
    static std::optional<std::int64_t> wholeDaysBetween(Date from, Date to);
};

}
