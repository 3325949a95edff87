#include "online/AchievementsFacade.hpp"

namespace tarnix {

void AchievementsFacade::unlockAchievement(Achievement) {}

}
