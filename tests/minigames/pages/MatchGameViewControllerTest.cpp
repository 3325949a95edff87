// The academia page as a player with a screen reader meets it: slots filled through the
// picker, rounds scored and heard newest first, and a win paid out once.
#include "minigames/pages/MatchGameViewController.hpp"

#include "core/UserDefaultsFacade.hpp"
#include "items/FoodItem.hpp"
#include "items/ResourceItem.hpp"
#include "kit/Accessibility.hpp"
#include "kit/Random.hpp"
#include "minigames/pages/AcademiaPages.hpp"
#include "online/Achievement.hpp"
#include "quests/JournalEntry.hpp"
#include "quests/PlayerJournal.hpp"
#include "state/PlayerTemporaryState.hpp"
#include "state/Stats.hpp"
#include "state/pages/PlayerPagesFixture.hpp"
#include "world/PlayerLocation.hpp"

#include <gmock/gmock.h>

namespace tarnix {
namespace {

using testing::Contains;
using testing::HasSubstr;
using testing::StartsWith;

// Holds what the tests below share: a known combination, a page opened on it, and a way to fill
// the slots by spoken labels. No test pokes a guess into the page directly, so a change to a label
// or to the picker's title breaks the helpers here before it breaks a test's own checks.
class MatchGameViewControllerTest : public PlayerPagesFixture {
protected:
    void SetUp() override
    {
        PlayerPagesFixture::SetUp();
        // Switched on before any page is opened, so the page is built and driven as a screen
        // reader user would have it.
        kit::Accessibility::setVoiceOverRunning(true);
        registerAcademiaPages(kit::Storyboards::shared());
    }

    // A kept game whose combination is berry, wood, stone, meat.
    static void hideCombination()
    {
        MatchGameItems answer{std::make_shared<FoodItem>(FoodItemType::berry, 1),
                              std::make_shared<ResourceItem>(ResourceItemType::wood, 1),
                              std::make_shared<ResourceItem>(ResourceItemType::stone, 1),
                              std::make_shared<FoodItem>(FoodItemType::meat, 1)};
        auto& state = Player::shared().temporaryState;
        // The options are the answer's own four items, so every name the tests guess with is one
        // the picker offers.
        state.matchGameOptions = answer;
        state.matchGameAnswer = answer;
    }

    MatchGameViewController& openGame()
    {
        // The kept game has to be in the player's state before the page opens. Set later, the page
        // would already have started from some other combination, and the fixed guesses below
        // would be scored against it.
        hideCombination();
        auto page = open<MatchGameViewController>();
        // The local pointer ends here, so the reference is good only while the navigation stack
        // holds the page. The tests that use it never pop the page.
        return *page;
    }

    // Fills the four slots through the picker, by the options' spoken names.
    void guess(const std::vector<std::string>& names)
    {
        // These labels belong to empty slots; a filled one reads as "... is first item guessed".
        // So the helper works from the first slot on, needs those slots empty, and takes at most
        // four names. A failed ASSERT leaves only this helper, not the test that called it.
        const char* slots[] = {"Guess first item", "Guess second item", "Guess third item", "Guess fourth item"};
        for (std::size_t i = 0; i < names.size(); ++i) {
            ASSERT_TRUE(screen->tap(slots[i]));
            // Opening and closing the picker are finished by pending work, so it is run before the
            // title is checked and again before the next slot is tapped.
            screen->runPending();
            ASSERT_EQ(top()->title(), "Select item");
            ASSERT_TRUE(screen->tap(names[i]));
            screen->runPending();
        }
    }

