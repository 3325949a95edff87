#include "core/AppTestSettings.hpp"
#include "kit/RunLoop.hpp"
#include "kit/UserDefaults.hpp"
#include "core/EventFacade.hpp"
#include "support/GameTest.hpp"
#include "support/ScopedTimeZone.hpp"

#include <set>
#include <string>
#include <vector>

using testsupport::GameTest;
using testsupport::localDate;
using testsupport::ScopedTimeZone;
using testsupport::utcDate;
using tarnix::Event;
using tarnix::EventFacade;
using tarnix::EventFamily;
using tarnix::EventStatus;
using tarnix::EventType;

namespace {

// The answers, read on the local wall clock, must not depend on the zone: a zone far
// ahead of UTC, one behind it with summer time, and one ahead with summer time.
const std::vector<std::string> zones = {
    "UTC0", "EST5EDT,M3.2.0,M11.1.0", "<+14>-14", "CET-1CEST,M3.5.0,M10.5.0/3"};

struct Wall {
    int year, month, day, hour, minute = 0, second = 0;
    kit::Date date() const { return localDate(year, month, day, hour, minute, second); }
};

}

class EventFacadeTest : public GameTest {};

TEST_F(EventFacadeTest, currentOrNextEventAcrossTheYearInEveryZone)
{
    struct Case {
        Wall now;
        EventType type;
        Wall end;
        EventStatus status;
        std::int64_t skipCount;
    };
    const std::vector<Case> cases = {
        // Sunday morning of a plain weekend: its end that evening, 13 hours away.
        {{2025, 1, 12, 10}, EventType::doubleXp, {2025, 1, 12, 23}, EventStatus::active, 0},
        // Just after a weekend ends, the next one is a week away.
        {{2025, 1, 12, 23, 30}, EventType::doubleFishRates, {2025, 1, 19, 23}, EventStatus::future, 0},
        // Thursday noon: 83 hours to the end, 36 to the start.
        {{2025, 1, 9, 12}, EventType::doubleXp, {2025, 1, 12, 23}, EventStatus::soon, 0},
        // Burns Night is 5 days and 11 hours away, so the weekends stay, but the one ending
        // a day after it gives way.
        {{2025, 1, 20, 12}, EventType::doubleEnemyDrops, {2025, 2, 2, 23}, EventStatus::future, 1},
        // 4 days away: the festival itself.
        {{2025, 1, 21, 12}, EventType::burnsNightTripleLoot, {2025, 1, 25, 23}, EventStatus::future, 0},
        {{2025, 1, 25, 22, 59, 59}, EventType::burnsNightTripleLoot, {2025, 1, 25, 23}, EventStatus::active, 0},
        // The moment it ends, the weekend after it takes over.
        {{2025, 1, 25, 23}, EventType::moreEnchantmentDrops, {2025, 1, 26, 23}, EventStatus::active, 0},
        // A weekend across New Year's midnight.
        {{2022, 12, 31, 12}, EventType::doubleAcademiaResources, {2023, 1, 1, 23}, EventStatus::active, 0},
        // The active weekend before Christmas gives way to Christmas 4 days on.
        {{2025, 12, 21, 12}, EventType::christmasGiftsSleigh, {2025, 12, 25, 23}, EventStatus::future, 0},
        {{2025, 12, 26, 12}, EventType::doubleEnemyDrops, {2025, 12, 28, 23}, EventStatus::soon, 0},
        {{2025, 12, 29, 12}, EventType::doubleAcademiaResources, {2026, 1, 4, 23}, EventStatus::future, 0},
        // Leap years: a festival after 29 February, a weekend across it and one from it.
        {{2028, 3, 12, 12}, EventType::doubleFishRates, {2028, 3, 26, 23}, EventStatus::future, 2},
        {{2028, 2, 13, 12}, EventType::valentinesTripleGather, {2028, 2, 14, 23}, EventStatus::active, 0},
        {{2028, 2, 28, 12}, EventType::doubleGatherResources, {2028, 3, 5, 23}, EventStatus::future, 0},
        {{2024, 2, 29, 12}, EventType::doubleGatherResources, {2024, 3, 3, 23}, EventStatus::soon, 0},
    };
    for (const auto& zone : zones) {
        ScopedTimeZone timeZone(zone);
        for (const auto& [now, type, end, status, skipCount] : cases) {
            SCOPED_TRACE(zone + " " + std::to_string(now.year) + "-" + std::to_string(now.month) + "-" +
                         std::to_string(now.day) + " " + std::to_string(now.hour));
            const Event event = EventFacade().currentOrNextEvent(now.date());
            EXPECT_EQ(event.eventType, type);
            EXPECT_EQ(event.endDate, end.date());
            EXPECT_EQ(event.status(), status);
            EXPECT_EQ(event.eventSkipCount, skipCount);
            EXPECT_EQ(event.dateNow, now.date());
        }
    }
}

