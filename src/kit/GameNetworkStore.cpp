#include "kit/GameNetworkStore.hpp"

#include <algorithm>
#include <map>
#include <set>

namespace kit {
namespace {

class MemoryNetworkStore final : public GameNetworkStore {
public:
    bool savePlayer(const NetworkPlayer& player) override
    {
        playerList[player.teamPlayerId] = player;
        return true;
    }
    std::optional<std::vector<NetworkPlayer>> players() override
    {
        std::vector<NetworkPlayer> all;
        for (const auto& [id, player] : playerList) all.push_back(player);
        return all;
    }
    bool addFriendship(const std::string& from, const std::string& to) override
    {
        edges.emplace(from, to);
        return true;
    }
    std::optional<std::vector<std::pair<std::string, std::string>>> friendships() override
    {
        return std::vector<std::pair<std::string, std::string>>(edges.begin(), edges.end());
    }
    bool addScore(const NetworkScoreRecord& score) override
    {
        scoreList.push_back(score);
        scoreList.back().sequence = static_cast<std::int64_t>(scoreList.size());
        return true;
    }
    std::optional<std::vector<NetworkScoreRecord>> scores(const std::string& leaderboardId, double since) override
    {
        std::vector<NetworkScoreRecord> found;
        for (const auto& score : scoreList)
            if (score.leaderboardId == leaderboardId && score.reportedAt >= since) found.push_back(score);
        return found;
    }
    bool saveAchievement(const NetworkAchievementRecord& achievement) override
    {
        auto [it, inserted] = achievementList.try_emplace({achievement.playerId, achievement.identifier}, achievement);
        if (!inserted && achievement.percentComplete > it->second.percentComplete) it->second = achievement;
        return true;
    }
    std::optional<std::vector<NetworkAchievementRecord>> achievements(const std::string& playerId) override
    {
        std::vector<NetworkAchievementRecord> found;
        for (const auto& [key, achievement] : achievementList)
            if (key.first == playerId) found.push_back(achievement);
        return found;
    }

private:
    std::map<std::string, NetworkPlayer> playerList;
    std::set<std::pair<std::string, std::string>> edges;
    std::vector<NetworkScoreRecord> scoreList;
    std::map<std::pair<std::string, std::string>, NetworkAchievementRecord> achievementList;
};

}

std::shared_ptr<GameNetworkStore> makeMemoryNetworkStore()
{
    return std::make_shared<MemoryNetworkStore>();
}

}
