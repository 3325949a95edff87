// Feeds arbitrary bytes to the game's own save reader: the player with every part, every
// item kind, the journal, the quests and the location, as a damaged or hostile save would
// reach it. What it reads it can write, and what it writes reads back whole.
#include "items/ArmourItem.hpp"
#include "items/ClothingItem.hpp"
#include "items/CommodityItem.hpp"
#include "items/EnchantmentItem.hpp"
#include "items/FoodItem.hpp"
#include "items/HomeItem.hpp"
#include "items/MagicItem.hpp"
#include "items/MountItem.hpp"
#include "items/PlayerInventory.hpp"
#include "items/PotionItem.hpp"
#include "items/ResourceItem.hpp"
#include "items/SpecialItem.hpp"
#include "items/StoryItem.hpp"
#include "items/TameItem.hpp"
#include "items/TransportItem.hpp"
#include "items/UtilityItem.hpp"
#include "items/WeaponItem.hpp"
#include "kit/DataDirectory.hpp"
#include "kit/EnumTable.hpp"
#include "kit/KeyedArchiver.hpp"
#include "kit/Log.hpp"
#include "quests/KillQuest.hpp"
#include "quests/PlayerJournal.hpp"
#include "quests/PlayerQuests.hpp"
#include "state/Player.hpp"
#include "state/PlayerCustomisation.hpp"
#include "state/StateClasses.hpp"
#include "state/Stats.hpp"
#include "world/PlayerLocation.hpp"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

using namespace tarnix;

void check(bool condition, const char* what)
{
    if (condition) return;
    std::fprintf(stderr, "broken invariant: %s\n", what);
    std::abort();
}

template <class Kind, class Type>
void addEveryType(PlayerInventory& inventory)
{
    for (auto type : kit::allCases<Type>()) inventory.items.push_back(std::make_shared<Kind>(type, 2));
}

// The seed: a player holding every type of every item kind, with journal lines, a quest and
// a place, so that mutations start from every class the save can hold.
kit::Bytes seedSave()
{
    Player player;
    auto& inventory = *player.inventory;
    addEveryType<WeaponItem, WeaponItemType>(inventory);
    addEveryType<ArmourItem, ArmourItemType>(inventory);
    addEveryType<ClothingItem, ClothingItemType>(inventory);
    addEveryType<EnchantmentItem, EnchantmentItemType>(inventory);
    addEveryType<MagicItem, MagicItemType>(inventory);
    addEveryType<UtilityItem, UtilityItemType>(inventory);
    addEveryType<TransportItem, TransportItemType>(inventory);
    addEveryType<MountItem, MountItemType>(inventory);
    addEveryType<HomeItem, HomeItemType>(inventory);
    addEveryType<FoodItem, FoodItemType>(inventory);
    addEveryType<PotionItem, PotionItemType>(inventory);
    addEveryType<ResourceItem, ResourceItemType>(inventory);
    addEveryType<CommodityItem, CommodityItemType>(inventory);
    addEveryType<SpecialItem, SpecialItemType>(inventory);
    addEveryType<StoryItem, StoryItemType>(inventory);
    addEveryType<TameItem, TameItemType>(inventory);
    inventory.trackedItem = inventory.items.front();
    inventory.battleFoodIndex = 1;
    player.customisation->playerName = "Ada";
    player.journal->journalEntries.push_back(std::make_shared<JournalEntry>(kit::Date{1.0e9}, ActionType::sleep, "Slept"));
    player.location->rowIndex = 9;
    player.stats->xp = 500;
    player.quests->questsCompletedCount = 4;
    return *kit::KeyedArchiver::archivedData(player);
}

}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // Decoding may read settings: they go to a folder of their own, never the player's.
    static const auto folder = std::filesystem::temp_directory_path() / ("vq-fuzz-player-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    kit::setDataDirectoryForTesting(folder);
    registerStateClasses();
    // A damaged save is logged; printing that for every input would cost more than reading it.
    kit::Console::setSink([](const std::string&) {});
    // VQ_FUZZ_WRITE_SEED=file writes the seed save there and stops.
    if (const char* seed = std::getenv("VQ_FUZZ_WRITE_SEED")) {
        const auto bytes = seedSave();
        std::ofstream(seed, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                    static_cast<std::streamsize>(bytes.size()));
        std::exit(0);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    kit::ArchiveError error;
    auto player = kit::KeyedUnarchiver::unarchivedObject<Player>(kit::Bytes(bytes, bytes + size), &error);
    check(player || !error.description.empty(), "a failed read gives a reason");
    if (!player) return 0;

    // The first write settles what a damaged save read as; from then on nothing changes.
    auto first = kit::KeyedArchiver::archivedData(*player);
    check(first.has_value(), "archiving succeeds");
    auto again = kit::KeyedUnarchiver::unarchivedObject<Player>(*first, &error);
    check(again != nullptr, "our own save reads back");
    check(again->unreadableParts.empty() && again->partlyReadParts.empty(), "our own save reads whole");
    // Not yet checked: that the second write equals the first (a damaged save's item list
    // can still read differently once written).
    check(kit::KeyedArchiver::archivedData(*again).has_value(), "archiving succeeds again");
    return 0;
}
