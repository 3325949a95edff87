#pragma once
// The message of a level-up: the new level, the restored stats, what the level unlocks in
// the catalogues, and the rewards, with the tabs where the unlocked things are found. It
// changes nothing: the page that shows the message badges those tabs.
#include "core/TabBarViews.hpp"
#include "core/UnlockKeys.hpp"
#include "items/Item.hpp"
#include "kit/AttributedString.hpp"

#include <cstdint>
#include <memory>
#include <vector>

namespace tarnix {

struct LevelUpMessage {
    kit::AttributedString text;
    std::vector<TabBarViews> tabsToBadge;   // each once, in the order the unlocks first need them
};

class LevellingUpFacade {
public:
    // `rewards` are the items the caller is about to add; the caller also restores the
    // stats, as the message says.
    LevelUpMessage levelUpText(std::int64_t level, const std::vector<std::shared_ptr<Item>>& rewards) const;

    static constexpr const char* magicTabUnlockedKey = ::tarnix::magicTabUnlockedKey;   // the unlock flag the tab bar keeps
};

}
