// The swap page as a player hears it: recipe lines, locked rows, the guides that refuse or
// confirm a trade, the switch that hides owned kinds and the scroll to the next task's item.
#include "markets/pages/SwapViewController.hpp"

#include "core/SwappedItemKey.hpp"
#include "core/UnlockKeys.hpp"
#include "hub/PagePresenter.hpp"
#include "items/FoodItem.hpp"
#include "items/HomeItem.hpp"
#include "items/MountItem.hpp"
#include "items/ResourceItem.hpp"
#include "items/UtilityItem.hpp"
#include "kit/Switch.hpp"
#include "markets/GemShop.hpp"
#include "kit/Random.hpp"
#include "markets/pages/MarketPagesFixture.hpp"
#include "markets/pages/ShopViewController.hpp"
#include "markets/pages/SwapTableViewCell.hpp"
#include "quests/TaskGenerator.hpp"
#include "state/PlayerStat.hpp"
#include "state/Stats.hpp"
#include "ui/CustomTextView.hpp"

namespace tarnix {
namespace {

// Opens the swap page for a kind of action and checks how its rows, the guide's panel and the
// inventory agree. A tap on a row's button raises the guide, which refuses or asks; the guide's
// own button then makes the trade or starts tracking. Player level, resources and stored flags
// decide what the list shows, so tests set them before opening the page or reload it afterwards.
// Rows are found by item id, not by fixed positions, and random choices are scripted.
class SwapViewControllerTest : public MarketPagesFixture {
protected:
    // The base SetUp comes first, since it prepares the player whose stats are changed here. Level
    // 1 is a starting value; a test that needs other rows locked or open overwrites it before
    // openSwap.
    void SetUp() override
    {
        MarketPagesFixture::SetUp();
        Player::shared().stats->levelAtLastActionPageVisit = 1;
        // The first trades' achievement cards have tests of their own.
        for (const auto achievement : {Achievement::crafter, Achievement::homeOwner, Achievement::homemaker,
                                       Achievement::wizard, Achievement::alchemist})
            UserDefaultsFacade::setBool(std::string(kit::rawValue(achievement)), true);
    }
    // Goes through PagePresenter, so the way the page is shown is tested too. The reference
    // doesn't keep the page alive; use it while the page is on the stack.
    SwapViewController& openSwap(ActionType action)
    {
        PagePresenter(stack.get()).showSwap(action);
        screen->runPending();
        auto* page = dynamic_cast<SwapViewController*>(top());
        EXPECT_NE(page, nullptr);
        return *page;
    }
    static void giveResource(ResourceItemType type, std::int64_t count)
    {
        inventory().addItem(std::make_shared<ResourceItem>(type, count), count);
    }
    // The row of the item with that id, first found.
    static std::optional<kit::IndexPath> rowOf(const SwapViewController& page, const std::string& itemId)
    {
        // The outer index becomes the section and the inner one the row, so the result can be
        // handed straight to the table. An id that isn't listed gives nullopt, which lets the
        // caller report it.
        for (std::size_t section = 0; section < page.swapableItems->size(); ++section) {
            const auto& items = (*page.swapableItems)[section];
            for (std::size_t row = 0; row < items.size(); ++row) {
                if (items[row]->itemId == itemId) return kit::IndexPath::forRow(static_cast<int>(row), static_cast<int>(section));
            }
        }
        return std::nullopt;
    }
    // Asks the table for the cell at the item's present position. Call it again after a reload
    // rather than keeping the old reference, because the list may have been rebuilt.
    static SwapTableViewCell& cellOf(SwapViewController& page, const std::string& itemId)
    {
        const auto at = rowOf(page, itemId);
        EXPECT_TRUE(at.has_value()) << itemId;
        auto* cell = dynamic_cast<SwapTableViewCell*>(page.tableView->cellForRow(*at));
        EXPECT_NE(cell, nullptr);
        return *cell;
    }
};

}

TEST_F(SwapViewControllerTest, recipeLinesSayWhatIsOwnedOfWhatIsNeeded)
{
    giveResource(ResourceItemType::hide, 1);
    giveResource(ResourceItemType::wood, 5);
    auto& page = openSwap(ActionType::craft);
    auto& recipe = *cellOf(page, "map").resourcesRequiredTextView;
    EXPECT_EQ(recipe.accessibilityValue(),
              "Resources required: 1 owned & this item needs 5 Leather. Also, 5 owned & this item needs 5 Wood");
    ASSERT_TRUE(recipe.attributedText());
    // Comparing rfind at position 0 with 0 tests for a prefix. The drawn text uses the short form
    // 1/5, while the spoken value above says the same in words.
    EXPECT_EQ(recipe.attributedText()->string().rfind("1/5 ", 0), 0u);
    ASSERT_TRUE(screen->has("Not enough resources to Craft a Map. You own 0 of these"));

    // 1 + 4 makes the 5 leather needed, so both parts of the recipe are now met. The inventory is
    // changed behind the page, hence the reload before the texts are read again.
    giveResource(ResourceItemType::hide, 4);
    page.reloadList();
    EXPECT_EQ(cellOf(page, "map").resourcesRequiredTextView->accessibilityValue(),
              "Enough resources to Craft Map. 5 owned & this item needs 5 Leather. Also, 5 owned & this item needs 5 Wood");
    EXPECT_TRUE(screen->has("Craft a Map. You own 0 of these"));
    EXPECT_TRUE(screen->has("Use 25 Golden Gems to get Map"));
}

// The three names cover the cases: "a" before a consonant, no article for the plural boots, "an"
// before a vowel. Level 100 opens the rows, as a locked one would read as an unknown item.
TEST_F(SwapViewControllerTest, theSwapButtonGivesEachItemItsOwnArticle)
{
    Player::shared().stats->levelAtLastActionPageVisit = 100;
    openSwap(ActionType::craft);
    for (const char* label : {"Not enough resources to Craft a Map. You own 0 of these",
                              "Not enough resources to Craft Wooden Boots. You own 0 of these",
                              "Not enough resources to Craft an Obsidian Bow. You own 0 of these"}) {
        SCOPED_TRACE(label);
        EXPECT_TRUE(screen->has(label));
    }
}

// Level 0 leaves a combat item locked, looked up in section 2 by its flag rather than by name. The
// first one found must open at level 3, because the spoken text below contains that number.
TEST_F(SwapViewControllerTest, aLockedRowHasNoButtonsAndExplainsTheLock)
{
    Player::shared().stats->levelAtLastActionPageVisit = 0;
    auto& page = openSwap(ActionType::craft);
    const auto& combat = page.swapableItems->at(2);
    const auto locked = std::find_if(combat.begin(), combat.end(), [](const auto& item) { return item->isLocked; });
    ASSERT_NE(locked, combat.end());
    ASSERT_EQ((*locked)->unlockLevel(), 3);
    auto& cell = cellOf(page, (*locked)->itemId);
    EXPECT_TRUE(cell.swapButton->hidden && cell.gemButton->hidden && cell.trackButton->hidden);
    EXPECT_TRUE(cell.resourcesRequiredTextView->hidden);
    EXPECT_TRUE(screen->has("This unknown item is locked. Unlock it at Level 3"));
    // With its buttons hidden the row itself can still be tapped, and the guide explains instead
    // of trading.
    ASSERT_TRUE(screen->tap("This unknown item is locked. Unlock it at Level 3"));
    EXPECT_EQ(guideSays(), "This item is locked.\n\nIncrease Eve's Level to unlock it.");
}

// Nothing is owned, so the shortfall is the whole recipe, 5 and 5. With 20 gems against a price of
// 25 the guide names the difference, 5. The guide is closed between the two refusals, so the
// second text can't be left over from the first.
TEST_F(SwapViewControllerTest, tooFewResourcesOrGemsAreRefusedAndNothingChanges)
{
    openSwap(ActionType::craft);
    ASSERT_TRUE(screen->tap("Not enough resources to Craft a Map. You own 0 of these"));
    EXPECT_EQ(guideSays(), "Not enough resources.\nFor 'Map' you still need:\n5 Leather\n5 Wood\n\nGather some more.");
    EXPECT_FALSE(screen->has("Buy resources pack"));   // no tracking pad, no action button
    closeGuide();
    give(SpecialItemType::gem, 20);
    ASSERT_TRUE(screen->tap("Use 25 Golden Gems to get Map"));
    EXPECT_EQ(guideSays(), "You need 5 more Golden Gems to trade for Map.\n\nVisit Gem Shop to get some more?");
    closeGuide();
    EXPECT_FALSE(inventory().ownsItem("map"));
    EXPECT_EQ(GemShop::ownedGems(inventory()), 20);
}

// The trade is checked twice, when the question is asked and when it is confirmed. Taking 1 of the
// 5 wood in between leaves 4, so the refusal lists 1 Wood and leaves out the leather, which is
// still complete.
TEST_F(SwapViewControllerTest, aConfirmationSwapsOnlyWhatItShowedAndOnlyIfStillAffordable)
{
    giveResource(ResourceItemType::hide, 5);
    giveResource(ResourceItemType::wood, 5);
    openSwap(ActionType::craft);
    ASSERT_TRUE(screen->tap("Craft a Map. You own 0 of these"));
    EXPECT_EQ(guideSays(), "Craft Map?\n\nUnlocks the map tab");
    // Resources used elsewhere while the panel is up: refused, nothing taken or given.
    inventory().removeItem(std::make_shared<ResourceItem>(ResourceItemType::wood, 1), 1);
    ASSERT_TRUE(screen->tap("Craft Map"));
    screen->advance(1);
    EXPECT_FALSE(inventory().ownsItem("map"));
    EXPECT_EQ(guideSays(), "Not enough resources.\nFor 'Map' you still need:\n1 Wood\n\nGather some more.");
    EXPECT_TRUE(journalLines().empty());
}

TEST_F(SwapViewControllerTest, gemsBuyAMountAndTheTradeReturnsToTheFirstPage)
{
    give(SpecialItemType::gem, 100);
    openSwap(ActionType::mounts);
    ASSERT_TRUE(screen->tap("Use 5 Golden Gems to get Donkey"));
    // The description is taken from a mount built here, so this checks how the question is put
    // together and not the wording of the description.
    EXPECT_EQ(guideSays(), "Buy Donkey?\n\n" + MountItem(MountItemType::landMount1, 1).itemDescription());
    ASSERT_TRUE(screen->tap("Buy Donkey"));
    screen->advance(1);
    EXPECT_TRUE(inventory().ownsItem("landMount1"));
    EXPECT_EQ(GemShop::ownedGems(inventory()), 95);
    // One page left on the stack means the swap page was closed by the trade: 100 - 5 = 95 gems
    // remain, and the mount's swapped key is stored.
    EXPECT_EQ(stack->viewControllers().size(), 1u);
    EXPECT_TRUE(UserDefaultsFacade::hasValue(swappedItemKey("landMount1")));
}

// The switch's first position depends on the action: off for potions, on for the home. A hidden
// list that comes out empty has to tell the player where the switch is.
TEST_F(SwapViewControllerTest, potionsStayListedAtFirstAndHidingEverythingOwnedEmptiesTheList)
{
    auto& potions = openSwap(ActionType::alchemy);
    EXPECT_FALSE(potions.hideOwnedItemsSwitch->isOn());
    stack->popViewController(false);
    screen->runPending();

    // Every home kind owned: with owned kinds hidden nothing is left.
    for (const auto& row : homeItemTypeTable) inventory().addItem(std::make_shared<HomeItem>(row.type, 1), 1);
    auto& homes = openSwap(ActionType::homeUpgrades);
    EXPECT_TRUE(homes.hideOwnedItemsSwitch->isOn());
    EXPECT_EQ(homes.swapableItems->size(), 0u);
    EXPECT_TRUE(screen->has("Select the switch at the end of the list to show items"));
    ASSERT_TRUE(screen->tap("Hide any items already crafted from this list."));
    // The second argument is the answer when nothing is stored. Passing true means that a false
    // result can come only from a value saved by the tap.
    EXPECT_FALSE(UserDefaultsFacade::boolValue(SwapFacade::hideOwnedItemsKey(ActionType::homeUpgrades), true));
    EXPECT_GT(homes.swapableItems->size(), 0u);
}

// Everything but the home and its plumbing is owned beforehand. Buying the home leaves the
// plumbing missing, so just the home owner achievement is won; the plumbing then completes the
// set.
TEST_F(SwapViewControllerTest, theLastMissingHomeKindMakesAHomemakerButTheHomeItselfDoesNot)
{
    Player::shared().stats->levelAtLastActionPageVisit = 100;
    for (const auto& row : homeItemTypeTable) {
        if (row.type != HomeItemType::homeBuild && row.type != HomeItemType::homePlumbing)
            inventory().addItem(std::make_shared<HomeItem>(row.type, 1), 1);
    }
    const auto won = [](Achievement achievement) { return UserDefaultsFacade::hasValue(std::string(kit::rawValue(achievement))); };
    // SetUp marked both achievements as won to keep their cards away. They are removed here, since
    // otherwise won() would be true before anything is bought.
    UserDefaultsFacade::remove(std::string(kit::rawValue(Achievement::homemaker)));
    UserDefaultsFacade::remove(std::string(kit::rawValue(Achievement::homeOwner)));
    give(SpecialItemType::gem, 1000);
    openSwap(ActionType::homeUpgrades);
    // Builds the button labels from the item's own price and name, so they follow the item tables.
    // A failed ASSERT inside the lambda leaves the lambda, not the test, so the checks after the
    // call still run.
    const auto buy = [this](HomeItemType type) {
        const HomeItem item(type, 1);
        ASSERT_TRUE(screen->tap("Use " + std::to_string(item.gemPrice()) + " Golden Gems to get " + item.displayName()));
        ASSERT_TRUE(screen->tap("Buy " + item.displayName()));
        screen->advance(1);
        // The achievement card covers the page; it has tests of its own.
        if (screen->has("Close achievements pop-up")) {
            ASSERT_TRUE(screen->tap("Close achievements pop-up"));
        }
        screen->advance(1);
    };
    buy(HomeItemType::homeBuild);
    EXPECT_TRUE(won(Achievement::homeOwner));
    EXPECT_FALSE(won(Achievement::homemaker));
    buy(HomeItemType::homePlumbing);
    EXPECT_TRUE(won(Achievement::homemaker));
}

// The stored flags and the pickaxe's swapped key bring the tasks to the point where the bow is
// next, and food at 50 keeps eating from coming first. The expected offset is the top of the bow's
// row.
TEST_F(SwapViewControllerTest, craftingScrollsToTheNextTasksItemOnly)
{
    UserDefaultsFacade::setBool(TaskGenerator::introducedStoryKey, true);
    UserDefaultsFacade::setBool(craftTabUnlockedKey, true);
    UserDefaultsFacade::setBool(swappedItemKey("pickaxe"), true);
    Player::shared().stats->food->setValue(50);
    auto& page = openSwap(ActionType::craft);
    const auto bow = rowOf(page, "bow");
    ASSERT_TRUE(bow);
    EXPECT_EQ(page.tableView->contentOffset().y, page.tableView->rectForRow(*bow).minY());
    stack->popViewController(false);
    screen->runPending();

    // Starving with food at hand: the task is to eat, and the list stays at its top.
    Player::shared().stats->food->setValue(0);
    giveResource(ResourceItemType::wood, 1);
    inventory().addItem(std::make_shared<FoodItem>(FoodItemType::berry, 1), 1);
    auto& again = openSwap(ActionType::craft);
    EXPECT_EQ(again.tableView->contentOffset().y, 0);
}

// The tracking pad makes tracking available, and the row and the guide use the same label, so it
// is tapped twice. Making the tracked item must empty trackedItem, or the player would go on being
// led to something already owned.
TEST_F(SwapViewControllerTest, craftingTheTrackedItemClearsTheTracking)
{
    inventory().addItem(std::make_shared<UtilityItem>(UtilityItemType::trackingPad, 1), 1);
    giveResource(ResourceItemType::hide, 5);
    giveResource(ResourceItemType::wood, 5);
    openSwap(ActionType::craft);
    ASSERT_TRUE(screen->tap("Track Map"));
    ASSERT_TRUE(screen->tap("Track Map"));   // the guide's action
    screen->advance(1);
    ASSERT_TRUE(inventory().trackedItem);
    EXPECT_EQ(inventory().trackedItem->itemId, "map");
    EXPECT_TRUE(screen->has("Tracked Map"));
    ASSERT_TRUE(screen->tap("Craft a Map. You own 0 of these"));
    ASSERT_TRUE(screen->tap("Craft Map"));
    screen->advance(1);
    EXPECT_FALSE(inventory().trackedItem);
    EXPECT_TRUE(inventory().ownsItem("map"));
}

}

