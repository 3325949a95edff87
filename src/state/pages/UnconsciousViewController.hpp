#pragma once
// The knocked-out page: the player's health ran out, in a fight or from hunger or thirst.
// Loading it is the whole knock-out: an enemy robs the player of one low-level tool and of
// one in a hundred silver coins, the wake-up stats are set, the player wakes on the respawn
// square, the journal says so and the game hears of it. "Wake Up" goes back to the action
// page; "Buy Health Pack" opens the gem shop at its health pack.
#include "combat/UnconsciousCause.hpp"
#include "kit/ViewController.hpp"

#include <cstdint>
#include <memory>
#include <string>

namespace kit {
class AttributedString;
}

namespace tarnix {

class CustomButton;
class CustomImageView;
class CustomLabel;
class Item;
class PagePresenter;

class UnconsciousViewController : public kit::ViewController {
public:
    UnconsciousViewController();
    ~UnconsciousViewController() override;

    void viewDidLoad() override;

    void wakeUpButtonPressed();
    void openShopButtonPressed();

    // The explanation's plain sentences for a cause, a stolen tool (its display name and
    // description, when one was taken), the coins taken and whether the player wakes on the
    // starting square.
    static std::string explanationSentences(UnconsciousCause cause, const Item* stolenItem, std::int64_t stolenCoinCount,
                                            bool isStartingLocation);
    static std::string titleFor(UnconsciousCause cause);

    UnconsciousCause cause = UnconsciousCause::unknown;   // set by the opener
    CustomButton* wakeUpButton = nullptr;                  // outlets: owned by the page's view
    CustomButton* shopButton = nullptr;
    CustomLabel* explanationLabel = nullptr;
    CustomImageView* imageView = nullptr;
    std::shared_ptr<Item> stolenItem;                      // the tool the enemy took, if any
    std::int64_t stolenCoinCount = 0;
    std::unique_ptr<PagePresenter> pagePresenter;

    static constexpr const char* storyboardName = "Main";
    static constexpr const char* storyboardIdentifier = "UnconsciousViewController";

private:
    void robPlayer();
    void setUpDisplay();
    kit::AttributedString explanation() const;
};

}
