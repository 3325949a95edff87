/*
 * Checks that a Player and its eight parts survive archiving, forged or damaged saves, reset and
 * sharing, and that other rule sets read it correctly. Most save tests start from changedPlayer,
 * encode it, decode it again and ask changedParts which parts still hold their planted values.
 * partKeys, changedParts and partUnder list the parts in one order, so an index means the same
 * part in all three. The later tests work on Player::shared() and on stored settings, and the
 * world, fight and theme tests expect to see that player only after installSharedPlayer.
 */
#include "state/Player.hpp"

#include "combat/CombatPlayer.hpp"
#include "combat/LastEnemy.hpp"
#include "core/AppTestSettings.hpp"
#include "items/MountItem.hpp"
#include "kit/Reset.hpp"
#include "kit/RunLoop.hpp"
#include "kit/UserDefaults.hpp"
#include "quests/DeliveryQuest.hpp"
#include "quests/PlayerJournal.hpp"
#include "quests/PlayerQuests.hpp"
#include "state/PlayerCustomisation.hpp"
#include "state/PlayerEnviron.hpp"
#include "state/PlayerFigures.hpp"
#include "state/PlayerStorage.hpp"
#include "state/SharedCataloguePlayer.hpp"
#include "state/StateFixture.hpp"
#include "state/Stats.hpp"
#include "core/UserDefaultsFacade.hpp"
#include "support/ForgedArchive.hpp"
#include "ui/ThemeColor.hpp"
#include "world/MapInfiniteLayout.hpp"
#include "world/PlayerLocation.hpp"
#include "world/WorldPlayer.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace tarnix {
namespace {

// The position in this array is the part's index throughout the tests, and the first test also
// holds the archive to this order. A key renamed in the archive makes that part of an older save
// look missing, so it would decode fresh. A new part needs a place here, in changedParts and in
// partUnder.
const std::array<const char*, 8> partKeys = {
    "playerInventoryKey", "playerMapLocationKey", "playerAllStatsKey", "playerQuestsAug2025Key",
    "playerCustomisationKey", "playerJournalKey", "playerFiguresKey", "playerEnvironKey"};

// The helpers are all static and keep no state, so the capture-free lambdas in the case tables can
// call them without a fixture object.
class PlayerTest : public StateFixture {
protected:
    // A player whose every part differs from a fresh one.
    static std::shared_ptr<Player> changedPlayer()
    {
        auto player = std::make_shared<Player>();
        // Each part gets one marked field, and changedParts looks for exactly these values, so the
        // two must be edited together. A value equal to the fresh default would hide a lost part.
        player->inventory->items.push_back(std::make_shared<SpecialItem>(SpecialItemType::gem, 3));
        player->location->rowIndex = 9;
        player->stats->xp = 500;
        player->quests->questsCompletedCount = 4;
        player->customisation->playerName = "Ada";
        player->journal->addEntry("Woke up", ActionType::sleep);
        player->figures->pvpWinCount = 6;
        player->environ->lastEnemy->currentEnemyIndex = 7;
        return player;
    }

    // Whether the part under each key still holds what changedPlayer put there.
    static std::vector<bool> changedParts(const Player& player)
    {
        // True means only that the one marked field came through, not that the whole part did. For
        // the inventory and journal the mark is a count of one, so a test that adds entries there
        // has to check them separately.
        return {player.inventory->items.size() == 1, player.location->rowIndex == 9, player.stats->xp == 500,
                player.quests->questsCompletedCount == 4, player.customisation->playerName == "Ada",
                player.journal->journalEntries.size() == 1, player.figures->pvpWinCount == 6,
                player.environ->lastEnemy->currentEnemyIndex == 7};
    }

    // Hands out the player's live part, not a copy. The index is not checked and must be below
    // eight.
    static std::shared_ptr<const kit::Coding> partUnder(const Player& player, std::size_t index)
    {
        const std::array<std::shared_ptr<const kit::Coding>, 8> parts = {
            player.inventory, player.location, player.stats, player.quests,
            player.customisation, player.journal, player.figures, player.environ};
        return parts[index];
    }

