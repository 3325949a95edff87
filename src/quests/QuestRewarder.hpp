#pragma once

namespace tarnix {

class Quest;

// Gives the player the prize of a completed quest.
class QuestRewarder {
public:
    QuestRewarder() = delete;

    // The experience (events may raise it), every reward item with its own count, and a
    // journal line naming the quest and listing the items.
    static void rewardQuest(const Quest& quest);
};

}