TEST_F(EventFacadeTest, statusBoundariesAreStrict)
{
    // A weekend runs from Saturday 00:00 to Sunday 23:00 and a festival from 00:00 the
    // day before its day; "soon" covers the 48 hours before the start.
    struct Case { Wall now; EventStatus status; };
    const std::vector<Case> cases = {
        {{2025, 1, 22, 0, 0, 0}, EventStatus::future},
        {{2025, 1, 22, 0, 0, 1}, EventStatus::soon},
        {{2025, 1, 24, 0, 0, 0}, EventStatus::soon},
        {{2025, 1, 24, 0, 0, 1}, EventStatus::active},
        {{2022, 12, 29, 0, 0, 0}, EventStatus::future},
        {{2022, 12, 29, 0, 0, 1}, EventStatus::soon},
        {{2022, 12, 31, 0, 0, 0}, EventStatus::soon},
        {{2022, 12, 31, 0, 0, 1}, EventStatus::active},
        {{2023, 1, 1, 22, 59, 59}, EventStatus::active},
    };
    for (const auto& zone : zones) {
        ScopedTimeZone timeZone(zone);
        for (const auto& [now, status] : cases) {
            SCOPED_TRACE(zone + " " + std::to_string(now.day) + " " + std::to_string(now.second));
            EXPECT_EQ(EventFacade().currentOrNextEvent(now.date()).status(), status);
        }
    }
}

TEST_F(EventFacadeTest, weeklyEventsMatchTheirSundayAndNeverPickFastTravel)
{
    // Eight years of Sundays: every weekend ends on a Sunday at 23:00, a week after the
    // last, and its kind comes from the date: (year + month + day) mod 6.
    std::set<EventType> seen;
    kit::Date now = utcDate(2024, 1, 1, 12);
    std::optional<kit::Date> previousEnd;
    for (int week = 0; week < 8 * 53; ++week) {
        const Event event(EventFamily::weeklyEvent, std::nullopt, std::nullopt, now, 0);
        ASSERT_TRUE(event.endDate);
        if (previousEnd) {
            ASSERT_EQ(event.endDate->timeIntervalSince(*previousEnd), 7 * 86400.0);
        }
        EXPECT_NE(event.eventType, EventType::fastTravel);
        EXPECT_EQ(event.weeklyEventType(), event.eventType);
        seen.insert(event.eventType);
        previousEnd = event.endDate;
        now = *event.endDate;
    }
    EXPECT_EQ(seen.size(), 6u);
    const Event knownSunday(EventFamily::weeklyEvent, std::nullopt, std::nullopt, utcDate(2025, 1, 12, 10), 0);
    EXPECT_EQ(knownSunday.eventType, EventType::doubleXp);   // (2025 + 1 + 12) mod 6 = 4
}

TEST_F(EventFacadeTest, skipCountsCountWeeksFromThePresentWeekend)
{
    ScopedTimeZone timeZone("EST5EDT,M3.2.0,M11.1.0");
    // Thursday before the clocks go forward: skipped weeks are calendar weeks, so every end
    // stays at 23:00 on the wall clock.
    const kit::Date now = localDate(2026, 3, 5, 12);
    const std::vector<kit::Date> ends = {localDate(2026, 3, 8, 23), localDate(2026, 3, 15, 23),
                                         localDate(2026, 3, 22, 23)};
    for (std::int64_t skip = 0; skip < 3; ++skip) {
        const Event event(EventFamily::weeklyEvent, std::nullopt, std::nullopt, now, skip);
        EXPECT_EQ(event.endDate, ends[static_cast<std::size_t>(skip)]) << skip;
        EXPECT_EQ(event.weeklyEndDate(skip), ends[static_cast<std::size_t>(skip)]) << skip;
    }
    // Sunday before 23:00 ends that same evening; from 23:00 on, the next Sunday.
    const Event sunday(EventFamily::weeklyEvent, std::nullopt, std::nullopt, localDate(2026, 3, 8, 22, 59, 59), 0);
    EXPECT_EQ(sunday.endDate, localDate(2026, 3, 8, 23));
    const Event sundayLate(EventFamily::weeklyEvent, std::nullopt, std::nullopt, localDate(2026, 3, 8, 23), 0);
    EXPECT_EQ(sundayLate.endDate, localDate(2026, 3, 15, 23));
}

