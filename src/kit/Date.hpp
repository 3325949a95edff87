#pragma once
// A moment in time, as seconds since 1970-01-01 00:00 UTC. `now()` reads the main run
// loop's clock, so that tests and the virtual-time front end control it.
#include <compare>

namespace kit {

struct Date {
    double secondsSince1970 = 0;

    static Date now();
    static Date distantPast() { return Date{-62135596800.0}; }
    double timeIntervalSince(Date other) const { return secondsSince1970 - other.secondsSince1970; }
    double timeIntervalSinceNow() const { return secondsSince1970 - now().secondsSince1970; }
    Date addingTimeInterval(double seconds) const { return Date{secondsSince1970 + seconds}; }
    auto operator<=>(const Date&) const = default;
};

// The local hour (0 to 23) of a date in the process's time zone (TZ).
int localHour(Date date);

// Makes the C library read the time zone again when TZ has changed since the last call, so
// that local times follow it; otherwise does nothing (the C library looks at the zone file
// on each reading, a system call every time).
void followTimeZone();

}
