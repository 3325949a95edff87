/*
 * Works out from a moment and a family when an event ends, which kind it is and what its banner
 * says. The constructor fixes these in order, since a weekly kind is derived from the end date and
 * the banner from the kind. Status and time until the start are computed on demand from the two
 * stored dates, without reading the clock again. A bought ticket goes to the user defaults under a
 * key made from the end date alone.
 */
#include "core/Event.hpp"

#include "kit/Calendar.hpp"
#include "kit/Log.hpp"
#include "kit/UserDefaults.hpp"

#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace tarnix {
namespace {

constexpr int sunday = 1;
constexpr int weeklyEndHour = 23;
// The weekend kind is picked modulo one less than the number of weekend kinds, so the
// last kind (fast travel) never comes up by itself.
constexpr std::int64_t weeklyKindChoices = 6;
// Far more weeks than any caller asks for; beyond it the week count is ignored.
constexpr std::int64_t largestSkipCount = 1000000;

// Seconds since 1970 in the shortest plain decimal form that reads back exactly; a whole
// number keeps its ".0", so each occurrence of an event has exactly one ticket key. Never
// in exponent form: a round date such as 1719000000 would otherwise come out as 1.719e+09.
std::string epochText(double seconds)
{
    // Fixed form needs up to 309 digits for the largest double and over 300 places for the
    // smallest, so 400 characters hold either.
    std::array<char, 400> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), seconds, std::chars_format::fixed);
    if (result.ec != std::errc{}) return std::to_string(seconds);
    std::string text(buffer.data(), result.ptr);
    if (std::isfinite(seconds) && text.find('.') == std::string::npos) text += ".0";
    return text;
}

}

std::string_view rawValue(EventStatus status)
{
    switch (status) {
    case EventStatus::active: return "active";
    case EventStatus::soon: return "soon";
    case EventStatus::future: return "future";
    }
    return "future";
}

Event::Event(EventFamily family, std::optional<kit::Date> annualEndDate, std::optional<EventType> annualType,
             kit::Date now, std::int64_t skipCount)
    : dateNow(now), eventFamily(family), eventSkipCount(skipCount)
{
    switch (family) {
    case EventFamily::none:
        eventType = EventType::none;
        break;
    case EventFamily::weeklyEvent:
        // weeklyEndDate reads dateNow, set in the initialiser list, and weeklyEventType reads
        // endDate, so these two lines cannot be swapped.
        endDate = weeklyEndDate(skipCount);
        eventType = weeklyEventType();
        break;
    case EventFamily::annualEvent:
        endDate = annualEndDate;
        eventType = annualType.value_or(EventType::christmasGiftsSleigh);
        break;
    }
    // Needs the family and the final kind, so it comes last; changing endDate later leaves the
    // kind and this text as built.
    eventInfo = bannerText();
}

double Event::secondsUntilStart() const
{
    if (!endDate || !dateNow) return std::numeric_limits<double>::infinity();
    const double length = eventFamily == EventFamily::none ? 0 : eventLength;
    return endDate->timeIntervalSince(*dateNow) - length;
}

std::string Event::displayName() const
{
    return std::string(eventTypeDetails(eventType).displayName);
}

std::string Event::infoText() const
{
    return std::string(eventTypeDetails(eventType).infoText);
}

std::string Event::bannerText() const
{
    if (eventFamily == EventFamily::none) return {};
    std::string text = displayName();
    // The cast to unsigned char matters because toupper is undefined for negative values other
    // than EOF.
    for (char& letter : text) letter = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
    text += eventFamily == EventFamily::weeklyEvent ? ":  " : "!  ";
    return text + infoText();
}

std::string Event::iconImageName() const
{
    return std::string(eventTypeDetails(eventType).iconImageName);
}

EventType Event::weeklyEventType() const
{
    const auto weeklyTypes = eventTypesOfFamily(EventFamily::weeklyEvent);
    const auto parts = kit::Calendar::components(endDate.value_or(dateNow.value_or(kit::Date::now())));
    if (!parts) return weeklyTypes.front();
    const std::int64_t sum = std::int64_t{parts->year} + parts->month + parts->day;
    // The second modulo keeps the index in 0 to 5 even for a negative sum. An end on 23 June 2024
    // gives 2024 + 6 + 23 = 2053, index 1, the Battle Weekend; a week later 2060 gives index 2.
    const std::int64_t index = (sum % weeklyKindChoices + weeklyKindChoices) % weeklyKindChoices;
    return weeklyTypes[static_cast<std::size_t>(index)];
}

kit::Date Event::weeklyEndDate(std::int64_t skipCount) const
{
    const kit::Date now = dateNow.value_or(kit::Date::now());
    std::optional<kit::Date> start = now;
    // The range is checked before multiplying, which keeps 7 * skipCount far from overflow.
    if (skipCount != 0 && skipCount >= -largestSkipCount && skipCount <= largestSkipCount) {
        start = kit::Calendar::dateByAddingDays(7 * skipCount, now);
    }
    if (!start) return now;
    return kit::Calendar::nextDate(*start, kit::DateMatch::weekly(sunday, weeklyEndHour)).value_or(*start);
}

EventStatus Event::status() const
{
    if (!endDate || !dateNow) return EventStatus::future;
    const double toEnd = endDate->timeIntervalSince(*dateNow);
    const double activeBelow = eventFamily == EventFamily::none ? 0 : eventLength;
    // With 200000 seconds to the end the event is not yet active; it starts in 30800 seconds,
    // which is under soonWindow, so it is soon. From 342000 seconds to the end upward it is
    // future.
    if (toEnd < activeBelow) return EventStatus::active;
    return secondsUntilStart() < soonWindow ? EventStatus::soon : EventStatus::future;
}

void Event::markTicketPurchased() const
{
    if (!endDate) {
        kit::Console::print("An event without an end date cannot take a ticket");
        return;
    }
    auto& defaults = kit::UserDefaults::standard();
    // An end at 1719000000 gives the suffix "1719000000.0". Changing the number format would
    // orphan the tickets already stored.
    defaults.setBool(true, "EventKeyPurchasedForEpoch" + epochText(endDate->secondsSince1970));
    defaults.synchronize();
}

bool Event::isUnlocked() const
{
    return true;
}

}