TEST_F(EventFacadeTest, annualEndDatesAreStrictlyAfterAndOnlyForFestivals)
{
    ScopedTimeZone timeZone("<+14>-14");
    const EventFacade facade;
    struct Case { EventType type; Wall after; std::optional<Wall> end; };
    const std::vector<Case> cases = {
        {EventType::burnsNightTripleLoot, {2025, 1, 25, 22, 59, 59}, Wall{2025, 1, 25, 23}},
        {EventType::burnsNightTripleLoot, {2025, 1, 25, 23}, Wall{2026, 1, 25, 23}},
        {EventType::christmasGiftsSleigh, {2025, 12, 26, 0}, Wall{2026, 12, 25, 23}},
        {EventType::stPatricksDayTripleXp, {2028, 2, 28, 12}, Wall{2028, 3, 17, 23}},
        {EventType::halloweenMoreEnchants, {2027, 11, 1, 0}, Wall{2028, 10, 31, 23}},
        {EventType::doubleXp, {2025, 1, 1, 0}, std::nullopt},
        {EventType::fastTravel, {2025, 1, 1, 0}, std::nullopt},
        {EventType::none, {2025, 1, 1, 0}, std::nullopt},
    };
    for (const auto& [type, after, end] : cases) {
        SCOPED_TRACE(static_cast<int>(type));
        const auto found = facade.annualEventEndDate(type, after.date());
        ASSERT_EQ(found.has_value(), end.has_value());
        if (end) {
            EXPECT_EQ(*found, end->date());
        }
    }

    // The festival that ends soonest, found across the turn of the year.
    const auto next = facade.nextAnnualEvent(localDate(2025, 12, 25, 23));
    ASSERT_TRUE(next);
    EXPECT_EQ(next->eventType, EventType::burnsNightTripleLoot);
    EXPECT_EQ(next->eventFamily, EventFamily::annualEvent);
    EXPECT_EQ(next->endDate, localDate(2026, 1, 25, 23));
    EXPECT_EQ(next->eventSkipCount, 0);
}

TEST_F(EventFacadeTest, annualEndDatesFollowTheClockBackAndTheZone)
{
    const EventFacade facade;
    const auto type = EventType::burnsNightTripleLoot;
    const auto utcEnd = [&](const char* zone) {
        ScopedTimeZone timeZone(zone);
        return facade.annualEventEndDate(type, utcDate(2026, 1, 25, 0));
    };
    {
        ScopedTimeZone timeZone("UTC0");
        EXPECT_EQ(facade.annualEventEndDate(type, utcDate(2026, 1, 1, 0)), utcDate(2026, 1, 25, 23));
        // A clock put back a year finds that year's end, not the one found last.
        EXPECT_EQ(facade.annualEventEndDate(type, utcDate(2025, 1, 1, 0)), utcDate(2025, 1, 25, 23));
    }
    // The same moment ends the festival at 23:00 of each zone's own wall clock.
    EXPECT_EQ(utcEnd("UTC0"), utcDate(2026, 1, 25, 23));
    EXPECT_EQ(utcEnd("<+03>-3"), utcDate(2026, 1, 25, 20));
    EXPECT_EQ(utcEnd("UTC0"), utcDate(2026, 1, 25, 23));
}

TEST_F(EventFacadeTest, textsOfWeeklyAndAnnualEvents)
{
    const kit::Date now = utcDate(2025, 1, 12, 10);
    const Event weekend(EventFamily::weeklyEvent, std::nullopt, std::nullopt, now, 0);
    EXPECT_EQ(weekend.bannerText(), "XP WEEKEND:  Get double XP for everything you do!         ");
    EXPECT_EQ(weekend.eventInfo, weekend.bannerText());
    EXPECT_EQ(weekend.iconImageName(), "xp");

    const Event birthday(EventFamily::annualEvent, utcDate(2025, 8, 9, 23), EventType::vandryBirthdayTripleGather,
                         now, 0);
    EXPECT_EQ(birthday.bannerText(), "VANDRY QUEST'S BIRTHDAY!  Many golden gifts & triple rates on Gathered resources.");
    EXPECT_EQ(birthday.iconImageName(), "goldenGift");

    // Without a kind, an annual event is Christmas.
    const Event unnamed(EventFamily::annualEvent, utcDate(2025, 12, 25, 23), std::nullopt, now, 0);
    EXPECT_EQ(unnamed.eventType, EventType::christmasGiftsSleigh);
    EXPECT_EQ(unnamed.displayName(), "Christmas Day");

    // The blanks after each weekend text are part of it.
    const std::vector<std::size_t> trailingBlanks = {1, 9, 7, 4, 9, 16, 0};
    const auto weekly = tarnix::eventTypesOfFamily(EventFamily::weeklyEvent);
    ASSERT_EQ(weekly.size(), trailingBlanks.size());
    for (std::size_t index = 0; index < weekly.size(); ++index) {
        Event event;
        event.eventType = weekly[index];
        const std::string text = event.infoText();
        EXPECT_EQ(text.size() - 1 - text.find_last_not_of(' '), trailingBlanks[index]) << text;
    }
    EXPECT_EQ(tarnix::eventTypesOfFamily(EventFamily::annualEvent).size(), 12u);
    EXPECT_EQ(tarnix::eventTypesOfFamily(EventFamily::annualEvent).front(), EventType::burnsNightTripleLoot);
    EXPECT_TRUE(tarnix::eventTypesOfFamily(EventFamily::none).empty());
}

