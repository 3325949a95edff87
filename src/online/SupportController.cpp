/*
 * Reads one yes/no setting for each support action and adds up the points of those that are set.
 */
#include "online/SupportController.hpp"

#include "kit/UserDefaults.hpp"

namespace tarnix {
namespace {

std::int64_t points(SupportAction action)
{
    switch (action) {
    case SupportAction::joinCommunity: return 20;
    case SupportAction::reviewApp: return 60;
    case SupportAction::shareApp: return 50;
    }
    return 0;
}

}

std::string SupportController::supportProvidedKey(SupportAction action)
{
    // For shareApp this gives "SupportProvidedshareAppKey", the same text as
    // ShareAppController::sharedAppKey; the two must change together.
    return "SupportProvided" + std::string(kit::rawValue(action)) + "Key";
}

bool SupportController::isSupportProvided(SupportAction action)
{
    return kit::UserDefaults::standard().boolForKey(supportProvidedKey(action));
}

std::int64_t SupportController::supporterScore()
{
    std::int64_t score = 0;
    // Joining and sharing without a review gives 20 + 50 = 70.
    for (const auto action : kit::allCases<SupportAction>()) {
        if (isSupportProvided(action)) score += points(action);
    }
    return score;
}

}
