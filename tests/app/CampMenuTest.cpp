/*
 * Drives the Camp menu, the tab at index 4, through a simulated screen and compares the lines it
 * reads out. A test puts the shared player, stats and defaults into a known state, launches the
 * shell, taps the tab, then checks the lines, the tab's navigation stack or the recorded effects
 * such as opened addresses, announcements and the share sheet. The order of calls matters: state
 * set before the tab is first tapped counts for that showing, while state changed later is looked
 * for after leaving the tab and coming back.
 */
#include "ShellFixture.hpp"

#include "app/MoreViewController.hpp"
#include "hub/PagePresenter.hpp"
#include "core/UnlockKeys.hpp"
#include "kit/Accessibility.hpp"
#include "kit/ShareSheet.hpp"
#include "kit/UrlOpener.hpp"
#include "online/ShareAppController.hpp"
#include "quests/pages/JournalViewController.hpp"
#include "state/PlayerCustomisation.hpp"
#include "state/Stats.hpp"
#include "core/UserDefaultsFacade.hpp"
#include "support/ScreenDriver.hpp"
#include "ui/pages/MusicRoomViewController.hpp"

#include <gmock/gmock.h>

#include <functional>

using testing::Contains;
using testing::ElementsAre;
using testing::Not;

namespace {

class CampMenuTest : public shelltest::ShellTest {
protected:
    // The Camp page's lines, from its title to the tabs.
    std::vector<std::string> campLines(kit::testing::ScreenDriver& screen)
    {
        auto lines = screen.screen();
        // Cuts at the first tab bar entry, matched as a whole line. If no line matches, find
        // returns end and nothing is erased, so the tab lines would stay in the result and an
        // exact comparison would fail.
        const auto tabsStart = std::find(lines.begin(), lines.end(), "Actions, tab 1 of 5, button");
        lines.erase(tabsStart, lines.end());
        return lines;
    }

    // The experience, with its level rewarded already, so that no message covers the pages.
    static void reachXp(std::int64_t xp)
    {
        auto& stats = *tarnix::Player::shared().stats;
        stats.xp = xp;
        // Must follow the line that sets xp, so that level() is asked with the new experience in
        // place and the stored level agrees with it.
        stats.levelAtLastActionPageVisit = stats.level();
    }

    // Leaves the Camp tab and comes back, so the menu is worked out again.
    void showCampAgain(kit::testing::ScreenDriver& screen)
    {
        // A failed ASSERT returns from this helper only; the calling test goes on to its own
        // checks.
        ASSERT_TRUE(screen.tapTab(0));
        ASSERT_TRUE(screen.tapTab(4));
    }
};

}

TEST_F(CampMenuTest, aNewGameShowsThreeSectionsWithTheVersionUnderTheLast)
{
    kit::Application::shared().bundleVersion = "2.4";
    launch();
    kit::testing::ScreenDriver screen(application());
    ASSERT_TRUE(screen.tapTab(4));
    // ElementsAre compares every line in order, so this also proves that the milestone rows,
    // Active Quests, Top Supporters and Review App, are absent from a new game.
    EXPECT_THAT(campLines(screen),
                ElementsAre("Camp, heading", "Game, heading", "Gem Shop", "Music Player", "Vazuzaravr Stats", "Magic",
                            "Vandry Book", "Game Network", "Support Us, heading", "Community page", "Share with Friends",
                            "General, heading", "Settings", "Player journal", "Credits & Release Notes",
                            "Vandry Quest version 2.4 (production)"));
}

TEST_F(CampMenuTest, theFooterIsOnlyUnderTheLastSectionAndOnlyWithAKnownVersion)
{
    kit::Application::shared().bundleVersion = "2.4";
    // Sections count from 0, so 2 is the last of the three. The version is read at each call: the
    // same argument gives the text while a version is set and an empty string once it is cleared.
    EXPECT_EQ(tarnix::MoreViewController::footerText(0), "");
    EXPECT_EQ(tarnix::MoreViewController::footerText(1), "");
    EXPECT_EQ(tarnix::MoreViewController::footerText(2), "Vandry Quest version 2.4 (production)");
    kit::Application::shared().bundleVersion.reset();
    EXPECT_EQ(tarnix::MoreViewController::footerText(2), "");

    launch();
    // Cleared once more after launching, so that the version is unknown when the tab is first
    // shown, whatever launching did with it.
    kit::Application::shared().bundleVersion.reset();
    kit::testing::ScreenDriver screen(application());
    ASSERT_TRUE(screen.tapTab(4));
    // With an empty footer no extra line is read out, so the last row of the last section is also
    // the page's last line.
    EXPECT_EQ(campLines(screen).back(), "Credits & Release Notes");
}

