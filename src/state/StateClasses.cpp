#include "state/StateClasses.hpp"

#include "combat/CombatClasses.hpp"
#include "items/ItemClasses.hpp"
#include "quests/QuestClasses.hpp"
#include "state/Player.hpp"
#include "state/PlayerCustomisation.hpp"
#include "state/PlayerEnviron.hpp"
#include "state/PlayerFigures.hpp"
#include "state/SharedWorldPlayer.hpp"
#include "state/Stats.hpp"
#include "ui/ThemeColor.hpp"
#include "world/WorldClasses.hpp"
#include "world/WorldPlayer.hpp"

namespace tarnix {

void registerStateClasses()
{
    registerItemClasses();
    registerCombatClasses();
    registerWorldClasses();
    registerQuestClasses();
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
    installBannerColorSource([] { return Player::shared().customisation->bannerColor; });
}

}
