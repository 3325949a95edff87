/*
 * Keeps the shared player in one function-local static, which current, install and the reset hook
 * all reach through the same accessor.
 */
#include "quests/QuestPlayer.hpp"

#include "core/SaturatingArithmetic.hpp"
#include "items/PlayerInventory.hpp"
#include "kit/Reset.hpp"
#include "quests/PlayerJournal.hpp"
#include "world/PlayerLocation.hpp"

namespace tarnix {

namespace {

std::shared_ptr<QuestPlayer>& questInstalledPlayer()
{
    static std::shared_ptr<QuestPlayer> player;
    // A static initialiser runs once, so the hook is added a single time. After a reset, the next
    // call to current makes a fresh standalone player.
    static const bool hooked = [] {
        kit::ResetHooks::add("tarnix.QuestPlayer", [] { questInstalledPlayer().reset(); });
        return true;
    }();
    (void)hooked;
    return player;
}

}

QuestPlayer& QuestPlayer::current()
{
    // Do not store the returned reference: an install or reset may destroy the player behind it.
    auto& player = questInstalledPlayer();
    if (!player) player = std::make_shared<StandaloneQuestPlayer>();
    return *player;
}

void QuestPlayer::install(std::shared_ptr<QuestPlayer> player)
{
    questInstalledPlayer() = std::move(player);
}

StandaloneQuestPlayer::StandaloneQuestPlayer()
    : playerInventory(std::make_shared<PlayerInventory>())
    , playerLocation(std::make_shared<PlayerLocation>())
    , playerJournal(std::make_shared<PlayerJournal>())
{
}

void StandaloneQuestPlayer::addXp(std::int64_t amount)
{
    xp = saturatingSum(xp, amount);
}

}
