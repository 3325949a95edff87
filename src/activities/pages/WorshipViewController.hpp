#pragma once
// Worship at a kingdom's throne: stamina is traded for health one point a tick until health
// is full, then the page returns to the action page with a journal line and 2 experience
// points. Leaving the page does not stop the worship; it finishes unseen.
#include "kit/ViewController.hpp"
#include "world/ThroneType.hpp"

#include <cstdint>
#include <memory>

namespace kit { class ProgressView; class Timer; }

namespace tarnix {

class CustomButton;
class CustomImageView;
class CustomLabel;
class PlayerStat;

class WorshipViewController final : public kit::ViewController {
public:
    WorshipViewController();
    ~WorshipViewController() override;

    void viewDidLoad() override;
    void buttonWorshipPressed();
    void tryToIncreaseHealthFurther();

    double healthIncreaseDelay = 0.1;           // seconds between ticks
    ThroneType currentThroneType = ThroneType::a;   // set by the opener
    CustomLabel* descriptionLabel = nullptr;    // outlets: owned by the page's view
    CustomLabel* worshipLabel = nullptr;
    CustomImageView* healthStatImageView = nullptr;
    kit::ProgressView* healthStatProgressView = nullptr;
    CustomButton* worshipButton = nullptr;
    std::shared_ptr<PlayerStat> healthStat;
    std::shared_ptr<kit::Timer> worshipTimer;
    std::int64_t healthUnitsGained = 0;         // on this visit

    static constexpr const char* storyboardName = "Actions";
    static constexpr const char* storyboardIdentifier = "WorshipViewController";

private:
    void setUpWorshipPage();
    void startWorshipping();
    void worshipTick();
    void finishWorshipping();
    void refreshHealthProgress();
};

}
