// Worship: health for stamina a point a tick, the kingdom named, the bar's colours, the
// journal line, and worship that goes on once the page is left.
#include "activities/pages/WorshipViewController.hpp"

#include "activities/pages/RestPagesFixture.hpp"
#include "hub/PagePresenter.hpp"
#include "items/SpecialItem.hpp"
#include "kit/ProgressView.hpp"
#include "world/PlayerLocation.hpp"

namespace tarnix {
namespace {

// Adds nothing to the fixture, but gives these tests a suite name of their own.
class WorshipViewControllerTest : public RestPagesFixture {};

}

// Sixty missing points at one point per 0.1 s take 6 s, so the page is still there at 5.95 s and
// gone at 6.05 s.
TEST_F(WorshipViewControllerTest, fromFortyHealthWorshipsSixtyTicksAndJournalsTheUnitsGained)
{
    stats().health->setValue(40);
    stats().stamina->setValue(50);
    const auto xp = stats().xp;
    auto page = open<WorshipViewController>();
    EXPECT_TRUE(screen->has("Worshipping here at Avalon uses Stamina, but pleases the Gods. In return they provide Health benefits"));
    EXPECT_EQ(page->healthStatProgressView->progressTintColor, kit::Color::systemOrange());
    ASSERT_TRUE(screen->tap("Worship the Gods"));
    EXPECT_TRUE(screen->has("Eve is now Worshipping the Gods"));
    screen->advance(5.95);
    EXPECT_FALSE(isBackAtOpener());
    screen->advance(0.1);
    EXPECT_TRUE(isBackAtOpener());
    EXPECT_EQ(stats().health->currentValue(), 100);
    // Stamina began at 50 and stops at zero, yet worship goes on to full health. The journal still
    // names the sixty units asked for, not the fifty that were there.
    EXPECT_EQ(stats().stamina->currentValue(), 0);
    EXPECT_EQ(lastJournalLine(), PlayerJournal::textWithGains("Worshipped to receive full Health",
                                                              std::vector<StatImpact>{{StatType::health, 60}, {StatType::stamina, -60}},
                                                              std::nullopt));
    EXPECT_EQ(stats().xp, xp + 2);
    // Health passes 50% once, ten ticks in, and is announced then without a repeat.
    EXPECT_EQ(countOf(screen->announcements(), "Eve's Health is: 50%"), 1);
    EXPECT_EQ(screen->scheduledTimers(), 0u);
}

// No health is set, so the test relies on the fixture's player starting at the full value. Worship
// then ends without the clock moving, and the journal line lists no gains.
TEST_F(WorshipViewControllerTest, atFullHealthSaysSoAndStillGivesExperience)
{
    const auto xp = stats().xp;
    open<WorshipViewController>();
    ASSERT_TRUE(screen->tap("Worship the Gods"));
    screen->runPending();
    EXPECT_TRUE(isBackAtOpener());
    EXPECT_EQ(lastJournalLine(), "Worshipped, but already at full Health");
    EXPECT_EQ(stats().xp, xp + 2);
}

// Five crystals lift the full value from 100 to 115, so a player at 100 is not yet full. The
// fifteen points take 1.5 s, just inside the 1.6 s allowed.
TEST_F(WorshipViewControllerTest, crystalsRaiseTheHealthWorshippedTo)
{
    give(SpecialItemType::achievement, 5);
    stats().health->setValue(100);
    auto page = open<WorshipViewController>();
    page->buttonWorshipPressed();
    screen->advance(1.6);
    EXPECT_EQ(stats().health->currentValue(), 115);
    EXPECT_EQ(page->healthUnitsGained, 15);
}

TEST_F(WorshipViewControllerTest, theBarTurnsRedBelowAQuarter)
{
    // One point under a quarter of 100. Together with the orange bar at 40 in the first test, this
    // places the change of colour between the two.
    stats().health->setValue(24);
    auto page = open<WorshipViewController>();
    EXPECT_EQ(page->healthStatProgressView->progressTintColor, kit::Color::systemRed());
}

TEST_F(WorshipViewControllerTest, leavingThePageDoesNotStopTheWorship)
{
    stats().health->setValue(90);
    open<WorshipViewController>();
    ASSERT_TRUE(screen->tap("Worship the Gods"));
    // Leaves at once, before the first tick. The ten missing points need one second, so two
    // seconds are ample if the worship carries on by itself.
    ASSERT_TRUE(screen->goBack());
    screen->advance(2);
    EXPECT_EQ(stats().health->currentValue(), 100);
    // Compares just the beginning, because the gains follow in the same line.
    EXPECT_EQ(lastJournalLine().rfind("Worshipped to receive full Health", 0), 0u);
    // The worship has to end its own timer, as there is no page left on screen to do it.
    EXPECT_EQ(screen->scheduledTimers(), 0u);
}

TEST_F(WorshipViewControllerTest, theActionPageOpensItAtThePlayersKingdom)
{
    auto& location = *Player::shared().location;
    location.mapIndex = 1;
    // The presenter is a temporary that is gone at the end of this statement, so opening the page
    // in the queued work must not depend on it.
    PagePresenter(stack.get()).showWorship();
    screen->runPending();
    auto* page = dynamic_cast<WorshipViewController*>(top());
    ASSERT_NE(page, nullptr);
    // The kingdom is worked out from the player's location, which was moved to the second map
    // before the page was opened.
    EXPECT_EQ(page->currentThroneType, location.currentThrone());
}

}
