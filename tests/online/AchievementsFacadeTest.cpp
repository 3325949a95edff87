// Winning achievements: reported every time, rewarded only the first time, with the card on
// the page that won it.
#include "online/AchievementsFacade.hpp"

#include "core/UserDefaultsFacade.hpp"
#include "kit/Accessibility.hpp"
#include "kit/AlertController.hpp"
#include "kit/Audio.hpp"
#include "kit/GameNetwork.hpp"
#include "kit/GameNetworkViewController.hpp"
#include "kit/Haptics.hpp"
#include "kit/Log.hpp"
#include "kit/NavigationController.hpp"
#include "kit/NotificationCenter.hpp"
#include "kit/Resources.hpp"
#include "kit/ReviewPrompt.hpp"
#include "kit/RunLoop.hpp"
#include "kit/ShareSheet.hpp"
#include "kit/TabBarController.hpp"
#include "online/GameCenterFacade.hpp"
#include "state/PlayerCustomisation.hpp"
#include "state/StateFixture.hpp"
#include "support/ScreenDriver.hpp"
#include "ui/CustomImageView.hpp"
#include "ui/CustomLabel.hpp"

#include <gmock/gmock.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace tarnix {
namespace {

using testing::ElementsAre;

// Watches the places where a win leaves a mark: the stored flag, the crystals in the inventory,
// the notices, the network, the console and the cards on the page. Tests about cards call
// showPage; others use a facade without a page.
class AchievementsFacadeTest : public StateFixture {
protected:
    void SetUp() override
    {
        StateFixture::SetUp();
        kit::NotificationCenter::defaultCenter().addObserver(newAchievementNotificationKey, [this] { ++notices; });
        // Every sound is taken to exist, so cues can be asked for without real sound files.
        kit::Audio::setResourceExists([](const std::string&) { return true; });
        kit::Console::startCapture();
    }
    void TearDown() override
    {
        // The facade was given a plain pointer to the page, so it goes first, then the screen that
        // shows the page, and the shared state is torn down last.
        facade.reset();
        screen.reset();
        kit::Console::stopCapture();
        StateFixture::TearDown();
    }

    // Sign-in and network answers arrive as pending work on the main run loop, so their results
    // can be checked only after this.
    static void settle() { kit::RunLoop::main().runPending(); }
    static void signIn()
    {
        GameCenterFacade::authenticateLocalPlayer();
        settle();
    }
    static std::int64_t crystals()
    {
        auto entry = Player::shared().inventory->firstOwnedItem("achievement");
        // An item that is not owned has no entry, which counts as zero crystals.
        return entry ? entry->count() : 0;
    }
    static std::vector<std::string> completed()
    {
        std::vector<std::string> identifiers;
        // The callback writes to a local by reference, so settle has to run before the function
        // returns. A failed load gives an empty list.
        kit::GameNetwork::shared().loadAchievements([&](auto list, auto) {
            for (const auto& achievement : list.value_or(std::vector<kit::NetworkAchievement>{})) {
                if (achievement.isCompleted) identifiers.push_back(achievement.identifier);
            }
        });
        settle();
        return identifiers;
    }
    // The player's best score on the achievements leaderboard; none when never reported.
    static std::optional<std::int64_t> achievementsScore()
    {
        std::optional<std::int64_t> score;
        kit::GameNetwork::shared().loadScores({achievementsLeaderboard}, [&](auto scores, auto) {
            // One board is asked for, so the value kept is that of its entry. With no entry, or
            // after a failed load, the score stays empty instead of becoming 0.
            for (const auto& entry : scores.value_or(std::vector<kit::LeaderboardEntry>{})) score = entry.value;
        });
        settle();
        return score;
    }
    static bool logged(const std::string& line)
    {
        // Works on a copy of each text, as line breaks are removed before comparing. The rest must
        // match in full, not just in part.
        for (auto text : kit::Console::captured()) {
            text.erase(std::remove(text.begin(), text.end(), '\n'), text.end());
            if (text == line) return true;
        }
        return false;
    }
    static std::vector<AchievementPopupView*> cards(kit::ViewController& page)
    {
        std::vector<AchievementPopupView*> found;
        // Looks only at the page's direct children, in their order. The pointers are not owned and
        // are void once a card is closed.
        for (const auto& child : page.view().subviews())
            if (auto* card = dynamic_cast<AchievementPopupView*>(child.get())) found.push_back(card);
        return found;
    }

