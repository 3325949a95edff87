// The swap trade of one catalogue item, what is still missing of its recipe, the words of
// each action and the switch that hides owned kinds.
#include "markets/SwapFacade.hpp"

#include "core/SwappedItemKey.hpp"
#include "core/UserDefaultsFacade.hpp"
#include "items/MountItem.hpp"
#include "items/ResourceItem.hpp"
#include "items/UtilityItem.hpp"
#include "markets/GemShop.hpp"
#include "markets/MarketsFixture.hpp"
#include "quests/JournalEntry.hpp"
#include "quests/PlayerJournal.hpp"
#include "state/Stats.hpp"

namespace tarnix {
namespace {

// Swaps catalogue items for a recipe or for gems and checks what leaves the inventory, what enters
// it, and the journal line and experience that follow. The action given to SwapFacade picks the
// wording and the experience, while the second argument of canPay and swap chooses gems over the
// recipe. The tests ask canPay before a swap where the payment matters. The remaining tests cover
// the shortfall of a recipe and two kinds of stored flag: the mark on a newly swapped kind and the
// switch that hides owned kinds.
class SwapFacadeTest : public MarketsFixture {
protected:
    static void giveResource(ResourceItemType type, std::int64_t count)
    {
        inventory().addItem(std::make_shared<ResourceItem>(type, count), count);
    }
    // An item the player does not own has no entry, so the null result is turned into 0 here.
    static std::int64_t owned(const char* itemId)
    {
        auto entry = inventory().firstOwnedItem(itemId);
        return entry ? entry->count() : 0;
    }
    // The journal must already hold an entry, because back() on an empty list is undefined. Call
    // it only after a swap.
    static const JournalEntry& lastEntry() { return *Player::shared().journal->journalEntries.back(); }
};

}

TEST_F(SwapFacadeTest, craftingTakesTheRecipeGivesTheItemAndJournalsIt)
{
    // A map takes 5 Leather and 5 Wood.
    giveResource(ResourceItemType::hide, 7);
    giveResource(ResourceItemType::wood, 5);
    const auto before = Player::shared().stats->xp;
    auto map = std::make_shared<UtilityItem>(UtilityItemType::map, 1);
    ASSERT_TRUE(SwapFacade(ActionType::craft).canPay(*map, false));
    SwapFacade(ActionType::craft).swap(map, false);
    // 7 Leather less the 5 of the recipe leaves 2. The 5 Wood are used up exactly, so the
    // inventory no longer counts wood as owned.
    EXPECT_EQ(owned("hide"), 2);
    EXPECT_FALSE(inventory().ownsItem("wood"));
    EXPECT_TRUE(inventory().ownsItem("map"));
    EXPECT_EQ(lastEntry().comment, "Crafted Map\n(Unlocks the map tab)");
    EXPECT_EQ(lastEntry().actionType, ActionType::craft);
    EXPECT_EQ(Player::shared().stats->xp - before, 3);
    // The 2 Leather left over cannot cover a second map, so the same question now gets the
    // opposite answer.
    EXPECT_FALSE(SwapFacade(ActionType::craft).canPay(*map, false));
}

TEST_F(SwapFacadeTest, gemsPayAtTheGemPriceAndAreJournalledAsTheGemShop)
{
    auto donkey = std::make_shared<MountItem>(MountItemType::landMount1, 1);
    inventory().addItem(std::make_shared<SpecialItem>(SpecialItemType::gem, 8), 8);
    giveResource(ResourceItemType::branch, 60);
    const auto before = Player::shared().stats->xp;
    ASSERT_TRUE(SwapFacade(ActionType::mounts).canPay(*donkey, true));
    SwapFacade(ActionType::mounts).swap(donkey, true);
    // The expected balance is worked out from the item's own gemPrice(), so a change of price
    // alone does not break this line.
    EXPECT_EQ(GemShop::ownedGems(inventory()), 8 - donkey->gemPrice());
    EXPECT_EQ(owned("branch"), 60);   // the recipe is not taken as well
    EXPECT_EQ(lastEntry().comment.rfind("Traded for Donkey", 0), 0u) << lastEntry().comment;
    // Paying in gems overrides the journal type of the action: mounts would otherwise be entered
    // as coinMarket. The experience stays at the 4 points of a trade.
    EXPECT_EQ(lastEntry().actionType, ActionType::gemShop);
    EXPECT_EQ(Player::shared().stats->xp - before, 4);
    // Both canPay answers hold only for a price of 5 to 8 gems: 8 must buy one donkey, and what is
    // left must not buy another.
    EXPECT_FALSE(SwapFacade(ActionType::mounts).canPay(*donkey, true));
}

TEST_F(SwapFacadeTest, theFirstSwapOfAKindMarksItOnce)
{
    const auto key = swappedItemKey("map");
    SwapFacade(ActionType::craft).swap(std::make_shared<UtilityItem>(UtilityItemType::map, 1), true);
    EXPECT_TRUE(UserDefaultsFacade::boolValue(key, false));
    // Clearing the mark by hand leaves a stored false, which is not the same as no value. The
    // second swap must respect it, and the default of true below would expose a key that had been
    // removed.
    UserDefaultsFacade::setBool(key, false);
    SwapFacade(ActionType::craft).swap(std::make_shared<UtilityItem>(UtilityItemType::map, 1), true);
    EXPECT_FALSE(UserDefaultsFacade::boolValue(key, true));
}

TEST_F(SwapFacadeTest, missingRequirementsGiveTheShortfallAndTheText)
{
    const UtilityItem map(UtilityItemType::map, 1);
    giveResource(ResourceItemType::hide, 3);
    giveResource(ResourceItemType::wood, 5);
    // The recipe asks for 5 of each. 3 Leather leave 2 missing, while 5 Wood meet the need
    // exactly, so wood is left out of the list instead of appearing with 0.
    const auto missing = SwapFacade::missingRequirements(map, inventory());
    ASSERT_EQ(missing.size(), 1u);
    EXPECT_EQ(missing[0]->itemId, "hide");
    EXPECT_EQ(missing[0]->count(), 2);
    EXPECT_EQ(SwapFacade::missingRequirementsText(map, inventory()),
              "Not enough resources.\nFor 'Map' you still need:\n2 Leather\n\nGather some more.");
    // The 2 Leather bring the total to exactly 5, which is enough: nothing is missing once the
    // owned count equals the required one.
    giveResource(ResourceItemType::hide, 2);
    EXPECT_TRUE(SwapFacade::missingRequirements(map, inventory()).empty());
    // A kind without a recipe lacks nothing.
    EXPECT_TRUE(SwapFacade::missingRequirements(SpecialItem(SpecialItemType::gem, 1), inventory()).empty());
}

TEST_F(SwapFacadeTest, eachActionHasItsWords)
{
    struct Case {
        // The action is optional because words() also accepts none, and then falls back to the
        // trade wording that marina and mounts use.
        std::optional<ActionType> action;
        std::string title, image, verb;
        ActionType journal;
        std::int64_t experience;
    };
    for (const auto& c : std::vector<Case>{
             {ActionType::craft, "Craft", "craft", "Crafted", ActionType::craft, 3},
             {ActionType::magic, "Create", "tab_magic", "Created", ActionType::magic, 5},
             {ActionType::alchemy, "Create", "alchemy", "Created", ActionType::alchemy, 5},
             {ActionType::homeUpgrades, "Purchase", "homeUpgrades", "Purchased", ActionType::homeUpgrades, 5},
             {ActionType::marina, "Trade", "trade", "Traded for", ActionType::coinMarket, 4},
             {ActionType::mounts, "Trade", "trade", "Traded for", ActionType::coinMarket, 4},
             {std::nullopt, "Trade", "trade", "Traded for", ActionType::coinMarket, 4},
         }) {
        SCOPED_TRACE(c.title + c.image);
        const auto words = SwapFacade::words(c.action);
        EXPECT_EQ(words.swapButtonTitle, c.title);
        EXPECT_EQ(words.swapButtonImageName, c.image);
        EXPECT_EQ(words.journalVerb, c.verb);
        EXPECT_EQ(words.journalActionType, c.journal);
        EXPECT_EQ(words.experience, c.experience);
    }
}

TEST_F(SwapFacadeTest, theHideSwitchStartsOnExceptForPotionsAndIsStoredAtFirstRead)
{
    for (const auto action : {ActionType::alchemy, ActionType::craft, ActionType::homeUpgrades, ActionType::magic,
                              ActionType::marina, ActionType::mounts}) {
        SCOPED_TRACE(kit::rawValue(action));
        const auto key = SwapFacade::hideOwnedItemsKey(action);
        // The order of these checks matters. The key must be absent first, because the read on the
        // next line is what stores the default.
        EXPECT_FALSE(UserDefaultsFacade::hasValue(key));
        EXPECT_EQ(SwapFacade::isHidingOwnedItems(action), action != ActionType::alchemy);
        EXPECT_TRUE(UserDefaultsFacade::hasValue(key));
        // Each switch is set to the opposite of its default, on for alchemy and off for the rest,
        // so the next read cannot pass by returning the default again.
        SwapFacade::setHidingOwnedItems(action, action == ActionType::alchemy);
        EXPECT_EQ(SwapFacade::isHidingOwnedItems(action), action == ActionType::alchemy);
    }
    // The key wraps the raw value of the action, here "craft", in fixed text. With a different
    // key, a choice the player had already saved would no longer be found.
    EXPECT_EQ(SwapFacade::hideOwnedItemsKey(ActionType::craft), "hideShowOwnedItemsSwitchcraftKey");
}

}
