#include "quests/PlayerQuests.hpp"

#include <vector>

namespace tarnix {

std::shared_ptr<PlayerQuests> PlayerQuests::decode(kit::KeyedUnarchiver& coder)
{
    auto quests = std::make_shared<PlayerQuests>();
    quests->questsCompletedCount = coder.decodeInteger(playerQuestsCompletedCountKey);
    return quests;
}

void PlayerQuests::encode(kit::KeyedArchiver& coder) const
{
    const std::vector<std::shared_ptr<const kit::Coding>> noQuests;
    coder.encodeObjects(noQuests, playerActiveQuestsKey);
    coder.encodeInteger(questsCompletedCount, playerQuestsCompletedCountKey);
    coder.encodeObjects(noQuests, playerLastOfferedQuestsCollectionKey);
}

}
