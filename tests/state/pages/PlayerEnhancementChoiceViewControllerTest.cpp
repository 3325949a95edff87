// The enhancement choice page as it reads.
#include "state/pages/PlayerEnhancementChoiceViewController.hpp"

#include "state/PlayerCustomisation.hpp"
#include "state/pages/PlayerPagesFixture.hpp"

#include <gmock/gmock.h>

namespace tarnix {
namespace {

using ::testing::ElementsAre;

// An empty subclass of the shared fixture, so these checks report under their own suite name.
class PlayerEnhancementChoiceViewControllerTest : public PlayerPagesFixture {};

}

TEST_F(PlayerEnhancementChoiceViewControllerTest, readsTheMarkInForceTheTicketsOwnedAndTheSixMarks)
{
    // Positions count from zero: Undecided 0, Fighter 1, Gatherer 2, Enchanter 3. Both this and
    // the name are set before opening, so the page reads them as it appears.
    Player::shared().customisation->enhancementIndex = 3;
    Player::shared().customisation->playerName = "Ailsa";
    auto page = open<PlayerEnhancementChoiceViewController>();
    // The full screen in order. Owning no tickets is still spoken, as 0, and the mark in force is
    // named in the sentence above the list while its row carries no "selected", because nothing
    // has been tapped.
    EXPECT_THAT(screen->screen(),
                ElementsAre("Choose Player Enhancement, heading", "Opener, button",
                            "Your Player's current enhancement is 'Mark of the Enchanter'.\nSelect a different one "
                            "in the list to change your Player's Enhancement.",
                            "Ailsa owns Golden Event Tickets: 0",
                            "Mark of the Undecided, Players have no enhancement by default.",
                            "Mark of the Fighter, You will loot more enemy resources with this enhancement",
                            "Mark of the Gatherer, You will gather more resources with this enhancement",
                            "Mark of the Enchanter, You are likely to find more enchants with this enhancement",
                            "Mark of the Fish Catcher, You will gather more food from caught fish, with this enhancement",
                            "Mark of the Academic, Academia will pay out bigger returns, with this enhancement"));
    // The same position must also come back as the matching enum value, not just as text.
    EXPECT_EQ(page->currentEnhancement(), PlayerEnhancement::enchanter);
}

}
