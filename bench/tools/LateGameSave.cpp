// Writes the save of a player some weeks in, into the data directory the game will use
// (TARNIX_DATA_DIR): the journal at its cap, some of every item kind, a list of quests and
// an encounter record for many enemies. The start benchmark starts the game from it. An
// argument adds the items that many times over (each piece of equipment an entry of its
// own: 100 gives 4,218 entries, as a player who kept every piece might have).
#include "../LateGameItems.hpp"
#include "app/KitSettings.hpp"
#include "core/UnlockKeys.hpp"
#include "hub/pages/ActionsViewController.hpp"
#include "items/PlayerInventory.hpp"
#include "items/SpecialItem.hpp"
#include "kit/UserDefaults.hpp"
#include "online/AppInfo.hpp"
#include "quests/KillQuest.hpp"
#include "quests/PlayerJournal.hpp"
#include "quests/PlayerQuests.hpp"
#include "state/EnemyEncountersStore.hpp"
#include "state/Player.hpp"
#include "state/PlayerStorage.hpp"
#include "state/StateClasses.hpp"
#include "state/Stats.hpp"

#include <algorithm>
#include <cstdlib>
#include <string>

int main(int argc, char** argv)
{
    tarnix::configureKitFromEnvironment();
    tarnix::registerStateClasses();
    auto& player = tarnix::Player::shared();
    bench::addLateGameItems(*player.inventory, argc > 1 ? std::max(1, std::atoi(argv[1])) : 1);
    for (int i = 0; i < tarnix::PlayerJournal::journalEntryHistoryCount; ++i) {
        player.journal->addEntry("Gathered 3 Berries and 2 Sticks by the river, day " + std::to_string(i),
                                 tarnix::ActionType::regularQuest);
    }
    for (int i = 0; i < 20; ++i) {
        auto quest = std::make_shared<tarnix::KillQuest>(tarnix::QuestCategory::regular);
        quest->enemyType = tarnix::EnemyType::goblin;
        quest->currentKillCount = i;
        quest->requiredKillCount = 40;
        quest->level = 10 + i;
        quest->xpPrize = 200;
        quest->rewardItems = {std::make_shared<tarnix::SpecialItem>(tarnix::SpecialItemType::coin, 70)};
        player.quests->addActiveQuest(quest);
    }
    for (int i = 0; i < 60; ++i) {
        auto* encounter = tarnix::EnemyEncountersStore::fetchOrCreateEncounter("enemy" + std::to_string(i));
        encounter->seenCount = 50 + i;
        encounter->killedCount = 40 + i;
    }
    tarnix::EnemyEncountersStore::save();
    // Some weeks in, the tabs are open to the player, who has read the
    // guide's welcome, this version's notes and the news of the clans.
    auto& settings = kit::UserDefaults::standard();
    settings.setBool(true, tarnix::inventoryTabUnlockedKey);
    settings.setBool(true, tarnix::mapTabUnlockedKey);
    settings.setBool(true, tarnix::craftTabUnlockedKey);
    settings.setBool(true, tarnix::magicTabUnlockedKey);
    settings.setBool(true, tarnix::ActionsViewController::playerReadVazuzaravIntroKey);
    settings.setBool(true, tarnix::ActionsViewController::playerHasUnlockedClansKey);
    settings.setBool(true, tarnix::appVersionString() + "NotesSeenKey");
    settings.close();
    player.stats->xp = 250000;
    tarnix::PlayerStorage::save();
    return 0;
}
