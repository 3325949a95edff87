#pragma once
// The advisor that tells the player what to do next: a fixed chain of checks over the
// player's state, from the first steps of a new game to the late game, of which the first
// that holds gives the task. Each page that asks owns its own generator.
#include "kit/AttributedString.hpp"
#include "kit/EnumTable.hpp"

#include "world/Location.hpp"
#include "world/MapType.hpp"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

namespace tarnix {

class PlayerInventory;
class PlayerQuests;

// The kind of a task, so that other pages can point at the matching item; every task after
// the first steps of the game is `other`.
enum class Task { basicPickaxe, eatFood, drink, gather, map, mount, woodenBoots, woodenBow, other };

class TaskDetails {
public:
    kit::AttributedString taskAttributedString;   // the text, with its icon, colour and font
    std::string taskName;                         // names the task; a new name is a new task
    Task task = Task::other;
};

// What the advisor reads of the player. The asking page fills it from the shared player, as
// the quest rules sit below the player, the respawn square and the supporters in the game's
// order. The two questions are asked only when the chain gets that far (the respawn square
// stores its default when none was saved yet).
struct TaskSituation {
    std::string playerName;
    std::int64_t food = 0;                        // the stats' current values
    std::int64_t water = 0;
    const PlayerInventory* inventory = nullptr;   // null counts as owning nothing
    const PlayerQuests* quests = nullptr;         // null counts as no active quest
    MapType realm = MapType::map1;                // the realm of the player's square: the text's colour
    std::function<Location()> respawnSquare;      // none counts as never saved (row 6, column 6)
    std::function<std::int64_t()> supporterScore; // none counts as 0
};

class TaskGenerator {
public:
    TaskGenerator();

    // The first task whose condition holds. The introduction is given once: it stores its
    // flag, so later calls go past it.
    TaskDetails nextTask(const TaskSituation& player) const;

    static constexpr const char* introducedStoryKey = "introducedStoryKey";
    static constexpr std::int64_t minimumSupportersScore = 70;

    // What the chain compares and names of an item: its id and the name the player reads.
    struct Fixture {
        std::string itemId;
        std::string name;
    };

private:
    Fixture pickaxe, pickaxeB, sword, bow, pearls, leather, map, cloak, raft, heatSource, clanSkill1, coins, bowE,
        swordE, shieldE, cloakE, dragonMount, portablePortal;
};

}

template <>
struct kit::EnumTraits<tarnix::Task> {
    using T = tarnix::Task;
    static constexpr std::array<std::pair<T, std::string_view>, 9> table{{
        {T::basicPickaxe, "basicPickaxe"}, {T::eatFood, "eatFood"}, {T::drink, "drink"},
        {T::gather, "gather"}, {T::map, "map"}, {T::mount, "mount"},
        {T::woodenBoots, "woodenBoots"}, {T::woodenBow, "woodenBow"}, {T::other, "other"},
    }};
};
