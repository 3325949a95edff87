// The level-up message as the Spirit Guide shows it: its plain text, its bold runs and
// icons, what a level unlocks, the magic suffix and the tab badges.
#include "state/LevellingUpFacade.hpp"

#include "items/FoodItem.hpp"
#include "items/ResourceItem.hpp"
#include "kit/Log.hpp"
#include "hub/CustomTabBarViewController.hpp"
#include "hub/TabBarFacade.hpp"
#include "kit/NavigationController.hpp"
#include "state/PlayerCustomisation.hpp"
#include "state/StateFixture.hpp"
#include "core/UserDefaultsFacade.hpp"

#include <optional>
#include <string>
#include <vector>

namespace tarnix {
namespace {

const std::string icon = kit::AttributedString::objectReplacementCharacter;

class LevellingUpFacadeTest : public StateFixture {
protected:
    void SetUp() override
    {
        StateFixture::SetUp();
        kit::Console::startCapture();   // the item factory's line about tames
        // The game's tabs, each a stack known by its first page, in an order of their own:
        // a badge has to find its tab by page.
        std::vector<std::shared_ptr<kit::ViewController>> stacks;
        for (const char* first : {"ActionsViewController", "MapViewController", "CraftViewController",
                                  "InventoryViewController", "MoreViewController"}) {
            auto page = std::make_shared<kit::ViewController>();
            page->storyboardIdentifier = first;
            stacks.push_back(std::make_shared<kit::NavigationController>(page));
        }
        tabs->setViewControllers(stacks);
    }
    void TearDown() override
    {
        kit::Console::stopCapture();
        StateFixture::TearDown();
    }

    kit::ViewController* actionPage() const
    {
        return dynamic_cast<kit::NavigationController&>(*tabs->viewControllers()[0]).viewControllers().front().get();
    }
    // The text, with its tabs badged as the page that shows it does.
    kit::AttributedString shown(std::int64_t level, const std::vector<std::shared_ptr<Item>>& rewards) const
    {
        auto message = facade.levelUpText(level, rewards);
        TabBarFacade tabUnlocks(actionPage());
        for (auto tab : message.tabsToBadge) tabUnlocks.markTabUnlocked(tab);
        return message.text;
    }
    std::vector<std::optional<std::string>> badges() const
    {
        std::vector<std::optional<std::string>> values;
        for (const auto& page : tabs->viewControllers()) values.push_back(page->tabBarItem().badgeValue());
        return values;
    }
    static std::string heading(std::int64_t level)
    {
        return "You Levelled Up and are now Level " + std::to_string(level) + "!\n\nVazuzaravr's Stats fully restored!\n\n";
    }

    std::shared_ptr<CustomTabBarViewController> tabs = std::make_shared<CustomTabBarViewController>();
    LevellingUpFacade facade;
};

}

TEST_F(LevellingUpFacadeTest, aLevelWithoutUnlocksReadsTheHeadingAndTheRewards)
{
    auto text = shown(1, {std::make_shared<FoodItem>(FoodItemType::berry, 20),
                          std::make_shared<ResourceItem>(ResourceItemType::wood, 3)});
    EXPECT_EQ(text.string(), heading(1) + "You won:\n" + icon + " 20 Berries\n" + icon + " 3 Wood\n");
    EXPECT_EQ(badges(), std::vector<std::optional<std::string>>(5));

    // The heading and "You won:" are bold; each reward is an icon and plain text.
    const auto& runs = text.runs();
    ASSERT_EQ(runs.size(), 5u);
    EXPECT_EQ(runs[0].text, heading(1) + "You won:\n");
    EXPECT_EQ(runs[0].attributes.font->name, "Lato-bold");
    ASSERT_TRUE(runs[1].attachment);
    EXPECT_EQ(runs[1].attachment->bounds, kit::Rect::make(0, -4, 20, 20));
    EXPECT_EQ(runs[2].text, " 20 Berries\n");
    EXPECT_EQ(runs[2].attributes.font->name, "Lato");

    Player::shared().customisation->playerName = "Orla";
    auto empty = shown(40, {});
    EXPECT_EQ(empty.string(),
              "You Levelled Up and are now Level 40!\n\nOrla's Stats fully restored!\n\nYou won:\n");
}

TEST_F(LevellingUpFacadeTest, unlockedPiecesAreListedAndBadgeTheCraftTab)
{
    auto text = shown(2, {std::make_shared<FoodItem>(FoodItemType::water, 5)});
    EXPECT_EQ(text.string(), heading(2) + "Unlocked:\n" + icon + " Wooden Boots\n(Allow you to travel to new locations)\n" +
                                 icon + " Skinning tool\n(Get more hide when you loot beaten monsters)\n\nYou won:\n" +
                                 icon + " 5 Water\n");
    EXPECT_EQ(badges(), (std::vector<std::optional<std::string>>{std::nullopt, std::nullopt, "1", std::nullopt,
                                                                   std::nullopt}));
    // The closing line break between the unlocks and the rewards carries no attributes.
    bool foundBare = false;
    for (const auto& run : text.runs()) foundBare = foundBare || (run.text == "\n" && !run.attributes.font);
    EXPECT_TRUE(foundBare);
}

TEST_F(LevellingUpFacadeTest, magicSendsThePlayerToTheShrineOrTheCampDependingOnTheUnlock)
{
    const std::string magicLines = icon + " The Magic Pole (Magic)\n(Automatically gather, nearby matching items)\n" +
                                   icon + " Stone Rune (Magic)\n(Magically enhances stamina efficiency further)\n";
    EXPECT_EQ(shown(8, {}).string(), heading(8) + "Unlocked:\n" + magicLines + "\nYou won:\n");
    EXPECT_EQ(badges(), std::vector<std::optional<std::string>>(5));

    UserDefaultsFacade::setBool(LevellingUpFacade::magicTabUnlockedKey, false);   // any value counts
    auto text = shown(7, {});
    EXPECT_NE(text.string().find(icon + " Eternal Flame (Visit Shrine)\n(Creates heat source for cold environments)\n"),
              std::string::npos);
    EXPECT_NE(text.string().find(icon + " Stone Sword\n"), std::string::npos);
    EXPECT_EQ(badges(), (std::vector<std::optional<std::string>>{std::nullopt, std::nullopt, "1", std::nullopt, "1"}));

    // Each tab once, in the order the unlocks first need it.
    EXPECT_EQ(facade.levelUpText(7, {}).tabsToBadge, (std::vector{TabBarViews::craft, TabBarViews::more}));
}

}
