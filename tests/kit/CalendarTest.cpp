/*
 * Checks calendar arithmetic against fixed instants: splitting a date into parts, searching for
 * the next match, adding days and counting whole days. Dates are seconds since 1970, and the local
 * zone decides how they read, so each test that depends on local time first installs a zone for
 * its scope. Expected values are written in UTC, which keeps them independent of the zone under
 * test. The search is also compared with a slow day-by-day version, and impossible dates or times
 * must give an empty result.
 */
#include "kit/Calendar.hpp"
#include "support/ScopedTimeZone.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

using testsupport::ScopedTimeZone;
using testsupport::utcDate;

namespace {

// A zone an hour ahead in summer whose clocks change at 23:00: forward on the second
// Sunday of March (23:00 to 00:00 is skipped), back on the first Sunday of November
// (Sunday 23:00 to 24:00 happens twice).
constexpr const char* lateChangeZone = "AAA0BBB,M3.2.0/23,M11.1.0/24";
// In this notation the number counts hours west of Greenwich, so EST5 is UTC-5. Changes given
// without a time happen at 02:00.
constexpr const char* newYorkZone = "EST5EDT,M3.2.0,M11.1.0";

// Numbers are not padded, and the weekday counts from 1 for Sunday: Monday 2 March 2026 at ten
// reads "2026-3-2 10:0:0 w2".
std::string shown(const std::optional<kit::DateComponents>& parts)
{
    if (!parts) return "none";
    return std::to_string(parts->year) + "-" + std::to_string(parts->month) + "-" + std::to_string(parts->day) +
           " " + std::to_string(parts->hour) + ":" + std::to_string(parts->minute) + ":" +
           std::to_string(parts->second) + " w" + std::to_string(parts->weekday);
}

}

TEST(Calendar, componentsFollowTheTimeZone)
{
    struct Case { const char* zone; kit::Date date; const char* expected; };
    // The second case needs rounding down, not toward zero: -1.5 seconds belongs to 23:59:58,
    // while cutting the fraction off would give 23:59:59. In the last, "-14" means 14 hours ahead,
    // so noon on 28 February 2024 is already 02:00 on the leap day.
    const std::vector<Case> cases = {
        {"UTC0", utcDate(2026, 3, 2, 10), "2026-3-2 10:0:0 w2"},
        {"UTC0", kit::Date{-1.5}, "1969-12-31 23:59:58 w4"},
        {newYorkZone, utcDate(2025, 1, 1, 3, 4, 5), "2024-12-31 22:4:5 w3"},
        {newYorkZone, utcDate(2025, 7, 1, 3), "2025-6-30 23:0:0 w2"},
        {"<+14>-14", utcDate(2024, 2, 28, 12), "2024-2-29 2:0:0 w5"},
    };
    for (const auto& [zone, date, expected] : cases) {
        // The zone lives for one pass of the loop, so each case is read under its own zone.
        ScopedTimeZone timeZone(zone);
        EXPECT_EQ(shown(kit::Calendar::components(date)), expected) << zone << " " << date.secondsSince1970;
    }
}

TEST(Calendar, nextDateIsStrictlyAfterAndFindsRareDays)
{
    ScopedTimeZone timeZone("UTC0");
    const kit::DateMatch sunday23 = kit::DateMatch::weekly(1, 23);
    const kit::DateMatch leapDay = kit::DateMatch::yearly(2, 29, 23);
    struct Case { kit::Date after; kit::DateMatch match; kit::Date expected; };
    // The case with 0.25 subtracted starts at 22:59:59.75, and the match a quarter of a second
    // later still counts; rounding the start up to 23:00 would wrongly skip a week.
    const std::vector<Case> cases = {
        {utcDate(2025, 1, 12, 10), sunday23, utcDate(2025, 1, 12, 23)},
        {utcDate(2025, 1, 12, 22, 59, 59), sunday23, utcDate(2025, 1, 12, 23)},
        {utcDate(2025, 1, 12, 23), sunday23, utcDate(2025, 1, 19, 23)},        // equal is not after
        {kit::Date{utcDate(2025, 1, 12, 23).secondsSince1970 - 0.25}, sunday23, utcDate(2025, 1, 12, 23)},
        {utcDate(2025, 12, 29), sunday23, utcDate(2026, 1, 4, 23)},
        {utcDate(2025, 3, 1), leapDay, utcDate(2028, 2, 29, 23)},
        {utcDate(2096, 3, 1), leapDay, utcDate(2104, 2, 29, 23)},              // 2100 is no leap year
    };
    for (const auto& [after, match, expected] : cases) {
        SCOPED_TRACE(after.secondsSince1970);
        EXPECT_EQ(kit::Calendar::nextDate(after, match), expected);
    }
}