    static std::vector<std::shared_ptr<Item>> itemsOf(std::size_t count)
    {
        std::vector<std::shared_ptr<Item>> items;
        // A new object goes in each slot, so a list made here never names one stack twice.
        for (std::size_t i = 0; i < count; ++i) items.push_back(std::make_shared<SpecialItem>(SpecialItemType::coin, 1));
        return items;
    }

    static std::vector<std::shared_ptr<JournalEntry>> journalOf(std::int64_t count)
    {
        std::vector<std::shared_ptr<JournalEntry>> lines;
        for (std::int64_t i = 0; i < count; ++i) {
            // Entry i is dated i seconds, which lets a test tell from the date of the first
            // remaining line how many older ones were dropped.
            lines.push_back(std::make_shared<JournalEntry>(kit::Date{static_cast<double>(i)}, ActionType::sleep, "line"));
        }
        return lines;
    }

    // Takes both counts so that a test can push the quest list and the reward list to their caps
    // independently.
    static std::vector<std::shared_ptr<Quest>> questsOf(std::size_t count, std::size_t rewardCount)
    {
        std::vector<std::shared_ptr<Quest>> quests;
        for (std::size_t i = 0; i < count; ++i) {
            auto quest = std::make_shared<Quest>(QuestType::kill, QuestCategory::regular);
            quest->rewardItems = itemsOf(rewardCount);
            quests.push_back(quest);
        }
        return quests;
    }

    static MapLayout mapOf(std::size_t rows, std::size_t columns)
    {
        // One square fills every cell, so even a large map holds a single MapEnviron. The rows are
        // still separate vectors, and resizing one leaves the others alone.
        auto square = std::make_shared<MapEnviron>(MapEnvironType::grassland);
        return MapLayout(rows, std::vector<std::shared_ptr<MapEnviron>>(columns, square));
    }
};

TEST_F(PlayerTest, archivesExactlyItsEightPartsInOrder)
{
    auto player = changedPlayer();
    // Set so that the last check means something: the flag is false after decoding because
    // temporaryState is not archived, not because it was false all along.
    player->temporaryState.isJustFinishedJourney = true;
    auto bytes = kit::KeyedArchiver::archivedData(*player);
    ASSERT_TRUE(bytes);
    // The ordered variant keeps keys as they were written. Plain nlohmann::json sorts them by
    // name, and the order check below would then say nothing about the archive.
    auto root = nlohmann::ordered_json::parse(bytes->begin(), bytes->end());
    // The root may sit inside an envelope; find the object of class tarnix.Player.
    std::function<const nlohmann::ordered_json*(const nlohmann::ordered_json&)> findPlayer =
        [&](const nlohmann::ordered_json& node) -> const nlohmann::ordered_json* {
        // The object test has to come first, because value() throws on a node that is not an
        // object. The search is depth first, and the pointer it returns leads into root, which
        // must outlive it.
        if (node.is_object() && node.value("$class", "") == "tarnix.Player") return &node;
        if (node.is_structured()) {
            for (const auto& child : node) {
                if (auto found = findPlayer(child)) return found;
            }
        }
        return nullptr;
    };
    auto encoded = findPlayer(root);
    ASSERT_TRUE(encoded);
    std::vector<std::string> keys;
    for (const auto& [key, value] : encoded->items()) {
        // Keys beginning with a dollar sign, such as $class, belong to the archive format and not
        // to the player, so they are left out of the comparison.
        if (key.front() != '$') keys.push_back(key);
    }
    EXPECT_EQ(keys, std::vector<std::string>(partKeys.begin(), partKeys.end()));

    auto decoded = kit::KeyedUnarchiver::unarchivedObject<Player>(*bytes);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(changedParts(*decoded), std::vector<bool>(8, true));
    EXPECT_FALSE(decoded->temporaryState.isJustFinishedJourney);
}

// Runs sixteen forged archives, each of the eight parts once left out and once replaced by an
// object of another class, then one archive with no parts.
TEST_F(PlayerTest, aPartMissingOrOfAnotherClassDecodesFreshAndTheOthersIntact)
{
    auto player = changedPlayer();
    // A properly encoded object, so what the decoder has to reject is its class and not its
    // contents.
    auto foreign = std::make_shared<PlayerFigures>();
    foreign->pvpWinCount = 6;
    for (bool missing : {true, false}) {
        for (std::size_t left = 0; left < partKeys.size(); ++left) {
            SCOPED_TRACE(std::string(partKeys[left]) + (missing ? " missing" : " foreign"));
            auto decoded = testsupport::decodeForged<Player>("tarnix.Player", [&](kit::KeyedArchiver& coder) {
                for (std::size_t index = 0; index < partKeys.size(); ++index) {
                    if (index != left) {
                        coder.encodeObject(partUnder(*player, index), partKeys[index]);
                    } else if (!missing) {
                        // Figures stand in for every other part, and a journal for the figures.
                        coder.encodeObject(index == 6 ? std::shared_ptr<const kit::Coding>(player->journal)
                                                      : foreign, partKeys[index]);
                    }
                }
            });
            ASSERT_TRUE(decoded);
            auto expected = std::vector<bool>(8, true);
            // With left at 2, for example, only the stats entry turns false, and the seven other
            // parts must still hold their marks.
            expected[left] = false;
            EXPECT_EQ(changedParts(*decoded), expected);
        }
    }
    // With no part written at all, decoding still gives a player, made up of fresh parts.
    auto empty = testsupport::decodeForged<Player>("tarnix.Player", [](kit::KeyedArchiver&) {});
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->stats->food->currentValue(), 0);
    EXPECT_EQ(empty->customisation->playerName, "Vazuzaravr");
    EXPECT_TRUE(empty->location->isAtStartLocation());
}

