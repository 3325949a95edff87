#pragma once
// The root of the game state. Exactly one lives for the whole run, Player::shared(), and
// every subsystem reaches it directly. Eight of its parts are the saved game; the temporary
// flags and the unlock queries live only while the game runs. A player decoded from a save
// is only a carrier: loading moves its parts into the shared one.
#include "kit/KeyedArchiver.hpp"
#include "state/PlayerTemporaryState.hpp"

#include <memory>
#include <string>
#include <vector>

namespace tarnix {

class PlayerCustomisation;
class PlayerEnviron;
class PlayerFigures;
class PlayerInventory;
class PlayerJournal;
class PlayerLocation;
class PlayerQuests;
class Stats;

class Player final : public kit::Coding {
public:
    Player();   // every part fresh
    ~Player() override;

    // Made on first use, safely even from two threads at once. Resetting the shared
    // instances (tests) lets the next use make a fresh one.
    static Player& shared();

    // Sets the eight saved parts at once; the temporary flags stay as they are.
    void replaceParts(std::shared_ptr<Stats> newStats, std::shared_ptr<PlayerCustomisation> newCustomisation,
                      std::shared_ptr<PlayerInventory> newInventory, std::shared_ptr<PlayerLocation> newLocation,
                      std::shared_ptr<PlayerQuests> newQuests, std::shared_ptr<PlayerJournal> newJournal,
                      std::shared_ptr<PlayerFigures> newFigures, std::shared_ptr<PlayerEnviron> newEnviron);
    // A new game: every saved part fresh, the temporary flags kept. Saves nothing.
    void reset();
    // Removes every setting, flag and stamp of the game from the settings store.
    static void clearUserDefaults();

    // A part that is missing, or stored as another class, comes back fresh.
    static std::shared_ptr<Player> decode(kit::KeyedUnarchiver& coder);
    std::string className() const override { return "tarnix.Player"; }
    void encode(kit::KeyedArchiver& coder) const override;

    // Never null.
    std::shared_ptr<PlayerLocation> location;
    std::shared_ptr<PlayerInventory> inventory;
    std::shared_ptr<Stats> stats;
    std::shared_ptr<PlayerQuests> quests;
    std::shared_ptr<PlayerCustomisation> customisation;
    std::shared_ptr<PlayerJournal> journal;
    std::shared_ptr<PlayerFigures> figures;
    std::shared_ptr<PlayerEnviron> environ;
    PlayerTemporaryState temporaryState;
    // On a decoded player only: the keys of parts the archive held but that came back
    // fresh (damaged, or of another class). Never saved.
    std::vector<std::string> unreadableParts;
    // On a decoded player only: the keys of parts that were read but lost something the
    // archive held (an entry, a list, a value). Never saved.
    std::vector<std::string> partlyReadParts;
    PlayerUnlocks unlocks;

    static constexpr const char* playerLocationKey = "playerMapLocationKey";
    static constexpr const char* playerInventoryKey = "playerInventoryKey";
    static constexpr const char* playerStatsKey = "playerAllStatsKey";
    static constexpr const char* playerQuestsKey = "playerQuestsAug2025Key";
    static constexpr const char* playerCustomisationKey = "playerCustomisationKey";
    static constexpr const char* playerJournalKey = "playerJournalKey";
    static constexpr const char* playerFiguresKey = "playerFiguresKey";
    static constexpr const char* playerEnvironKey = "playerEnvironKey";

private:
    struct Decoding {};
    explicit Player(Decoding);
};

}
