/*
 * Makes short-lived views that show a fight's results, gives them to a parent view and lets one
 * animation carry each away and remove it. A damage label gets its place from the frames of the
 * two side views, then its words and colour, and goes into the page's view. The sneak picture goes
 * into the key window instead. The animator holds only plain pointers, so the page and both side
 * views must still exist whenever it is called.
 */
#include "combat/pages/ConflictAnimator.hpp"

#include "kit/Animation.hpp"
#include "kit/Application.hpp"
#include "kit/ViewController.hpp"
#include "kit/WeakRef.hpp"
#include "kit/Window.hpp"
#include "ui/AttributedStringFacade.hpp"
#include "ui/CustomImageView.hpp"
#include "ui/CustomLabel.hpp"
#include "ui/FontConfig.hpp"

#include <cmath>
#include <string>

namespace tarnix {
namespace {

kit::Color green() { return kit::Color::rgba(0, 200.0 / 255, 0); }

constexpr double labelWidth = 100;
constexpr double labelHeight = 50;
constexpr double healerStealAmount = 5;

}

ConflictAnimator::ConflictAnimator(kit::ViewController* parentViewController, kit::View* playerView, kit::View* enemyView)
    : parentViewController(parentViewController), playerView(playerView), enemyView(enemyView)
{
}

kit::Point ConflictAnimator::damageLabelPosition(bool isEnemyTarget) const
{
    if (!playerView || !enemyView) return {};
    const auto player = playerView->frame();
    const auto enemy = enemyView->frame();
    // An enemy view at x 200 and 100 wide gives 225, a quarter of the way in; a player view at x
    // 20 and 100 wide gives 145, just past its right edge. Both sides use the player's y, so their
    // labels start level.
    const double x = isEnemyTarget ? enemy.origin.x + enemy.size.width * 0.25 : player.origin.x + player.size.width * 1.25;
    return {x, player.origin.y};
}

void ConflictAnimator::animateDamage(std::int64_t amount, bool isEnemyTarget, bool isHealerSteal)
{
    if (!parentViewController) return;
    const auto start = damageLabelPosition(isEnemyTarget);
    auto label = std::make_shared<CustomLabel>(kit::Rect::make(0, 0, labelWidth, labelHeight));
    label->adjustsFontSizeToFitWidth = true;
    label->minimumScaleFactor = 0.1;
    label->font = FontConfig::hugeBoldFont();
    label->textAlignment = kit::TextAlignment::left;
    label->setCenter(start);
    label->setText("-" + std::to_string(amount));
    // A steal comes with amount 0, so it must be tested before the zero case, or it would read
    // "Block".
    if (isHealerSteal && !isEnemyTarget) {
        label->setAttributedText(AttributedStringFacade::iconText(
            "healer", "Steal " + std::to_string(static_cast<int>(healerStealAmount)), green(), std::nullopt, false));
        label->textColor = green();
    } else if (amount == 0) {
        label->setAttributedText(AttributedStringFacade::iconText("defence", isEnemyTarget ? "Dodge" : "Block",
                                                                  std::nullopt, std::nullopt, false));
        label->textColor = isEnemyTarget ? kit::Color::systemRed() : green();
    } else if (amount > 0) {
        label->textColor = isEnemyTarget ? green() : kit::Color::systemRed();
    }
    // The label floats away in two seconds and only shows: the battle page announces each
    // round's blows in words ("Hit 12, Hurt 3"), so a screen reader hears them once.
    label->setIsAccessibilityElement(false);
    auto* shown = parentViewController->view().addSubview(label);

    // A start of 225.5 ends at 125 for the enemy, and 145 ends at 155 for the player, so the two
    // sides drift apart.
    const double endX = std::trunc(start.x) + (isEnemyTarget ? -100 : 10);
    kit::animate(
        2.0, 0, kit::AnimationCurve::easeOut,
        [shown, endX] {
            shown->transformScaleX = 1.5;
            shown->setFrame(kit::Rect::make(endX, -100, 100, 100));
            shown->alpha = 0.2;
        },
        [weak = kit::weakRef(shown)](bool) {
            // The page may have gone, and the label with it, before the animation ends, so the
            // view is removed only if the weak reference still finds it.
            if (auto view = weak.lock()) view->removeFromSuperview();
        });
}

void ConflictAnimator::animateSneakResult(const kit::View& sourceView, bool isSuccess)
{
    auto* window = kit::Application::shared().keyWindow();
    if (!window) return;
    const auto frame = sourceView.frame();
    // The frame is in the superview's coordinates but the picture goes into the window, so the
    // origin is converted first.
    const auto origin = sourceView.superview() ? sourceView.superview()->convert(frame.origin, nullptr) : frame.origin;
    auto picture = std::make_shared<CustomImageView>(kit::Rect::make(origin.x, origin.y, frame.size.width, frame.size.height));
    picture->loadImage(isSuccess ? "sneak" : "bad", kit::ContentMode::scaleAspectFit);
    picture->setIsAccessibilityElement(false);
    auto* shown = window->addSubview(picture);
    // Y grows downwards: from y 300 a success rises to 150 and a failure drops to 350.
    const double offset = isSuccess ? -150 : 50;
    const auto end = kit::Rect::make(origin.x, origin.y + offset, frame.size.width, frame.size.height);
    kit::animate(
        0.75, 0, kit::AnimationCurve::easeOut,
        [shown, end] {
            shown->setFrame(end);
            shown->alpha = 0;
        },
        [weak = kit::weakRef(shown)](bool) {
            if (auto view = weak.lock()) view->removeFromSuperview();
        });
}

void shiftViewHorizontally(kit::View& view, double dx)
{
    auto frame = view.frame();
    frame.origin.x += dx;
    view.setFrame(frame);
}

}