// Overlong texts are cut to their byte limits, while lists exactly at their caps and unusual map
// shapes load unchanged.
TEST_F(PlayerTest, savedTextsAndListsAreKeptToWhatPlayCanMake)
{
    auto player = changedPlayer();
    std::string name;
    for (int i = 0; i < 33000; ++i) name += "\xC3\xA9";        // a two-byte letter, so the cut falls mid-letter
    // The letters make 66000 bytes and the exclamation mark one more. The limit counts bytes, not
    // letters, which is why the expected name below is a byte substring.
    player->customisation->playerName = name + "!";
    player->inventory->items.front()->itemId = std::string(1000, 'g');
    player->journal->journalEntries = journalOf(PlayerJournal::journalEntryHistoryCount);
    player->journal->journalEntries.back() = std::make_shared<JournalEntry>(kit::Date{}, ActionType::sleep, std::string(5000, 'z'));
    // Every list at its cap reads whole.
    player->quests->activeQuests = questsOf(PlayerQuests::maximumSavedQuests, 1);
    // The two caps are reached in separate lists, many quests with one reward each and one quest
    // with many rewards, which keeps the archive from growing to the product of both.
    player->quests->lastOfferedQuests = questsOf(1, PlayerQuests::maximumSavedQuestItems);
    // A map of another shape than play makes is kept as it is.
    player->location->infiniteLocation->mapLayout =
        mapOf(MapInfiniteLayout::rowCount + 10, MapInfiniteLayout::columnCount + 20);
    auto decoded = kit::KeyedUnarchiver::unarchivedObject<Player>(*kit::KeyedArchiver::archivedData(*player));
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->customisation->playerName, name.substr(0, PlayerCustomisation::maximumSavedNameBytes));
    EXPECT_EQ(decoded->inventory->items.front()->itemId, std::string(Item::maximumSavedIdBytes, 'g'));
    const auto& lines = decoded->journal->journalEntries;
    ASSERT_EQ(lines.size(), 1000u);
    EXPECT_EQ(lines.back()->comment, std::string(JournalEntry::maximumSavedCommentBytes, 'z'));
    EXPECT_EQ(decoded->quests->activeQuests.size(), PlayerQuests::maximumSavedQuests);
    ASSERT_EQ(decoded->quests->lastOfferedQuests.size(), 1u);
    EXPECT_EQ(decoded->quests->lastOfferedQuests.front()->rewardItems.size(), PlayerQuests::maximumSavedQuestItems);
    // Ten rows and twenty columns more than play makes come to 60 by 70, and both sizes must come
    // back without being trimmed to the usual shape.
    ASSERT_EQ(decoded->location->infiniteLocation->mapLayout->size(), 60u);
    EXPECT_EQ(decoded->location->infiniteLocation->mapLayout->back().size(), 70u);
    EXPECT_EQ(decoded->location->rowIndex, 9);
    // Shortening a text does not count as damage, so neither list of troubled parts may mention
    // it.
    EXPECT_TRUE(decoded->unreadableParts.empty());
    EXPECT_TRUE(decoded->partlyReadParts.empty());
}

