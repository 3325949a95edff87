/*
 * Runs the application from launch to termination and checks what the delegate does at each step.
 * The services passed to the launch can be replaced by functions that write to a journal, and
 * take() hands over the entries so far and empties it, so a test can check exactly which steps ran
 * and in what order. Tests about stored data use the standard services instead. Time is stepped by
 * hand, which makes the seconds played exact. Some tests launch more than once, and then the old
 * state is cleaned up and a fresh data folder prepared in between.
 */
#include "ShellFixture.hpp"

#include "core/DeveloperAccess.hpp"
#include "hub/pages/ActionsViewController.hpp"
#include "kit/Animation.hpp"
#include "kit/Log.hpp"
#include "kit/RunLoop.hpp"
#include "kit/UserDefaults.hpp"
#include "kit/UserNotificationCenter.hpp"
#include "state/PlayerStorage.hpp"
#include "support/ScreenDriver.hpp"

#include <gmock/gmock.h>

#include <algorithm>
#include <filesystem>

using shelltest::ShellTest;
using testing::ElementsAre;

// Besides the order, some of the replaced services note what was already true when they were
// called, so the test also shows which settings come before which step.
TEST_F(ShellTest, theStartRunsInItsFixedOrder)
{
    auto services = recordingServices();
    bool askedForNotificationsFirst = false;
    services.migrateEnemyStats = [this, &askedForNotificationsFirst] {
        // Looks at the options requested so far. The badge option is present only if permission
        // was asked for before the enemy statistics were migrated.
        askedForNotificationsFirst = kit::UserNotificationCenter::current().requestedOptions().badge;
        journal.push_back("migrateEnemyStats");
    };
    services.installGameNetworkSignIn = [this] {
        // The delegate holds its root controller weakly, so it is locked and compared with the one
        // the window owns.
        const bool rootKept = delegate().rootViewController.lock().get() == application().windows().front()->rootViewController();
        journal.push_back(std::string("installGameNetworkSignIn") + (rootKept ? " root kept" : "") +
                          (kit::areAnimationsEnabled() ? "" : " animations off"));
    };
    services.fetchTrustedTime = [this] {
        // Adds to the entry only if the idle timer is already off, so a later switch would change
        // the journal and fail the comparison below.
        journal.push_back(std::string("fetchTrustedTime") + (application().isIdleTimerDisabled ? " screen awake" : ""));
    };
    // Set before the launch, so the intro counts as read and the screen expected below is the
    // homepage itself.
    kit::UserDefaults::standard().setBool(true, tarnix::ActionsViewController::playerReadVazuzaravIntroKey);
    tarnix::launchGame({"vandry-quest", "--DisableAnimations"}, services);

    EXPECT_TRUE(askedForNotificationsFirst);
    // ElementsAre wants these entries in this order and no others, so an additional service call
    // fails the test as well.
    EXPECT_THAT(take(), ElementsAre("migrateEnemyStats", "installGameNetworkSignIn root kept animations off",
                                    "configureAnalytics", "fetchTrustedTime screen awake"));
    EXPECT_EQ(application().state(), kit::ApplicationState::active);
    ASSERT_TRUE(delegate().secondsTimer);
    kit::testing::ScreenDriver screen(application());
    EXPECT_THAT(screen.screen(), ElementsAre("Actions Homepage, heading", "Settings, button", "Help, button",
                                             "Vandry Quest's Vazuzaravr (Level 0) is in Grassland within Avalon "
                                             "Throne. What next? Select 'Gather' in the list, heading",
                                             "Gather",
                                             "Your XP progress going from Level 0 to 1 is:, 10%",
                                             "Vazuzaravr's current Level is 0. Go to leaderboards., heading, button",
                                             "Unlocked 1 Achievement Crystals. Go to Leaderboard, button",
                                             "Actions, tab 1 of 5, button, selected", "Craft, tab 2 of 5, button",
                                             "Inventory, tab 3 of 5, button", "Map, tab 4 of 5, button",
                                             "Camp, tab 5 of 5, button"));
}

