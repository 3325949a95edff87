/*
 * Moves quests from accepted to rewarded and keeps count of those finished. Defeated enemies and
 * caught fish raise the progress held inside the active quest objects, passesCompletionTest reads
 * that progress, and completeQuest then pays out and takes the quest off the list. The lists hold
 * shared pointers, so progress made through the active list also shows on the same quest among the
 * offers. Loops over the lists skip null places, and saving leaves them out.
 */
#include "quests/PlayerQuests.hpp"

#include "core/Logger.hpp"
#include "core/SaturatingArithmetic.hpp"
#include "items/PlayerInventory.hpp"
#include "quests/BossesQuest.hpp"
#include "quests/DeliveryQuest.hpp"
#include "quests/FishingQuest.hpp"
#include "quests/KillQuest.hpp"
#include "quests/QuestPlayer.hpp"
#include "quests/QuestRewarder.hpp"
#include "world/PlayerLocation.hpp"

#include <algorithm>

namespace tarnix {
namespace {

// The type field is public and separate from the object's class, so the cast checks that the two
// agree. A plain Quest whose type is kill casts to null here and counts as unfinished.
template <class Kind>
bool kindIsComplete(const Quest& quest)
{
    const auto* kind = dynamic_cast<const Kind*>(&quest);
    return kind && kind->isComplete();
}

std::vector<std::shared_ptr<Quest>> decodedQuests(kit::KeyedUnarchiver& coder, const char* key)
{
    return coder.decodeObjects<Quest>(key).value_or(std::vector<std::shared_ptr<Quest>>());
}

bool withinSavedLimits(const std::vector<std::shared_ptr<Quest>>& quests)
{
    // The limit is inclusive: 100 entries pass and 101 refuse the list. Null entries count towards
    // the size here.
    if (quests.size() > PlayerQuests::maximumSavedQuests) return false;
    return std::all_of(quests.begin(), quests.end(), [](const auto& quest) {
        // A null place has no items to measure, so it does not refuse the whole list.
        if (!quest) return true;
        if (quest->rewardItems.size() > PlayerQuests::maximumSavedQuestItems) return false;
        const auto* delivery = dynamic_cast<const DeliveryQuest*>(quest.get());
        return !delivery || delivery->deliveryItems.size() <= PlayerQuests::maximumSavedQuestItems;
    });
}

// Copies the pointers, not the quests, so a quest kept in both lists still reaches the archiver as
// one object. The book itself stays unchanged, as the const encode needs.
std::vector<std::shared_ptr<Quest>> withoutNulls(const std::vector<std::shared_ptr<Quest>>& quests)
{
    std::vector<std::shared_ptr<Quest>> kept;
    std::copy_if(quests.begin(), quests.end(), std::back_inserter(kept), [](const auto& quest) { return quest != nullptr; });
    return kept;
}

}

bool passesCompletionTest(const Quest& quest)
{
    switch (quest.type) {
    case QuestType::kill: return kindIsComplete<KillQuest>(quest);
    case QuestType::bosses: return kindIsComplete<BossesQuest>(quest);
    case QuestType::fishing: return kindIsComplete<FishingQuest>(quest);
    case QuestType::delivery: return kindIsComplete<DeliveryQuest>(quest);
    }
    // Reached only when type holds a value outside the four kinds; such a quest counts as not
    // complete.
    return false;
}

std::shared_ptr<PlayerQuests> PlayerQuests::decode(kit::KeyedUnarchiver& coder)
{
    // The book is filled before its limits are checked. On refusal it is dropped with this
    // pointer, so the caller gets a whole book or null.
    auto quests = std::make_shared<PlayerQuests>();
    quests->activeQuests = decodedQuests(coder, playerActiveQuestsKey);
    quests->questsCompletedCount = coder.decodeInteger(playerQuestsCompletedCountKey);
    quests->lastOfferedQuests = decodedQuests(coder, playerLastOfferedQuestsCollectionKey);
    // Cutting a list would lose quests; refused, the save is kept aside and the player told.
    if (!withinSavedLimits(quests->activeQuests) || !withinSavedLimits(quests->lastOfferedQuests)) {
        Logger::log("The saved quests hold more than play makes", false);
        return nullptr;
    }
    return quests;
}

void PlayerQuests::encode(kit::KeyedArchiver& coder) const
{
    // An archive's list holds no empty places; the game never puts one in.
    coder.encodeObjects(withoutNulls(activeQuests), playerActiveQuestsKey);
    coder.encodeInteger(questsCompletedCount, playerQuestsCompletedCountKey);
    coder.encodeObjects(withoutNulls(lastOfferedQuests), playerLastOfferedQuestsCollectionKey);
}

void PlayerQuests::addActiveQuest(const std::shared_ptr<Quest>& quest)
{
    if (!quest) return;
    if (quest->isDaily()) {
        // Removal must come before the append below; done afterwards, it would drop the new daily
        // quest as well.
        removeDailyQuests();
    } else {
        // If a level 2 kill quest with prize 10 is active and an equal one is accepted, the older
        // goes and the new one joins at the end.
        removeQuest(*quest);
    }
    activeQuests.push_back(quest);
}

bool PlayerQuests::hasCompletedQuest() const
{
    return std::any_of(activeQuests.begin(), activeQuests.end(),
                       [](const auto& quest) { return quest && passesCompletionTest(*quest); });
}

std::vector<std::shared_ptr<Quest>> PlayerQuests::completedQuests() const
{
    std::vector<std::shared_ptr<Quest>> completed;
    std::copy_if(activeQuests.begin(), activeQuests.end(), std::back_inserter(completed),
                 [](const auto& quest) { return quest && passesCompletionTest(*quest); });
    return completed;
}

void PlayerQuests::removeDailyQuests()
{
    std::erase_if(activeQuests, [](const auto& quest) { return quest && quest->isDaily(); });
}

void PlayerQuests::removeQuest(const Quest& quest)
{
    if (quest.isDaily()) {
        removeDailyQuests();
        return;
    }
    // Compares values, not addresses: target and progress play no part. The search runs from the
    // front, so the oldest match is the one that goes.
    const auto match = std::find_if(activeQuests.begin(), activeQuests.end(), [&quest](const auto& active) {
        return active && active->level == quest.level && active->xpPrize == quest.xpPrize && active->type == quest.type;
    });
    if (match != activeQuests.end()) activeQuests.erase(match);
}

void PlayerQuests::removeOfferedQuests(QuestType type)
{
    std::erase_if(lastOfferedQuests, [type](const auto& quest) { return quest && quest->type == type; });
}

bool PlayerQuests::completeQuest(const std::shared_ptr<Quest>& quest)
{
    // Here the comparison is by pointer, so callers must pass the very object from activeQuests,
    // as completedQuests returns it. An equal copy is refused.
    if (!quest || std::find(activeQuests.begin(), activeQuests.end(), quest) == activeQuests.end()) return false;
    if (!passesCompletionTest(*quest)) return false;
    removeOfferedQuests(quest->type);
    if (const auto* delivery = dynamic_cast<const DeliveryQuest*>(quest.get())) {
        // Deliveries leave the inventory before rewards enter it, so they are taken from what the
        // player held beforehand.
        delivery->takeDeliveryItems(QuestPlayer::current().inventory());
    }
    QuestRewarder::rewardQuest(*quest);
    // This is the last use of quest: a caller may pass a reference to a place in activeQuests, and
    // this erases that place.
    removeQuest(*quest);
    questsCompletedCount = saturatingSum(questsCompletedCount, 1);
    return true;
}

// Progress rises whether or not a quest is already complete. The two checks are independent, so
// one defeat can raise both a kill quest and a boss quest for the same enemy.
void PlayerQuests::countDefeatedEnemy(EnemyType enemyType)
{
    for (const auto& quest : activeQuests) {
        // A dynamic_cast of a null pointer gives null, so an empty place is skipped without a
        // check of its own.
        if (auto* kill = dynamic_cast<KillQuest*>(quest.get()); kill && kill->enemyType == enemyType) {
            kill->currentKillCount = saturatingSum(kill->currentKillCount, 1);
        }
        if (auto* bosses = dynamic_cast<BossesQuest*>(quest.get()); bosses && bosses->bossType == enemyType) {
            bosses->currentBossKillCount = saturatingSum(bosses->currentBossKillCount, 1);
        }
    }
}

void PlayerQuests::countCaughtFish(ThroneType throneType)
{
    for (const auto& quest : activeQuests) {
        if (auto* fishing = dynamic_cast<FishingQuest*>(quest.get()); fishing && fishing->throneType == throneType) {
            fishing->currentFishedCount = saturatingSum(fishing->currentFishedCount, 1);
        }
    }
}

bool PlayerQuests::isAtShrine()
{
    const auto& location = QuestPlayer::current().location();
    const auto realm = location.mapType();
    // The realm is tested first, so a shrine in map1 answers false.
    return (realm == MapType::map2 || realm == MapType::mapInfinite) &&
           location.currentMapEnviron()->mapEnvironType == MapEnvironType::shrine;
}

bool PlayerQuests::isInActiveQuestRoom()
{
    auto& player = QuestPlayer::current();
    return player.location().currentMapEnviron()->mapEnvironType == MapEnvironType::home &&
           player.inventory().ownsItem("homeActiveQuests");
}

}