// The next match found by stepping a day at a time, as the search must agree with.
std::optional<kit::Date> nextDateDayByDay(kit::Date after, const kit::DateMatch& match)
{
    // Two leap days can be eight years apart, as from 2096 to 2104, so the loop covers slightly
    // more than that. Step 0 is the starting day itself, whose matching time may still lie ahead.
    for (int step = 0; step <= 8 * 366 + 8; ++step) {
        const auto day = kit::Calendar::dateByAddingDays(step, after);
        const auto parts = day ? kit::Calendar::components(*day) : std::nullopt;
        if (!parts) return std::nullopt;
        if ((match.month && *match.month != parts->month) || (match.day && *match.day != parts->day) ||
            (match.weekday && *match.weekday != parts->weekday))
            continue;
        const auto found = kit::Calendar::dateBySettingTime(match.hour, match.minute, match.second, *day);
        // On the starting day the time may have passed: from 10:00 with a match at 09:00, step 0
        // finds a date that is not later, and the loop moves on.
        if (found && *found > after) return found;
    }
    return std::nullopt;
}

TEST(Calendar, nextDateSkipsWholeMonthsAndFindsWhatADayByDaySearchFinds)
{
    ScopedTimeZone timeZone("UTC0");
    // Starts from a daily match for the hour and then sets the date fields; an empty one matches
    // any value. So ({}, 13, 6, 20) means 20:00 on a Friday the 13th.
    auto matching = [](std::optional<int> month, std::optional<int> day, std::optional<int> weekday, int hour) {
        kit::DateMatch match = kit::DateMatch::daily(hour);
        match.month = month;
        match.day = day;
        match.weekday = weekday;
        return match;
    };
    const std::vector<kit::DateMatch> matches = {
        kit::DateMatch::yearly(2, 29, 23), kit::DateMatch::yearly(12, 31, 0), kit::DateMatch::yearly(1, 1, 12),
        kit::DateMatch::yearly(3, 31, 6), matching({}, 31, {}, 9), matching({}, 30, {}, 0), matching(2, {}, {}, 1),
        matching({}, 13, 6, 20), matching(9, {}, 2, 0), kit::DateMatch::yearly(4, 31, 0)};
    // The last match, 31 April, never occurs: both searches must give up with an empty result, and
    // two empty results compare equal.
    for (const auto& match : matches) {
        // From late 2095 on, across 2100, which has no 29 February.
        for (double seconds = utcDate(2095, 11, 20, 7).secondsSince1970; seconds < utcDate(2101, 3, 1).secondsSince1970;
             seconds += 47 * 86400.0 + 3600.0) {
            // Each start is 47 days and one hour after the last, so the time of day moves too and
            // starts fall both before and after the matched hour.
            SCOPED_TRACE(std::to_string(seconds) + " " + std::to_string(match.month.value_or(0)) + "-" +
                         std::to_string(match.day.value_or(0)));
            EXPECT_EQ(kit::Calendar::nextDate(kit::Date{seconds}, match), nextDateDayByDay(kit::Date{seconds}, match));
        }
    }
}

