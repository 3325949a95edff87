/*
 * Draws a hunt for one kind of enemy and turns it into saved data and player-facing text. Four
 * fixed tiers drive it: the player's belongings and past kills decide which tiers join the draw,
 * and the tier of the drawn kind gives the level behind the prizes and the title. A new quest
 * rolls everything in its constructor, while a loaded one starts undrawn and is filled by decode.
 */
#include "quests/KillQuest.hpp"

#include "combat/Enemy.hpp"
#include "core/RandomInt.hpp"
#include "core/TextUtilities.hpp"
#include "items/PlayerInventory.hpp"
#include "quests/EvenDraw.hpp"
#include "quests/QuestPlayer.hpp"
#include "ui/AttributedStringFacade.hpp"

#include <algorithm>
#include <initializer_list>
#include <vector>

namespace tarnix {
namespace {

using E = EnemyType;

// A kind added here needs no other change, since levelOfEnemyType gives 1 to whatever the later
// tiers don't hold.
const std::initializer_list<E> firstTier{E::imp, E::goblin, E::treeOrc, E::giantToad, E::troll};
const std::initializer_list<E> secondTier{E::shark, E::creeper, E::yeti, E::snowGhoul, E::iceDeath};
const std::initializer_list<E> thirdTier{E::sandSnake, E::scorpion, E::sandWarrior, E::desertZombie};
const std::initializer_list<E> fourthTier{E::lavaCritter, E::lavaSlob, E::lavaSwarmer, E::lavaCultist};

bool isIn(const std::initializer_list<E>& tier, E type)
{
    return std::find(tier.begin(), tier.end(), type) != tier.end();
}

std::string levelWord(std::int64_t level)
{
    switch (level) {
    case 1: return "Lesser";
    case 2: return "Grim";
    case 3: return "Brutal";
    default: return "Unknown";
    }
}

// The ranges cover the undoubled counts 5 to 10; everything else, below 5 too, falls to the last
// word. A drawn 6 doubled to 12 is a "Slaughter", while a 5 doubled to 10 is still a "Purge".
std::string sizeWord(std::int64_t count)
{
    if (count >= 5 && count <= 7) return "Hunt";
    if (count >= 8 && count <= 10) return "Purge";
    return "Slaughter";
}

}

KillQuest::KillQuest(QuestCategory category)
    : Quest(QuestType::kill, category)
{
    // The order matters: the level comes from the kind, and both prizes from the level.
    enemyType = randomEnemyType();
    level = levelOfEnemyType(enemyType);
    xpPrize = randomXpPrize(level);
    rewardItems = generateRewards(level, 1);
    // The argument is 10 - 5 + 1 = 6, one for each count from 5 to 10.
    requiredKillCount = dailyDoubled(minKillCount + randomInt(maxKillCount - minKillCount + 1));
}

KillQuest::KillQuest(Decoding)
    : Quest(QuestType::kill, QuestCategory::regular)
{
}

std::shared_ptr<KillQuest> KillQuest::decode(kit::KeyedUnarchiver& coder)
{
    // The tagged constructor is private, so make_shared could not call it; it also spares a loaded
    // quest the random draws.
    auto quest = std::shared_ptr<KillQuest>(new KillQuest(Decoding{}));
    quest->decodeBase(coder);
    quest->currentKillCount = coder.decodeInteger(questCurrentKillCountKey);
    quest->requiredKillCount = coder.decodeInteger(questRequiredKillCountKey);
    quest->enemyType =
        kit::fromRawValue<EnemyType>(coder.decodeString(questKillEnemyTypeKey).value_or("")).value_or(E::treeOrc);
    return quest;
}

void KillQuest::encode(kit::KeyedArchiver& coder) const
{
    Quest::encode(coder);
    coder.encodeString(std::string(kit::rawValue(enemyType)), questKillEnemyTypeKey);
    coder.encodeInteger(currentKillCount, questCurrentKillCountKey);
    coder.encodeInteger(requiredKillCount, questRequiredKillCountKey);
}

kit::AttributedString KillQuest::progressText() const
{
    return counterText("Currently defeated:  ", currentKillCount, requiredKillCount, "fight");
}

std::string KillQuest::title() const
{
    // The name as the player meets the enemy in Zozarudad, with the family word its
    // progress gives it.
    const Enemy enemy(enemyType, MapType::map1, false);
    // Level 2 with 12 to kill ends in "Grim Slaughter".
    return "The " + enemy.displayName + " " + levelWord(level) + " " + sizeWord(requiredKillCount);
}

kit::AttributedString KillQuest::descriptionText() const
{
    const auto enemies = camelCaseToWords(kit::rawValue(enemyType));
    auto text = AttributedStringFacade::colouredText("The Realm is overrun with " + enemies +
                                                         "s. You must explore the lands & kill " +
                                                         std::to_string(requiredKillCount) + " " + enemies + "s.\n\n",
                                                     std::nullopt, false);
    text += rewardsText();
    return text;
}

EnemyType KillQuest::randomEnemyType()
{
    const auto& inventory = QuestPlayer::current().inventory();
    // The first tier is always in, so the draw never gets an empty list. The others join
    // independently: coolSource without heatSource gives 5 + 4 = 9 candidates.
    std::vector<E> candidates(firstTier);
    if (inventory.ownsItem("heatSource")) candidates.insert(candidates.end(), secondTier);
    if (inventory.ownsItem("coolSource")) candidates.insert(candidates.end(), thirdTier);
    if (killedCountOfKind("lavaCritter", MapType::map1) > 0) candidates.insert(candidates.end(), fourthTier);
    return drawnEvenly(candidates);
}

std::int64_t KillQuest::levelOfEnemyType(EnemyType type)
{
    // The lava tier shares level 3 with the desert tier.
    if (isIn(secondTier, type)) return 2;
    if (isIn(thirdTier, type) || isIn(fourthTier, type)) return 3;
    return 1;
}

}
