#pragma once
// The sleeping page: the player picks 0 to 10 dreams and sleeps; the picker counts down one
// dream a tick, then the stamina for every dream is granted at once with a journal line and
// 2 experience points, and the page returns to the action page. A sleeping bag makes the
// dreams quicker and an empty stamina slower; the magic bed picks the dreams that refill the
// stamina and sleeps at once. After paying at an inn the page sleeps quickly and can only be
// left by sleeping.
#include "kit/PickerView.hpp"
#include "kit/ViewController.hpp"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace kit { class Timer; }

namespace tarnix {

class CustomButton;
class CustomImageView;
class CustomLabel;

class SleepViewController final : public kit::ViewController,
                                  public kit::PickerViewDataSource,
                                  public kit::PickerViewDelegate {
public:
    SleepViewController();
    ~SleepViewController() override;     // invalidates sleepTimer

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void sleepButtonPressed();
    void sleptAnotherHour();

    int numberOfComponents(kit::PickerView&) override { return 1; }
    int numberOfRowsInComponent(kit::PickerView&, int) override { return 11; }
    std::optional<std::string> titleForRow(kit::PickerView&, int row, int) override { return dreamsTitle(row); }
    void didSelectRow(kit::PickerView&, int row, int) override { dreamsSelected(row); }

    static std::string dreamsTitle(int row);

    bool isJustSavedLocation = false;          // opened by the inn after paying
    CustomLabel* sleepingBonusLabel = nullptr; // outlets: owned by the page's view
    CustomImageView* sleepImageView = nullptr;
    kit::PickerView* pickerView = nullptr;
    CustomButton* sleepButton = nullptr;
    CustomLabel* titleLabel = nullptr;
    std::shared_ptr<kit::Timer> sleepTimer;
    std::int64_t fullHoursToSleep = 0;         // the dreams chosen when sleep started
    bool isPlayerSleeping = false;             // never set: picker choices always count
    bool isSleepingBagOwned = false;
    bool isZeroStamina = false;
    std::int64_t staminaGainedPerUnitSlept = 10;
    bool isVoiceOverOn;
    bool isXpBeenGranted = false;

    static constexpr const char* storyboardName = "Actions";
    static constexpr const char* storyboardIdentifier = "SleepDurationViewController";

private:
    void setUpSleepPage();
    void sleepInBed();
    void requestSleep();
    void startSleeping();
    void updateSleepImage();
    void updateSleepingBonusLabel();
    void dreamsSelected(int row);
    void wakeUp();

    bool isBedChecked = false;                 // the bed sleeps once, on the first appearance
};

}
