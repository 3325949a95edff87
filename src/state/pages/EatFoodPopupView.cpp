/*
 * Feeds the player one bite at a time from the pop-up and keeps its labels, bars and buttons in
 * step with the inventory and the player's stats. configure has to come first: it pairs the food
 * with a new Eater, and a tap before that changes nothing. Taps and hold-timer ticks both go
 * through consumeButtonPressed, which bites and then redraws from Player::shared(), so no counts
 * are cached here. Running out of the food or being full ends the hold and hides the eat button,
 * leaving the close button to end the visit.
 */
#include "state/pages/EatFoodPopupView.hpp"

#include "items/FoodItem.hpp"
#include "items/PlayerInventory.hpp"
#include "kit/Accessibility.hpp"
#include "kit/LongPressGestureRecognizer.hpp"
#include "kit/NumberFormat.hpp"
#include "kit/RunLoop.hpp"
#include "kit/WeakRef.hpp"
#include "state/Eater.hpp"
#include "state/Player.hpp"
#include "state/Stats.hpp"
#include "ui/AttributedStringFacade.hpp"
#include "ui/CustomButton.hpp"
#include "ui/CustomImageView.hpp"
#include "ui/CustomLabel.hpp"
#include "ui/HealthBarColors.hpp"
#include "ui/StatsProgressView.hpp"

#include <algorithm>
#include <string>

