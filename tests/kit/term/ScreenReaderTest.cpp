#include "kit/term/ScreenReader.hpp"

#include "kit/AlertController.hpp"
#include "kit/Button.hpp"
#include "kit/Label.hpp"
#include "kit/NavigationController.hpp"
#include "kit/TabBarController.hpp"
#include "support/GameTest.hpp"
#include "support/ScreenDriver.hpp"

#include <gmock/gmock.h>

using testing::ElementsAre;
using testsupport::GameTest;
using kit::term::Screen;
using kit::term::ScreenKind;
using kit::term::ScreenReader;

namespace {

std::vector<std::string> texts(const Screen& screen)
{
    std::vector<std::string> result;
    for (const auto& item : screen.items) result.push_back(item.text);
    return result;
}

}

class ScreenReaderTest : public GameTest {};

TEST_F(ScreenReaderTest, theScreenIsReadPageThenTabsAndAModalOnTopAlone)
{
    auto camp = std::make_shared<kit::ViewController>();
    camp->setTitle("Camp");
    auto* name = camp->view().addNew<kit::Label>("Name: \x1b[31mEvil\x1b[0m\nTwo");
    auto* eat = camp->view().addNew<kit::Button>("Eat");
    eat->enabled = false;
    auto stack = std::make_shared<kit::NavigationController>(camp);
    stack->tabBarItem().setBadgeValue("2");
    auto map = std::make_shared<kit::ViewController>();
    map->setTitle("Map");
    auto tabs = std::make_shared<kit::TabBarController>();
    tabs->setViewControllers({stack, map});
    kit::testing::ScreenDriver driver(tabs);

    auto screen = ScreenReader::read(&driver.window());
    EXPECT_THAT(texts(screen), ElementsAre("Camp, heading", "Name: Evil Two", "Eat, button, dimmed",
                                           "Camp, tab 1 of 2, badge 2, button, selected", "Map, tab 2 of 2, button"));
    EXPECT_EQ(screen.kind, ScreenKind::page);
    EXPECT_TRUE(screen.items[0].heading);
    EXPECT_TRUE(screen.items[2].dimmed);
    EXPECT_EQ(screen.items[3].tab, 1);
    EXPECT_EQ(screen.items[4].tab, 2);
    EXPECT_EQ(screen.items[1].view.lock().get(), name);

    // A pushed page is another screen; its back button says where it goes.
    auto stats = std::make_shared<kit::ViewController>();
    stats->setTitle("Stats");
    stack->pushViewController(stats, false);
    auto pushed = ScreenReader::read(&driver.window());
    EXPECT_FALSE(pushed.isSameScreen(screen));
    EXPECT_EQ(pushed.items[1].text, "Back to Camp, button");
    EXPECT_TRUE(pushed.items[1].backButton);
    EXPECT_TRUE(pushed.isSameScreen(ScreenReader::read(&driver.window())));

    // An alert covers it all.
    auto alert = std::make_shared<kit::AlertController>("Leave?", std::nullopt);
    alert->addAction({"Stay", kit::AlertActionStyle::cancel, {}});
    stats->present(alert, false);
    auto covered = ScreenReader::read(&driver.window());
    EXPECT_EQ(covered.kind, ScreenKind::alert);
    EXPECT_THAT(texts(covered), ElementsAre("Leave?, heading", "Stay, button"));
    EXPECT_FALSE(covered.isSameScreen(pushed));

    EXPECT_TRUE(ScreenReader::read(nullptr).items.empty());
}

TEST_F(ScreenReaderTest, aModalViewInsideThePageIsAPanel)
{
    auto page = std::make_shared<kit::ViewController>();
    page->view().addNew<kit::Button>("Guide");
    kit::testing::ScreenDriver driver(page);
    auto* panel = page->view().addNew<kit::View>();
    panel->accessibilityViewIsModal = true;
    panel->addNew<kit::Label>("Keep the fire burning");
    auto* tappable = panel->addNew<kit::View>();
    tappable->setIsAccessibilityElement(true);
    tappable->onTapGesture = [] {};
    panel->addNew<kit::Label>("\x1b[2J");
    panel->addNew<kit::Label>();

    auto screen = ScreenReader::read(&driver.window());
    EXPECT_EQ(screen.kind, ScreenKind::panel);
    EXPECT_EQ(screen.scope.lock().get(), panel);
    EXPECT_THAT(texts(screen), ElementsAre("Keep the fire burning", "Unlabelled"));
}