    // A page on screen with a facade of its own.
    void showPage()
    {
        page = std::make_shared<kit::ViewController>();
        // The page is put on screen before the facade gets its pointer. The member keeps the page
        // alive for as long as the facade may use it.
        screen = std::make_unique<kit::testing::ScreenDriver>(page);
        facade = std::make_unique<AchievementsFacade>(page.get());
    }

    int notices = 0;
    std::shared_ptr<kit::ViewController> page;
    std::unique_ptr<kit::testing::ScreenDriver> screen;
    std::unique_ptr<AchievementsFacade> facade;
};

}

TEST_F(AchievementsFacadeTest, theFirstWinIsRewardedOnceAndEveryWinIsReported)
{
    signIn();
    showPage();
    facade->unlockAchievement(Achievement::gorger);
    // The second win must change none of the counts below: one crystal, one notice, one card. It
    // is still sent to the network, where the identifier is listed once.
    facade->unlockAchievement(Achievement::gorger);
    settle();
    EXPECT_TRUE(UserDefaultsFacade::boolValue("gorger", false));
    EXPECT_EQ(crystals(), 1);
    EXPECT_EQ(notices, 1);
    EXPECT_EQ(cards(*page).size(), 1u);
    EXPECT_EQ(completed(), std::vector<std::string>{"gorger"});
    // The gateway now knows the network's list, which the action page keeps crystals in step with.
    EXPECT_EQ(GameCenterFacade::shared().gameCenterAchievementCount, 1);
    // The short cue, then the card's longer pattern.
    const auto haptics = kit::Haptics::events();
    // Checked first, because front() may not be called on an empty list.
    ASSERT_FALSE(haptics.empty());
    EXPECT_EQ(haptics.front().kind, kit::HapticEvent::Kind::systemSound);
}

TEST_F(AchievementsFacadeTest, theInstallersWinGivesACrystalButNoNoticeAndNoCard)
{
    showPage();
    // No sign-in comes before this, so the flag and the crystal do not depend on the network.
    facade->unlockAchievement(Achievement::installer);
    EXPECT_TRUE(UserDefaultsFacade::hasValue("installer"));
    EXPECT_EQ(crystals(), 1);
    EXPECT_EQ(notices, 0);
    EXPECT_TRUE(cards(*page).empty());
    EXPECT_EQ(kit::ReviewPrompt::requestCount(), 0);
}

TEST_F(AchievementsFacadeTest, theScoreFallsBackToTheCrystalsUntilTheNetworkHasCounted)
{
    signIn();
    ownItemId("achievement", 39);
    // This local facade hides the fixture's member, which stays empty here. Having no page, it
    // shows no card, and the reward and the score do not need one.
    AchievementsFacade facade(nullptr);
    facade.unlockAchievement(Achievement::hunter);   // 40 crystals, but there are only 38 achievements
    settle();
    // 39 crystals and the new one make 40, which is cut down to 38 before it is reported.
    EXPECT_EQ(achievementsScore(), 38);

    // Once the network has told its count, a win reports no crystal score.
    kit::GameNetwork::shared().reportScores({{achievementsLeaderboard, 1, 0}}, nullptr);
    settle();
    auto& gateway = GameCenterFacade::shared();
    // From here on the network's count is known, so the fallback to crystals no longer applies.
    ASSERT_TRUE(gateway.gameCenterAchievementCount);
    // Emptied so that the next win leaves exactly 1 crystal, showing that the reward is paid even
    // when no crystal score goes out.
    Player::shared().inventory->items.clear();
    facade.unlockAchievement(Achievement::crafter);
    settle();
    EXPECT_EQ(crystals(), 1);
    EXPECT_EQ(achievementsScore(), 38);   // still the best reported, nothing lower or new
}

