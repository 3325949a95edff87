#pragma once
// The message of a level-up: the new level, the restored stats, what the level unlocks in
// the catalogues, and the rewards. Building it also badges the tab where the unlocked
// things are found.
#include "core/UnlockKeys.hpp"
#include "items/Item.hpp"
#include "kit/AttributedString.hpp"

#include <cstdint>
#include <memory>
#include <vector>

namespace kit { class ViewController; }

namespace tarnix {

class LevellingUpFacade {
public:
    // `rewards` are the items the caller is about to add; the caller also restores the
    // stats, as the message says. Badges go on the tab bar of `viewController`.
    kit::AttributedString levelUpText(std::int64_t level, const std::vector<std::shared_ptr<Item>>& rewards,
                                      kit::ViewController* viewController) const;

    static constexpr const char* magicTabUnlockedKey = ::tarnix::magicTabUnlockedKey;   // the unlock flag the tab bar keeps
};

}
