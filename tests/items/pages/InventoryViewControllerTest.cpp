// The inventory page as a player with a screen reader meets it under the tab bar: the
// lock, the sections and their cells, collapsing, the heading, the pop-ups it opens, the
// gem shop link, the achievements it gives and the one-time ring conversion.
#include "items/pages/InventoryViewController.hpp"

#include "core/UnlockKeys.hpp"
#include "core/UserDefaultsFacade.hpp"
#include "hub/CustomTabBarViewController.hpp"
#include "hub/UnbuiltPageViewController.hpp"
#include "items/EnchantmentItem.hpp"
#include "items/FoodItem.hpp"
#include "items/MagicItem.hpp"
#include "items/StoryItem.hpp"
#include "items/WeaponItem.hpp"
#include "items/pages/ItemPages.hpp"
#include "kit/Accessibility.hpp"
#include "kit/AlertController.hpp"
#include "kit/BlurView.hpp"
#include "kit/NavigationController.hpp"
#include "kit/Storyboards.hpp"
#include "online/AchievementsFacade.hpp"
#include "state/StateFixture.hpp"
#include "state/Stats.hpp"
#include "support/ForgedArchive.hpp"
#include "support/ScreenDriver.hpp"
#include "ui/ColorConfig.hpp"
#include "ui/CustomCollectionHeaderReusableView.hpp"
#include "ui/CustomCollectionViewCell.hpp"
#include "ui/CustomLabel.hpp"
#include "ui/FontConfig.hpp"
#include "ui/StoryTextView.hpp"

#include <gmock/gmock.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

using testing::Contains;
using testing::Not;

namespace tarnix {
namespace {

// Runs the inventory page inside a real tab bar and navigation stack, driven by what a screen
// reader would say. Tests first put items into the player's inventory, then call open(), then act
// through the screen driver. Unlock flags, read marks and collapsed sections live in the user
// defaults, so they outlast a second open() within a test.
class InventoryViewControllerTest : public StateFixture {
protected:
    void SetUp() override
    {
        StateFixture::SetUp();
        // open() asks the storyboard for the page by its identifier, so the scenes must be
        // registered before it is called.
        registerItemPages(kit::Storyboards::shared());
        // Gives the gem link a scene to push. Its title, Gem Shop, is how the gem test recognises
        // that it arrived.
        kit::Storyboards::shared().registerScene("Actions", "ShopViewController",
                                                 [] { return std::make_shared<UnbuiltPageViewController>("Gem Shop"); });
        kit::Accessibility::setVoiceOverRunning(true);
    }
    void TearDown() override
    {
        // The driver is released before the base fixture tears down the player state that the
        // pages read.
        screen.reset();
        StateFixture::TearDown();
    }

    // The game's tabs, shortened to the action tab and the inventory, with the inventory
    // tab picked. A second call is a restart: a new tab bar and a new page.
    void open(bool unlocked = true)
    {
        // The flag is set here but not cleared when unlocked is false, so open(false) gives a
        // locked page only while nothing earlier in the test has set it.
        if (unlocked) UserDefaultsFacade::setBool(inventoryTabUnlockedKey, true);
        // Drops the old driver before new pages are built, so a restart doesn't leave two of them
        // at work.
        screen.reset();
        auto action = std::make_shared<kit::ViewController>();
        action->storyboardIdentifier = "ActionsViewController";
        action->setTitle("Actions");
        page = kit::Storyboard("Main").instantiate<InventoryViewController>("InventoryViewController");
        inventoryStack = std::make_shared<kit::NavigationController>(page);
        // Puts a badge on the tab beforehand, so that a test can see that visiting the page
        // removes it.
        inventoryStack->tabBarItem().setBadgeValue("1");
        tabs = std::make_shared<CustomTabBarViewController>();
        // The order fixes the indexes used throughout: 0 is the action tab, 1 the inventory.
        tabs->setViewControllers({std::make_shared<kit::NavigationController>(action), inventoryStack});
        screen = std::make_unique<kit::testing::ScreenDriver>(tabs);
        // A failed ASSERT in a helper returns from the helper alone; the calling test carries on
        // with the lines after open().
        ASSERT_TRUE(screen->tapTab(1));
        screen->screen();   // heard, and so laid out
    }
    // Leaving for the action tab and coming back shows the page again.
    void showAgain()
    {
        // Unlike open(), this keeps the same page and tab bar, so it exercises what the page does
        // on reappearing and not what it does on loading.
        ASSERT_TRUE(screen->tapTab(0));
        ASSERT_TRUE(screen->tapTab(1));
        screen->screen();
    }
    // Whether the item's cell is read now.
    bool shows(const std::string& name) const
    {
        // Reading the screen first lays it out, so changes made just before are reflected in the
        // cells. A view that is found but stands in no window counts as not shown.
        screen->screen();
        auto* cell = screen->view(name);
        return cell && cell->window();
    }

