// The dice game's rules: the scoring table, the holding window, the rolls and the payout,
// with the dice drawn from a scripted source.
#include "minigames/DiceGame.hpp"

#include "items/FoodItem.hpp"
#include "items/LootGenerator.hpp"
#include "items/PotionItem.hpp"
#include "items/ResourceItem.hpp"
#include "kit/Random.hpp"
#include "quests/JournalEntry.hpp"
#include "quests/PlayerJournal.hpp"
#include "state/StateFixture.hpp"
#include "state/Stats.hpp"

#include <algorithm>

namespace tarnix {
namespace {

// Checks the dice game without its page: scripted draws set the faces, and a fixed loot source
// stands in for the random one. A game runs through rolling and holding, then scoring, then
// makeLoot, which fills lootItems from the score, and finally payOut, which hands them to the
// player. The score has to be set before makeLoot, since the coins are worked out from it.
class DiceGameTest : public StateFixture {};

// Hands out fixed food and resources and remembers the sizes asked for.
class FixedLoot final : public LootGenerator {
public:
    std::shared_ptr<FoodItem> randomFoodLoot(LootSize size) override
    {
        sizes.push_back(size);
        return std::make_shared<FoodItem>(FoodItemType::berry, 4);
    }
    std::shared_ptr<ResourceItem> randomResourceLoot(LootSize size) override
    {
        sizes.push_back(size);
        return std::make_shared<ResourceItem>(ResourceItemType::stone, 6);
    }
    // Both methods append here in the order of their calls, so the list tells sizes and number of
    // calls but not which kind was asked for.
    std::vector<LootSize> sizes;
};

// A game rolled once with these five dice.
DiceGame rolledOnce(std::vector<std::int64_t> faces)
{
    DiceGame game;
    // Draws count from 0 and faces from 1, so {4, 4, 4, 1, 2} is scripted as {3, 3, 3, 0, 1}.
    for (auto& face : faces) face -= 1;
    kit::Random::script(std::move(faces));
    game.rerollUnheldDice();
    return game;
}

std::vector<std::string> itemIds(const std::vector<std::shared_ptr<Item>>& items)
{
    std::vector<std::string> ids;
    for (const auto& item : items) ids.push_back(item->itemId + " " + std::to_string(item->count()));
    return ids;
}

}

TEST_F(DiceGameTest, scoresEveryHandWhateverTheOrderOfTheDice)
{
    struct Case {
        std::array<int, 5> values;
        std::int64_t score;
        const char* hand;
    };
    // In the Full House rows the score is 480 plus four times the sum of the dice: 3+3+3+5+5 = 19
    // gives 556. In Two Pairs the odd die adds nothing: 184 + 4 × (5+5+2+2) = 240. The last two
    // rows hold four faces in sequence, which is not yet a Straight.
    const std::vector<Case> cases = {
        {{6, 6, 6, 6, 6}, 800, "Five of a Kind"}, {{1, 1, 1, 1, 1}, 700, "Five of a Kind"},
        {{2, 2, 2, 2, 5}, 616, "Four of a Kind"}, {{3, 3, 3, 5, 5}, 556, "Full House"},
        {{1, 1, 1, 2, 2}, 508, "Full House"},     {{6, 6, 6, 5, 5}, 592, "Full House"},
        {{1, 2, 3, 4, 5}, 440, "Straight"},       {{2, 3, 4, 5, 6}, 460, "Straight"},
        {{4, 4, 4, 1, 2}, 336, "Three of a Kind"}, {{5, 5, 2, 2, 6}, 240, "Two Pairs"},
        {{2, 2, 1, 1, 6}, 208, "Two Pairs"},      {{6, 6, 1, 2, 3}, 140, "One Pair"},
        {{1, 2, 3, 4, 6}, 20, "Highest Dice"},    {{1, 3, 4, 5, 6}, 20, "Highest Dice"},
    };
    for (const auto& [values, score, hand] : cases) {
        auto shuffled = values;
        // next_permutation stops after the highest order, so starting from the sorted one is what
        // makes it reach all of them. Five equal dice give one order, a Straight gives 120.
        std::sort(shuffled.begin(), shuffled.end());
        do {
            const auto scored = DiceGame::scoreHand(shuffled);
            ASSERT_EQ(scored.score, score) << ::testing::PrintToString(shuffled);
            ASSERT_EQ(scored.name, hand) << ::testing::PrintToString(shuffled);
        } while (std::next_permutation(shuffled.begin(), shuffled.end()));
    }
}

TEST_F(DiceGameTest, holdingWorksOnlyBetweenTheFirstAndTheLastRoll)
{
    DiceGame game;
    EXPECT_EQ(game.displayedIntroText, "You have 3 rolls left");
    EXPECT_EQ(game.currentScoreText(false), "");
    // Nothing has been rolled yet, so there is no face worth keeping and the die stays unheld.
    game.toggleHold(0);
    EXPECT_FALSE(game.dice[0].isHeld);

    kit::Random::script({5, 5, 1, 1, 0});
    game.rerollUnheldDice();
    game.updateIntroText();
    EXPECT_EQ(game.displayedIntroText, "You have 2 rolls left");
    EXPECT_EQ(game.currentScoreText(false), "Current score: 248 (Two Pairs)");
    EXPECT_EQ(game.currentScoreText(true), "Two Pairs");
    game.toggleHold(0);
    game.toggleHold(1);
    // Toggled twice, die 2 ends up unheld. That leaves 0 and 1 held, and three dice to be drawn
    // next.
    game.toggleHold(2);
    game.toggleHold(2);
    game.toggleHold(7);     // no such die

    // A held die keeps its face and angle; an unheld one turns even when it lands the same.
    kit::Random::script({1, 5, 0});
    game.rerollUnheldDice();
    game.updateIntroText();
    EXPECT_EQ(game.displayedIntroText, "You have 1 roll left");
    std::vector<int> faces, angles;
    for (const auto& die : game.dice) {
        faces.push_back(die.value);
        angles.push_back(static_cast<int>(die.rotationAngle));
    }
    EXPECT_EQ(faces, (std::vector<int>{6, 6, 2, 6, 1}));
    // A roll adds 360 to the dice that take part. Die 2 shows a 2 again but has turned twice, 720,
    // while the held pair stays at 360.
    EXPECT_EQ(angles, (std::vector<int>{360, 360, 720, 720, 720}));

    // Holding all five still counts the last roll.
    for (int position = 2; position < 5; ++position) game.toggleHold(position);
    game.rerollUnheldDice();
    game.updateIntroText();
    EXPECT_EQ(game.rollCount, 3);
    EXPECT_TRUE(game.isFinished());
    EXPECT_EQ(game.displayedIntroText, "");
    EXPECT_EQ(game.currentScoreText(false), "Current score: 360 (Three of a Kind)");
    // After the last roll the hold can't be released either, so the die stays held.
    game.toggleHold(0);
    EXPECT_TRUE(game.dice[0].isHeld);
}

TEST_F(DiceGameTest, paysFoodAResourceAndATenthOfTheScoreInCoins)
{
    // The tenth is whole coins with the rest dropped: 208 pays 20, not 21.
    for (const auto& [score, coins] : std::vector<std::pair<std::int64_t, std::int64_t>>{{208, 20}, {20, 2}, {800, 80}}) {
        DiceGame game;
        game.score = score;
        FixedLoot loot;
        game.makeLoot(loot, false);
        EXPECT_EQ(itemIds(game.lootItems),
                  (std::vector<std::string>{"berry 4", "stone 6", "coin " + std::to_string(coins)}));
        EXPECT_EQ(loot.sizes, (std::vector<LootSize>{LootSize::medium, LootSize::medium}));
    }
}

TEST_F(DiceGameTest, onTheMembersCitadelPaysOneDrawnItemAndTheCoins)
{
    struct Case {
        std::int64_t potionDraw;
        std::int64_t weightDraw;   // 0..49 food, 50..99 resource, 100..101 potion
        std::string drawn;
    };
    for (const auto& [potionDraw, weightDraw, drawn] : std::vector<Case>{
             {0, 0, "berry 4"}, {2, 49, "berry 4"}, {1, 50, "stone 6"}, {1, 100, "potion2 1"}, {2, 101, "potion3 1"}}) {
        DiceGame game;
        game.score = 556;
        FixedLoot loot;
        // The potion is drawn first and the weight second, even when the weight picks food or a
        // resource. The weights add up to 50 + 50 + 2 = 102, so 101 is the highest draw.
        kit::Random::script({potionDraw, weightDraw});
        game.makeLoot(loot, true);
        EXPECT_EQ(itemIds(game.lootItems), (std::vector<std::string>{drawn, "coin 55"})) << weightDraw;
        // Both food and resource are generated although at most one is paid, and at size small
        // instead of medium.
        EXPECT_EQ(loot.sizes, (std::vector<LootSize>{LootSize::small, LootSize::small}));
        EXPECT_EQ(kit::Random::scriptedLeft(), 0u);
    }
}

TEST_F(DiceGameTest, thePayoutFillsTheInventoryJournalsItAndGivesExperience)
{
    auto game = rolledOnce({4, 4, 4, 1, 2});
    game.score = game.scoreHand().score;
    FixedLoot loot;
    game.makeLoot(loot, false);
    // Read before payOut, so the gain is checked whatever experience the player began with. Three
    // fours score 336, hence the 33 coins.
    const auto xp = Player::shared().stats->xp;
    game.payOut();
    EXPECT_EQ(inventory().firstOwnedItem("berry")->count(), 4);
    EXPECT_EQ(inventory().firstOwnedItem("stone")->count(), 6);
    EXPECT_EQ(inventory().firstOwnedItem("coin")->count(), 33);
    EXPECT_EQ(Player::shared().stats->xp, xp + DiceGame::experience);
    const auto& entry = Player::shared().journal->journalEntries.back();
    EXPECT_EQ(entry->comment,
              PlayerJournal::textWithGains("Scored 336 points at Roll for Riches!", std::nullopt, game.lootItems));
    EXPECT_EQ(entry->actionType, ActionType::rollForRiches);
}

}