TEST(Calendar, changesOfClocksGiveTheFirstOrTheNextExistingTime)
{
    ScopedTimeZone timeZone(lateChangeZone);
    const kit::DateMatch sunday23 = kit::DateMatch::weekly(1, 23);
    // Skipped: Sunday 23:00 does not exist, so the search lands where the gap ends.
    const auto skipped = kit::Calendar::nextDate(utcDate(2026, 3, 7, 12), sunday23);
    // Standard time in this zone equals UTC, so 23:00 UTC is the very instant at which the clocks
    // jump to Monday 00:00.
    EXPECT_EQ(skipped, utcDate(2026, 3, 8, 23));
    EXPECT_EQ(shown(kit::Calendar::components(*skipped)), "2026-3-9 0:0:0 w2");
    // Repeated: the first of the two Sunday 23:00s, still in summer time.
    EXPECT_EQ(kit::Calendar::nextDate(utcDate(2026, 10, 31, 12), sunday23), utcDate(2026, 11, 1, 22));
    // Only the first showing matches, so after it the search goes on to the next Sunday.
    EXPECT_EQ(kit::Calendar::nextDate(utcDate(2026, 11, 1, 22), sunday23), utcDate(2026, 11, 8, 23));
    // Setting the time on a given day picks the same first showing as the search: 23:00 in summer
    // time is 22:00 UTC.
    EXPECT_EQ(kit::Calendar::dateBySettingTime(23, 0, 0, utcDate(2026, 11, 1, 12)), utcDate(2026, 11, 1, 22));
}

TEST(Calendar, addingDaysKeepsTheWallClockAcrossAChangeOfClocks)
{
    ScopedTimeZone timeZone(newYorkZone);
    // Saturday 7 March 2026 12:00 EST; a day later is Sunday 12:00 EDT, 23 hours on.
    EXPECT_EQ(kit::Calendar::dateByAddingDays(1, utcDate(2026, 3, 7, 17)), utcDate(2026, 3, 8, 16));
    // Going back over the change also takes 23 hours, so the two calls undo each other.
    EXPECT_EQ(kit::Calendar::dateByAddingDays(-1, utcDate(2026, 3, 8, 16)), utcDate(2026, 3, 7, 17));
    // The half second must survive, and the 14 days run over the end of the year.
    EXPECT_EQ(kit::Calendar::dateByAddingDays(14, kit::Date{utcDate(2025, 12, 25, 5).secondsSince1970 + 0.5}),
              kit::Date{utcDate(2026, 1, 8, 5).secondsSince1970 + 0.5});
}

TEST(Calendar, wholeDaysCountOnlyCompletedDays)
{
    ScopedTimeZone timeZone(newYorkZone);
    struct Case { kit::Date from; kit::Date to; std::int64_t days; };
    // In winter 04:00 UTC is 23:00 of the evening before in New York. One second short of five
    // days counts as 4, and in the other direction as -4, so the count is cut toward zero. The
    // March case spans only 335 hours, one less than 14 times 24, yet gives 14 because days are
    // counted by the wall clock.
    const std::vector<Case> cases = {
        {utcDate(2025, 1, 26, 4), utcDate(2025, 1, 26, 4), 0},
        {utcDate(2025, 1, 26, 4), utcDate(2025, 1, 31, 4), 5},
        {utcDate(2025, 1, 26, 4), utcDate(2025, 1, 31, 3, 59, 59), 4},
        {utcDate(2025, 1, 31, 4), utcDate(2025, 1, 26, 4), -5},
        {utcDate(2025, 1, 31, 4), utcDate(2025, 1, 26, 4, 0, 1), -4},
        {utcDate(2026, 3, 1, 4), utcDate(2026, 3, 15, 3), 14},                 // 23:00 both, across summer time
        {utcDate(2025, 12, 28, 4), utcDate(2026, 1, 4, 4), 7},
    };
    for (const auto& [from, to, days] : cases) {
        SCOPED_TRACE(to.secondsSince1970);
        EXPECT_EQ(kit::Calendar::wholeDaysBetween(from, to), days);
    }
}

TEST(Calendar, datesBeyondAnyCalendarGiveNoAnswer)
{
    // NaN needs its own case, as it compares false with every bound and would slip through a plain
    // range check.
    for (const double seconds : {std::numeric_limits<double>::quiet_NaN(), 1e300, -1e300,
                                 std::numeric_limits<double>::infinity()}) {
        const kit::Date date{seconds};
        EXPECT_FALSE(kit::Calendar::components(date));
        EXPECT_FALSE(kit::Calendar::nextDate(date, kit::DateMatch::weekly(1, 23)));
        EXPECT_FALSE(kit::Calendar::dateByAddingDays(1, date));
        EXPECT_FALSE(kit::Calendar::wholeDaysBetween(date, kit::Date{}));
    }
    // Here the date is fine and the match is impossible: hours end at 23, so the search must
    // answer with nothing.
    EXPECT_FALSE(kit::Calendar::nextDate(kit::Date{}, kit::DateMatch::daily(24)));
}
