#pragma once
// One timed event as seen at one moment: its kind, family, end date and texts. Built
// afresh for every question asked of the calendar and dropped after use; only the ticket
// records it writes last.
#include "kit/Date.hpp"
#include "core/EventType.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tarnix {

enum class EventStatus { active, soon, future };

// "active", "soon" or "future".
std::string_view rawValue(EventStatus status);

class Event {
public:
    // Every event lasts 47 hours and ends at 23:00, so it starts at 00:00 the day before.
    static constexpr double eventLength = 169200;
    // An event counts as coming soon within 48 hours of its start.
    static constexpr double soonWindow = 172800;

    Event() = default;   // no event at all: family none, no dates
    // A weekly event ends at the Sunday 23:00 `skipCount` weeks after the present weekend;
    // an annual one ends at `annualEndDate` and is of `annualType` (Christmas when absent).
    Event(EventFamily family, std::optional<kit::Date> annualEndDate, std::optional<EventType> annualType,
          kit::Date now, std::int64_t skipCount);

    // Negative once the event has begun; infinite when either date is missing.
    double secondsUntilStart() const;
    std::string displayName() const;
    std::string infoText() const;
    std::string bannerText() const;
    std::string iconImageName() const;
    // The weekend kind, chosen from the end date's year, month and day.
    EventType weeklyEventType() const;
    // The first Sunday 23:00 after `dateNow` plus `skipCount` weeks.
    kit::Date weeklyEndDate(std::int64_t skipCount) const;
    EventStatus status() const;
    // Records that the player bought a ticket for this occurrence of the event.
    void markTicketPurchased() const;
    // Every player takes part in every event, ticket or not.
    bool isUnlocked() const;

    std::optional<kit::Date> dateNow;   // the moment the event was computed for
    std::optional<kit::Date> endDate;   // always set for weekly and annual events
    EventType eventType = EventType::none;
    std::string eventInfo;               // the banner text, computed once when built
    EventFamily eventFamily = EventFamily::none;
    std::int64_t eventSkipCount = 0;     // weekly events: weeks after the present weekend
};

}
