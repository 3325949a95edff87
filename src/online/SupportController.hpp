#pragma once
// The player's support for the game (joining the community, reviewing it, sharing it),
// each kept as a yes/no setting, and the score they add up to on the supporters'
// leaderboard.
#include "kit/EnumTable.hpp"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace tarnix {

enum class SupportAction { joinCommunity, reviewApp, shareApp };

class SupportController {
public:
    // "SupportProvided" + the action's raw value + "Key".
    static std::string supportProvidedKey(SupportAction action);
    // The setting read as yes or no; missing is no.
    static bool isSupportProvided(SupportAction action);
    // 20 for joining, 60 for a review, 50 for sharing: 0 to 130.
    static std::int64_t supporterScore();
};

}

template <>
struct kit::EnumTraits<tarnix::SupportAction> {
    using S = tarnix::SupportAction;
    static constexpr std::array<std::pair<S, std::string_view>, 3> table{{
        {S::joinCommunity, "joinCommunity"}, {S::reviewApp, "reviewApp"}, {S::shareApp, "shareApp"},
    }};
};