namespace tarnix {

TEST_F(SwapViewControllerTest, withATrackingPadTheShortfallOffersAPackOrTrackingByChance)
{
    inventory().addItem(std::make_shared<UtilityItem>(UtilityItemType::trackingPad, 1), 1);
    openSwap(ActionType::craft);
    // The script has to be set before the tap, because the guide picks its offer when it opens. A
    // draw of 1 offers the pack; the draw of 0 further down offers tracking.
    kit::Random::script({1});
    ASSERT_TRUE(screen->tap("Not enough resources to Craft a Map. You own 0 of these"));
    ASSERT_TRUE(screen->tap("Buy resources pack"));
    screen->advance(1);
    auto* shop = dynamic_cast<ShopViewController*>(top());
    ASSERT_NE(shop, nullptr);
    // The offer leads to the shop already aimed at the first gathering pack, not at the top of the
    // shop.
    EXPECT_EQ(shop->scrollToSection, ShopSection::gatheringPacks);
    EXPECT_EQ(shop->scrollToRow, 0);
    // Removes the shop, so that the same swap page is on top again for the second draw.
    stack->popViewController(false);
    screen->runPending();

    kit::Random::script({0});
    ASSERT_TRUE(screen->tap("Not enough resources to Craft a Map. You own 0 of these"));
    ASSERT_TRUE(screen->tap("Track Map"));
    screen->advance(1);
    ASSERT_TRUE(inventory().trackedItem);
    EXPECT_EQ(inventory().trackedItem->itemId, "map");
}

}
