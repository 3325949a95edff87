#pragma once
// The event calendar: which event is current or next, and which is active now. Nothing is
// kept; every answer is computed from the given moment in the local calendar. Make a
// fresh one for each question.
#include "kit/Date.hpp"
#include "core/Event.hpp"

#include <optional>

namespace tarnix {

class EventFacade {
public:
    // The current or next event for the present moment, when it is active.
    std::optional<Event> activeEvent() const;
    // The coming weekend, unless a festival ends within 5 days; then the festival, and the
    // weekends within 5 days of a festival's end give way to it. Never absent.
    Event currentOrNextEvent(kit::Date now) const;
    // Tomorrow at 12:00 local time; used while the developer forces an event.
    kit::Date forcedEventEndDate() const;
    // The festival that ends soonest after `now`, if that is within a year.
    std::optional<Event> nextAnnualEvent(kit::Date now) const;
    // The festival's next end, 23:00 on its day, strictly after `after`; absent for kinds
    // that are not festivals.
    std::optional<kit::Date> annualEventEndDate(EventType type, kit::Date after) const;
};

}
