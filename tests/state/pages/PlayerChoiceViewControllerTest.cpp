// Paying for a new class or enhancement: the exact prices, each refusal the Spirit Guide
// gives, one payment however fast the button is pressed, and damaged saved positions.
#include "state/pages/PlayerChoiceViewController.hpp"

#include "kit/Haptics.hpp"
#include "quests/JournalEntry.hpp"
#include "quests/PlayerJournal.hpp"
#include "state/PlayerCustomisation.hpp"
#include "state/pages/PlayerClassChoiceViewController.hpp"
#include "state/pages/PlayerEnhancementChoiceViewController.hpp"
#include "state/pages/PlayerPagesFixture.hpp"
#include "ui/CustomButton.hpp"

#include <gmock/gmock.h>

#include <functional>

namespace tarnix {
namespace {

using ::testing::ElementsAre;

// One kind of choice page and what a player meets on it.
struct ChoiceKind {
    // Also picks the page to open, through isClass(), and becomes part of the test's name, so it
    // must stay a plain word fit for one.
    const char* name;
    std::int64_t ticketCost;
    std::int64_t gemCost;
    const char* inForceRow;        // the row of a new player's choice
    const char* otherRow;          // the row the tests change to
    // Counted from zero in the order of the page's list, and compared with the saved position
    // after paying.
    std::int64_t otherIndex;
    const char* ticketsLabel;      // the price buttons once the other row is selected
    const char* gemsLabel;
    const char* sameMessage;
    const char* selectMessage;
    const char* notEnoughTickets;
    const char* notEnoughGems;
    const char* journalLine;
};

// The values are matched to fields by position. Most are plain strings, so two swapped lines would
// still compile and only show up as failing tests.
const ChoiceKind classKind{
    "class", 3, 200, "Knight", "Berserker", 3,
    "Use 3 Golden Event Tickets to change to Berserker Player class",
    "Use 200 Golden Gems to change to Berserker Player class",
    "You are already a Knight. Please select a different Player Class to change to.",
    "Please select a Player Class in the list that you want to switch to.",
    "You don't own enough Golden Event Tickets to change Player class. Please use gems instead.",
    "You do not own enough gems to change Player Class.",
    "Changed Player Class to Berserker",
};

// The rows carry the full "Mark of the ..." name, while the buttons, messages and journal use the
// short one.
const ChoiceKind enhancementKind{
    "enhancement", 1, 75, "Mark of the Undecided", "Mark of the Fish Catcher", 4,
    "Use 1 Golden Event Tickets to change to the Player enhancement: Fish Catcher",
    "Use 75 Golden Gems to change to the Player enhancement: Fish Catcher",
    "You already have the Player Enhancement Undecided active. Please select a different Player Enhancement to change "
    "to.",
    "Please select a Player Enhancement in the list that you want to switch to.",
    "You don't own enough Golden Event Tickets to change Player enhancement. Please use gems instead.",
    "You do not own enough gems to change Player Enhancement.",
    "Changed Player Enhancement to Fish Catcher",
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ChoiceKind. Without it a failure would print the struct as raw bytes.
void PrintTo(const ChoiceKind& kind, std::ostream* out)
{
    *out << kind.name;
}

// Each TEST_P below runs once per kind. The tests speak to the shared base page and take prices,
// labels and messages from the parameter, so a rule checked here holds for both pages.
class PlayerChoiceViewControllerTest : public PlayerPagesFixture, public ::testing::WithParamInterface<ChoiceKind> {
protected:
    const ChoiceKind& kind() const { return GetParam(); }
    // Wrapped in a string so that the text is compared, not two pointers.
    bool isClass() const { return std::string(kind().name) == "class"; }

    std::shared_ptr<PlayerChoiceViewController> openChoices()
    {
        if (isClass()) return open<PlayerClassChoiceViewController>();
        return open<PlayerEnhancementChoiceViewController>();
    }
    std::int64_t savedIndex() const
    {
        const auto& customisation = *Player::shared().customisation;
        return isClass() ? customisation.classIndex : customisation.enhancementIndex;
    }
    // Const because only the shared player changes, not the fixture. The conditional yields the
    // chosen member itself, so the assignment writes straight into the saved position.
    void setSavedIndex(std::int64_t index) const
    {
        auto& customisation = *Player::shared().customisation;
        (isClass() ? customisation.classIndex : customisation.enhancementIndex) = index;
    }
    // The row, tapped; its line starts with its name.
    void select(const char* row) { ASSERT_TRUE(tapStarting(row)); }
    // Comments in journal order, which lets a test check the wording and the number of entries
    // together.
    static std::vector<std::string> journalLines()
    {
        std::vector<std::string> lines;
        for (const auto& entry : Player::shared().journal->journalEntries) lines.push_back(entry->comment);
        return lines;
    }
};

}

TEST_P(PlayerChoiceViewControllerTest, theExactTicketsPayForTheChangeAndThePageGoesBack)
{
    give(SpecialItemType::eventTicket, kind().ticketCost);
    auto page = openChoices();
    // No price is offered until a row is selected, since the label names the choice being bought.
    EXPECT_FALSE(screen->has(kind().ticketsLabel));
    select(kind().otherRow);
    EXPECT_TRUE(screen->has(kind().ticketsLabel));
    EXPECT_TRUE(screen->has(kind().gemsLabel));
    EXPECT_EQ(page->useTicketsButton->isPrioritised, true);
    // Opening the page and selecting a row may leave events behind; clearing them makes what
    // follows belong to the payment.
    kit::Haptics::clearEvents();
    kit::Audio::clearEvents();

    ASSERT_TRUE(screen->tap(kind().ticketsLabel));
    // A stack spent to nothing leaves the inventory altogether instead of staying with a count of
    // 0.
    EXPECT_FALSE(Player::shared().inventory->firstOwnedItem("eventTicket"));
    EXPECT_EQ(savedIndex(), kind().otherIndex);
    EXPECT_THAT(journalLines(), ElementsAre(kind().journalLine));
    EXPECT_EQ(Player::shared().journal->journalEntries.back()->actionType, ActionType::personalization);
    EXPECT_THAT(kit::Audio::events(), ::testing::Contains(::testing::Field(&kit::AudioEvent::name, "sonavel_veryGood")));
    // The manual clock has to move before the later haptics and the return to the opening page can
    // be checked.
    screen->advance(2);
    EXPECT_GT(kit::Haptics::events().size(), 1u);
    EXPECT_EQ(top(), stack->viewControllers().front().get());
    EXPECT_EQ(stack->lastAnimated(), true);
}

TEST_P(PlayerChoiceViewControllerTest, oneTicketShortLooksPlainAndPaysNothing)
{
    // One below the price: 2 tickets for a class, and 0 for an enhancement, where owned() reads 0
    // with or without an entry.
    give(SpecialItemType::eventTicket, kind().ticketCost - 1);
    auto page = openChoices();
    select(kind().otherRow);
    // The button loses its emphasis but can still be pressed, and the press is what explains the
    // shortage.
    EXPECT_EQ(page->useTicketsButton->isPrioritised, false);
    ASSERT_TRUE(screen->tap(kind().ticketsLabel));
    EXPECT_EQ(guideSays(), kind().notEnoughTickets);
    EXPECT_EQ(owned("eventTicket"), kind().ticketCost - 1);
    EXPECT_EQ(savedIndex(), 0);
    EXPECT_TRUE(journalLines().empty());
    EXPECT_EQ(top(), page.get());
}

TEST_P(PlayerChoiceViewControllerTest, gemsBelowThePriceAreRefusedAndTheExactPricePays)
{
    auto page = openChoices();
    select(kind().otherRow);
    EXPECT_EQ(page->useGemsButton->isPrioritised, true);   // even with no gems at all
    ASSERT_TRUE(screen->tap(kind().gemsLabel));
    EXPECT_EQ(guideSays(), kind().notEnoughGems);
    // The next refusal has the same words, so a panel left open would let its check pass on the
    // old message.
    closeGuide();

    // One gem short: 199 for a class, 74 for an enhancement. The single gem given later joins this
    // stack and makes the exact price.
    give(SpecialItemType::gem, kind().gemCost - 1);
    ASSERT_TRUE(screen->tap(kind().gemsLabel));
    EXPECT_EQ(guideSays(), kind().notEnoughGems);
    EXPECT_EQ(owned("gem"), kind().gemCost - 1);
    closeGuide();

    give(SpecialItemType::gem, 1);
    ASSERT_TRUE(screen->tap(kind().gemsLabel));
    EXPECT_FALSE(Player::shared().inventory->firstOwnedItem("gem"));
    EXPECT_EQ(savedIndex(), kind().otherIndex);
    EXPECT_THAT(journalLines(), ElementsAre(kind().journalLine));
}

TEST_P(PlayerChoiceViewControllerTest, theChoiceInForceOrNoChoiceTakesNothing)
{
    // More than either page charges, so a refusal here cannot come from a lack of tickets or gems.
    give(SpecialItemType::eventTicket, 10);
    give(SpecialItemType::gem, 1000);
    auto page = openChoices();
    // The price buttons only appear with a row, so a press before one is the page's own.
    EXPECT_TRUE(page->useTicketsButton->hidden);
    page->useGemsButtonPressed();
    EXPECT_EQ(guideSays(), kind().selectMessage);
    closeGuide();

    select(kind().inForceRow);
    // The buttons are pressed directly because the labels in the parameter name the other row, not
    // the one in force.
    for (auto* button : {page->useTicketsButton, page->useGemsButton}) {
        button->sendActions(kit::ControlEvent::touchUpInside);
        EXPECT_EQ(guideSays(), kind().sameMessage);
        closeGuide();
    }
    EXPECT_EQ(owned("eventTicket"), 10);
    EXPECT_EQ(owned("gem"), 1000);
    EXPECT_TRUE(journalLines().empty());
}

TEST_P(PlayerChoiceViewControllerTest, aSecondPressBeforeThePageHasGoneIsNotPaidAgain)
{
    // Enough for two payments of each sort, so only the page's own guard, not an empty purse, can
    // stop the second.
    give(SpecialItemType::eventTicket, 2 * kind().ticketCost);
    give(SpecialItemType::gem, 2 * kind().gemCost);
    auto page = openChoices();
    select(kind().otherRow);
    auto* tickets = page->useTicketsButton;
    auto* gems = page->useGemsButton;
    // The clock does not move between these presses, so the page is still there for all three.
    // Only the first pays: a class leaves 3 of 6 tickets and all 400 gems.
    tickets->sendActions(kit::ControlEvent::touchUpInside);
    tickets->sendActions(kit::ControlEvent::touchUpInside);
    gems->sendActions(kit::ControlEvent::touchUpInside);
    EXPECT_EQ(owned("eventTicket"), kind().ticketCost);
    EXPECT_EQ(owned("gem"), 2 * kind().gemCost);
    EXPECT_EQ(journalLines().size(), 1u);
    // The extra presses are ignored in silence, with no refusal from the guide.
    EXPECT_FALSE(guideSays());
}

TEST_P(PlayerChoiceViewControllerTest, aSavedPositionOutsideTheListReadsAsTheNewPlayersChoice)
{
    // One position below the list, one just past the six marks (0 to 5), and one far off. The
    // classes end at 4, so all three lie outside both lists.
    for (const std::int64_t damaged : {-1, 6, 1000}) {
        SCOPED_TRACE(damaged);
        setSavedIndex(damaged);
        give(SpecialItemType::gem, kind().gemCost);
        auto page = openChoices();
        EXPECT_EQ(page->currentChoice, 0);
        select(kind().inForceRow);
        page->useGemsButtonPressed();
        EXPECT_EQ(guideSays(), kind().sameMessage);
        closeGuide();
        // Opening the page and being refused leave the damaged value as it was; it is only read as
        // 0.
        EXPECT_EQ(savedIndex(), damaged);
        // Each round returns to the opening page, so the next choice page is not stacked on this
        // one.
        ASSERT_TRUE(screen->goBack());
    }
}

// The generator ends each test's name with "class" or "enhancement" instead of a number.
INSTANTIATE_TEST_SUITE_P(Kinds, PlayerChoiceViewControllerTest, ::testing::Values(classKind, enhancementKind),
                         [](const ::testing::TestParamInfo<ChoiceKind>& info) { return std::string(info.param.name); });

}
