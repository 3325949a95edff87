/*
 * A quest to kill a number of bosses of one kind. A new quest draws its boss from those the player
 * has already beaten, and the boss sets the level, which in turn sets the prizes and the title. A
 * stored quest takes the other constructor and is filled from the archive, so nothing is drawn
 * again. Encoding and decoding share their keys and have to change together.
 */
#include "quests/BossesQuest.hpp"

#include "core/RandomInt.hpp"
#include "core/TextUtilities.hpp"
#include "core/UserDefaultsFacade.hpp"
#include "quests/EvenDraw.hpp"
#include "ui/AttributedStringFacade.hpp"

#include <array>
#include <utility>
#include <vector>

namespace tarnix {
namespace {

using E = EnemyType;

// Each boss with the achievement that beating it the first time stores.
constexpr std::array<std::pair<const char*, E>, 6> bossesByAchievement{{
    {"bossKiller", E::demon},
    {"bossesKiller", E::snowQueen},
    {"triBossKiller", E::sandLord},
    {"quadBossKiller", E::argus},
    {"quintetBossKiller", E::demonShark},
    {"dragonEliteSlayer", E::dragonElite},
}};

constexpr std::int64_t bossPrizeMultiplier = 2;

}

BossesQuest::BossesQuest(QuestCategory category)
    : Quest(QuestType::bosses, category)
{
    // The order matters: the level is derived from the boss, and both the experience prize and the
    // rewards are made from the level.
    bossType = randomBossType();
    level = levelOfBossType(bossType);
    xpPrize = randomXpPrize(level);
    rewardItems = generateRewards(level, bossPrizeMultiplier);
    requiredBossKillCount = dailyDoubled(5 + randomInt(6));
}

// Used by decode alone. It draws no boss, prize or count, as the archive supplies them.
BossesQuest::BossesQuest(Decoding)
    : Quest(QuestType::bosses, QuestCategory::regular)
{
}

std::shared_ptr<BossesQuest> BossesQuest::decode(kit::KeyedUnarchiver& coder)
{
    auto quest = std::shared_ptr<BossesQuest>(new BossesQuest(Decoding{}));
    quest->decodeBase(coder);
    quest->currentBossKillCount = coder.decodeInteger(questCurrentBossKillCountKey);
    quest->requiredBossKillCount = coder.decodeInteger(questRequiredBossCountKey);
    // A missing or unknown name becomes the demon, the same boss randomBossType falls back on, so
    // the quest always has a valid kind.
    quest->bossType = kit::fromRawValue<EnemyType>(coder.decodeString(questKillBossTypeKey).value_or("")).value_or(E::demon);
    return quest;
}

void BossesQuest::encode(kit::KeyedArchiver& coder) const
{
    Quest::encode(coder);
    coder.encodeString(std::string(kit::rawValue(bossType)), questKillBossTypeKey);
    coder.encodeInteger(currentBossKillCount, questCurrentBossKillCountKey);
    coder.encodeInteger(requiredBossKillCount, questRequiredBossCountKey);
}

kit::AttributedString BossesQuest::progressText() const
{
    return counterText("Currently taken down:  ", currentBossKillCount, requiredBossKillCount, "bossFight");
}

std::string BossesQuest::title() const
{
    switch (level) {
    case 1: return "Baby Bosses";
    case 2: return "Big Bosses";
    case 3: return "The Real Boss";
    // levelOfBossType gives only 1, 2 or 3, so this text appears only if the level came from
    // somewhere else.
    default: return "Please report Error: KJD63";
    }
}

kit::AttributedString BossesQuest::descriptionText() const
{
    const auto bosses = camelCaseToWords(kit::rawValue(bossType));
    auto text = AttributedStringFacade::colouredText("The Realms are overrun with " + bosses +
                                                         "s. You must search the lands & kill " +
                                                         std::to_string(requiredBossKillCount) + " " + bosses + "s.\n\n",
                                                     std::nullopt, false);
    text += rewardsText();
    return text;
}

EnemyType BossesQuest::randomBossType()
{
    std::vector<E> candidates;
    for (const auto& [achievement, boss] : bossesByAchievement) {
        // What counts is that a value is stored, not what it is. With only "bossKiller" and
        // "triBossKiller" stored, the draw is between the demon and the sand lord.
        if (UserDefaultsFacade::hasValue(achievement)) candidates.push_back(boss);
    }
    // A player who has beaten none of them leaves nothing to draw from and gets the demon.
    if (candidates.empty()) return E::demon;
    return drawnEvenly(candidates);
}

std::int64_t BossesQuest::levelOfBossType(EnemyType type)
{
    switch (type) {
    case E::sandLord:
    case E::argus: return 2;
    case E::demonShark:
    case E::dragonElite: return 3;
    // Takes in the demon and the snow queen, and every enemy that is not a listed boss. A boss
    // added to the table above is level 1 unless it gets a case here.
    default: return 1;
    }
}

}