// A new profile's start reads and writes no store file: the settings and the saved game's
// files are made once the first screen is out, by the write check that waits for it, and the
// game network's by the first reports.
TEST_F(ShellTest, aNewProfileMakesItsStoresOnlyAfterItsFirstScreen)
{
    // Lists the store files by name. A folder is read in no fixed order, so the names are sorted
    // to be comparable.
    const auto stores = [this] {
        std::vector<std::string> found;
        for (const auto& entry : std::filesystem::directory_iterator(dataDir))
            if (entry.path().extension() == ".sqlite") found.push_back(entry.path().filename());
        std::sort(found.begin(), found.end());
        return found;
    };
    auto& loop = kit::RunLoop::main();
    // Work of low priority stays queued from here on. It has to be held before the launch, or the
    // write check could run together with the first screen.
    loop.holdLowPriorityWork(true);             // as the front end does until the first screen
    tarnix::launchGame({"vandry-quest"}, tarnix::StartServices::standard());
    // Runs what is not held back. The screen is then there to read while the folder has no store
    // file yet.
    loop.runPending();
    kit::testing::ScreenDriver screen(application());
    EXPECT_FALSE(screen.screen().empty());
    EXPECT_THAT(stores(), ElementsAre());
    // Once released, the waiting work runs in the next pass, and the three files appear.
    loop.holdLowPriorityWork(false);
    loop.runPending();
    EXPECT_THAT(stores(), ElementsAre("defaults.sqlite", "game-network.sqlite", "tarnix.sqlite"));
}

// The argument is compared as a whole and by case: neither lower case letters nor a longer word
// that begins the same way switches animations off.
TEST_F(ShellTest, onlyTheExactArgumentSwitchesAnimationsOff)
{
    for (const auto& [argument, enabled] : std::vector<std::pair<std::string, bool>>{
             {"--DisableAnimations", false}, {"--disableanimations", true}, {"--DisableAnimationsNow", true}}) {
        SCOPED_TRACE(argument);
        // The old folder is cleaned up while its path is still known, before dataDir is given the
        // new one.
        testsupport::cleanUpState(dataDir);
        dataDir = testsupport::prepareFreshState();
        launch({"vandry-quest", argument});
        EXPECT_EQ(kit::areAnimationsEnabled(), enabled);
    }
}

// Counts 3 s active, ignores 5 s inactive and adds 2 s after the return, which makes 5 and not 10.
TEST_F(ShellTest, secondsPlayedAdvanceOnlyWhileActive)
{
    launch();
    advance(3);
    EXPECT_EQ(secondsPlayed(), 3);
    application().resignActive();
    EXPECT_FALSE(delegate().secondsTimer);
    advance(5);
    EXPECT_EQ(secondsPlayed(), 3);
    application().enterBackground();
    application().becomeActive();
    advance(2);
    EXPECT_EQ(secondsPlayed(), 5);

    // Told twice that it became active, the game still counts one second a second.
    const auto timers = kit::RunLoop::main().scheduledTimerCount();
    // Each call must leave a single seconds timer. If two more were added, the next 4 s would
    // count as 12 and give 17 instead of 9.
    delegate().didBecomeActive(application());
    delegate().didBecomeActive(application());
    advance(4);
    EXPECT_EQ(secondsPlayed(), 9);
    EXPECT_EQ(kit::RunLoop::main().scheduledTimerCount(), timers);
}

TEST_F(ShellTest, backgroundSavesFlushesAndPostsAndTheForegroundAsksForTheTaskAgain)
{
    launch();
    // Throws away the entries from the start, so the next comparison sees just those from going to
    // the background.
    take();
    application().enterBackground();
    // The player is saved before the context that is written out, and the notice to close a player
    // against player game comes last.
    EXPECT_THAT(take(), ElementsAre("savePlayer", "saveContext", "dismissPvPGameViewControllerKey"));
    application().becomeActive();
    EXPECT_THAT(take(), ElementsAre("resetMostRecentlyAnnouncedTask"));
    application().terminate();
    // Terminating writes the context again but does not repeat the player's save, which was done
    // on the way to the background.
    EXPECT_THAT(take(), ElementsAre("saveContext"));
}

TEST_F(ShellTest, goingToTheBackgroundSavesThePlayerWithTheSecondsPlayed)
{
    // The standard services are needed for a real save. The trusted time alone is replaced, by a
    // function that does nothing.
    auto services = tarnix::StartServices::standard();
    services.fetchTrustedTime = [] {};
    tarnix::launchGame({"vandry-quest"}, services);
    advance(7);
    application().enterBackground();
    // Clears the player in memory, so the seven seconds found after loading can only come from the
    // store.
    tarnix::Player::shared().reset();
    tarnix::PlayerStorage::load();
    EXPECT_EQ(secondsPlayed(), 7);
}

