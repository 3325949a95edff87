#pragma once
// The parchment pop-up that feeds the player from the inventory: the food, the food, water
// and health bars, and a button that eats one bite per tap and keeps eating while held.
#include "ui/PopupView.hpp"

#include <memory>

namespace kit {
class LongPressGestureRecognizer;
class Timer;
}

namespace tarnix {

class CustomButton;
class CustomImageView;
class CustomLabel;
class Eater;
class FoodItem;
class StatsProgressView;

class EatFoodPopupViewDelegate {
public:
    virtual ~EatFoodPopupViewDelegate() = default;
    // The food ran out: the page rebuilds its grid.
    virtual void reloadInventory() = 0;
    virtual void eatFoodPopupClosed(bool isConsumed) = 0;
};

class EatFoodPopupView final : public PopupView {
public:
    explicit EatFoodPopupView(kit::Rect frame = kit::Rect::make(0, 0, 300, 350));
    ~EatFoodPopupView() override;   // stops the hold timer

    // Shows a food with a fresh eater, and makes it the food eaten in battle.
    void configure(std::shared_ptr<FoodItem> foodItem);
    // Hides the pop-up and tells the delegate whether anything was eaten.
    void close();

    // What the controls do.
    void consumeButtonPressed();
    void consumeFoodLongPress(kit::LongPressGestureRecognizer& gesture);
    void closeButtonPressed();
    // One tick of the hold timer.
    void tryToConsume();

    EatFoodPopupViewDelegate* delegate = nullptr;   // the page that opened us; it owns us
    // Outlets, owned by our view tree.
    CustomImageView* leftImageView = nullptr;
    CustomImageView* rightImageView = nullptr;
    CustomLabel* titleLabel = nullptr;
    CustomLabel* descriptionLabel = nullptr;
    CustomLabel* holdButtonInstructionsLabel = nullptr;
    CustomButton* closeButton = nullptr;
    CustomImageView* waterImageView = nullptr;
    CustomImageView* foodImageView = nullptr;
    CustomImageView* healthImageView = nullptr;
    StatsProgressView* waterProgressView = nullptr;
    StatsProgressView* foodProgressView = nullptr;
    StatsProgressView* healthProgressView = nullptr;
    CustomButton* eatFoodButton = nullptr;

    std::shared_ptr<FoodItem> foodItem;
    std::shared_ptr<kit::Timer> eatTimer;   // while the eat button is held
    std::shared_ptr<Eater> eater;           // made by configure

    static constexpr double eatInterval = 0.3;
    static constexpr const char* holdInstructions = "Hold the button down to keep eating or drinking";

private:
    void buildContent();
    void afterBite();
    void stopEating();
    void refreshTitle();
    void refreshAvailability();
    void refreshFoodBar();
    void refreshWaterBar();
    void refreshHealthBar();
    void focusOnDescription();
};

}