    // Looks at the page's direct subviews for a blur that is not hidden, so a blur kept in place
    // but hidden counts as uncovered.
    bool isCovered() const
    {
        for (const auto& view : page->view().subviews()) {
            if (dynamic_cast<kit::BlurView*>(view.get()) && !view->hidden) return true;
        }
        return false;
    }
    // The label of the cell shown for an item, by its name.
    CustomLabel& cellLabel(const std::string& name) const
    {
        // The label comes back as a reference, so callers ask only for items whose cell is on the
        // page at that moment.
        screen->screen();
        auto* cell = dynamic_cast<CustomCollectionViewCell*>(screen->view(name));
        EXPECT_NE(cell, nullptr) << name;
        return *cell->label;
    }
    std::vector<std::string> pageLines() const
    {
        // The tab bar's own lines contain ", tab " and are dropped, which lets tests compare the
        // whole list with the page's content alone.
        auto lines = screen->screen();
        std::erase_if(lines, [](const std::string& line) { return line.find(", tab ") != std::string::npos; });
        return lines;
    }
    // The reward for achievements is an ordinary owned item with the id "achievement". Owning none
    // counts as 0.
    static std::int64_t crystals()
    {
        auto entry = Player::shared().inventory->firstOwnedItem("achievement");
        return entry ? entry->count() : 0;
    }
    // Hands back the same object it was given, so tests can set quality, power or charges after
    // adding it and the page will show those values.
    template <class T>
    static std::shared_ptr<T> add(std::shared_ptr<T> item)
    {
        inventory().addItem(item, item->count());
        return item;
    }

