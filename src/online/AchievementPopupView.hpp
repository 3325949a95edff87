#pragma once
// The parchment card that tells the player they won an achievement: what they did, its
// picture, the crystal it gave, and buttons to see every achievement on the game network,
// share the news or close the card. It arrives with a good-news sound and a long vibration.
#include "online/Achievement.hpp"
#include "ui/PopupView.hpp"

#include <cstdint>
#include <memory>
#include <string>

namespace kit { class ViewController; }

namespace tarnix {

class CustomButton;
class CustomImageView;
class CustomLabel;
class ShareAppController;

class AchievementPopupViewDelegate {
public:
    virtual ~AchievementPopupViewDelegate() = default;
    virtual void showAchievementsBoard() = 0;
};

class AchievementPopupView final : public PopupView {
public:
    static constexpr std::int64_t crystalMaxHealth = 3;   // what one achievement crystal adds to the health maximum

    // The card for a page; the page's view owns it once added.
    AchievementPopupView(kit::ViewController* parentViewController, kit::Rect frame);
    ~AchievementPopupView() override;

    void configure(Achievement achievement);

    // What the buttons do.
    void gotoGameCenterButtonPressed();
    void closeViewButtonPressed();
    void shareAchievementPressed();

    static std::string titleText(const std::string& achievementText);
    static std::string descriptionText();
    static std::string shareText(const std::string& achievementText);

    // Outlets, owned by our view tree.
    CustomButton* gameCenterAchievementsButton = nullptr;
    CustomButton* closeViewButton = nullptr;
    CustomButton* shareButton = nullptr;
    CustomLabel* titleLabel = nullptr;
    CustomLabel* descriptionLabel = nullptr;
    CustomImageView* imageView = nullptr;

    std::shared_ptr<ShareAppController> shareAppController;   // made at the first share
    kit::ViewController* parentViewController = nullptr;      // the page the card stands on; it owns the card
    std::string achievementDescriptionText;                   // what the player did
    std::weak_ptr<AchievementPopupViewDelegate> delegate;     // the facade that showed us; it may go first

private:
    void setUpContent();
};

}
