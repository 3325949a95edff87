#pragma once
// Usage events: a few named events, each with one text parameter, that tell how far and
// how fast players get (bosses beaten, gems owned, the next task) and what they buy with
// gems. They go to the analytics service, which keeps them in a local file; nothing
// leaves this computer. A developer's own machine sends none.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace tarnix {

class Enemy;

class AnalyticsFacade {
public:
    AnalyticsFacade() = delete;

    // The machines whose names keep analytics off; only a debug build reads them.
    static constexpr std::array<std::string_view, 2> developerDeviceNames{"Vandry Quest Workbench",
                                                                          "Vandry Quest Test Bench"};

    // Once at the start: starts the service, unless this is a developer's machine.
    static void configure();
    // Set by configure on a developer's machine; every event checks it.
    static bool analyticsExcluded();
    // One event with its one parameter, unless analytics are excluded.
    static void logEvent(const std::string& name, const std::string& parameter, const std::string& value);
    // The bracket of ten that the gems fall in: 27 gems give "20-30".
    static std::string gemCountRange(std::int64_t gems);
};

// The four events of a boss beaten (coins, level, gems, hours played); nothing for
// another kind, a boss's wraith, flame or procedural form, or before the action page has
// noted the level.
void logBossKillAnalytics(const Enemy& enemy);

}