TEST_F(AchievementsFacadeTest, onlyFourAchievementsAskForAReview)
{
    AchievementsFacade facade(nullptr);
    std::vector<std::string> asking;
    for (const auto achievement : kit::allCases<Achievement>()) {
        // Read before both wins, so a request made by either of them puts the achievement on the
        // list. The list follows the order in which the achievements are declared.
        const int before = kit::ReviewPrompt::requestCount();
        facade.unlockAchievement(achievement);
        facade.unlockAchievement(achievement);
        if (kit::ReviewPrompt::requestCount() != before) asking.emplace_back(kit::rawValue(achievement));
    }
    EXPECT_THAT(asking, ElementsAre("traveller", "fisher", "bossKiller", "bossesKiller"));
    // Each achievement was won twice but paid one crystal. The notices come out one fewer, because
    // the installer's win sends none.
    EXPECT_EQ(crystals(), numberOfAchievements);
    EXPECT_EQ(notices, numberOfAchievements - 1);
    // With no page to stand on, a card is replaced by a line in the console, and the rewards above
    // are given all the same.
    EXPECT_TRUE(logged(AchievementsFacade::noParentForPopupMessage));
}

TEST_F(AchievementsFacadeTest, theFlagsFollowTheFirstWinHereWhateverTheNetworkKnows)
{
    signIn();
    kit::GameNetwork::shared().reportAchievements({{"bossKiller", 100}}, nullptr);
    settle();
    // Loading the finished achievement from the network must not set the local flag. If it did,
    // the first win on this device would look like a repeat and earn no crystal.
    GameCenterFacade::shared().loadAchievements();
    settle();
    EXPECT_FALSE(UserDefaultsFacade::hasValue("bossKiller"));

    // The facade lasts only for this statement, and flag and crystal are there without settling,
    // so the reward does not wait for the network.
    AchievementsFacade(nullptr).unlockAchievement(Achievement::bossKiller);
    EXPECT_TRUE(UserDefaultsFacade::hasValue("bossKiller"));
    EXPECT_EQ(crystals(), 1);
}

TEST_F(AchievementsFacadeTest, aFailedReportStillRewardsTheWin)
{
    signIn();
    // Set after sign-in and just before the win, so that the win's own report is the call that
    // fails.
    kit::GameNetwork::shared().failNext(kit::NetworkCall::reportAchievements, kit::NetworkError{"lost"});
    AchievementsFacade(nullptr).unlockAchievement(Achievement::trader);
    // The facade is already gone when pending work runs here, so nothing handled at this point may
    // rely on it.
    settle();
    EXPECT_EQ(crystals(), 1);
    EXPECT_TRUE(logged("!!! KJD: Error: Error in reporting game network achievements: lost"));
}