// Each case gives a link, whether it is accepted and the console lines it leaves. A link with no
// host or with a space is invalid before it is taken apart, while one with an unknown host is
// first listed by its parts and then refused. Hosts are compared by case, so Home is not home. The
// query is listed only when there is one.
TEST_F(ShellTest, deepLinksReachTheActionPageOrAreRefusedWithALine)
{
    launch();
    struct Case {
        std::string url;
        bool accepted;
        std::vector<std::string> lines;
    };
    const std::vector<Case> cases = {
        {"vandryquest://home", true,
         {"components: {scheme = vandryquest, host = home, path = }", "deepLink what should I do: home"}},
        {"vandryquest://specificPage/inn?from=mail", true,
         {"components: {scheme = vandryquest, host = specificPage, path = /inn, query = from=mail}",
          "deepLink what should I do: specificPage"}},
        {"vandryquest://Home", false,
         {"components: {scheme = vandryquest, host = Home, path = }", "Deeplink not found: Home"}},
        {"vandryquest:home", false, {"invalid url"}},
        {"vandryquest://", false, {"invalid url"}},
        {"vandryquest://home page", false, {"invalid url"}},
        {"vandryquest://ho%0ame", false, {"components: {scheme = vandryquest, host = ho%0ame, path = }", "Deeplink not found: ho%0ame"}},
    };
    for (const auto& [url, accepted, lines] : cases) {
        SCOPED_TRACE(url);
        // Started anew for each link, so the lines compared belong to that link alone.
        kit::Console::startCapture();
        EXPECT_EQ(application().openURL(url), accepted);
        EXPECT_EQ(kit::Console::captured(), lines);
        kit::Console::stopCapture();
    }
}

TEST_F(ShellTest, aLinkWithoutTheActionPageIsAcceptedAndDoesNothing)
{
    launch();
    // Puts a plain controller where the action page was, so the link has nowhere to go.
    stack(0).setViewControllers({std::make_shared<kit::ViewController>()}, false);
    kit::Console::startCapture();
    EXPECT_TRUE(application().openURL("vandryquest://home"));
    // The one line is the list of parts. The line asking what to do is missing, because the action
    // page writes it.
    EXPECT_EQ(kit::Console::captured().size(), 1u);
    kit::Console::stopCapture();
}

TEST_F(ShellTest, theDeveloperMenuIsOfferedOnlyWithTheDevelopersOption)
{
    launch();
    {
        // The inner block ends this driver's life before the state is cleaned up and the
        // application is launched again.
        kit::testing::ScreenDriver screen(application());
        EXPECT_FALSE(screen.has("Developer Menu"));
    }
    testsupport::cleanUpState(dataDir);
    dataDir = testsupport::prepareFreshState();
    launch({"vandry-quest", "--developer-menu"});
    kit::testing::ScreenDriver screen(application());
    // The option alone is not enough: a build without debugging ignores it, so the rest of the
    // test applies to debug builds.
    if (!tarnix::isDebugBuild()) {   // an optimised build has no developer menu at all
        EXPECT_FALSE(screen.has("Developer Menu"));
        return;
    }
    ASSERT_TRUE(screen.tap("Developer Menu"));
    EXPECT_EQ(screen.topPage()->modalPresentationStyle, kit::ModalPresentationStyle::fullScreen);
    EXPECT_THAT(screen.screen(), testing::Contains("Developer Menu, heading"));
    ASSERT_TRUE(screen.tap("Close"));
    // Gives the dismissal time to finish before the homepage is read again.
    screen.advance(1);
    EXPECT_TRUE(screen.has("Gather"));
}

TEST_F(ShellTest, theActionPageIsTitledByDayAndByNight)
{
    // Stored before the launch, because the page takes its title from this setting when it
    // appears.
    kit::UserDefaults::standard().setInteger(2, "dayNightCycleTypeKey");   // always night
    launch();
    auto* actions = stack(0).viewControllers().front().get();
    EXPECT_EQ(actions->navigationItem().title(), "Vandry Quest (Night)");
    // The spoken title stays the same by day and by night, while the visible one changes.
    EXPECT_EQ(actions->navigationItem().titleAccessibilityLabel(), "Actions Homepage");

    kit::UserDefaults::standard().setInteger(1, "dayNightCycleTypeKey");   // always day
    // Changing the setting is followed by a visit to another tab and back, so that the page
    // appears again and renews its title.
    tabs().tapTab(4);
    tabs().tapTab(0);
    EXPECT_EQ(actions->navigationItem().title(), "Vandry Quest");
}
