#include "core/AppTestSettings.hpp"

#include "kit/UserDefaults.hpp"

#include <string>

namespace tarnix {
namespace {

// Reads without storing a default, so the keys stay absent until someone switches them.
// A value that is not a Boolean reads as the store converts it: a non-zero number, or a
// text such as "YES", "true" or "1", is on; anything else is off.
bool flag(std::string_view key)
{
    return kit::UserDefaults::standard().boolForKey(std::string(key));
}

}

bool AppTestSettings::isEventForced()
{
    return flag(isEventForcedKey);
}

bool AppTestSettings::isStatsInvincibleOn()
{
    return flag(isStatsInvincibleOnKey);
}

bool AppTestSettings::isStatsStrongManOn()
{
    return flag(isStatsStrongManOnKey);
}

bool AppTestSettings::isPlayerGatherRatesX10()
{
    return flag(isPlayerGatherRatesX10Key);
}

}
