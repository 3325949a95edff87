/*
 * Creates a fishing quest, words it for the player and carries it through saving and loading. A
 * new quest draws a kingdom from those opened by stored boss flags; the kingdom fixes the level
 * and the base of the fish count, and the level then feeds the experience and the reward. Loading
 * goes through a second constructor that draws nothing, after which decode() fills the fields.
 */
#include "quests/FishingQuest.hpp"

#include "core/RandomInt.hpp"
#include "core/UserDefaultsFacade.hpp"
#include "quests/EvenDraw.hpp"
#include "ui/AttributedStringFacade.hpp"
#include "world/MapType.hpp"

#include <vector>

namespace tarnix {
namespace {

using T = ThroneType;

std::string realmOfThrone(ThroneType throne)
{
    switch (throne) {
    case T::a:
    case T::b:
    case T::c:
    case T::d:
    case T::e: return realmName(MapType::map1);
    case T::f:
    case T::g:
    case T::h:
    case T::i: return realmName(MapType::map2);
    case T::z: break;
    }
    // Reached by z, and by a kingdom later added to the enum without a case above.
    return realmName(MapType::mapInfinite);
}

}

FishingQuest::FishingQuest(QuestCategory category)
    : Quest(QuestType::fishing, category)
{
    throneType = randomThrone();
    switch (throneType) {
    case T::c:
    case T::d:
    case T::e:
        level = 2;
        requiredFishedCount = 10 + randomInt(11);
        break;
    case T::f:
    case T::g:
    case T::h:
    case T::i:
        level = 3;
        requiredFishedCount = 20 + randomInt(11);
        break;
    case T::a:
    case T::b:
    case T::z:
        level = 1;
        requiredFishedCount = 1 + randomInt(10);
        break;
    }
    // Takes the finished count, base and random part together: a level 2 quest with a random part
    // of 4 passes in 14. The texts and isComplete() use the result.
    requiredFishedCount = dailyDoubled(requiredFishedCount);
    xpPrize = randomXpPrize(level);
    rewardItems = generateRewards(level, 1);
}

FishingQuest::FishingQuest(Decoding)
    : Quest(QuestType::fishing, QuestCategory::regular)
{
}

std::shared_ptr<FishingQuest> FishingQuest::decode(kit::KeyedUnarchiver& coder)
{
    // make_shared cannot call a private constructor, hence the plain new inside this member.
    auto quest = std::shared_ptr<FishingQuest>(new FishingQuest(Decoding{}));
    quest->decodeBase(coder);
    quest->currentFishedCount = coder.decodeInteger(questCurrentFishedCountKey);
    quest->requiredFishedCount = coder.decodeInteger(questRequiredFishedCountKey);
    quest->throneType = kit::fromRawValue<T>(coder.decodeString(questFishedInThroneKey).value_or("")).value_or(T::a);
    return quest;
}

void FishingQuest::encode(kit::KeyedArchiver& coder) const
{
    Quest::encode(coder);
    // Stored by raw name, so the enum may be reordered, but a changed raw name makes old saves
    // fall back to a.
    coder.encodeString(std::string(kit::rawValue(throneType)), questFishedInThroneKey);
    coder.encodeInteger(currentFishedCount, questCurrentFishedCountKey);
    coder.encodeInteger(requiredFishedCount, questRequiredFishedCountKey);
}

kit::AttributedString FishingQuest::progressText() const
{
    return counterText("Current fish caught:  ", currentFishedCount, requiredFishedCount, "fishing");
}

std::string FishingQuest::title() const
{
    switch (level) {
    case 1: return "Fishing for bait";
    case 2: return "Deep sea fishing";
    case 3: return "The One that got away";
    default: return "Please report Error: KJD67";
    }
}

kit::AttributedString FishingQuest::descriptionText() const
{
    const auto kingdom = name(throneType);
    auto text = AttributedStringFacade::colouredText(
        "The Throne of " + kingdom + " has a surplus of Fish. You must travel to " + kingdom + " in " +
            realmOfThrone(throneType) + " & catch " + std::to_string(requiredFishedCount) +
            " fish.\n\nHint: Select Map Villages to find the right Island to fish off.\n\n",
        std::nullopt, false);
    text += rewardsText();
    return text;
}

ThroneType FishingQuest::randomThrone()
{
    // Each flag is tested alone, so one does not imply the others. With all four set there are 9
    // candidates: 2 lead to level 1, 3 to level 2 and 4 to level 3.
    std::vector<T> candidates{T::a, T::b};
    if (UserDefaultsFacade::hasValue("bossKiller")) candidates.push_back(T::c);
    if (UserDefaultsFacade::hasValue("bossesKiller")) candidates.push_back(T::d);
    if (UserDefaultsFacade::hasValue("triBossKiller")) candidates.push_back(T::e);
    if (UserDefaultsFacade::hasValue("quadBossKiller")) candidates.insert(candidates.end(), {T::f, T::g, T::h, T::i});
    return drawnEvenly(candidates);
}

}
