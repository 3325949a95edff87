#pragma once
// What the next-task advisor reads of the shared player, for every page that asks it.
#include "quests/TaskGenerator.hpp"

namespace tarnix {

TaskSituation sharedTaskSituation();

}
