#pragma once
// What the quest rules read and change of the shared player: the level that sizes a prize,
// the experience a finished quest gives, the inventory that holds deliveries and takes
// rewards, the square the player stands on and the journal. The game's player installs its
// own link; until then a standalone player stands in, which tests fill directly.
#include <cstdint>
#include <memory>

namespace tarnix {

class PlayerInventory;
class PlayerJournal;
class PlayerLocation;

class QuestPlayer {
public:
    virtual ~QuestPlayer() = default;

    // The player's level, worked out from experience as the stats do.
    virtual std::int64_t level() const = 0;
    // Adds experience the way the stats do, events included.
    virtual void addXp(std::int64_t amount) = 0;
    virtual PlayerInventory& inventory() = 0;
    virtual const PlayerLocation& location() const = 0;
    virtual PlayerJournal& journal() = 0;

    static QuestPlayer& current();
    static void install(std::shared_ptr<QuestPlayer> player);
};

// A player of its own, with its level and experience as plain numbers: experience added
// is added as it is.
class StandaloneQuestPlayer final : public QuestPlayer {
public:
    StandaloneQuestPlayer();

    std::int64_t level() const override { return playerLevel; }
    void addXp(std::int64_t amount) override;
    PlayerInventory& inventory() override { return *playerInventory; }
    const PlayerLocation& location() const override { return *playerLocation; }
    PlayerJournal& journal() override { return *playerJournal; }

    std::int64_t playerLevel = 0;
    std::int64_t xp = 0;
    std::shared_ptr<PlayerInventory> playerInventory;   // never null
    std::shared_ptr<PlayerLocation> playerLocation;     // never null
    std::shared_ptr<PlayerJournal> playerJournal;       // never null
};

}
