// The dice page as a player with a screen reader meets it: opened from the presenter,
// rolled with a scripted source, heard after each roll, settled once, and the scoring page.
#include "minigames/pages/DiceGameView.hpp"

#include "core/CooldownKeys.hpp"
#include "core/UserDefaultsFacade.hpp"
#include "hub/PagePresenter.hpp"
#include "kit/Accessibility.hpp"
#include "kit/Audio.hpp"
#include "kit/Random.hpp"
#include "minigames/pages/RulesView.hpp"
#include "online/Achievement.hpp"
#include "quests/PlayerJournal.hpp"
#include "state/TimeFacade.hpp"
#include "state/pages/PlayerPagesFixture.hpp"
#include "world/MapQueries.hpp"
#include "world/MapEnviron.hpp"
#include "world/PlayerLocation.hpp"

#include <gmock/gmock.h>

namespace tarnix {
namespace {

using testing::ElementsAre;
using testing::StartsWith;

// Plays the dice page through what a screen reader would be told: tests tap elements by their
// spoken text and read back lines, focus moves and sounds. openGame() brings the page up through
// the presenter, and roll() queues faces and taps the button, so a game runs as open, roll, hold,
// roll, until the third roll settles it and pays into the shared player. The square underfoot
// affects the payout, so it has to be chosen before the page is opened. Where the spoken text is
// not enough, tests look into page.game directly.
class DiceGameViewTest : public PlayerPagesFixture {
protected:
    void SetUp() override
    {
        PlayerPagesFixture::SetUp();
        kit::Accessibility::setVoiceOverRunning(true);
        standOn(MapEnvironType::village);
    }

    // Moves the player to the first square of that kind on the first map, searching row by row and
    // leaving the map itself unchanged. mapIndex 0 goes with the MapType::map1 used in the search.
    static void standOn(MapEnvironType environ)
    {
        for (std::int64_t row = 0; row < 50; ++row) {
            for (std::int64_t column = 0; column < 50; ++column) {
                if (MapQueries::shared().mapEnviron(MapType::map1, row, column)->mapEnvironType != environ) continue;
                auto& location = *Player::shared().location;
                location.mapIndex = 0;
                location.rowIndex = row;
                location.columnIndex = column;
                return;
            }
        }
        FAIL() << "No such square";
    }

