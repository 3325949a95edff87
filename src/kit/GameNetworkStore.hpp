#pragma once
// Where the game network keeps its players, friendships, scores and achievements: in
// memory (tests), or in a SQLite file that several game processes on this machine share,
// so that each sees the others' scores.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kit {

struct NetworkPlayer {
    std::string teamPlayerId;
    std::string alias;
    std::string displayName;
    bool operator==(const NetworkPlayer&) const = default;
};

struct NetworkScoreRecord {
    std::string leaderboardId;
    std::string playerId;
    std::int64_t value = 0;
    std::int64_t context = 0;
    double reportedAt = 0;            // seconds since 1970
    std::int64_t sequence = 0;        // report order, given by the store
};

struct NetworkAchievementRecord {
    std::string playerId;
    std::string identifier;
    double percentComplete = 0;
    double reportedAt = 0;
};

// Writes answer false and reads answer nothing when the store cannot be used.
class GameNetworkStore {
public:
    virtual ~GameNetworkStore() = default;
    virtual bool savePlayer(const NetworkPlayer& player) = 0;
    virtual std::optional<std::vector<NetworkPlayer>> players() = 0;
    // One direction: `from` counts `to` as a friend.
    virtual bool addFriendship(const std::string& from, const std::string& to) = 0;
    virtual std::optional<std::vector<std::pair<std::string, std::string>>> friendships() = 0;
    virtual bool addScore(const NetworkScoreRecord& score) = 0;
    // The scores of a leaderboard reported at or after `since`, in report order.
    virtual std::optional<std::vector<NetworkScoreRecord>> scores(const std::string& leaderboardId, double since) = 0;
    // Keeps the highest percent reported for each achievement.
    virtual bool saveAchievement(const NetworkAchievementRecord& achievement) = 0;
    virtual std::optional<std::vector<NetworkAchievementRecord>> achievements(const std::string& playerId) = 0;
};

std::shared_ptr<GameNetworkStore> makeMemoryNetworkStore();

struct OpenedNetworkStore {
    std::shared_ptr<GameNetworkStore> store;   // empty when the file cannot be used
    std::string error;
};
OpenedNetworkStore openNetworkStoreFile(const std::filesystem::path& file);

}