// Going over a cap costs the whole part rather than just the surplus entries: the part reads fresh
// and its key is noted in unreadableParts.
TEST_F(PlayerTest, aListPlayCannotMakeRefusesItsPartAndIsNoted)
{
    auto stack = std::make_shared<SpecialItem>(SpecialItemType::gem, 3);
    auto delivery = [](std::size_t count) {
        auto quest = std::make_shared<DeliveryQuest>(QuestCategory::regular);
        quest->deliveryItems = itemsOf(count);
        return std::vector<std::shared_ptr<Quest>>{quest};
    };
    // damage alters a changed player just before it is saved, and refusedPart must be one of
    // partKeys, since it is looked up there to find the part's index.
    struct Case {
        const char* what;
        std::function<void(Player&)> damage;
        const char* refusedPart;
    };
    const std::vector<Case> cases = {
        // A list over its cap is refused before its entries are made, so one entry named again
        // and again by reference stands for many.
        {"more inventory entries than any game makes",
         [&](Player& p) {
             p.inventory->items = std::vector<std::shared_ptr<Item>>(PlayerInventory::maximumSavedEntries + 1, stack);
         },
         "playerInventoryKey"},
        {"one stack twice",
         [&](Player& p) { p.inventory->items = {stack, std::make_shared<SpecialItem>(SpecialItemType::gem, 1), stack}; },
         "playerInventoryKey"},
        {"more journal lines than any game writes",
         [](Player& p) {
             // This cap is a different limit from journalEntryHistoryCount, the length that
             // addEntry trims to. A journal between the two still loads.
             p.journal->journalEntries = std::vector(PlayerJournal::maximumSavedEntries + 1, journalOf(1).front());
         },
         "playerJournalKey"},
        {"one active quest over the cap",
         [](Player& p) { p.quests->activeQuests = questsOf(PlayerQuests::maximumSavedQuests + 1, 1); },
         "playerQuestsAug2025Key"},
        {"one offered quest over the cap",
         [](Player& p) { p.quests->lastOfferedQuests = questsOf(PlayerQuests::maximumSavedQuests + 1, 1); },
         "playerQuestsAug2025Key"},
        {"a reward list over the cap",
         [](Player& p) { p.quests->activeQuests = questsOf(1, PlayerQuests::maximumSavedQuestItems + 1); },
         "playerQuestsAug2025Key"},
        {"a delivery list over the cap",
         [&](Player& p) { p.quests->lastOfferedQuests = delivery(PlayerQuests::maximumSavedQuestItems + 1); },
         "playerQuestsAug2025Key"},
        {"a map of The Infinite with a row too many",
         [](Player& p) { p.location->infiniteLocation->mapLayout = mapOf(PlayerLocation::maximumSavedMapSide + 1, 1); },
         "playerMapLocationKey"},
        {"a map of The Infinite with one row too long",
         [](Player& p) {
             auto layout = mapOf(50, 50);
             // Only the last row is too long, so the width of each row has to be checked and not
             // just that of the first.
             layout[49].resize(PlayerLocation::maximumSavedMapSide + 1, layout[49].back());
             p.location->infiniteLocation->mapLayout = layout;
         },
         "playerMapLocationKey"},
    };
    for (const auto& [what, damage, refusedPart] : cases) {
        SCOPED_TRACE(what);
        // Built anew for each case, so damage from one case cannot carry over into the next.
        auto player = changedPlayer();
        damage(*player);
        auto decoded = kit::KeyedUnarchiver::unarchivedObject<Player>(*kit::KeyedArchiver::archivedData(*player));
        ASSERT_TRUE(decoded);
        EXPECT_EQ(decoded->unreadableParts, std::vector<std::string>{refusedPart});
        // The refused part reads fresh and every other part whole.
        std::vector<bool> expected(partKeys.size(), true);
        // The std::string makes find compare text. Two plain char pointers would be compared by
        // address. For playerJournalKey the result is 5.
        const auto refused = std::find(partKeys.begin(), partKeys.end(), std::string(refusedPart)) - partKeys.begin();
        expected[static_cast<std::size_t>(refused)] = false;
        EXPECT_EQ(changedParts(*decoded), expected);
    }
}

