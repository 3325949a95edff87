#pragma once
// One game of "Roll for Riches": five dice rolled three times, any of them held between
// rolls, the best hand of the last roll scored and paid for in loot and Silver Coins. A
// game lives as long as the dice page that holds it; nothing of it is saved.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tarnix {

class Item;
class LootGenerator;

// One die; value 0 until it is first rolled.
struct Die {
    std::string id;              // tells dice apart; plays no part in the game
    int value = 0;
    bool isHeld = false;
    double rotationAngle = 0;    // degrees; a full turn more at each re-roll, for the flip
};

// A scored hand: its name and points.
struct DiceHand {
    std::string name;
    std::int64_t score = 0;
};

// A hand's name and least points, strongest first.
struct DiceHandRank {
    const char* name;
    std::int64_t basePoints;
};

class DiceGame {
public:
    DiceGame();

    // Holding is possible between the first and the last roll.
    bool canHoldDice() const;
    // Flips the hold of the die at position 0 to 4; outside the holding window nothing.
    void toggleHold(int position);
    // Rolls every die not held (1 to 6 from randomInt) and counts the roll.
    void rerollUnheldDice();
    DiceHand scoreHand() const;
    static DiceHand scoreHand(const std::array<int, 5>& values);
    // "" before every die shows a face; else the hand's name alone or
    // "Current score: 556 (Full House)".
    std::string currentScoreText(bool handOnly) const;
    // "You have 2 rolls left", "You have 1 roll left", then "" after the last roll.
    void updateIntroText();
    bool isFinished() const { return rollCount >= maxRolls; }

    // The winnings of the finished game into lootItems: food and a resource of medium size,
    // or on the Members' Citadel one of a small food, a small resource or a potion, drawn
    // by weight; then the coins, a tenth of the score.
    void makeLoot(LootGenerator& generator, bool isMembersArea);
    // Gives the winnings to the shared player, journals them and adds the experience.
    void payOut() const;

    std::array<Die, 5> dice;
    int rollCount = 0;
    std::int64_t score = 0;                           // of the hand after the latest roll
    std::vector<std::shared_ptr<Item>> lootItems;     // filled once, after the last roll
    std::string displayedIntroText;                   // the roll counter

    static constexpr int maxRolls = 3;
    static constexpr std::int64_t experience = 7;
    static constexpr std::int64_t achievementScore = 800;   // only five sixes reach it
    static const std::array<DiceHandRank, 8> handRanks;
};

}
