#include "core/EventFacade.hpp"

#include "core/AppTestSettings.hpp"
#include "kit/Calendar.hpp"

#include <array>
#include <cmath>
#include <cstdlib>
#include <string>
#include <unordered_map>

namespace tarnix {
namespace {

constexpr double secondsPerDay = 86400;
constexpr double annualLookAhead = 365 * secondsPerDay;
// A festival takes the place of the weekends that end within this many whole days of it,
// and becomes the current event once it ends within this many days of now.
constexpr std::int64_t festivalDays = 5;
constexpr int annualEndHour = 23;
constexpr int forcedEndHour = 12;

bool isNearFestival(const Event& weekly, const Event& festival)
{
    if (!weekly.endDate || !festival.endDate) return false;
    const auto days = kit::Calendar::wholeDaysBetween(*weekly.endDate, *festival.endDate);
    return days && std::llabs(*days) <= festivalDays;
}

}

std::optional<Event> EventFacade::activeEvent() const
{
    Event event = currentOrNextEvent(kit::Date::now());
    if (event.status() != EventStatus::active) return std::nullopt;
    return event;
}

Event EventFacade::currentOrNextEvent(kit::Date now) const
{
    const std::array<Event, 3> weekends = {
        Event(EventFamily::weeklyEvent, std::nullopt, std::nullopt, now, 0),
        Event(EventFamily::weeklyEvent, std::nullopt, std::nullopt, now, 1),
        Event(EventFamily::weeklyEvent, std::nullopt, std::nullopt, now, 2),
    };
    const auto festival = nextAnnualEvent(now);
    if (!festival) return weekends[0];

    Event result = *festival;
    const double daysToFestival = std::floor(festival->endDate->timeIntervalSince(now) / secondsPerDay);
    if (daysToFestival >= festivalDays) {
        // At most two of three Sundays in a row lie within 5 days of one date, so one is left.
        for (const Event& weekend : weekends) {
            if (isNearFestival(weekend, *festival)) continue;
            result = weekend;
            break;
        }
    }
    if (AppTestSettings::isEventForced()) result.endDate = forcedEventEndDate();
    return result;
}

kit::Date EventFacade::forcedEventEndDate() const
{
    const kit::Date now = kit::Date::now();
    const auto tomorrow = kit::Calendar::dateByAddingDays(1, now);
    if (!tomorrow) return now;
    return kit::Calendar::dateBySettingTime(forcedEndHour, 0, 0, *tomorrow).value_or(now);
}

std::optional<Event> EventFacade::nextAnnualEvent(kit::Date now) const
{
    double bestGap = annualLookAhead;
    std::optional<Event> result;
    for (const EventType type : eventTypesOfFamily(EventFamily::annualEvent)) {
        const auto end = annualEventEndDate(type, now);
        if (!end) continue;
        const double gap = end->timeIntervalSince(now);
        // Strictly less, so that of two festivals ending together the earlier kind wins.
        if (gap < bestGap) {
            bestGap = gap;
            result = Event(EventFamily::annualEvent, end, type, now, 0);
        }
    }
    return result;
}

std::optional<kit::Date> EventFacade::annualEventEndDate(EventType type, kit::Date after) const
{
    const EventTypeDetails& details = eventTypeDetails(type);
    if (details.family != EventFamily::annualEvent) return std::nullopt;
    // A festival's end is the same from one search until that end passes (for the same time
    // zone), and the start asks for it several times: the last answer is kept for each kind.
    struct Found {
        double searchedFrom = 0;
        double end = 0;
        std::string zone;
    };
    thread_local std::unordered_map<EventType, Found> lastFound;
    const char* zoneSetting = std::getenv("TZ");
    const std::string zone = zoneSetting ? zoneSetting : "\n";   // unset differs from every setting
    const double from = after.secondsSince1970;
    if (auto kept = lastFound.find(type); kept != lastFound.end()) {
        const Found& found = kept->second;
        if (found.zone == zone && found.searchedFrom <= from && from < found.end) return kit::Date{found.end};
    }
    const auto end = kit::Calendar::nextDate(after, kit::DateMatch::yearly(details.annualMonth, details.annualDay, annualEndHour));
    if (end) lastFound[type] = Found{from, end->secondsSince1970, zone};
    return end;
}

}
