#pragma once
// Grants a completed quest's prize to the shared player: its experience, its reward items
// and the journal's line.
//
// FIXME: the least the action page needs until the quests are built.

namespace tarnix {

class Quest;

class QuestRewarder {
public:
    static void rewardQuest(const Quest& quest);
};

}
