#pragma once
// The inn: the player pays Silver Coins (100, 1000 or 10000 by realm) to wake here after
// losing all health, then sleeps at once on the sleeping page. A player who cannot pay hears
// how many coins they have and need, and can only leave.
#include "kit/ViewController.hpp"

#include <cstdint>

namespace tarnix {

class CustomButton;
class CustomImageView;
class CustomLabel;

class InnViewController final : public kit::ViewController {
public:
    InnViewController();
    ~InnViewController() override;

    void viewDidLoad() override;
    void sleepButtonPressed();
    void cancelButtonPressed();

    CustomLabel* mainLabel = nullptr;       // outlets: owned by the page's view
    CustomButton* sleepButton = nullptr;
    CustomButton* cancelButton = nullptr;
    CustomImageView* imageView = nullptr;
    std::int64_t coinsOwned;                // when the page was made
    std::int64_t coinCost = 100;

    static constexpr const char* storyboardName = "Actions";
    static constexpr const char* storyboardIdentifier = "InnViewController";

private:
    void loadInnCost();
    void setUpInnPage();
    void showAffordableOffer();
    void showUnaffordableOffer();
    void payAndSleep();
    bool payAndSaveLocation();

    bool isPaid = false;                    // one stay per visit
};

}
