/*
 * Checks that the presenter's operations push the right scene on the navigation stack they were
 * given, and that its static helpers choose swap titles, bosses and outward links. The scene tests
 * launch the shell and work on the first tab's stack, going back to its root after each case. The
 * presenter holds that stack weakly, so one test destroys the stack first and then calls it. Links
 * are judged by the recorded addresses and the captured log.
 */
#include "ShellFixture.hpp"

#include "hub/PagePresenter.hpp"
#include "kit/Log.hpp"
#include "kit/UrlOpener.hpp"
#include "support/ScreenDriver.hpp"

#include <gmock/gmock.h>

using shelltest::ShellTest;
using tarnix::ActionType;
using tarnix::PagePresenter;
using testing::ElementsAre;

TEST_F(ShellTest, eachOperationPushesItsSceneOnTheCallersStack)
{
    launch();
    // Each case holds the call to make, the identifier of the scene it must push and whether the
    // push is animated.
    struct Case {
        const char* name;
        std::function<void(PagePresenter&)> open;
        std::string identifier;
        bool animated;
    };
    // Swap is the one scene pushed without animation. The dice game's page has an empty
    // identifier. Both ways to sleep lead to the same scene.
    const std::vector<Case> cases = {
        {"aristocrat", [](PagePresenter& p) { p.showAristocrat({}); }, "AristocratViewController", true},
        {"boss", [](PagePresenter& p) { p.showBossFight(); }, "BossFightViewController", true},
        {"clans", [](PagePresenter& p) { p.showClans({}, {}); }, "ClansMainViewController", true},
        {"dragon", [](PagePresenter& p) { p.showDragonFight(); }, "EnemyViewController", true},
        {"gathering", [](PagePresenter& p) { p.showGathering(); }, "GatheringViewController", true},
        {"gift", [](PagePresenter& p) { p.showGift(true); }, "GiftViewController", true},
        {"gods", [](PagePresenter& p) { p.showGods({}); }, "GodsViewController", true},
        {"hunt", [](PagePresenter& p) { p.showHuntLocations(); }, "HuntLocationViewController", true},
        {"shop", [](PagePresenter& p) { p.showShop(tarnix::ShopSection::generalPacks, std::nullopt); }, "ShopViewController", true},
        {"sleep", [](PagePresenter& p) { p.showSleep(); }, "SleepDurationViewController", true},
        {"inn sleep", [](PagePresenter& p) { p.showSleepAfterSavingLocation(); }, "SleepDurationViewController", true},
        {"swap", [](PagePresenter& p) { p.showSwap(ActionType::craft); }, "SwapViewController", false},
        {"worship", [](PagePresenter& p) { p.showWorship(); }, "WorshipViewController", true},
        {"dice", [](PagePresenter& p) { p.showDiceGame(); }, "", true},
    };
    auto& actions = stack(0);
    PagePresenter presenter(&actions);
    for (const auto& [name, open, identifier, animated] : cases) {
        SCOPED_TRACE(name);
        open(presenter);
        ASSERT_EQ(actions.viewControllers().size(), 2u);
        EXPECT_EQ(actions.topViewController()->storyboardIdentifier, identifier);
        EXPECT_EQ(actions.lastAnimated(), animated);
        // Back to the root without animation, so that the next case starts from one controller and
        // again ends with two.
        actions.popToRootViewController(false);
    }
}

TEST_F(ShellTest, theSwapPageIsTitledForItsAction)
{
    launch();
    kit::testing::ScreenDriver screen(application());
    // This presenter is a temporary, gone at the end of the statement; the page it pushed belongs
    // to the stack and keeps its title.
    PagePresenter(&stack(0)).showSwap(ActionType::craft);
    EXPECT_EQ(screen.screen().front(), "Craft, heading");
    // Only the title is asked for here, no page is pushed. Travel and share have no swap title and
    // give an empty string.
    for (const auto& [action, title] : std::vector<std::pair<ActionType, std::string>>{
             {ActionType::alchemy, "Create Potions"}, {ActionType::homeUpgrades, "Home Upgrades"},
             {ActionType::magic, "Magic"}, {ActionType::marina, "Trade for an Item"},
             {ActionType::mounts, "Trade for a Mount"}, {ActionType::travel, ""}, {ActionType::share, ""}}) {
        EXPECT_EQ(PagePresenter::swapTitle(action), title) << kit::rawValue(action);
    }
}

TEST(PagePresenter, theBossIsTheHiddenSquaresOwnElseTheKingdoms)
{
    using tarnix::EnemyType;
    using tarnix::MapEnvironType;
    using tarnix::ThroneType;
    // The surroundings are looked at first: dragonHive with throne i gives dragonElite, while lava
    // with the same throne gives argus. Atlantis and dragonHive have a boss of their own; in the
    // other rows the throne decides, as forest shows by giving demon for a and z but snowQueen for
    // g.
    const std::vector<std::tuple<MapEnvironType, ThroneType, EnemyType>> cases = {
        {MapEnvironType::atlantis, ThroneType::d, EnemyType::demonShark},
        {MapEnvironType::dragonHive, ThroneType::i, EnemyType::dragonElite},
        {MapEnvironType::forest, ThroneType::a, EnemyType::demon},
        {MapEnvironType::forest, ThroneType::z, EnemyType::demon},
        {MapEnvironType::forest, ThroneType::g, EnemyType::snowQueen},
        {MapEnvironType::desert, ThroneType::h, EnemyType::sandLord},
        {MapEnvironType::lava, ThroneType::i, EnemyType::argus},
    };
    for (const auto& [environ, throne, boss] : cases) {
        EXPECT_EQ(PagePresenter::bossType(environ, throne), boss) << kit::rawValue(environ) << " " << kit::rawValue(throne);
    }
}

TEST_F(ShellTest, aPresenterWhoseStackHasGoneShowsNothing)
{
    // The test is the only owner of this stack and the presenter gets a plain pointer, so the
    // reset below really destroys it.
    auto stack = std::make_shared<kit::NavigationController>(std::make_shared<kit::ViewController>());
    PagePresenter presenter(stack.get());
    stack.reset();
    presenter.showGathering();
    EXPECT_TRUE(presenter.navigationController.expired());
}

TEST_F(ShellTest, outwardLinksOpenTheirAddressesAndABadOneOnlyLogs)
{
    PagePresenter::openCommunityPage();
    PagePresenter::openReviewPage();
    // The query is spelled out here instead of taken from its constant, so a change to that
    // constant would fail this test.
    EXPECT_THAT(kit::UrlOpener::openedAddresses(),
                ElementsAre(PagePresenter::communityPageAddress,
                            std::string(PagePresenter::storePageAddress) + "?action=write-review"));

    kit::Console::startCapture();
    // Three addresses are refused: one with a space in its host and two without a scheme. Only two
    // lines are logged, because passing false as the second argument keeps the last refusal quiet.
    EXPECT_FALSE(PagePresenter::openOutwardLink("https://store example/app?action=write-review"));
    EXPECT_FALSE(PagePresenter::openOutwardLink("write-review"));
    EXPECT_FALSE(PagePresenter::openOutwardLink("write-review", false));
    EXPECT_THAT(kit::Console::captured(), ElementsAre("Expected a valid URL", "Expected a valid URL"));
    kit::Console::stopCapture();
    // Still the two good links from the start, so no refused address reached the opener.
    EXPECT_EQ(kit::UrlOpener::openedAddresses().size(), 2u);
}
