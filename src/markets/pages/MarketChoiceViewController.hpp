#pragma once
#include "kit/ViewController.hpp"

namespace tarnix {

class CustomButton;
class CustomLabel;

// The coin market's door: buy goods or sell what one carries, for Silver Coins.
class MarketChoiceViewController final : public kit::ViewController {
public:
    void viewDidLoad() override;

    CustomButton* buyGoodsButton = nullptr;    // outlets: owned by the page's view
    CustomButton* sellGoodsButton = nullptr;
    CustomLabel* headerLabel = nullptr;

    static constexpr const char* storyboardName = "Actions";
    static constexpr const char* storyboardIdentifier = "MarketChoiceViewController";

private:
    void open(const char* identifier);
};

}