TEST_F(AchievementsFacadeTest, theCardIsReadTitleFirstAndTakesTheFocus)
{
    showPage();
    // Added before the win, so that the picture the card asks for by this name is there to be
    // found.
    kit::Resources::shared().add("fishing");
    // Must be on before the card appears, since the move of focus to the title is part of what is
    // checked.
    kit::Accessibility::setVoiceOverRunning(true);
    facade->unlockAchievement(Achievement::fisher);

    EXPECT_THAT(screen->screen(), ElementsAre("Achievement Unlocked:\nYou caught a Fish!",
                                             "You won an Achievement Crystal worth +3 Max Health!",
                                             "Visit the game network to view all Achievements, button",
                                             "Share this news with Friends, button", "Close achievements pop-up, button"));
    EXPECT_THAT(screen->focusMoves(), ElementsAre("Achievement Unlocked:\nYou caught a Fish!"));
    auto* card = cards(*page).front();
    // The card is 300 wide and centred, 50 below the top. On a page 390 wide its left edge would
    // be at (390 - 300) / 2 = 45.
    EXPECT_EQ(card->frame(), kit::Rect::make((page->view().bounds().width() - 300) / 2, 50, 300, 350));
    ASSERT_TRUE(card->imageView->defaultImage);
    EXPECT_EQ(card->imageView->defaultImage->name, "fishing");
    const auto sounds = kit::Audio::events();
    // Other cues may be played for the same win, so the sound is looked for anywhere among the
    // events.
    EXPECT_TRUE(std::any_of(sounds.begin(), sounds.end(), [](const auto& event) {
        return kit::Audio::describe(event) == "sound: sonavel_veryGood";
    }));

    EXPECT_TRUE(screen->tap("Close achievements pop-up"));
    EXPECT_TRUE(cards(*page).empty());
}

TEST_F(AchievementsFacadeTest, aSecondWinWhileACardIsUpStacksASecondCard)
{
    showPage();
    facade->unlockAchievement(Achievement::gorger);
    facade->unlockAchievement(Achievement::crafter);
    ASSERT_EQ(cards(*page).size(), 2u);
    // Both cards are on the page, but only the newer can be read; the older comes back once the
    // newer is closed.
    EXPECT_TRUE(screen->has("Achievement Unlocked:\nYou crafted an item!"));
    EXPECT_FALSE(screen->has("Achievement Unlocked:\nYou ate your first meal!"));
    screen->tap("Close achievements pop-up");
    EXPECT_TRUE(screen->has("Achievement Unlocked:\nYou ate your first meal!"));
}

TEST_F(AchievementsFacadeTest, sharingTheNewsOffersItAndCountsACompletedShare)
{
    showPage();
    facade->unlockAchievement(Achievement::sailor);
    screen->tap("Share this news with Friends");
    auto& sheet = kit::ShareSheet::shared();
    ASSERT_TRUE(sheet.presented());
    EXPECT_EQ(sheet.presented()->text, "Playing Vandry Quest, I just unlocked the Achievement: 'You sailed the Seas!'.");
    // Ends the sheet as a completed share, and that is when the flag below is stored. It also
    // clears the presented sheet, so the last check of this test can see only a new one.
    sheet.finish(true);
    settle();
    EXPECT_TRUE(UserDefaultsFacade::boolValue("SupportProvidedshareAppKey", false));

    // A card that stands on no page shares nothing.
    AchievementPopupView lone(nullptr, kit::Rect::make(0, 0, 300, 350));
    // Set up with the same achievement as the card above, so the missing page is the only
    // difference.
    lone.configure(Achievement::sailor);
    lone.shareAchievementPressed();
    EXPECT_FALSE(sheet.presented());
}

TEST_F(AchievementsFacadeTest, viewAllShowsTheNetworksAchievementsOnlyWhenSignedIn)
{
    showPage();
    facade->unlockAchievement(Achievement::rider);
    screen->tap("Visit the game network to view all Achievements");
    EXPECT_TRUE(screen->has(GameCenterFacade::notAvailableTitle));
    // The alert lies over the card and has to be answered before the card's button can be tapped
    // again.
    screen->chooseAlertAction("OK");
    settle();

    signIn();
    // The same card is used again, so being signed in is looked up at each tap and not fixed when
    // the card is made.
    screen->tap("Visit the game network to view all Achievements");
    auto* board = dynamic_cast<kit::GameNetworkViewController*>(page->presentedViewController());
    // The cast gives null for any other page, and also when nothing was presented, so this guards
    // the reads that follow.
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->viewState, kit::GameNetworkViewState::achievements);
    // The board is shown at once, but its rows arrive with the pending work.
    settle();
    EXPECT_TRUE(screen->has("Rider: completed"));   // by its title, not "rider"

    // A card whose facade has gone does nothing.
    AchievementsFacade(nullptr).showAchievementsBoard();
    EXPECT_TRUE(logged(AchievementsFacade::noParentForBoardMessage));
}

