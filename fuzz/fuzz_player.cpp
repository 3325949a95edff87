// Feeds arbitrary bytes to the game's own save reader: the player with every part, every
// item kind, the journal, the quests and the location, as a damaged or hostile save would
// reach it. What it reads it can write, and what it writes reads back whole.
#include "Check.hpp"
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
#include "quests/BossesQuest.hpp"
#include "quests/DeliveryQuest.hpp"
#include "quests/FishingQuest.hpp"
#include "quests/KillQuest.hpp"
#include "quests/PlayerJournal.hpp"
#include "quests/PlayerQuests.hpp"
#include "state/Player.hpp"
#include "state/PlayerCustomisation.hpp"
#include "state/StateClasses.hpp"
#include "state/Stats.hpp"
#include "world/PlayerLocation.hpp"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

using namespace tarnix;

using fuzz::check;

using Seeds = std::vector<std::pair<std::string, kit::Bytes>>;

// One small save for each item kind, holding every type of that kind. Mutating a small save
// is many times faster than mutating one that holds everything, and libFuzzer's crossover
// still joins them.
template <class Kind, class Type>
void addKindSeed(Seeds& seeds, const std::string& name)
{
    Player player;
    auto& inventory = *player.inventory;
    for (auto type : kit::allCases<Type>()) inventory.items.push_back(std::make_shared<Kind>(type, 2));
    inventory.trackedItem = inventory.items.front();
    inventory.battleFoodIndex = inventory.items.size() > 1 ? 1 : 0;
    seeds.emplace_back("items-" + name + ".json", *kit::KeyedArchiver::archivedData(player));
}

// The rest of the player: a name, journal lines, every kind of quest (active and offered, with
// reward and delivery items), a place and figures.
kit::Bytes partsSeed()
{
    Player player;
    player.customisation->playerName = "Ada";
    player.journal->journalEntries.push_back(std::make_shared<JournalEntry>(kit::Date{1.0e9}, ActionType::sleep, "Slept"));
    player.journal->journalEntries.push_back(std::make_shared<JournalEntry>(kit::Date{1.1e9}, ActionType::sleep, "Woke"));
    player.location->rowIndex = 9;
    player.stats->xp = 500;
    auto kill = std::make_shared<KillQuest>(QuestCategory::daily);
    kill->rewardItems = {std::make_shared<SpecialItem>(SpecialItemType::coin, 7)};
    auto delivery = std::make_shared<DeliveryQuest>(QuestCategory::regular);
    delivery->deliveryItems = {std::make_shared<FoodItem>(kit::allCases<FoodItemType>().front(), 3)};
    player.quests->activeQuests = {kill, delivery, std::make_shared<FishingQuest>(QuestCategory::regular)};
    player.quests->lastOfferedQuests = {std::make_shared<BossesQuest>(QuestCategory::regular)};
    player.quests->questsCompletedCount = 4;
    return *kit::KeyedArchiver::archivedData(player);
}

Seeds seedSaves()
{
    Seeds seeds;
    addKindSeed<WeaponItem, WeaponItemType>(seeds, "weapon");
    addKindSeed<ArmourItem, ArmourItemType>(seeds, "armour");
    addKindSeed<ClothingItem, ClothingItemType>(seeds, "clothing");
    addKindSeed<EnchantmentItem, EnchantmentItemType>(seeds, "enchantment");
    addKindSeed<MagicItem, MagicItemType>(seeds, "magic");
    addKindSeed<UtilityItem, UtilityItemType>(seeds, "utility");
    addKindSeed<TransportItem, TransportItemType>(seeds, "transport");
    addKindSeed<MountItem, MountItemType>(seeds, "mount");
    addKindSeed<HomeItem, HomeItemType>(seeds, "home");
    addKindSeed<FoodItem, FoodItemType>(seeds, "food");
    addKindSeed<PotionItem, PotionItemType>(seeds, "potion");
    addKindSeed<ResourceItem, ResourceItemType>(seeds, "resource");
    addKindSeed<CommodityItem, CommodityItemType>(seeds, "commodity");
    addKindSeed<SpecialItem, SpecialItemType>(seeds, "special");
    addKindSeed<StoryItem, StoryItemType>(seeds, "story");
    addKindSeed<TameItem, TameItemType>(seeds, "tame");
    seeds.emplace_back("parts.json", partsSeed());
    return seeds;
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
    // VQ_FUZZ_WRITE_SEEDS=folder writes the seed saves there and stops.
    if (const char* folder = std::getenv("VQ_FUZZ_WRITE_SEEDS")) {
        for (const auto& [name, bytes] : seedSaves()) {
            std::ofstream(std::filesystem::path(folder) / name, std::ios::binary)
                .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        }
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
