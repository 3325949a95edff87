#pragma once
// What each blow of a fight did, shown as a floating label by the side that took it: the
// damage with a minus sign, "Dodge", "Block" or a healer's steal. It grows, drifts up and
// fades in two seconds. A screen reader hears the label once, as it appears. Also the
// picture that rises or falls when the player tries to sneak up on an enemy.
#include "kit/Geometry.hpp"

#include <cstdint>

namespace kit {
class View;
class ViewController;
}

namespace tarnix {

class ConflictAnimator {
public:
    ConflictAnimator(kit::ViewController* parentViewController, kit::View* playerView, kit::View* enemyView);
    virtual ~ConflictAnimator() = default;

    // isEnemyTarget: the opponent was hit or dodged; otherwise the player was hit or blocked.
    // isHealerSteal goes with amount 0 on the player's side only.
    virtual void animateDamage(std::int64_t amount, bool isEnemyTarget, bool isHealerSteal);
    // Where a damage label starts, in the page's view.
    virtual kit::Point damageLabelPosition(bool isEnemyTarget) const;
    void animateSneakResult(const kit::View& sourceView, bool isSuccess);

    kit::ViewController* parentViewController = nullptr;   // the page that owns this animator
    kit::View* playerView = nullptr;   // marks the player's side: the page's player health bar
    kit::View* enemyView = nullptr;    // marks the opponent's side
};

// Moves the view sideways by dx points.
void shiftViewHorizontally(kit::View& view, double dx);

}