    // open() replaces all four of these. Pointers or references taken from the page before a
    // restart belong to the old one.
    std::shared_ptr<InventoryViewController> page;
    std::shared_ptr<kit::NavigationController> inventoryStack;
    std::shared_ptr<CustomTabBarViewController> tabs;
    std::unique_ptr<kit::testing::ScreenDriver> screen;
};

// The heading's accessibility label. It stays the same while the visible text changes to describe
// a tapped item, so tests check the two separately.
constexpr const char* defaultHeading =
    "You open your rucksack to view your Inventory. Instructions: If no heading is found while reading downwards, try "
    "selecting heading to go to next section.";

}

TEST_F(InventoryViewControllerTest, whileLockedThePageIsCoveredAndItsAlertLeadsBackToTheActionTab)
{
    // Owning food is not enough to open the page: the lock follows the stored flag, not the
    // contents.
    add(std::make_shared<FoodItem>(FoodItemType::berry, 3));
    open(false);
    EXPECT_TRUE(isCovered());
    // While the alert is up the reader hears its title, message and button, and nothing of the
    // page beneath.
    EXPECT_EQ(pageLines(), (std::vector<std::string>{"Inventory not yet unlocked, heading",
                                                     "Gather some food to unlock this page", "OK, button"}));
    ASSERT_TRUE(screen->chooseAlertAction("OK"));
    EXPECT_FALSE(isCovered());
    EXPECT_EQ(tabs->selectedIndex(), 0);

    // The flag changes while the page already exists, so the page has to check it again on each
    // showing and not just when it loads.
    UserDefaultsFacade::setBool(inventoryTabUnlockedKey, true);
    ASSERT_TRUE(screen->tapTab(1));
    EXPECT_FALSE(isCovered());
    EXPECT_EQ(dynamic_cast<kit::AlertController*>(screen->topPage()), nullptr);
    EXPECT_THAT(pageLines(), Contains(testing::HasSubstr("Select Berries to fully interact.")));
}

TEST_F(InventoryViewControllerTest, readsEachFamilyAsASectionWithItsPlaceThenItsItems)
{
    // One item from each of five families, added in the order in which the sections are expected.
    auto gems = add(std::make_shared<SpecialItem>(SpecialItemType::gem, 5));
    auto berries = add(std::make_shared<FoodItem>(FoodItemType::berry, 1234));
    auto ring = add(std::make_shared<EnchantmentItem>(EnchantmentItemType::enchant1, 1));
    ring->power = 42;
    ring->charges = 17;
    auto story = add(std::make_shared<StoryItem>(StoryItemType::story1, 1));
    auto sword = add(std::make_shared<WeaponItem>(WeaponItemType::sword, 1));
    sword->quality = 110;
    sword->isEquipped = true;
    open();

    // The last header offers the way back to the top in place of "5 of 5". Items that open
    // something say "Select ... to fully interact", whereas the ring and the sword just state
    // their details.
    EXPECT_EQ(pageLines(),
              (std::vector<std::string>{
                  "Inventory, heading",
                  "Return to Actions Homepage, button",
                  defaultHeading,
                  "SPECIAL section, 1 of 5. Select for next section., heading",
                  "Collapse section, button",
                  "Select Golden Gems to fully interact. You own 5. Use in the Shop to buy items.",
                  "FOOD section, 2 of 5. Select for next section., heading",
                  "Collapse section, button",
                  "Select Berries to fully interact. You own 1,234. Each provides 2 food & 0.5 health.",
                  "ENCHANTMENTS section, 3 of 5. Select for next section., heading",
                  "Collapse section, button",
                  "Melee Enchant. You own 1. " + ring->itemDescription() + ". Charges: 17. Power: 42.",
                  "STORIES section, 4 of 5. Select for next section., heading",
                  "Collapse section, button",
                  "Select An Introduction to fully interact. Unread. Provides clues to why you are here.",
                  "WEAPONS section, Select for top section., heading",
                  "Collapse section, button",
                  "Wooden Sword. Quality of 110%. " + sword->itemDescription() + ". Equipped.",
              }));
    // The visible label is shorter than the spoken line: a name, then a count with thousands
    // separators, or the quality with "(using)" for an equipped piece. A scroll shows its name
    // alone.
    EXPECT_EQ(cellLabel("Berries").text(), "Berries\n1,234");
    EXPECT_EQ(cellLabel("Wooden Sword").text(), "Wooden Sword\n110% (using)");
    EXPECT_EQ(cellLabel("An Introduction").text(), "An Introduction");
    EXPECT_EQ(inventoryStack->tabBarItem().badgeValue(), std::nullopt);

    // The last section's header leads back to the first one.
    ASSERT_TRUE(screen->tap("WEAPONS section, Select for top section."));
    // The focus move comes a moment after the tap, so the clock has to run before the last post is
    // read.
    screen->advance(0.1);
    // The post holds its element weakly, so it is locked and checked before use.
    auto focused = kit::Accessibility::posts().back().element.lock();
    ASSERT_TRUE(focused);
    // A header's tag is its section index, so 0 means that focus went from the last header to the
    // first.
    EXPECT_EQ(focused->tag, 0);
    EXPECT_TRUE(dynamic_cast<CustomCollectionHeaderReusableView*>(focused.get()));
}

// Pieces of equipment alike in all they show are one line saying how many there are; a
// different quality, a piece in use or a ring of other charges is a line of its own, in the
// place of its first piece. Selecting the line tells what the pieces are.
TEST_F(InventoryViewControllerTest, piecesAlikeAreOneLineWithTheirNumber)
{
    std::vector<std::shared_ptr<WeaponItem>> swords;
    // Three swords at 90 merge into one line, and the one at 80 stays apart although it was added
    // between them.
    for (int quality : {90, 80, 90, 90}) {
        swords.push_back(add(std::make_shared<WeaponItem>(WeaponItemType::sword, 1)));
        swords.back()->quality = quality;
    }
    // Same type and quality as the merged three, so being equipped is all that separates it. It is
    // added last yet expected first among the weapons.
    auto inUse = add(std::make_shared<WeaponItem>(WeaponItemType::sword, 1));
    inUse->quality = 90;
    inUse->isEquipped = true;
    std::vector<std::shared_ptr<EnchantmentItem>> rings;
    // Two rings with 17 charges merge and the one with 5 does not. Rings state their number even
    // when it is 1, while a single sword leaves it out.
    for (int charges : {17, 17, 5}) {
        auto ring = add(std::make_shared<EnchantmentItem>(EnchantmentItemType::enchant1, 1));
        ring->power = 42;
        ring->charges = charges;
        rings.push_back(ring);
    }
    open();

    const auto sword = inUse->itemDescription();
    const auto ring = rings.front()->itemDescription();
    EXPECT_EQ(pageLines(),
              (std::vector<std::string>{
                  "Inventory, heading",
                  "Return to Actions Homepage, button",
                  defaultHeading,
                  "ENCHANTMENTS section, 1 of 2. Select for next section., heading",
                  "Collapse section, button",
                  "Melee Enchant. You own 2. " + ring + ". Charges: 17. Power: 42.",
                  "Melee Enchant. You own 1. " + ring + ". Charges: 5. Power: 42.",
                  "WEAPONS section, Select for top section., heading",
                  "Collapse section, button",
                  "Wooden Sword. Quality of 90%. " + sword + ". Equipped.",
                  "Wooden Sword. Quality of 90%. You own 3. " + sword + ".",
                  "Wooden Sword. Quality of 80%. " + swords[1]->itemDescription() + ".",
              }));
    // Three lines share the name Wooden Sword, so the tap goes by the full spoken line and not by
    // identifier. The heading then gives name and description, without quality or number.
    ASSERT_TRUE(screen->tap("Wooden Sword. Quality of 90%. You own 3. " + sword + "."));
    EXPECT_EQ(page->headingLabel->text(), "Wooden Sword: " + sword);
}

TEST_F(InventoryViewControllerTest, aCollapsedSectionKeepsItsHeaderAndStaysCollapsedAfterARestart)
{
    add(std::make_shared<SpecialItem>(SpecialItemType::gem, 5));
    add(std::make_shared<FoodItem>(FoodItemType::berry, 3));
    open();
    ASSERT_TRUE(screen->tap("Collapse section"));   // the first section's
    EXPECT_FALSE(shows("Golden Gems"));
    EXPECT_THAT(pageLines(), Contains("SPECIAL section, 1 of 2. Select for next section., heading"));
    EXPECT_THAT(pageLines(), Contains("Expand section, button"));
    // The fallback is the opposite of the expected value, so a key that was not stored fails the
    // check. The food line works the same way, which means that the section nobody touched has its
    // state stored as well.
    EXPECT_FALSE(UserDefaultsFacade::boolValue("specialInventoryExpandedCollapsedKey", true));
    EXPECT_TRUE(UserDefaultsFacade::boolValue("foodInventoryExpandedCollapsedKey", false));

    // Everything on screen is rebuilt, so the collapsed state can come only from the stored keys.
    open();
    EXPECT_FALSE(shows("Golden Gems"));
    EXPECT_TRUE(shows("Berries"));
    // Special is the one collapsed section, so this label is unambiguous, and afterwards no such
    // button may remain.
    ASSERT_TRUE(screen->tap("Expand section"));
    EXPECT_TRUE(shows("Golden Gems"));
    EXPECT_THAT(pageLines(), Not(Contains("Expand section, button")));
}

TEST_F(InventoryViewControllerTest, anEmptyInventoryShowsNoSectionsAndSaysSo)
{
    open();
    // Families without items get no header, so an empty inventory has zero sections and not a row
    // of empty ones.
    EXPECT_EQ(page->collectionView->numberOfSections(), 0);
    EXPECT_EQ(page->headingLabel->text(), "Inventory empty");
}

TEST_F(InventoryViewControllerTest, tappingAnItemThatOpensNothingDescribesItInTheHeadingAndGreysARepeat)
{
    auto sword = add(std::make_shared<WeaponItem>(WeaponItemType::sword, 1));
    auto ring = add(std::make_shared<EnchantmentItem>(EnchantmentItemType::enchant1, 1));
    ring->power = 42;
    ring->charges = 17;
    open();
    // Taken before the first tap, as the colour that a fresh description should have.
    const auto normal = page->headingLabel->textColor;
    const auto detail = "Wooden Sword: " + sword->itemDescription();
    // Tapping the same item again leaves the text unchanged, so the colour shows that the tap was
    // noticed: normal, grey, then normal again on the third tap.
    for (auto colour : {normal, kit::Color::systemGray(), normal}) {
        ASSERT_TRUE(screen->tapIdentifier("Wooden Sword"));
        EXPECT_EQ(page->headingLabel->text(), detail);
        EXPECT_EQ(page->headingLabel->textColor, colour);
    }
    EXPECT_EQ(page->headingLabel->accessibilityLabel(), defaultHeading);

    // The sword's last tap ended on the normal colour, so simply flipping on every tap would give
    // grey here. A different text must start from normal.
    ASSERT_TRUE(screen->tapIdentifier("Melee Enchant"));
    EXPECT_EQ(page->headingLabel->text(), "Melee Enchant. " + ring->itemDescription() + ". Charges: 17. Power: 42.");
    EXPECT_EQ(page->headingLabel->textColor, normal);
}

TEST_F(InventoryViewControllerTest, eatingUnlocksTheGorgerOnlyWhenSomethingWasEaten)
{
    // Starts the player with no food, so that the berries have something to fill.
    Player::shared().stats->food->setValue(0);
    add(std::make_shared<FoodItem>(FoodItemType::berry, 20));
    open();
    ASSERT_TRUE(screen->tapIdentifier("Berries"));
    // The list behind an open pop-up must not react to touches, and closing the pop-up has to
    // switch it on again or the page stays dead.
    EXPECT_FALSE(page->collectionView->userInteractionEnabled);
    EXPECT_EQ(screen->focusMoves().back(), "You own 20 Berries.");
    ASSERT_TRUE(screen->tap("Close consume Berries pop-up."));
    // Opening and closing the pop-up without a bite must not even store the key.
    EXPECT_FALSE(UserDefaultsFacade::hasValue("gorger"));
    EXPECT_TRUE(page->collectionView->userInteractionEnabled);

    ASSERT_TRUE(screen->tapIdentifier("Berries"));
    ASSERT_TRUE(screen->tap("Eat 5 Berries"));
    // The tap takes 20 berries to 15 and the hold takes them to 10, each bite being 5.
    ASSERT_TRUE(screen->longPress("Eat 5 Berries", 0.8));   // one bite once the hold is recognised
    EXPECT_TRUE(screen->has("You own 10 Berries."));
    ASSERT_TRUE(screen->tap("Close consume Berries pop-up."));
    EXPECT_TRUE(UserDefaultsFacade::boolValue("gorger", false));
    EXPECT_EQ(crystals(), 1);
    // The achievement's card stands over the page until the player closes it.
    EXPECT_TRUE(screen->has("Achievement Unlocked:\nYou ate your first meal!"));
    ASSERT_TRUE(screen->tap("Close achievements pop-up"));
    // The cell has to be refreshed after the pop-up closes, otherwise it would still show 20.
    EXPECT_EQ(cellLabel("Berries").text(), "Berries\n10");
    EXPECT_EQ(page->headingLabel->accessibilityLabel(), defaultHeading);
}

TEST_F(InventoryViewControllerTest, aDrunkPotionWearsOffOnTheClockAndGoesWhenThePageIsShownAgain)
{
    auto potion = add(std::make_shared<PotionItem>(PotionItemType::potion2, 2));
    open();
    ASSERT_TRUE(screen->tapIdentifier("Gluttony Potion"));
    EXPECT_EQ(screen->focusMoves().back(), "Potion ready to drink");
    ASSERT_TRUE(screen->tap("Drink Potion"));
    // Drinking closes the pop-up by itself, so the list is usable again without a tap on the close
    // button.
    EXPECT_TRUE(page->collectionView->userInteractionEnabled);
    EXPECT_TRUE(potion->isActive(kit::Date::now().secondsSince1970));

    // One second short of the hour. The stack still counts 2, because the drunk potion is taken
    // off when its effect has ended and not when it is drunk.
    screen->advance(3599);
    showAgain();
    EXPECT_EQ(potion->count(), 2);
    ASSERT_TRUE(screen->tapIdentifier("Gluttony Potion"));
    EXPECT_TRUE(screen->has("Potion already active"));
    ASSERT_TRUE(screen->tap("Close potion pop-up."));

    // Now 3601 seconds have been run since the drink, past the 3600 it lasts. The page has not
    // been shown again, so the used potion is still in the stack and the pop-up reports it as used
    // up.
    screen->advance(2);
    ASSERT_TRUE(screen->tapIdentifier("Gluttony Potion"));
    EXPECT_TRUE(screen->has("Potion warn off."));
    ASSERT_TRUE(screen->tap("Close potion pop-up."));
    // Reappearing removes the one used potion, taking 2 to 1, and the rest of the stack becomes
    // ready to drink.
    showAgain();
    EXPECT_EQ(potion->count(), 1);
    EXPECT_TRUE(potion->isReadyToDrink());
    EXPECT_EQ(cellLabel("Gluttony Potion").text(), "Gluttony Potion\n1");
}

TEST_F(InventoryViewControllerTest, aScrollStandsOutUntilReadAndItsPopUpReadsTitleThenParagraphs)
{
    add(std::make_shared<StoryItem>(StoryItemType::story1, 1));
    open();
    // Red and bold mark an unread scroll on screen; the spoken line says "Unread." for the same
    // purpose.
    EXPECT_EQ(cellLabel("An Introduction").textColor, kit::Color::systemRed());
    EXPECT_EQ(cellLabel("An Introduction").font, FontConfig::boldFont());

    ASSERT_TRUE(screen->tapIdentifier("An Introduction"));
    EXPECT_EQ(page->title(), "An Introduction");
    EXPECT_FALSE(page->collectionView->userInteractionEnabled);
    // The mark is stored when the scroll opens, not when it is closed, so leaving halfway still
    // counts as read.
    EXPECT_TRUE(UserDefaultsFacade::boolValue("story1_read", false));
    const auto lines = pageLines();
    // Title, two paragraphs and the close button. The size is asserted first because the lines are
    // then taken by index.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "An Introduction, heading");
    EXPECT_EQ(lines[1].rfind("You wake on cold grass", 0), 0u);
    EXPECT_EQ(lines[2].rfind("Whoever you were", 0), 0u);
    EXPECT_EQ(lines[3], "Close Story Scroll pop-up, button");
    EXPECT_EQ(screen->focusMoves().back(), "An Introduction, heading");

    ASSERT_TRUE(screen->tap("Close Story Scroll pop-up"));
    // The page borrows the scroll's name as its title while the pop-up is open and must take its
    // own back afterwards.
    EXPECT_EQ(page->title(), "Inventory");
    EXPECT_TRUE(page->collectionView->userInteractionEnabled);
    EXPECT_EQ(cellLabel("An Introduction").textColor, ColorConfig::black());
    EXPECT_EQ(cellLabel("An Introduction").font, FontConfig::standardFont());
    EXPECT_THAT(pageLines(), Contains("Select An Introduction to fully interact. Provides clues to why you are here."));
}

TEST_F(InventoryViewControllerTest, readingEachScrollMarksItsOwnKindReadForGood)
{
    // Leaving with the first four scrolls wins an achievement whose card would cover the page.
    UserDefaultsFacade::setBool(std::string(kit::rawValue(Achievement::bookWorm)), true);
    for (auto type : kit::allCases<StoryItemType>()) add(std::make_shared<StoryItem>(type, 1));
    open();
    for (auto type : kit::allCases<StoryItemType>()) {
        // A separate copy that supplies the id, the name and the key; the piece that is tapped is
        // the one in the inventory.
        const StoryItem scroll(type, 1);
        SCOPED_TRACE(scroll.itemId);
        const auto key = scroll.itemId + "_read";
        // Checked just before opening, so it also proves that none of the scrolls read earlier in
        // the loop marked this one.
        EXPECT_FALSE(UserDefaultsFacade::hasValue(key));
        ASSERT_TRUE(screen->tapIdentifier(scroll.displayName()));
        EXPECT_EQ(page->title(), scroll.displayName());
        EXPECT_TRUE(UserDefaultsFacade::boolValue(key, false));
        EXPECT_EQ(pageLines().front(), scroll.displayName() + ", heading");
        ASSERT_TRUE(screen->tap("Close Story Scroll pop-up"));
        EXPECT_EQ(cellLabel(scroll.displayName()).textColor, ColorConfig::black());
    }

    // Sold and found again, a scroll once read stays unmarked.
    auto sold = inventory().firstOwnedItem("story5");
    ASSERT_TRUE(sold);
    // The inventory changes behind the page's back, so showAgain() is needed for the cell to go,
    // and again for the new one to appear.
    inventory().removeItem(sold, 1, false);
    showAgain();
    EXPECT_FALSE(shows("Mynn's Diary Entry 2"));
    // A new object that knows nothing of the earlier reading, so its plain colour has to come from
    // the key stored for its kind.
    add(std::make_shared<StoryItem>(StoryItemType::story5, 1));
    showAgain();
    EXPECT_EQ(cellLabel("Mynn's Diary Entry 2").textColor, ColorConfig::black());
}

TEST_F(InventoryViewControllerTest, aSecondScrollOpensInTheSamePopUpFromItsStart)
{
    add(std::make_shared<StoryItem>(StoryItemType::story1, 1));
    add(std::make_shared<StoryItem>(StoryItemType::story14, 1));
    open();
    ASSERT_TRUE(screen->tapIdentifier("An Introduction"));
    // The pop-up is made on the first scroll and then kept. This pointer is held to prove that the
    // second scroll uses the same view.
    auto* popup = page->storyView;
    ASSERT_NE(popup, nullptr);
    popup->descriptionTextView->setContentOffset(kit::Point{0, 120});   // read on a while
    ASSERT_TRUE(screen->tap("Close Story Scroll pop-up"));

    ASSERT_TRUE(screen->tapIdentifier("Letter 1: Demon"));
    EXPECT_EQ(page->storyView, popup);
    // Because the text view is reused, its old offset of 120 would carry over unless it is reset,
    // and the letter would open partway down.
    EXPECT_EQ(popup->descriptionTextView->contentOffset(), (kit::Point{0, 0}));
    EXPECT_EQ(popup->descriptionTextView->text(), StoryItem(StoryItemType::story14, 1).storyText());
    // This text is read as a single paragraph, so there are three lines here.
    EXPECT_EQ(pageLines(), (std::vector<std::string>{"Letter 1: Demon, heading",
                                                     StoryItem(StoryItemType::story14, 1).storyText(),
                                                     "Close Story Scroll pop-up, button"}));
}

TEST_F(InventoryViewControllerTest, aScrollOfAnUnknownKindIsDescribedInsteadOfRead)
{
    // Both id and type name a kind that the game doesn't have. Decoding still yields an item, but
    // one without a usable type.
    auto unknown = testsupport::decodeForged<StoryItem>("tarnix.StoryItem", [](kit::KeyedArchiver& coder) {
        coder.encodeString("story29", Item::itemIdKey);
        coder.encodeString("story29", StoryItem::storyItemTypeKey);
    });
    ASSERT_TRUE(unknown);
    // Put straight into the list, as a loaded save would have it, without going through addItem().
    inventory().items.push_back(unknown);
    open();
    ASSERT_TRUE(screen->tapIdentifier("Unknown Item"));
    // With no story to show, the tap falls back to the heading, and no read mark may be stored
    // under the unknown id.
    EXPECT_EQ(page->storyView, nullptr);
    EXPECT_FALSE(UserDefaultsFacade::hasValue("story29_read"));
    EXPECT_EQ(page->headingLabel->text(), "Unknown Item: Provides clues to why you are here.");
}

TEST_F(InventoryViewControllerTest, leavingWithTheFirstFourScrollsUnlocksTheBookWorm)
{
    for (auto type : {StoryItemType::story1, StoryItemType::story2, StoryItemType::story3}) {
        add(std::make_shared<StoryItem>(type, 1));
    }
    // Makes four scrolls in total but not the first four, so merely counting scrolls would unlock
    // the achievement too early.
    add(std::make_shared<StoryItem>(StoryItemType::story9, 1));
    open();
    ASSERT_TRUE(screen->tapTab(0));
    EXPECT_FALSE(UserDefaultsFacade::hasValue("bookWorm"));

    // Added while the page is away. The check runs on leaving, so the page has to be visited and
    // left once more before the achievement arrives.
    add(std::make_shared<StoryItem>(StoryItemType::story4, 1));
    ASSERT_TRUE(screen->tapTab(1));
    ASSERT_TRUE(screen->tapTab(0));
    EXPECT_TRUE(UserDefaultsFacade::boolValue("bookWorm", false));
    EXPECT_EQ(crystals(), 1);
}

TEST_F(InventoryViewControllerTest, theOldSwordEnchantBecomesARingOnceWithItsPowerAndCharges)
{
    auto old = add(std::make_shared<MagicItem>(MagicItemType::enchantment1, 1));
    old->power = 42;
    old->charges = 17;
    open();
    // Opening the page did the conversion. It must carry over power and charges and remove the old
    // item, or the player would own both.
    auto rings = inventory().itemsOfFamily(ItemFamily::enchantments);
    ASSERT_EQ(rings.size(), 1u);
    auto ring = std::dynamic_pointer_cast<EnchantmentItem>(rings.front());
    ASSERT_TRUE(ring);
    EXPECT_EQ(ring->enchantmentItemType(), EnchantmentItemType::enchant1);
    EXPECT_EQ(ring->power, 42);
    EXPECT_EQ(ring->charges, 17);
    EXPECT_EQ(Player::shared().inventory->firstOwnedItem("enchantment1"), nullptr);
    EXPECT_TRUE(shows("Melee Enchant"));
    EXPECT_FALSE(shows("Sword Enchant"));

    // A second showing finds no old enchant left, so the number of rings stays at 1.
    showAgain();
    EXPECT_EQ(inventory().itemsOfFamily(ItemFamily::enchantments).size(), 1u);
}

TEST_F(InventoryViewControllerTest, gemsOpenTheShopAndTheBackButtonTheActionTab)
{
    add(std::make_shared<SpecialItem>(SpecialItemType::gem, 5));
    open();
    ASSERT_TRUE(screen->tapIdentifier("Golden Gems"));
    // The shop is pushed on the inventory's own stack, so going back returns to the page. The
    // page's Return button works differently: it switches to tab 0.
    EXPECT_EQ(inventoryStack->viewControllers().size(), 2u);
    EXPECT_EQ(inventoryStack->topViewController()->title(), "Gem Shop");
    ASSERT_TRUE(screen->goBack());

    ASSERT_TRUE(screen->tap("Return to Actions Homepage"));
    EXPECT_EQ(tabs->selectedIndex(), 0);
}

TEST_F(InventoryViewControllerTest, itemsFromADamagedSaveAreShownWithoutBeingOpened)
{
    // Combines the largest possible count with an unknown potion type, so that both the number
    // formatting and the missing type are put to the test.
    auto unknown = testsupport::decodeForged<PotionItem>("tarnix.PotionItem", [](kit::KeyedArchiver& coder) {
        coder.encodeInteger(std::numeric_limits<std::int64_t>::max(), Item::itemCountKey);
        coder.encodeString("potion99", PotionItem::potionItemTypeKey);
    });
    ASSERT_TRUE(unknown);
    inventory().items.push_back(unknown);
    open();
    // The count must come out whole, with its separators. An unknown potion has an empty
    // description, which leaves the lone full stop at the end.
    EXPECT_THAT(pageLines(), Contains("Unknown Item. You own 9,223,372,036,854,775,807. ."));
    ASSERT_TRUE(screen->tapIdentifier("Unknown Item"));
    EXPECT_EQ(page->headingLabel->text(), "Unknown Item: ");
    // Touches still being accepted shows that no potion pop-up was opened.
    EXPECT_TRUE(page->collectionView->userInteractionEnabled);
}

}