TEST_F(AchievementsFacadeTest, theCardsTextsAndPictures)
{
    // The picture for this level follows the helmet the player wears: index 2 gives "helmet2". The
    // installer's picture is a fixed name.
    Player::shared().customisation->helmetIndex = 2;
    EXPECT_EQ(achievementImageName(Achievement::leveller50), "helmet2");
    EXPECT_EQ(achievementImageName(Achievement::installer), "logo");
    EXPECT_EQ(achievementText(Achievement::infiniteVidevazuzKiller), "You killed all The Infinite Videvazuz Enemies!");
    EXPECT_EQ(achievementText(Achievement::infiniteGrasslandKiller), "You killed all The Infinite Grassland Enemies!");
    EXPECT_EQ(achievementText(Achievement::secondMapKiller), "You killed all The Beyond Enemies!");
    EXPECT_EQ(achievementText(Achievement::gorger), "You ate your first meal!");
    EXPECT_EQ(achievementText(Achievement::leveller500), "You reached Level 500. Amazing!!!");
}

TEST_F(AchievementsFacadeTest, eachAchievementHasATitleOfItsOwn)
{
    for (const auto& [achievement, title] : std::vector<std::pair<Achievement, std::string>>{
             {Achievement::installer, "Installer"},
             {Achievement::gorger, "First Meal"},
             {Achievement::bookWorm, "Book Worm"},
             {Achievement::bossesKiller, "2 Bosses Killed"},
             {Achievement::secondMapKiller, "The Beyond Cleared"},
             {Achievement::infiniteVidevazuzKiller, "Infinite Videvazuz Cleared"},
             {Achievement::leveller500, "Level 500"},
         }) {
        SCOPED_TRACE(kit::rawValue(achievement));
        EXPECT_EQ(achievementTitle(achievement), title);
    }
    // Two achievements of one title could not be told apart on the network's page.
    std::set<std::string> titles;
    for (const auto achievement : kit::allCases<Achievement>()) {
        EXPECT_FALSE(achievementTitle(achievement).empty());
        // A set drops repeats, so two achievements with one title would make it smaller than the
        // number of achievements, 37 instead of 38.
        titles.insert(achievementTitle(achievement));
    }
    EXPECT_EQ(static_cast<std::int64_t>(titles.size()), numberOfAchievements);
}

TEST_F(AchievementsFacadeTest, theTopmostPageIsFoundThroughTabsStacksAndPresentedPages)
{
    auto shown = std::make_shared<kit::ViewController>();
    auto stack = std::make_shared<kit::NavigationController>(std::make_shared<kit::ViewController>());
    stack->pushViewController(shown, false);
    auto tabs = std::make_shared<kit::TabBarController>();
    tabs->setViewControllers({std::make_shared<kit::ViewController>(), stack});
    // The stack is the second tab. With the first tab selected, the search would end at the plain
    // page there and never reach the pushed one.
    tabs->setSelectedIndex(1);
    kit::testing::ScreenDriver screen(tabs);
    // The search goes from the tabs to the selected stack and on to its top page, not to the page
    // the stack was created with.
    EXPECT_EQ(AchievementsFacade::topmostViewController(tabs.get()), shown.get());
    auto over = std::make_shared<kit::ViewController>();
    shown->present(over, false);
    settle();
    // A presented page comes before the one that presented it, even though that one is still on
    // top of its stack.
    EXPECT_EQ(AchievementsFacade::topmostViewController(tabs.get()), over.get());
    // No starting page gives no result, so a caller has to be ready for null.
    EXPECT_EQ(AchievementsFacade::topmostViewController(nullptr), nullptr);
}

}