TEST_F(CampMenuTest, milestoneRowsAndTheNameShowTheNextTimeTheTabIsShown)
{
    launch();
    kit::testing::ScreenDriver screen(application());
    ASSERT_TRUE(screen.tapTab(4));
    // One milestone: reach changes the state, shown must be on the menu afterwards and hidden must
    // not. An empty string means there is nothing to check on that side.
    struct Case {
        const char* name;
        std::function<void()> reach;
        std::string shown;
        std::string hidden;
    };
    // The cases run in this order on one launched game and their effects add up. Experience of 500
    // comes before 501 to fix the limit: the review row needs more than 500. The three bosses case
    // stores false and the row still appears, so it is the presence of that key that counts and
    // not its value.
    const std::vector<Case> cases = {
        {"xp 500 is not yet enough to ask for a review", [] { reachXp(500); }, "", "Review App"},
        {"xp 501", [] { reachXp(501); }, "Review App", ""},
        {"magic unlocked", [] { tarnix::UserDefaultsFacade::setBool(tarnix::magicTabUnlockedKey, true); }, "Top Supporters", ""},
        {"three bosses beaten", [] { tarnix::UserDefaultsFacade::setBool("triBossKiller", false); }, "Active Quests", ""},
        {"renamed", [] { tarnix::Player::shared().customisation->playerName = "Ailsa"; }, "Ailsa Stats", "Vazuzaravr Stats"},
    };
    for (const auto& [name, reach, shown, hidden] : cases) {
        SCOPED_TRACE(name);
        reach();
        // Checked between the change and the next showing, so that a row found later is known to
        // come from showing the tab again.
        if (!shown.empty()) {
            EXPECT_FALSE(screen.has(shown)) << "before the tab is shown again";
        }
        showCampAgain(screen);
        if (!shown.empty()) {
            EXPECT_TRUE(screen.has(shown));
        }
        if (!hidden.empty()) {
            EXPECT_FALSE(screen.has(hidden));
        }
    }
    // All the milestones are now in force together, which fixes where each extra row sits in its
    // section. The footer is matched by its start only, because this test sets no version of its
    // own.
    EXPECT_THAT(campLines(screen),
                ElementsAre("Camp, heading", "Game, heading", "Gem Shop", "Music Player", "Ailsa Stats", "Magic",
                            "Vandry Book", "Active Quests", "Game Network", "Support Us, heading", "Community page",
                            "Top Supporters", "Share with Friends", "Review App", "General, heading", "Settings",
                            "Player journal", "Credits & Release Notes", testing::StartsWith("Vandry Quest version ")));
}

TEST_F(CampMenuTest, eachShowingIsAnnouncedOnlyToAScreenReader)
{
    launch();
    kit::testing::ScreenDriver screen(application());
    ASSERT_TRUE(screen.tapTab(4));
    EXPECT_THAT(screen.announcements(), Not(Contains("Camp page.")));

    // Switched on only after the first showing, so the list below is exact: showCampAgain passes
    // tab 0 and returns, giving the first two announcements, and going back from the journal shows
    // the menu again, giving the third. The journal adds none.
    kit::Accessibility::setVoiceOverRunning(true);
    showCampAgain(screen);
    ASSERT_TRUE(screen.tap("Player journal"));
    ASSERT_TRUE(screen.goBack());
    // The action page, passed on the way, announces itself too.
    EXPECT_THAT(screen.announcements(), ElementsAre("Actions Homepage.", "Camp page.", "Camp page."));
}

TEST_F(CampMenuTest, theJournalAndTheMusicRoomOpenOverTheMenuAndLeadBack)
{
    launch();
    kit::testing::ScreenDriver screen(application());
    ASSERT_TRUE(screen.tapTab(4));
    auto& camp = stack(4);
    for (const auto& [row, title] : std::vector<std::pair<std::string, std::string>>{
             {"Player journal", "Player Journal, heading"}, {"Music Player", "Music Room, heading"}}) {
        SCOPED_TRACE(row);
        ASSERT_TRUE(screen.tap(row));
        // One controller is the menu alone; two are the menu with the opened page on top of it.
        ASSERT_EQ(camp.viewControllers().size(), 2u);
        EXPECT_EQ(camp.lastAnimated(), true);
        EXPECT_EQ(screen.screen().front(), title);
        // The way back is a button named after the page underneath.
        EXPECT_THAT(screen.screen(), Contains("Camp, button"));
        ASSERT_TRUE(screen.goBack());
        EXPECT_EQ(camp.viewControllers().size(), 1u);
        // Index 0 is the page title, so index 1 is the first section's heading; finding it there
        // shows that the menu is on the screen again.
        EXPECT_EQ(campLines(screen).at(1), "Game, heading");
    }
}