TEST_F(PlayerTest, aJournalLongerThanItKeepsLoadsWholeAndTheNextLineTrimsIt)
{
    // A journal written before lines were trimmed as they were added, or by a developer.
    auto player = changedPlayer();
    // The history count is 1000, so 2500 lines are saved, which is more than play keeps but still
    // within the cap for loading.
    const auto saved = PlayerJournal::journalEntryHistoryCount + 1500;
    player->journal->journalEntries = journalOf(saved);
    player->journal->secondsPlaying = 86400;
    auto decoded = kit::KeyedUnarchiver::unarchivedObject<Player>(*kit::KeyedArchiver::archivedData(*player));
    ASSERT_TRUE(decoded);
    EXPECT_TRUE(decoded->unreadableParts.empty());
    auto& journal = *decoded->journal;
    ASSERT_EQ(journal.journalEntries.size(), static_cast<std::size_t>(saved));
    // A refused journal would have started fresh, so the kept playing time confirms that the part
    // was really read.
    EXPECT_EQ(journal.secondsPlaying, 86400);
    journal.addEntry("next", ActionType::sleep);
    ASSERT_EQ(journal.journalEntries.size(), static_cast<std::size_t>(PlayerJournal::journalEntryHistoryCount));
    // Adding one line to 2500 gives 2501, and trimming to 1000 drops the oldest 1501, dated 0 to
    // 1500. The first line left is therefore dated 1501, which is 2500 - 1000 + 1.
    EXPECT_EQ(journal.journalEntries.front()->date.secondsSince1970, saved - PlayerJournal::journalEntryHistoryCount + 1);
    EXPECT_EQ(journal.journalEntries.back()->comment, "next");
}

// A missing field takes its own default without disturbing the fields that were saved. Here only
// class and helmet are written, so name, banner and enhancement fall back.
TEST_F(PlayerTest, customisationFallsBackFieldByField)
{
    auto decoded = testsupport::decodeForged<PlayerCustomisation>(
        "tarnix.PlayerCustomisation", [](kit::KeyedArchiver& coder) {
            coder.encodeInteger(3, "playerCustomisationClassIndexKey");
            coder.encodeInteger(2, "playerCustomisationHelmetIndexKey");
        });
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->playerName, "Vazuzaravr");
    EXPECT_EQ(decoded->bannerColor, kit::Color::rgba(0, 128.0 / 255, 64.0 / 255, 1));
    EXPECT_EQ(decoded->playerClass(), PlayerClass::berserker);
    EXPECT_EQ(decoded->helmetIndex, 2);
    EXPECT_EQ(decoded->enhancementIndex, 0);

    PlayerCustomisation changed;
    changed.playerName = "Bo";
    changed.bannerColor = kit::Color::rgba(0.25, 0.5, 1, 1);
    changed.enhancementIndex = 5;
    auto again = testsupport::roundTrip<PlayerCustomisation>(changed);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->playerName, "Bo");
    EXPECT_EQ(again->bannerColor, changed.bannerColor);
    EXPECT_EQ(again->playerEnhancement(), PlayerEnhancement::academic);
}

TEST_F(PlayerTest, resetMakesEveryPartFreshAndKeepsTheTemporaryFlags)
{
    auto& player = Player::shared();
    auto changed = changedPlayer();
    // The parts go in by another order than partKeys, with stats first and inventory third.
    player.replaceParts(changed->stats, changed->customisation, changed->inventory, changed->location,
                        changed->quests, changed->journal, changed->figures, changed->environ);
    EXPECT_EQ(changedParts(player), std::vector<bool>(8, true));
    player.temporaryState.isEnemyTryingToAttack = true;
    player.temporaryState.isJustClearedGatherArea = true;
    player.reset();
    // All false depends on each mark in changedPlayer differing from the fresh value, so this also
    // guards the helper itself.
    EXPECT_EQ(changedParts(player), std::vector<bool>(8, false));
    EXPECT_EQ(player.stats->food->currentValue(), 0);
    EXPECT_EQ(player.environ->lastEnemy->currentEnemyHealth, 0);
    EXPECT_TRUE(player.temporaryState.isEnemyTryingToAttack);
    EXPECT_TRUE(player.temporaryState.isJustClearedGatherArea);
}

