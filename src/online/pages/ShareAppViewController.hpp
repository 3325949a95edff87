#pragma once
// The share page: one line asking the player to spread the word, and a button that offers
// the game on the share sheet.
#include "kit/ViewController.hpp"

#include <memory>

namespace tarnix {

class CustomButton;
class CustomImageView;
class CustomLabel;
class ShareAppController;

class ShareAppViewController final : public kit::ViewController {
public:
    static constexpr const char* storyboardName = "Actions";
    static constexpr const char* storyboardIdentifier = "ShareAppViewController";

    ~ShareAppViewController() override;

    void viewDidLoad() override;
    void shareAppButtonPressed();

    // Outlets, owned by the page's view.
    CustomLabel* mainLabel = nullptr;
    CustomButton* shareAppButton = nullptr;
    CustomImageView* backgroundImageView = nullptr;

    std::shared_ptr<ShareAppController> shareAppController;   // made at each share
};

}