TEST_F(CampMenuTest, everyOtherRowOpensItsPageOrLink)
{
    // Set before launching, so that the rows that depend on milestones, Review App, Top Supporters
    // and Active Quests, are on the menu at its first showing and can be tapped below.
    tarnix::Player::shared().stats->xp = 501;
    tarnix::UserDefaultsFacade::setBool(tarnix::magicTabUnlockedKey, true);
    tarnix::UserDefaultsFacade::setBool("triBossKiller", true);
    launch();
    kit::testing::ScreenDriver screen(application());
    ASSERT_TRUE(screen.tapTab(4));
    auto& camp = stack(4);
    struct Case {
        const char* row;
        const char* identifier;
        bool animated;
    };
    // Each round ends with the menu alone on the stack, which is why every row can expect exactly
    // two controllers.
    for (const auto& [row, identifier, animated] : std::vector<Case>{
             {"Gem Shop", "ShopViewController", true},
             {"Vazuzaravr Stats", "StatsViewController", true},
             {"Vandry Book", "EnemiesKilledViewController", true},
             {"Active Quests", "ActiveQuestsViewController", true},
             {"Game Network", "GameCenterViewController", true},
             {"Top Supporters", "SupportersViewController", true},
             {"Settings", "SettingsViewController", true},
             {"Credits & Release Notes", "ReleaseNotesViewController", true}}) {
        SCOPED_TRACE(row);
        ASSERT_TRUE(screen.tap(row));
        ASSERT_EQ(camp.viewControllers().size(), 2u);
        EXPECT_EQ(camp.topViewController()->storyboardIdentifier, identifier);
        EXPECT_EQ(camp.lastAnimated(), animated);
        ASSERT_TRUE(screen.goBack());
    }

    // Magic, once learnt, opens its swap page over the magic page at once; its Back goes home.
    ASSERT_TRUE(screen.tap("Magic"));
    // The menu, the magic page and the swap page, from bottom to top.
    ASSERT_EQ(camp.viewControllers().size(), 3u);
    EXPECT_EQ(camp.viewControllers()[1]->storyboardIdentifier, "MagicViewController");
    EXPECT_EQ(camp.topViewController()->storyboardIdentifier, "SwapViewController");
    ASSERT_TRUE(screen.tap("Back"));
    // A single Back takes the stack from three controllers to one, so the magic page in the middle
    // is dropped as well.
    EXPECT_EQ(camp.viewControllers().size(), 1u);

    ASSERT_TRUE(screen.tap("Community page"));
    ASSERT_TRUE(screen.tap("Review App"));
    // Links leave the game instead of pushing a page. The addresses are recorded in the order of
    // the taps, and the review link is the store page's address with the review query added to its
    // end.
    EXPECT_THAT(kit::UrlOpener::openedAddresses(),
                ElementsAre(tarnix::PagePresenter::communityPageAddress,
                            std::string(tarnix::PagePresenter::storePageAddress) + tarnix::PagePresenter::writeReviewQuery));
    EXPECT_EQ(camp.viewControllers().size(), 1u);
}

TEST_F(CampMenuTest, sharingCountsOnlyWhenThePlayerCompletesIt)
{
    launch();
    kit::testing::ScreenDriver screen(application());
    ASSERT_TRUE(screen.tapTab(4));
    auto& sheet = kit::ShareSheet::shared();

    ASSERT_TRUE(screen.tap("Share with Friends"));
    ASSERT_TRUE(sheet.presented());
    EXPECT_EQ(kit::ShareSheet::describe(*sheet.presented()),
              "Share: Vandry Quest (for Linux) " + std::string(tarnix::PagePresenter::storePageAddress) + " (picture logo)");
    // False stands for a sheet closed without sharing. Pending work is run before the key is
    // checked, so that an answer handled later than the finish call would still be seen.
    sheet.finish(false);
    screen.runPending();
    // Asks whether the key exists at all, which is stricter than reading false: giving up must
    // store nothing.
    EXPECT_FALSE(tarnix::UserDefaultsFacade::hasValue(tarnix::ShareAppController::sharedAppKey));

    ASSERT_TRUE(screen.tap("Share with Friends"));
    sheet.finish(true);
    screen.runPending();
    // The fallback is false, so a key that was never written would fail here.
    EXPECT_TRUE(tarnix::UserDefaultsFacade::boolValue(tarnix::ShareAppController::sharedAppKey, false));
}
