#pragma once
// The three ways a player supports the game, each remembered for good as a yes/no setting,
// and the supporter score they add up to on the supporters' leaderboard.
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
    // The points of the actions done, 0 to 130. Reading never stores anything, so a flag
    // never seen stays absent for the pages that ask whether it is there.
    static std::int64_t supporterScore();
    static std::string supportProvidedKey(SupportAction action);
    static bool isSupportProvided(SupportAction action);
    static std::int64_t points(SupportAction action);
};

}

template <>
struct kit::EnumTraits<tarnix::SupportAction> {
    using A = tarnix::SupportAction;
    static constexpr std::array<std::pair<A, std::string_view>, 3> table{{
        {A::joinCommunity, "joinCommunity"}, {A::reviewApp, "reviewApp"}, {A::shareApp, "shareApp"},
    }};
};