namespace tarnix {
namespace {

// The comparison is strict: a health of 25 flashes, 26 does not.
constexpr std::int64_t healthFlashesBelow = 26;

// Restyles a button keeping its bullet and title.
void restyle(CustomButton& button, bool isPrioritised)
{
    button.configure(isPrioritised, button.bulletImageName, button.title, false);
}

// A missing entry counts as 0, so the title and the bite size need no case of their own for food
// that has run out.
std::int64_t eatFoodOwnedCount(const std::string& itemId)
{
    auto entry = Player::shared().inventory->firstOwnedItem(itemId);
    return entry ? entry->count() : 0;
}

// The casts come before the division because whole-number division would drop the fraction: 45 of
// 90 gives 0.5, not 0. The maximum must not be zero.
float healthFraction()
{
    const auto& health = *Player::shared().stats->health;
    return static_cast<float>(health.currentValue()) / static_cast<float>(health.maximumValue());
}

// Food and water bars show the stored value up to 100; the icon flashes when it is empty.
void showNeed(StatsProgressView& bar, CustomImageView& icon, std::int64_t stored)
{
    // The cap keeps the bar within its length: a stored 130 is shown as 100, a progress of 1.0,
    // while a stored 40 gives 0.4.
    const auto value = std::min<std::int64_t>(stored, 100);
    bar.setProgress(static_cast<double>(value) / 100);
    icon.setFlashing(value == 0, false);
}

}

EatFoodPopupView::EatFoodPopupView(kit::Rect frame)
    : PopupView(frame)
{
    buildContent();
}

EatFoodPopupView::~EatFoodPopupView()
{
    stopEating();
    // The controls outlive this part of us while the view tree comes down; a hold cut
    // short then must not call back into a pop-up that is going.
    for (const auto& recognizer : eatFoodButton->gestureRecognizers()) recognizer->onStateChange = nullptr;
    // Both tap handlers captured a plain this in buildContent, so they are emptied for the same
    // reason as the gesture callbacks.
    eatFoodButton->onTap = nullptr;
    closeButton->onTap = nullptr;
}

// Runs once, from the constructor, and fills the outlet pointers. The new content view owns the
// controls, so the pointers stay good after it is handed over at the end. At the default width of
// 300 the title spans 70 to 230 and the right picture 240 to 290, which mirrors the left one.
void EatFoodPopupView::buildContent()
{
    auto content = std::make_shared<kit::View>(bounds());
    const double width = bounds().size.width;
    leftImageView = content->addNew<CustomImageView>(kit::Rect::make(10, 10, 50, 50));
    titleLabel = content->addNew<CustomLabel>(kit::Rect::make(70, 10, width - 140, 50));
    rightImageView = content->addNew<CustomImageView>(kit::Rect::make(width - 60, 10, 50, 50));
    descriptionLabel = content->addNew<CustomLabel>(kit::Rect::make(10, 65, width - 20, 60));
    descriptionLabel->numberOfLines = 0;

    // The icon and bar are taken by reference to the pointers, so each call sets the matching
    // outlets. The bar's offset of 10 puts its 6 points of height about the middle of the 25-point
    // icon.
    auto barRow = [&](double y, CustomImageView*& icon, StatsProgressView*& bar, const char* iconName,
                      const char* label) {
        icon = content->addNew<CustomImageView>(kit::Rect::make(10, y, 25, 25));
        icon->loadImage(iconName, kit::ContentMode::scaleAspectFit);
        bar = content->addNew<StatsProgressView>(kit::Rect::make(45, y + 10, width - 55, 6));
        bar->setAccessibilityLabel(std::string(label));
    };
    barRow(130, foodImageView, foodProgressView, "food", "Current food levels");
    barRow(160, waterImageView, waterProgressView, "waterStat", "Current water hydration");
    barRow(190, healthImageView, healthProgressView, "health", "Current health");
    healthProgressView->progressTintColor = HealthBarColors::color(healthFraction());
    foodProgressView->progressTintColor = kit::Color::darkGray();
    waterProgressView->progressTintColor = kit::Color::blue();

    holdButtonInstructionsLabel = content->addNew<CustomLabel>(kit::Rect::make(10, 220, width - 20, 30));
    holdButtonInstructionsLabel->setText(holdInstructions);
    holdButtonInstructionsLabel->numberOfLines = 0;

    eatFoodButton = content->addNew<CustomButton>(kit::Rect::make(10, 255, width - 20, 40));
    eatFoodButton->onTap = [this] { consumeButtonPressed(); };
    eatFoodButton->addGestureRecognizer(std::make_shared<kit::LongPressGestureRecognizer>(
        [this](kit::LongPressGestureRecognizer& gesture) { consumeFoodLongPress(gesture); }));
    closeButton = content->addNew<CustomButton>(kit::Rect::make(10, 300, width - 20, 40));
    closeButton->onTap = [this] { closeButtonPressed(); };

    setContainerView(std::move(content));
}

// Can be called again with another food on the same pop-up. The food must not be null, as its id
// and texts are read straight away.
void EatFoodPopupView::configure(std::shared_ptr<FoodItem> food)
{
    // A hold begun on the previous food must not carry on with the new one.
    stopEating();
    foodItem = std::move(food);
    eater = std::make_shared<Eater>(foodItem);
    const auto type = foodItem->foodItemType();
    // A food without a type leaves the battle food as it was.
    if (type) Player::shared().inventory->setBattleFood(*type);

    leftImageView->loadImage(foodItem->itemId, kit::ContentMode::scaleAspectFit);
    rightImageView->loadImage(foodItem->itemId, kit::ContentMode::scaleAspectFit);
    descriptionLabel->setText(foodItem->itemDescription());
    descriptionLabel->setAccessibilityLabel(foodItem->itemDescription());

    // The label promises no more than is owned: with a maximum bite of 5 and 3 owned, it would
    // read "x3".
    const auto bite = std::min(eatFoodOwnedCount(foodItem->itemId), Eater::maximumBite);
    // An empty type never equals water, so a food without one gets "Eat".
    const std::string verb = type == FoodItemType::water ? "Drink" : "Eat";
    const auto name = foodItem->displayName();
    eatFoodButton->configure(true, foodItem->itemId, verb + " x" + std::to_string(bite) + " " + name, false);
    eatFoodButton->setAccessibilityLabel(verb + " " + std::to_string(bite) + " " + name);
    closeButton->configure(false, std::string("smallClose"), std::string("Close"), false);
    closeButton->setAccessibilityLabel("Close consume " + name + " pop-up.");

    refreshTitle();
    refreshAvailability();
    refreshFoodBar();
    refreshWaterBar();
    refreshHealthBar();
}

// A full player or an empty stock is dealt with in afterBite, which looks at the state again
// whether or not the bite succeeded.
void EatFoodPopupView::consumeButtonPressed()
{
    if (eater) eater->tryToConsumeMore();
    afterBite();
}

void EatFoodPopupView::consumeFoodLongPress(kit::LongPressGestureRecognizer& gesture)
{
    using State = kit::LongPressGestureRecognizer::State;
    if (gesture.state() == State::began) {
        // Clears any timer still running before its pointer is replaced; otherwise the old one
        // would keep ticking with nothing left here to stop it.
        stopEating();
        // The timer holds only a weak reference, so a tick that arrives after the pop-up is gone
        // does nothing.
        eatTimer = kit::Timer::scheduledTimer(eatInterval, true, [weak = kit::weakRef(this)](kit::Timer&) {
            if (auto self = weak.lock()) self->tryToConsume();
        });
    } else if (gesture.state() == State::ended || gesture.state() == State::cancelled) {
        // A cancelled hold counts as a release. Any other state leaves the timer as it is.
        stopEating();
    }
}

void EatFoodPopupView::tryToConsume()
{
    // A hidden pop-up must not go on feeding the player.
    if (hidden) {
        stopEating();
        return;
    }
    consumeButtonPressed();
}

void EatFoodPopupView::closeButtonPressed()
{
    close();
}

void EatFoodPopupView::close()
{
    stopEating();
    hidden = true;
    // The delegate is told last because the page owns this pop-up and may let go of it during the
    // call; no member is used afterwards. Without a configured eater the answer is false.
    if (delegate) delegate->eatFoodPopupClosed(eater && eater->isConsumed);
}

// Availability is refreshed last, so the title and bars already show the bite when the delegate
// rebuilds its grid or the VoiceOver focus moves.
void EatFoodPopupView::afterBite()
{
    if (!foodItem) return;
    refreshTitle();
    refreshFoodBar();
    refreshWaterBar();
    refreshHealthBar();
    refreshAvailability();
}

// Harmless to call when no hold is running, which lets every path that might end one call it
// without checking. The timer is invalidated before the pointer is dropped, since letting go of
// the pointer alone need not stop it.
void EatFoodPopupView::stopEating()
{
    if (!eatTimer) return;
    eatTimer->invalidate();
    eatTimer.reset();
}

void EatFoodPopupView::refreshTitle()
{
    const auto count = kit::groupedNumber(eatFoodOwnedCount(foodItem->itemId));
    titleLabel->setText(count + " " + foodItem->displayName() + " owned");
    titleLabel->setAccessibilityLabel("You own " + count + " " + foodItem->displayName() + ".");
}

// Picks one of three states: none left, full, or able to eat. None left is tested first, so
// finishing the last piece while also becoming full shows the "No more" text and still has the
// delegate reload. Needs both foodItem and eater, which configure sets together.
void EatFoodPopupView::refreshAvailability()
{
    const auto name = foodItem->displayName();
    if (!Player::shared().inventory->ownsItem(foodItem->itemId)) {
        // Nothing left to eat, so holding the button must stop here too.
        stopEating();
        const auto text = "No more " + name + " to consume";
        descriptionLabel->setText(text);
        descriptionLabel->setAccessibilityLabel(text);
        // With eating over, the emphasis moves to the close button.
        restyle(*closeButton, true);
        eatFoodButton->hidden = true;
        holdButtonInstructionsLabel->hidden = true;
        if (delegate) delegate->reloadInventory();
        focusOnDescription();
    } else if (eater->isFull()) {
        stopEating();
        const auto text = "Can't consume any more " + name + ". You're full.";
        descriptionLabel->setAttributedText(
            AttributedStringFacade::colouredText(text, kit::Color::rgba(0, 200.0 / 255, 0), false));
        descriptionLabel->setAccessibilityLabel(text);
        restyle(*closeButton, true);
        eatFoodButton->hidden = true;
        holdButtonInstructionsLabel->hidden = true;
        focusOnDescription();
    } else {
        // Undoes what the other two states hid, which matters when the same pop-up is configured
        // with a food that can be eaten.
        eatFoodButton->hidden = false;
        holdButtonInstructionsLabel->hidden = false;
        restyle(*eatFoodButton, true);
        restyle(*closeButton, false);
    }
}

void EatFoodPopupView::refreshFoodBar()
{
    showNeed(*foodProgressView, *foodImageView, Player::shared().stats->food->storedValue());
}

void EatFoodPopupView::refreshWaterBar()
{
    showNeed(*waterProgressView, *waterImageView, Player::shared().stats->water->storedValue());
}

void EatFoodPopupView::refreshHealthBar()
{
    const auto fraction = healthFraction();
    healthProgressView->setProgress(static_cast<double>(fraction));
    // The flash goes by the absolute health value, while the bar and its colour go by the
    // fraction. With 25 of 50 the bar is half full and the icon still flashes.
    healthImageView->setFlashing(Player::shared().stats->health->currentValue() < healthFlashesBelow, false);
    healthProgressView->progressTintColor = HealthBarColors::color(fraction);
}

// Called after the description has its new text, so VoiceOver lands on the reason eating stopped.
void EatFoodPopupView::focusOnDescription()
{
    if (kit::Accessibility::isVoiceOverRunning())
        kit::Accessibility::post(kit::AccessibilityNotification::screenChanged, descriptionLabel);
}

}