    static std::string name(FoodItemType type) { return FoodItem(type, 1).displayName(); }
    static std::string name(ResourceItemType type) { return ResourceItem(type, 1).displayName(); }
};

}

TEST_F(MatchGameViewControllerTest, theSlotsAreFilledThroughThePickerAndSpeakTheirItems)
{
    auto& page = openGame();
    EXPECT_EQ(page.title(), "Academia Game (Easy)");
    EXPECT_THAT(screen->screen(), Contains(HasSubstr("hidden items? Instructions: There is a row of four items")));
    EXPECT_FALSE(screen->has("Submit your guess"));

    const auto berry = name(FoodItemType::berry);
    // One item may fill several slots. With three of four filled, the submit button must still be
    // missing.
    guess({berry, berry, berry});
    EXPECT_EQ(top(), &page);
    EXPECT_TRUE(screen->has(berry + " is first item guessed"));
    EXPECT_TRUE(screen->has(berry + " is third item guessed"));
    EXPECT_TRUE(screen->has("Guess fourth item"));
    EXPECT_FALSE(screen->has("Submit your guess"));

    // Backing out of the picker changes nothing.
    ASSERT_TRUE(screen->tap("Guess fourth item"));
    screen->runPending();
    ASSERT_TRUE(screen->goBack());
    screen->runPending();
    // The slot's value is checked as well as its label, so a picker left without a choice is known
    // to have stored nothing.
    EXPECT_FALSE(page.currentRound.guess4);

    ASSERT_TRUE(screen->tap("Guess fourth item"));
    screen->runPending();
    ASSERT_TRUE(screen->tap(berry));
    screen->runPending();
    screen->advance(1);
    EXPECT_TRUE(screen->has("Submit your guess"));
    EXPECT_THAT(screen->focusMoves(), Contains(StartsWith("Submit your guess")));
}

TEST_F(MatchGameViewControllerTest, aWrongGuessIsScoredNewestFirstAndTheSlotsEmptied)
{
    auto& page = openGame();
    const auto berry = name(FoodItemType::berry);
    const auto wood = name(ResourceItemType::wood);
    const auto meat = name(FoodItemType::meat);
    // The answer is berry, wood, stone, meat, so only the berry in slot 1 is exact. The three
    // spare berries earn nothing, because the answer holds just one.
    guess({berry, berry, berry, berry});
    ASSERT_TRUE(screen->tap("Submit your guess"));
    // The slots can be filled again straight after submitting, which already needs them to be
    // emptied. Wood is exact in slot 2 and meat is misplaced in slot 1. The berry in slot 3 is
    // misplaced too, while the one in slot 4 finds no second berry to match.
    guess({meat, wood, berry, berry});
    ASSERT_TRUE(screen->tap("Submit your guess"));
    screen->advance(1);

    ASSERT_EQ(page.historicRounds.size(), 2u);
    EXPECT_FALSE(page.isPlayerWonCurrentGame);
    EXPECT_FALSE(screen->has("Submit your guess"));
    EXPECT_TRUE(screen->has("Guess first item"));
    const auto lines = screen->screen();
    const auto newest = std::find_if(lines.begin(), lines.end(), [](const auto& line) { return line.starts_with("Round 2"); });
    const auto oldest = std::find_if(lines.begin(), lines.end(), [](const auto& line) { return line.starts_with("Round 1"); });
    ASSERT_NE(newest, lines.end());
    ASSERT_NE(oldest, lines.end());
    // Both iterators point into the one saved list of lines, so the smaller one is read first.
    EXPECT_LT(newest, oldest);
    EXPECT_THAT(*newest, HasSubstr(meat + " was guess 1"));
    EXPECT_THAT(*newest, HasSubstr("1 correct item in correct position 2."));
    EXPECT_THAT(*newest, HasSubstr("2 correct items in wrong positions 1. 3."));
    EXPECT_THAT(*oldest, HasSubstr("1 correct item in correct position 1."));
    EXPECT_THAT(screen->focusMoves(), Contains(StartsWith("Round 2 results:")));
}

TEST_F(MatchGameViewControllerTest, theResultsTextTakesNumberAndRealm)
{
    auto& page = openGame();
    // Indexes go in counted from 0 and are spoken counted from 1, so {0, 2} becomes "1. 3.".
    const auto spoken = [&](std::int64_t exact, std::vector<int> exactAt, std::int64_t elsewhere, std::vector<int> elsewhereAt) {
        MatchGameTurn turn;
        turn.correctItemAndPlaceCount = exact;
        turn.correctItemAndPlaceIndexes = std::move(exactAt);
        turn.correctItemWrongPlaceCount = elsewhere;
        turn.correctItemWrongPlaceIndexes = std::move(elsewhereAt);
        return page.resultsText(turn).string();
    };
    const std::string icon = "\xEF\xBF\xBC ";   // each part starts with its icon
    EXPECT_EQ(spoken(0, {}, 0, {}), icon + "0 correct items\n");
    // The exact part ends with a line break and the misplaced part does not. Noun and "position"
    // each follow the count, singular for 1.
    EXPECT_EQ(spoken(2, {0, 2}, 1, {1}), icon + "2 correct items in correct positions  1. 3.\n" + icon +
                                               "1 correct item in wrong position  2.");
    // With nothing exact but something misplaced, the exact part is left out altogether. "0
    // correct items" is said only when both counts are zero.
    EXPECT_EQ(spoken(0, {}, 3, {0, 1, 2}), icon + "3 correct items in wrong positions  1. 2. 3.");
    page.currentMapType = MapType::map2;
    // On the second map the count is still told but the positions are withheld, so index 3 leaves
    // no trace in the text.
    EXPECT_EQ(spoken(1, {3}, 0, {}), icon + "1 correct item in correct position \n");
}

TEST_F(MatchGameViewControllerTest, aFirstRoundWinRevealsPaysAndWinsTheAchievement)
{
    auto& page = openGame();
    const auto before = Player::shared().stats->xp;
    // Scripted once the page is open, so nothing drawn while opening can use up these values. Each
    // amount is its draw plus 25, so a draw of 5 pays 30 stone.
    kit::Random::script({0, 25, 5, 10});   // berry 25, wood 50, stone 30, meat 35
    guess({name(FoodItemType::berry), name(ResourceItemType::wood), name(ResourceItemType::stone),
           name(FoodItemType::meat)});
    ASSERT_TRUE(screen->tap("Submit your guess"));
    screen->advance(1);

    EXPECT_TRUE(page.isPlayerWonCurrentGame);
    EXPECT_TRUE(UserDefaultsFacade::boolValue(std::string(kit::rawValue(Achievement::academic)), false));
    const auto says = guideSays();
    ASSERT_TRUE(says);
    EXPECT_THAT(*says, StartsWith("Congratulations! You won on round 1 & have looted:"));
    EXPECT_THAT(*says, HasSubstr(name(FoodItemType::berry) + " 25,"));
    EXPECT_THAT(*says, HasSubstr(name(FoodItemType::meat) + " 35."));
    EXPECT_EQ(owned("wood"), 50);
    EXPECT_EQ(Player::shared().stats->xp - before, 5);
    EXPECT_EQ(Player::shared().journal->journalEntries.back()->actionType, ActionType::academia);
    // The kept answer is dropped with the win, so the finished game is not there to be taken up
    // again.
    EXPECT_FALSE(Player::shared().temporaryState.matchGameAnswer);

    // "New Game" draws a fresh combination on the same page.
    closeGuide();
    // The guide and the achievement card both lie over the page after a first-round win, and are
    // closed in that order before the new game is asked for.
    ASSERT_TRUE(screen->tap("Close achievements pop-up"));
    ASSERT_TRUE(screen->tap("Setup a new game"));
    EXPECT_FALSE(page.isPlayerWonCurrentGame);
    EXPECT_TRUE(page.historicRounds.empty());
    ASSERT_TRUE(Player::shared().temporaryState.matchGameAnswer);
    EXPECT_EQ(Player::shared().temporaryState.matchGameOptions->size(), 4u);
}

TEST_F(MatchGameViewControllerTest, aLaterWinEarnsNoAchievementAndTheTitleFollowsTheRealm)
{
    // The realm is set before opening, because the title and the number of choices are checked on
    // the freshly opened page. The kept game still has its own four options.
    Player::shared().location->mapIndex = 2;
    auto& page = openGame();
    EXPECT_EQ(page.title(), "Academia Game (Hard)");
    EXPECT_EQ(page.choiceCount, 6);
    const auto berry = name(FoodItemType::berry);
    // A wasted round, so that the win falls on round 2.
    guess({berry, berry, berry, berry});
    ASSERT_TRUE(screen->tap("Submit your guess"));
    guess({berry, name(ResourceItemType::wood), name(ResourceItemType::stone), name(FoodItemType::meat)});
    ASSERT_TRUE(screen->tap("Submit your guess"));
    screen->advance(1);
    EXPECT_TRUE(page.isPlayerWonCurrentGame);
    // The key must be absent, which is stricter than its value being false: a later win may not
    // touch the achievement at all.
    EXPECT_FALSE(UserDefaultsFacade::hasValue(std::string(kit::rawValue(Achievement::academic))));
    EXPECT_THAT(guideSays().value_or(""), StartsWith("Congratulations! You won on round 2"));
}

}