TEST_F(PlayerTest, theSharedPlayerIsOneUntilTheSharedInstancesAreReset)
{
    Player* seen[2] = {nullptr, nullptr};
    // Drops the shared player made so far, so that the two threads below may both be the first to
    // ask for it.
    kit::ResetHooks::runAll();
    std::thread first([&] { seen[0] = &Player::shared(); });
    std::thread second([&] { seen[1] = &Player::shared(); });
    // Both threads must have ended before seen is read. Each writes only its own slot, so no lock
    // is needed.
    first.join();
    second.join();
    EXPECT_EQ(seen[0], seen[1]);
    EXPECT_EQ(seen[0], &Player::shared());

    Player::shared().stats->xp = 99;
    kit::ResetHooks::runAll();
    // Asks for the shared player again instead of keeping a reference from before the hooks ran.
    EXPECT_EQ(Player::shared().stats->xp, 0);
}

TEST_F(PlayerTest, clearingTheSettingsMakesReadsWriteTheirDefaultsAgain)
{
    UserDefaultsFacade::setInteger("someCounterKey", 9);
    Player::clearUserDefaults();
    // Has to come before the read below, because integerValue stores the default it returns and
    // the key would then exist again.
    EXPECT_FALSE(UserDefaultsFacade::hasValue("someCounterKey"));
    EXPECT_EQ(UserDefaultsFacade::integerValue("someCounterKey", 5), 5);
    EXPECT_TRUE(UserDefaultsFacade::hasValue("someCounterKey"));
}

TEST_F(PlayerTest, aTruncatedOrDamagedSaveDecodesToNothingOrAWholePlayer)
{
    auto bytes = kit::KeyedArchiver::archivedData(*changedPlayer());
    ASSERT_TRUE(bytes);
    // Tries every proper prefix, from no bytes to all but the last, and none of them may yield a
    // player.
    for (std::size_t length = 0; length < bytes->size(); ++length) {
        kit::Bytes prefix(bytes->begin(), bytes->begin() + static_cast<std::ptrdiff_t>(length));
        ASSERT_FALSE(kit::KeyedUnarchiver::unarchivedObject<Player>(prefix)) << length;
    }
    // A changed byte either fails to parse or gives a player with all its parts.
    for (std::size_t index = 0; index < bytes->size(); index += 5) {
        // Each position is tried with a quote, which upsets string boundaries, and with a digit at
        // odd or a closing brace at even positions. Stepping by five alternates the two: 0 gets
        // the brace, 5 the digit.
        for (std::uint8_t replacement : {std::uint8_t('"'), std::uint8_t(index % 2 ? '1' : '}')}) {
            auto damaged = *bytes;
            damaged[index] = replacement;
            if (auto player = kit::KeyedUnarchiver::unarchivedObject<Player>(damaged)) {
                // The nested objects are checked too, since code such as
                // stats->food->currentValue() follows these pointers without testing them.
                ASSERT_TRUE(player->inventory && player->location && player->stats && player->quests &&
                            player->customisation && player->journal && player->figures && player->environ &&
                            player->environ->lastEnemy && player->stats->food && player->stats->health &&
                            player->stats->stamina && player->stats->water);
            }
        }
    }
}

TEST_F(PlayerTest, theWorldRulesSeeTheSharedPlayerOnceItIsInstalled)
{
    installSharedPlayer();
    // Taken before the reset on purpose: the address check below shows that the same object leads
    // to the shared player's current location afterwards.
    auto& world = WorldPlayer::current();
    Player::shared().reset();
    EXPECT_EQ(&world.location(), Player::shared().location.get());
    EXPECT_FALSE(world.holdsItem("gem"));
    EXPECT_FALSE(world.holdsMount());
    ownItemId("gem");
    EXPECT_TRUE(world.holdsItem("gem"));
    own(std::make_shared<MountItem>(MountItemType::landMount1, 1));
    EXPECT_TRUE(world.holdsMount());
    // These two calls reach the player's temporaryState, so the requests are not part of a save.
    world.setInfiniteMapRefreshNeeded();
    world.setAtlantisOrHiveMapSectionRefreshNeeded();
    EXPECT_TRUE(Player::shared().temporaryState.isInfiniteMapRefreshNeeded);
    EXPECT_TRUE(Player::shared().temporaryState.isAtlantisOrHiveMapSectionRefreshNeeded);
}

}

