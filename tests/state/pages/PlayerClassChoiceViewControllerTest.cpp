// The class choice page as it reads, and sharing the favourite class.
#include "state/pages/PlayerClassChoiceViewController.hpp"

#include "core/UserDefaultsFacade.hpp"
#include "kit/ShareSheet.hpp"
#include "online/ShareAppController.hpp"
#include "state/PlayerCustomisation.hpp"
#include "state/pages/PlayerPagesFixture.hpp"
#include "ui/CustomButton.hpp"
#include "ui/CustomLabel.hpp"

#include <gmock/gmock.h>

namespace tarnix {
namespace {

using ::testing::ElementsAre;

// Adds nothing to the shared fixture; it gives these tests a suite name of their own.
class PlayerClassChoiceViewControllerTest : public PlayerPagesFixture {};

}

TEST_F(PlayerClassChoiceViewControllerTest, readsTheClassInForceTheTicketsOwnedAndTheFiveClasses)
{
    give(SpecialItemType::eventTicket, 1234);
    auto page = open<PlayerClassChoiceViewController>();
    // The whole screen is compared in order, so an extra element fails as surely as an absent one.
    // It also shows that no price button is read while no row is selected.
    EXPECT_THAT(screen->screen(),
                ElementsAre("Choose Player Class, heading", "Opener, button",
                            "Your Player's current class is 'Knight'.\nSelect a different one in the list to change your "
                            "Player's Class.",
                            "Vazuzaravr owns Golden Event Tickets: 1,234",
                            "Knight, This default Player class is a Jack of all Trades.",
                            "Guardian, A Tank role with enhanced defence but reduced melee",
                            "Healer, Gain Health when landing Critical Hits, but slightly weaker attacks",
                            "Berserker, A Glass Cannon role with superior melee, but inferior defence",
                            "Ranger, Highly tuned sneak & ranged attacks but slightly weaker defence",
                            "Share favourite class, button"));
    // The label's own text has extra bytes after the number, which the spoken line above leaves
    // out.
    EXPECT_EQ(page->ticketCountLabel->text(), "1,234\xEF\xBF\xBC");
    EXPECT_EQ(page->currentClass(), PlayerClass::knight);
    // The class in force does not count as a selection; this stays empty until a row is tapped.
    EXPECT_FALSE(page->selectedClass());

    ASSERT_TRUE(tapStarting("Ranger"));
    EXPECT_EQ(page->selectedClass(), PlayerClass::ranger);
    EXPECT_TRUE(screen->has("Ranger, Highly tuned sneak & ranged attacks but slightly weaker defence"));
    // Index 8 is the Ranger row, counting the heading as 0. The label checked above is unchanged;
    // the trait is added only to the full spoken line.
    EXPECT_THAT(screen->screen().at(8), ::testing::EndsWith("selected"));
}

TEST_F(PlayerClassChoiceViewControllerTest, sharingNamesTheClassInForceWhicheverRowIsSelected)
{
    // Position 2, counted from zero, is Healer. It is set before the page opens, and Ranger is
    // then selected to tell the two apart.
    Player::shared().customisation->classIndex = 2;
    auto page = open<PlayerClassChoiceViewController>();
    ASSERT_TRUE(tapStarting("Ranger"));
    auto& sheet = kit::ShareSheet::shared();

    ASSERT_TRUE(screen->tap("Share favourite class"));
    ASSERT_TRUE(sheet.presented());
    EXPECT_EQ(sheet.presented()->text, "My favourite Player Class is Healer in Vandry Quest");
    // Kept only to compare addresses later: the second share must reuse the page's controller, not
    // build another.
    const auto* controller = page->shareAppController.get();
    sheet.finish(false);
    screen->runPending();
    // A cancelled share writes nothing at all, not even a false value.
    EXPECT_FALSE(UserDefaultsFacade::hasValue(ShareAppController::sharedAppKey));

    ASSERT_TRUE(screen->tap("Share favourite class"));
    EXPECT_EQ(page->shareAppController.get(), controller);
    sheet.finish(true);
    // The outcome of the sheet is handled in pending work, so this must run before the saved flag
    // is read.
    screen->runPending();
    EXPECT_TRUE(UserDefaultsFacade::boolValue(ShareAppController::sharedAppKey, false));
}

}