    DiceGameView& openGame()
    {
        PagePresenter(stack.get()).showDiceGame();
        // Lets the queued presentation finish, so that top() is the dice page and not the one
        // below it.
        screen->runPending();
        auto* page = dynamic_cast<DiceGameView*>(top());
        // The fatal ASSERT form returns without a value and cannot be used in a function that
        // returns a reference.
        EXPECT_NE(page, nullptr);
        return *page;
    }
    // Rolls with these faces for the dice not held, in order.
    void roll(std::vector<std::int64_t> faces)
    {
        // Draws count from zero, so a face of 6 is queued as 5.
        for (auto& face : faces) face -= 1;
        kit::Random::script(std::move(faces));
        // The label must match the enabled button; once the rolls are spent it reads as dimmed. A
        // failure here leaves only this helper, not the test that called it.
        ASSERT_TRUE(screen->tap("Roll Dice"));
    }
    std::vector<std::string> dice() const
    {
        std::vector<std::string> lines;
        for (const auto& line : screen->screen()) {
            // The trailing space and the match at the start keep the Roll Dice button out of the
            // list.
            if (line.starts_with("Dice ")) lines.push_back(line);
        }
        return lines;
    }
    static std::vector<std::string> sounds()
    {
        std::vector<std::string> names;
        for (const auto& event : kit::Audio::events()) {
            const auto line = kit::Audio::describe(event);
            // Other audio events are skipped, so the result holds played sounds in the order they
            // happened.
            if (line.starts_with("sound: ")) names.push_back(line);
        }
        return names;
    }
};

}

TEST_F(DiceGameViewTest, opensAsANewGameReadInOrderAndRestartsTheCooldown)
{
    // Set before opening to a number that can be recognised, as the page stores the seconds played
    // when it opens.
    Player::shared().journal->secondsPlaying = 4321;
    auto& page = openGame();
    EXPECT_EQ(page.navigationItem().backButtonTitle(), std::optional<std::string>(""));
    const auto lines = screen->screen();
    // Guards the fixed positions read below, which go up to index 10.
    ASSERT_GE(lines.size(), 11u);
    EXPECT_EQ(lines[0], "Roll for Riches, heading");
    EXPECT_THAT(lines[2], StartsWith("You have 3 rolls left. Instructions: Roll the dice a total of 3 times."));
    EXPECT_THAT(std::vector(lines.begin() + 3, lines.begin() + 11),
                ElementsAre("Dice A) Not rolled", "Dice B) Not rolled", "Dice C) Not rolled", "Dice D) Not rolled",
                            "Dice E) Not rolled", "Roll Dice, button", "Go to Scoring page, button",
                            "Close screen and return to Actions page, button"));
    // Not rolled yet: a die holds nothing.
    ASSERT_TRUE(screen->tap("Dice A) Not rolled"));
    // The tap itself is accepted, but the hold is refused until there has been a roll.
    EXPECT_FALSE(page.game.dice[0].isHeld);

    // No roll has been made, so opening alone restarts the cooldown. It is stored twice, as clock
    // time and as seconds played.
    EXPECT_EQ(UserDefaultsFacade::dateValue(diceGameLastPlayedDateTimeKey, {}), TimeFacade::trustedNow());
    EXPECT_EQ(UserDefaultsFacade::doubleValue(diceGameLastPlayedSecsPlayedKey, 0), 4321);
    ASSERT_TRUE(screen->tap("Close screen and return to Actions page"));
    screen->runPending();
    EXPECT_EQ(stack->viewControllers().size(), 1u);
}

TEST_F(DiceGameViewTest, aRoundIsHeardRollByRollAndSettledOnce)
{
    auto& page = openGame();
    // Drops whatever was heard while opening, so the sounds compared later come from this round
    // alone.
    kit::Audio::clearEvents();
    roll({6, 6, 2, 2, 1});
    EXPECT_THAT(dice(), ElementsAre("Dice A) is a 6, Select to hold", "Dice B) is a 6, Select to hold",
                                    "Dice C) is a 2, Select to hold", "Dice D) is a 2, Select to hold",
                                    "Dice E) is a 1, Select to hold"));
    // Focus goes to the status text after a roll, which is how the new score gets read out without
    // the player searching for it.
    EXPECT_THAT(screen->focusMoves().back(), StartsWith("You have 2 rolls left. Current score: 248 (Two Pairs). Instructions:"));
    ASSERT_TRUE(screen->tap("Dice A) is a 6, Select to hold"));
    ASSERT_TRUE(screen->tap("Dice B) is a 6, Select to hold"));
    // A and B are held, so these three faces go to C, D and E.
    roll({6, 3, 1});
    ASSERT_TRUE(screen->tap("Dice C) is a 6, Select to hold"));
    // With three sixes held, the two fives fall on D and E and complete the full house.
    roll({5, 5});
    // After the last roll the dice not held lose their invitation to hold, since no roll is left
    // to use it.
    EXPECT_THAT(dice(), ElementsAre("Dice A) is a 6, Held", "Dice B) is a 6, Held", "Dice C) is a 6, Held",
                                    "Dice D) is a 5", "Dice E) is a 5"));
    const auto lines = screen->screen();
    EXPECT_THAT(lines[2], StartsWith("Current score: 592 (Full House). Instructions:"));
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Roll Dice, button, dimmed"), lines.end());
    // One dice sound for each roll, and then the winning sound once, after the third.
    EXPECT_EQ(sounds(), (std::vector<std::string>{"sound: sonavel_dice", "sound: sonavel_dice", "sound: sonavel_dice",
                                                  "sound: sonavel_good"}));

    // The winnings are listed after Scoring, and focused a second later.
    const auto won = std::find_if(lines.begin(), lines.end(), [](const auto& line) { return line.starts_with("You got"); });
    ASSERT_NE(won, lines.end());
    EXPECT_THAT(*won, StartsWith("You got Full House and won: "));
    // The line may or may not end with a line break, depending on whether more text follows the
    // coins. The 59 coins match a tenth of the 592 points with the remainder dropped.
    EXPECT_TRUE(won->ends_with("Silver Coins 59.\n") || won->ends_with("Silver Coins 59."));
    EXPECT_EQ(page.game.lootItems.size(), 3u);
    // Counted before time moves on, so that exactly one focus move can be tied to the delay.
    const auto focusesBefore = screen->focusMoves().size();
    screen->advance(DiceGameView::lootFocusDelay);
    ASSERT_EQ(screen->focusMoves().size(), focusesBefore + 1);
    EXPECT_THAT(screen->focusMoves().back(), StartsWith("You got Full House and won: "));

    // Finished: nothing rolls, holds stay, and the payout was made once.
    const auto coins = owned("coin");
    EXPECT_EQ(coins, 59);
    // Called directly because the button is dimmed; the game itself must refuse a fourth roll and
    // a second payout.
    page.rollDice();
    ASSERT_TRUE(screen->tap("Dice D) is a 5"));
    EXPECT_FALSE(page.game.dice[3].isHeld);
    EXPECT_EQ(owned("coin"), coins);
    EXPECT_EQ(page.game.rollCount, 3);
    // A full house is not enough for the achievement; the next test shows a hand that is.
    EXPECT_FALSE(UserDefaultsFacade::boolValue(std::string(kit::rawValue(Achievement::diceMaster)), false));
}

TEST_F(DiceGameViewTest, fiveSixesWinTheDiceMaster)
{
    openGame();
    roll({6, 6, 6, 6, 6});
    for (const char* die : {"A", "B", "C", "D", "E"}) ASSERT_TRUE(screen->tap(std::string("Dice ") + die + ") is a 6, Select to hold"));
    // All five dice are held, so no faces are needed, yet each tap still uses up a roll and brings
    // the game to its end.
    roll({});
    roll({});
    EXPECT_TRUE(UserDefaultsFacade::boolValue(std::string(kit::rawValue(Achievement::diceMaster)), false));
    EXPECT_EQ(owned("coin"), 80);
}

TEST_F(DiceGameViewTest, theMembersCitadelPaysOneItemAndTheCoins)
{
    // Replaces the village chosen in SetUp, and must come before openGame().
    standOn(MapEnvironType::membersArea);
    auto& page = openGame();
    // Nothing is held between the rolls, so all five dice are thrown again and each roll needs
    // five faces.
    roll({1, 2, 3, 4, 5});
    roll({1, 2, 3, 4, 5});
    roll({1, 2, 3, 4, 5});
    // One item and the coins, against three entries on the village square; the coins come last.
    ASSERT_EQ(page.game.lootItems.size(), 2u);
    EXPECT_EQ(page.game.lootItems[1]->itemId, "coin");
    EXPECT_EQ(page.game.lootItems[1]->count(), 44);
}

TEST_F(DiceGameViewTest, theScoringPageListsEveryHandAndGoingBackKeepsTheGame)
{
    // Kept as a reference so that its address can be compared after coming back.
    auto& page = openGame();
    roll({6, 6, 2, 2, 1});
    ASSERT_TRUE(screen->tap("Dice A) is a 6, Select to hold"));
    ASSERT_TRUE(screen->tap("Go to Scoring page"));
    screen->runPending();
    const auto lines = screen->screen();
    ASSERT_EQ(lines.size(), 10u);
    EXPECT_EQ(lines[0], "Scoring, heading");
    EXPECT_EQ(lines[2], "Five of a Kind, worth at least 700 points. All five dice show the same number. Bonus "
                        "points for higher dice.");
    EXPECT_EQ(lines[6], "Three of a Kind, worth at least 300 points. Three dice with the same number. Bonus points "
                        "for higher matching dice.");
    EXPECT_EQ(lines[9], "Highest Dice, worth at least 0 points. No combination. Score depends solely on the highest "
                        "die value.");
    ASSERT_TRUE(screen->goBack());
    screen->runPending();
    // The same page object, not a new one, which is why the roll count and the held die are still
    // there.
    EXPECT_EQ(top(), &page);
    EXPECT_EQ(page.game.rollCount, 1);
    EXPECT_TRUE(page.game.dice[0].isHeld);
    EXPECT_EQ(dice().front(), "Dice A) is a 6, Held");
}

}
