#include "quests/QuestPlayer.hpp"

#include "core/SaturatingArithmetic.hpp"
#include "items/PlayerInventory.hpp"
#include "kit/Reset.hpp"
#include "quests/PlayerJournal.hpp"
#include "world/PlayerLocation.hpp"

namespace tarnix {

namespace {

std::shared_ptr<QuestPlayer>& installedPlayer()
{
    static std::shared_ptr<QuestPlayer> player;
    static const bool hooked = [] {
        kit::ResetHooks::add("tarnix.QuestPlayer", [] { installedPlayer().reset(); });
        return true;
    }();
    (void)hooked;
    return player;
}

}

QuestPlayer& QuestPlayer::current()
{
    auto& player = installedPlayer();
    if (!player) player = std::make_shared<StandaloneQuestPlayer>();
    return *player;
}

void QuestPlayer::install(std::shared_ptr<QuestPlayer> player)
{
    installedPlayer() = std::move(player);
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