TEST_F(EventFacadeTest, noEventHasNoBannerAndNeverStarts)
{
    const Event none(EventFamily::none, std::nullopt, std::nullopt, kit::Date::now(), 0);
    EXPECT_EQ(none.eventType, EventType::none);
    EXPECT_FALSE(none.endDate);
    EXPECT_EQ(none.eventInfo, "");
    EXPECT_EQ(none.displayName(), "No Event");
    EXPECT_EQ(none.status(), EventStatus::future);
    EXPECT_EQ(tarnix::rawValue(none.status()), "future");

    // With an end date, an event of no family is active only once that date has passed.
    Event ended = none;
    ended.endDate = kit::Date::now().addingTimeInterval(-1);
    EXPECT_EQ(ended.status(), EventStatus::active);
    ended.endDate = kit::Date::now();
    EXPECT_EQ(ended.status(), EventStatus::soon);
}

TEST_F(EventFacadeTest, activeEventFollowsTheClock)
{
    // Monday 2 March 2026 10:00 UTC: the weekend ending 8 March starts on Saturday 00:00.
    EXPECT_FALSE(EventFacade().activeEvent());
    advance(4 * 86400 + 14 * 3600 + 1);
    const auto active = EventFacade().activeEvent();
    ASSERT_TRUE(active);
    EXPECT_EQ(active->eventType, EventType::doubleAcademiaResources);
    EXPECT_TRUE(active->isUnlocked());
}

TEST_F(EventFacadeTest, forcedEventEndsTomorrowAtNoonAndIsActive)
{
    const kit::Date now = kit::Date::now();
    const Event plain = EventFacade().currentOrNextEvent(now);
    kit::UserDefaults::standard().setBool(true, std::string(tarnix::AppTestSettings::isEventForcedKey));

    const Event forced = EventFacade().currentOrNextEvent(now);
    EXPECT_EQ(forced.endDate, utcDate(2026, 3, 3, 12));
    EXPECT_EQ(forced.eventType, plain.eventType);
    EXPECT_EQ(forced.eventInfo, plain.eventInfo);
    EXPECT_EQ(forced.status(), EventStatus::active);
    EXPECT_TRUE(EventFacade().activeEvent());

    // Tomorrow is a calendar day: across the clocks going forward it is 23 hours away.
    ScopedTimeZone timeZone("EST5EDT,M3.2.0,M11.1.0");
    kit::RunLoop::main().useManualClock(localDate(2026, 3, 7, 10).secondsSince1970);
    EXPECT_EQ(EventFacade().forcedEventEndDate(), localDate(2026, 3, 8, 12));
}

TEST_F(EventFacadeTest, ticketsAreKeptPerOccurrenceAndAdmitNobodyExtra)
{
    const kit::Date now = utcDate(2025, 1, 12, 10);
    const Event thisWeekend(EventFamily::weeklyEvent, std::nullopt, std::nullopt, now, 0);
    const Event nextWeekend(EventFamily::weeklyEvent, std::nullopt, std::nullopt, now, 1);
    EXPECT_TRUE(thisWeekend.isUnlocked());

    thisWeekend.markTicketPurchased();
    auto& defaults = kit::UserDefaults::standard();
    EXPECT_TRUE(defaults.boolForKey("EventKeyPurchasedForEpoch1736722800.0"));
    EXPECT_FALSE(defaults.hasValue("EventKeyPurchasedForEpoch1737327600.0"));
    nextWeekend.markTicketPurchased();
    EXPECT_TRUE(defaults.boolForKey("EventKeyPurchasedForEpoch1737327600.0"));
    EXPECT_TRUE(thisWeekend.isUnlocked());
    EXPECT_TRUE(nextWeekend.isUnlocked());

    // A round end date keeps its plain form: midsummer 2024 at 23:00, three hours ahead of UTC.
    {
        ScopedTimeZone timeZone("<+03>-3");
        const auto midsummer =
            EventFacade().annualEventEndDate(EventType::summerSolsticeTripleLoot, localDate(2024, 6, 1));
        ASSERT_TRUE(midsummer);
        Event(EventFamily::annualEvent, midsummer, EventType::summerSolsticeTripleLoot, *midsummer, 0)
            .markTicketPurchased();
        EXPECT_TRUE(defaults.boolForKey("EventKeyPurchasedForEpoch1719000000.0"));
    }

    // An event without an end date records nothing.
    const auto keysBefore = defaults.keys().size();
    Event().markTicketPurchased();
    EXPECT_EQ(defaults.keys().size(), keysBefore);
}
