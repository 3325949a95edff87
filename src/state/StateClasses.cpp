/*
 * Wires the player's state into the archive and into the game rules at start-up. Registration ties
 * saved types to names, while the two install functions hand adapters over the shared player and
 * the encounter store to the world, combat and quest rules. The player adapters look the player up
 * when called, so installing them does not bind the rules to one loaded game.
 */
#include "state/StateClasses.hpp"

#include "combat/CombatClasses.hpp"
#include "combat/Enemy.hpp"
#include "combat/EnemyEncounterRecords.hpp"
#include "items/ItemClasses.hpp"
#include "quests/QuestClasses.hpp"
#include "quests/QuestPlayer.hpp"
#include "state/EnemyEncountersStore.hpp"
#include "state/Player.hpp"
#include "state/PlayerCustomisation.hpp"
#include "state/PlayerEnviron.hpp"
#include "state/PlayerFigures.hpp"
#include "state/SharedCombatPlayer.hpp"
#include "state/SharedQuestPlayer.hpp"
#include "state/SharedWorldPlayer.hpp"
#include "state/Stats.hpp"
#include "ui/ThemeColor.hpp"
#include "world/MapQueries.hpp"
#include "world/WorldClasses.hpp"
#include "world/WorldPlayer.hpp"

namespace tarnix {
namespace {

// Holds no records itself; each request goes straight to the object store.
class StoredEnemyEncounterRecords final : public EnemyEncounterRecords {
public:
    EnemyEncounter* fetchOrCreateEncounter(const std::string& enemyId) override
    {
        return EnemyEncountersStore::fetchOrCreateEncounter(enemyId);
    }
};

}

void registerStateClasses()
{
    registerItemClasses();
    registerCombatClasses();
    registerWorldClasses();
    registerQuestClasses();
    // The strings name the types to the archive, so a save written under one name needs that name
    // kept.
    kit::registerClass<Player>("tarnix.Player");
    kit::registerClass<Stats>("tarnix.Stats");
    kit::registerClass<FoodStat>("tarnix.FoodStat");
    kit::registerClass<HealthStat>("tarnix.HealthStat");
    kit::registerClass<StaminaStat>("tarnix.StaminaStat");
    kit::registerClass<WaterStat>("tarnix.WaterStat");
    kit::registerClass<PlayerCustomisation>("tarnix.PlayerCustomisation");
    kit::registerClass<PlayerFigures>("tarnix.PlayerFigures");
    kit::registerClass<PlayerEnviron>("tarnix.PlayerEnviron");
}

void installSharedPlayer()
{
    WorldPlayer::install(std::make_shared<SharedWorldPlayer>());
    CombatPlayer::install(std::make_shared<SharedCombatPlayer>());
    QuestPlayer::install(std::make_shared<SharedQuestPlayer>());
    // The colour is read when the source is called, so a changed customisation shows without
    // installing again.
    installBannerColorSource([] { return Player::shared().customisation->bannerColor; });
}

void installEnemyEncounters()
{
    EnemyEncounterRecords::install(std::make_shared<StoredEnemyEncounterRecords>());
    // The function itself is handed over, so kills are counted when the map asks, not now.
    MapQueries::installKillCounter(killedCountOfKind);
}

}
