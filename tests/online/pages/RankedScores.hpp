#pragma once
// A leaderboard's top scores as the game network hands them to the pages that rank players
// (the gods, the aristocracy): ranks from 1, aliases "<alias>1", "<alias>2"..., player ids
// "T1", "T2"..., and each score's shown value by its place.
#include "kit/GameNetwork.hpp"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace tarnix {

inline std::vector<kit::LeaderboardEntry> rankedScores(std::size_t count, const std::string& alias,
                                                       const std::function<std::string(std::size_t)>& shown)
{
    std::vector<kit::LeaderboardEntry> scores;
    for (std::size_t index = 0; index < count; ++index) {
        kit::LeaderboardEntry score;
        score.player.alias = alias + std::to_string(index + 1);
        score.player.teamPlayerId = "T" + std::to_string(index + 1);
        score.rank = static_cast<std::int64_t>(index + 1);
        score.formattedValue = shown(index);
        scores.push_back(score);
    }
    return scores;
}

}
