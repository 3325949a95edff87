/*
 * Five dice are rolled, held and judged as a hand, whose points then become loot. A roll changes
 * only the dice and the roll count, so the caller follows rerollUnheldDice with updateIntroText
 * and stores the result of scoreHand in score. After the last roll makeLoot reads that score to
 * fill lootItems, and payOut hands those same items to the shared player. The order matters:
 * makeLoot before score is set counts coins for zero points, and payOut before makeLoot gives no
 * items.
 */
#include "minigames/DiceGame.hpp"

#include "core/ActionType.hpp"
#include "core/RandomInt.hpp"
#include "items/FoodItem.hpp"
#include "items/LootGenerator.hpp"
#include "items/PlayerInventory.hpp"
#include "items/PotionItem.hpp"
#include "items/ResourceItem.hpp"
#include "items/SpecialItem.hpp"
#include "kit/Uuid.hpp"
#include "quests/PlayerJournal.hpp"
#include "state/Player.hpp"
#include "state/Stats.hpp"

#include <algorithm>
#include <map>
#include <set>

namespace tarnix {
namespace {

// Each enumerator is used as an index into handRanks, so both must keep the same order.
enum Rank { fiveOfAKind, fourOfAKind, fullHouse, straight, threeOfAKind, twoPairs, onePair, highestDice };

// Each hand die adds 4 for every pip above one.
std::int64_t bonus(int value, int times)
{
    // The floor covers a die not yet rolled: value 0 would otherwise take 4 points away.
    return std::max<std::int64_t>(0, 4 * (value - 1)) * times;
}

}

// Bases lie 100 apart and no hand below five of a kind gains more than 92 (6 6 6 5 5), so a weaker
// hand never outscores a stronger one.
const std::array<DiceHandRank, 8> DiceGame::handRanks{{
    {"Five of a Kind", 700},
    {"Four of a Kind", 600},
    {"Full House", 500},
    {"Straight", 400},
    {"Three of a Kind", 300},
    {"Two Pairs", 200},
    {"One Pair", 100},
    {"Highest Dice", 0},
}};

DiceGame::DiceGame()
{
    for (auto& die : dice) die.id = kit::makeUuid();
    updateIntroText();
}

bool DiceGame::canHoldDice() const
{
    return rollCount >= 1 && rollCount < maxRolls;
}

void DiceGame::toggleHold(int position)
{
    // The range is checked while position is still signed; a negative one would become a huge
    // index after the cast.
    if (!canHoldDice() || position < 0 || position >= static_cast<int>(dice.size())) return;
    dice[static_cast<std::size_t>(position)].isHeld = !dice[static_cast<std::size_t>(position)].isHeld;
}

// Holds stay set from roll to roll, and a roll counts even when every die is held. The method does
// not check maxRolls itself.
void DiceGame::rerollUnheldDice()
{
    for (auto& die : dice) {
        if (die.isHeld) continue;
        die.value = static_cast<int>(randomInt(6)) + 1;
        die.rotationAngle += 360;
    }
    ++rollCount;
}

// Needs rolled dice: five zeros would pass as five equal values and score 700.
DiceHand DiceGame::scoreHand() const
{
    std::array<int, 5> values{};
    std::transform(dice.begin(), dice.end(), values.begin(), [](const Die& die) { return die.value; });
    return scoreHand(values);
}

// Counts equal values and compares the sorted counts with each hand's pattern. For 4 4 4 2 2 the
// counts are {3, 2}, a full house: 500 + 3 * 12 + 2 * 4 = 544.
DiceHand DiceGame::scoreHand(const std::array<int, 5>& values)
{
    std::map<int, int> seen;
    for (int value : values) ++seen[value];
    // The values by how often they come, most often first; the higher value first on a tie.
    std::vector<std::pair<int, int>> byCount(seen.begin(), seen.end());
    // Being stable, the sort leaves equal counts in the map's ascending order, so 5 5 3 3 1 lists
    // 3 before 5. The score does not depend on that, as both pairs are added.
    std::stable_sort(byCount.begin(), byCount.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    std::vector<int> counts;
    for (const auto& entry : byCount) counts.push_back(entry.second);
    const std::set<int> distinct(values.begin(), values.end());

    Rank rank = highestDice;
    std::int64_t extra = 0;
    const auto all = [&] {
        std::int64_t sum = 0;
        for (int value : values) sum += bonus(value, 1);
        return sum;
    };
    if (counts == std::vector{5}) {
        rank = fiveOfAKind;
        extra = bonus(byCount[0].first, 5);
    } else if (counts == std::vector{4, 1}) {
        rank = fourOfAKind;
        extra = bonus(byCount[0].first, 4);
    } else if (counts == std::vector{3, 2}) {
        rank = fullHouse;
        extra = all();
    } else if (distinct == std::set{1, 2, 3, 4, 5} || distinct == std::set{2, 3, 4, 5, 6}) {
        // A straight has five different values, so no pattern of repeated values can claim it. The
        // low one scores 400 + 40, the high one 400 + 60.
        rank = straight;
        extra = all();
    } else if (counts == std::vector{3, 1, 1}) {
        rank = threeOfAKind;
        extra = bonus(byCount[0].first, 3);
    } else if (counts == std::vector{2, 2, 1}) {
        rank = twoPairs;
        extra = bonus(byCount[0].first, 2) + bonus(byCount[1].first, 2);
    } else if (counts == std::vector{2, 1, 1, 1}) {
        rank = onePair;
        extra = bonus(byCount[0].first, 2);
    } else {
        // The set is ascending, so its last element is the highest die.
        extra = bonus(*distinct.rbegin(), 1);
    }
    const auto& hand = handRanks[rank];
    return {hand.name, hand.basePoints + extra};
}

std::string DiceGame::currentScoreText(bool handOnly) const
{
    const bool unrolled = std::any_of(dice.begin(), dice.end(), [](const Die& die) { return die.value == 0; });
    if (rollCount == 0 || unrolled) return "";
    const auto hand = scoreHand();
    if (handOnly) return hand.name;
    return "Current score: " + std::to_string(hand.score) + " (" + hand.name + ")";
}

void DiceGame::updateIntroText()
{
    const int left = maxRolls - rollCount;
    displayedIntroText = left > 0 ? "You have " + std::to_string(left) + " roll" + (left == 1 ? "" : "s") + " left" : "";
}

void DiceGame::makeLoot(LootGenerator& generator, bool isMembersArea)
{
    // Clearing first means a second call replaces the winnings instead of adding to them.
    lootItems.clear();
    if (isMembersArea) {
        // Every candidate is made before the draw, so the random draws keep their order.
        auto food = generator.randomFoodLoot(LootSize::small);
        auto resource = generator.randomResourceLoot(LootSize::small);
        const PotionItemType potions[] = {PotionItemType::potion1, PotionItemType::potion2, PotionItemType::potion3};
        auto potion = std::make_shared<PotionItem>(potions[randomInt(3)], 1);
        lootItems.push_back(LootGenerator::pickByRarity({{food, 50}, {resource, 50}, {potion, 2}}));
    } else {
        lootItems.push_back(generator.randomFoodLoot(LootSize::medium));
        lootItems.push_back(generator.randomResourceLoot(LootSize::medium));
    }
    // Integer division drops the last digit: 544 points give 54 coins.
    lootItems.push_back(std::make_shared<SpecialItem>(SpecialItemType::coin, score / 10));
}

// Nothing here remembers that the game was paid, so each call gives the items and the experience
// again.
void DiceGame::payOut() const
{
    auto& player = Player::shared();
    for (const auto& item : lootItems) player.inventory->addItem(item, item->count());
    player.journal->addEntryWithGains("Scored " + std::to_string(score) + " points at Roll for Riches!",
                                      ActionType::rollForRiches, std::nullopt, lootItems);
    player.stats->addXp(experience);
}

}