TEST_F(PlayerTest, theFightRulesSeeTheSharedPlayerOnceItIsInstalled)
{
    installSharedPlayer();
    auto& fighter = CombatPlayer::current();
    Player::shared().reset();
    EXPECT_EQ(fighter.meleeAttack(), 100);
    // The switch takes effect on the next call with no new install, raising the attack from 100 to
    // 1000.
    UserDefaultsFacade::setBool(std::string(AppTestSettings::isStatsStrongManOnKey), true);
    EXPECT_EQ(fighter.meleeAttack(), 1000);
    EXPECT_EQ(fighter.rangedAttack(), 1000);
    EXPECT_EQ(fighter.defence(), 100);   // the switch is for attacks only
    EXPECT_EQ(&fighter.inventory(), Player::shared().inventory.get());

    Player::shared().customisation->enhancementIndex = 3;
    EXPECT_TRUE(fighter.isEnchanter());
    EXPECT_FALSE(fighter.isFighter());
    // An index that matches no enhancement answers no to the question instead of failing.
    Player::shared().customisation->enhancementIndex = 99;   // a damaged save: undecided
    EXPECT_FALSE(fighter.isEnchanter());

    // The starting health is read first, so the test depends only on the impact being added as a
    // signed change, here -7.
    const auto health = Player::shared().stats->health->currentValue();
    fighter.applyStatImpacts({{StatType::health, -7}});
    EXPECT_EQ(Player::shared().stats->health->currentValue(), health - 7);

    // The unfinished fight is the saved player's own, and saving keeps it.
    fighter.lastEnemy().currentEnemyIndex = 28;
    fighter.lastEnemy().currentEnemyHealth = 77;
    fighter.save();
    // Made once the answer to the command is out: the loop's next turn here.
    kit::RunLoop::main().runPending();
    // The save has to run before this reset, or the fight would be gone before it was written. The
    // zero checked next shows that the 28 seen later comes from storage and not from memory.
    Player::shared().reset();
    EXPECT_EQ(fighter.lastEnemy().currentEnemyIndex, 0);
    PlayerStorage::load();
    EXPECT_EQ(Player::shared().environ->lastEnemy->currentEnemyIndex, 28);
    EXPECT_EQ(Player::shared().environ->lastEnemy->currentEnemyHealth, 77);
}

TEST_F(PlayerTest, theLookFollowsTheBannerOnceTheSharedPlayerIsInstalled)
{
    const auto banner = kit::Color::rgba(0.25, 0.5, 1, 1);
    Player::shared().customisation->bannerColor = banner;
    kit::UserDefaults::standard().setInteger(1, "dayNightCycleTypeKey");   // always day
    // The banner is already changed here, yet the theme still uses the default, because it does
    // not look at the shared player until that is installed.
    EXPECT_EQ(themeColor(), defaultBannerColor());
    installSharedPlayer();
    EXPECT_EQ(themeColor(), banner);
}

// Needs no installSharedPlayer, as sharedCataloguePlayer reads the shared player at the moment it
// is called.
TEST_F(PlayerTest, theCataloguesSeeTheSharedPlayerAsItIsNow)
{
    auto& player = Player::shared();
    // The catalogue's level comes from this stored value and is not worked out from xp.
    player.stats->levelAtLastActionPageVisit = 6;
    player.location->mapIndex = 1;
    player.location->rowIndex = 40;
    player.location->columnIndex = 30;
    ownItemId("gem");
    const auto seen = sharedCataloguePlayer();
    EXPECT_EQ(seen.level, 6);
    EXPECT_EQ(seen.inventory, player.inventory);
    EXPECT_TRUE(seen.owns("gem"));
    // mapIndex counts from zero, so 1 is map2. The kingdom below follows from the position set
    // above, row 40 and column 30 on that map.
    EXPECT_EQ(seen.realm, MapType::map2);
    EXPECT_EQ(seen.kingdom, ThroneType::h);
}

}
