// The stats page by ear: its rows and headers, what a tap explains with and without a Mirror,
// and the bars.
#include "state/pages/StatsViewController.hpp"

#include "core/AppTestSettings.hpp"
#include "core/UserDefaultsFacade.hpp"
#include "items/UtilityItem.hpp"
#include "kit/ProgressView.hpp"
#include "state/PlayerCustomisation.hpp"
#include "state/Stats.hpp"
#include "state/pages/PlayerPagesFixture.hpp"
#include "ui/SpiritGuideFacade.hpp"
#include "ui/StatsTableViewCell.hpp"

#include <gmock/gmock.h>

namespace tarnix {
namespace {

using ::testing::ElementsAre;

class StatsViewControllerTest : public PlayerPagesFixture {
protected:
    // Sections are 0 for the level, 1 for the attributes and 2 for the skills. A row without a
    // stats cell gives -1, a value outside a bar's range, so the comparison fails instead of
    // crashing on a null pointer.
    static double progressAt(StatsViewController& page, int section, int row)
    {
        auto* cell = dynamic_cast<StatsTableViewCell*>(page.tableView->cellForRow(kit::IndexPath::forRow(row, section)));
        return cell ? cell->statProgressView->progress() : -1;
    }
};

}

TEST_F(StatsViewControllerTest, readsTheLevelTheVitalStatsAndTheSkillsUnderTheirHeaders)
{
    auto& stats = *Player::shared().stats;
    stats.xp = 11;
    stats.health->setValue(80);
    open<StatsViewController>();
    // Compared in full and in order, so this fixes which rows stand under which header as well as
    // their wording.
    EXPECT_THAT(screen->screen(),
                ElementsAre("Stats, heading", "Opener, button", "Vazuzaravr's Level, heading",
                            "Level 1 (11 xp). Select to learn more", "Vazuzaravr's Attributes, heading",
                            "Health (80 out of 100). Select to learn more",
                            "Stamina (100 out of 100). Select to learn more",
                            "Food (0 out of 100). Select to learn more",
                            "Water (100 out of 100). Select to learn more", "Vazuzaravr's Skills, heading",
                            "Melee: 100. Select to learn more", "Ranged: 100. Select to learn more",
                            "Defence: 100. Select to learn more", "Stealth: 100. Select to learn more"));
}

TEST_F(StatsViewControllerTest, theLevelRowFollowsTheLevelFormulaAtItsSteps)
{
    // The pairs sit on both sides of each step and fit a level n that begins just above 10 × n × n
    // xp: 40 is still level 1 and 41 is level 2. For 1000000, level 316 begins above 998560 and
    // 317 above 1004890.
    for (const auto& [xp, text] : std::vector<std::pair<std::int64_t, std::string>>{
             {0, "Level 0 (0 xp)"}, {10, "Level 0 (10 xp)"}, {11, "Level 1 (11 xp)"}, {40, "Level 1 (40 xp)"},
             {41, "Level 2 (41 xp)"}, {1000000, "Level 316 (1000000 xp)"}}) {
        SCOPED_TRACE(xp);
        Player::shared().stats->xp = xp;
        auto page = open<StatsViewController>();
        // The table holds only the visible part; spokenRowText turns it into the full label that
        // the screen is searched for.
        EXPECT_TRUE(screen->has(StatsViewController::spokenRowText(text)));
        ASSERT_TRUE(screen->goBack());
    }
}

TEST_F(StatsViewControllerTest, withoutAMirrorEveryRowSendsThePlayerToBuyOne)
{
    auto page = open<StatsViewController>();
    const std::string mirrorMessage =
        "Purchase a Mirror from a Zozarudad Village to view full explanations of each Statistic & Skill on this page.";
    // One row from each section, as each has its own guide when a Mirror is owned.
    for (const char* row : {"Level 0", "Food", "Stealth"}) {
        SCOPED_TRACE(row);
        ASSERT_TRUE(tapStarting(row));
        EXPECT_EQ(guideSays(), mirrorMessage);
        // The tap leaves no row selected.
        EXPECT_FALSE(page->tableView->indexPathForSelectedRow());
        // Every row gives the same message, so the panel must close for the next check to read a
        // new one.
        closeGuide();
    }
    // The message reached the player without filling any of the three explaining guides.
    EXPECT_FALSE(page->spiritGuideXpExplained->spiritGuideInfo);
    EXPECT_FALSE(page->spiritGuideStatsExplained->spiritGuideInfo);
    EXPECT_FALSE(page->spiritGuideSkillsExplained->spiritGuideInfo);
}

TEST_F(StatsViewControllerTest, aMirrorOwnedMakesEachRowExplainItself)
{
    // One Mirror is enough to change what a tap does; it is added before the page opens.
    inventory().addItem(std::make_shared<UtilityItem>(UtilityItemType::mirror, 1), 1);
    Player::shared().stats->xp = 41;
    open<StatsViewController>();

    ASSERT_TRUE(tapStarting("Level 2"));
    EXPECT_EQ(guideSays(), "You are currently Level 2\n\nIncreasing Levels earns you rewards. You increase levels using "
                           "experience (XP).\n\nActions you perform earn you XP (Gathering, Fighting, Fishing, etc)");
    // The level explanation is already complete, so unlike the food and ranged rows it offers
    // nothing further.
    EXPECT_FALSE(screen->has("Learn more"));
    closeGuide();

    ASSERT_TRUE(tapStarting("Food"));
    EXPECT_EQ(guideSays(), "Food.\nGo to Inventory to eat food.");
    ASSERT_TRUE(screen->tap("Learn more"));
    // The longer text is read as an element of its own, without the guide's lead-in, so it is
    // looked for on the whole screen and not through guideSays().
    EXPECT_THAT(screen->screen(), ::testing::Contains(::testing::StartsWith("This is how hungry you are.")));
    closeGuide();

    ASSERT_TRUE(tapStarting("Ranged"));
    EXPECT_EQ(guideSays(), "Ranged.\nIncreases damage done by ranged attacks.");
    EXPECT_TRUE(screen->has("Learn more"));
}

TEST_F(StatsViewControllerTest, barsShowTheShareOfTheMaximumAndSkillsFillAt250)
{
    auto& stats = *Player::shared().stats;
    stats.health->setValue(25);
    auto page = open<StatsViewController>();
    EXPECT_DOUBLE_EQ(progressAt(*page, 1, 0), 0.25);
    EXPECT_DOUBLE_EQ(progressAt(*page, 1, 2), 0.0);
    // 0.4 has no exact binary form, so it is compared with float tolerance, while 0.25, 0 and 1
    // are exact.
    EXPECT_FLOAT_EQ(progressAt(*page, 2, 0), 0.4f);   // 100 of 250

    // Ten times the melee skill: far past the end of its bar.
    UserDefaultsFacade::setBool(std::string(AppTestSettings::isStatsStrongManOnKey), true);
    // The page is left and opened anew so that its rows are built with the setting on.
    ASSERT_TRUE(screen->goBack());
    page = open<StatsViewController>();
    EXPECT_TRUE(screen->has("Melee: 1000. Select to learn more"));
    // 1000 of 250 would be 4, and the bar stops at 1.
    EXPECT_DOUBLE_EQ(progressAt(*page, 2, 0), 1.0);
}

TEST_F(StatsViewControllerTest, aNewNameShowsInTheHeadersTheNextTimeThePageIsShown)
{
    auto page = open<StatsViewController>();
    Player::shared().customisation->playerName = "Ailsa";
    // The name changed while the page was on show. Covering it and coming back makes the same page
    // appear again, which is when the headers take the new name.
    stack->pushViewController(std::make_shared<kit::ViewController>(), false);
    screen->runPending();
    ASSERT_TRUE(screen->goBack());
    EXPECT_TRUE(screen->has("Ailsa's Level"));
    EXPECT_TRUE(screen->has("Ailsa's Skills"));
    EXPECT_FALSE(screen->has("Vazuzaravr's Attributes"));
}

}
