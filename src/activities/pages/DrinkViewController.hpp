#pragma once
// The drinking page: the player drinks from a stream or lake one sip a tick until the water
// is full, then returns to the action page with a journal line and 1 experience point. Once
// drinking there is no way back but a full water skin, so the back button is hidden.
#include "kit/ViewController.hpp"

#include <cstdint>
#include <memory>

namespace kit { class ProgressView; class Timer; }

namespace tarnix {

class CustomButton;
class CustomImageView;
class CustomLabel;
class PlayerStat;

class DrinkViewController final : public kit::ViewController {
public:
    DrinkViewController();
    ~DrinkViewController() override;     // invalidates drinkingTimer

    void viewDidLoad() override;
    void buttonDrinkWaterPressed();
    void tryToDrinkSomeMoreWater();

    bool isDrinkBoosted = false;          // the golden boost: sips four times as fast
    double drinkDelay = 0.1;              // seconds between sips
    CustomLabel* boostsLabel = nullptr;   // outlets: owned by the page's view
    CustomLabel* drinkingLabel = nullptr;
    CustomImageView* waterStatImageView = nullptr;
    kit::ProgressView* waterStatProgressView = nullptr;
    CustomButton* drinkButton = nullptr;
    std::shared_ptr<PlayerStat> waterStat;
    std::shared_ptr<kit::Timer> drinkingTimer;
    std::int64_t waterUnitsDrank = 0;     // on this visit

    static constexpr const char* storyboardName = "Actions";
    static constexpr const char* storyboardIdentifier = "DrinkViewController";

private:
    void startDrinking();
    void drinkTick();
    void drinkOneUnit();
    void finishDrinking();
    void refreshWaterProgress();
    void showBoostLabel();
};

}
