#pragma once
// One entry of the bestiary on a page of its own: the enemy's picture, how often the player
// saw and beat it, its rarity and its description, or, while it was never seen, where it
// lives and a riddle. A seen entry can be shared.
#include "kit/ViewController.hpp"

#include <memory>

namespace tarnix {

class CustomButton;
class CustomImageView;
class CustomLabel;
class CustomTextView;
class Enemy;
class EnemyPopupViewController;
class PagePresenter;
class ShareAppController;
class SpiritGuideFacade;

class EnemyPopupViewControllerDelegate {
public:
    virtual ~EnemyPopupViewControllerDelegate() = default;
    virtual void enemyPopupClosed(EnemyPopupViewController& popup) = 0;
};

class EnemyPopupViewController final : public kit::ViewController {
public:
    EnemyPopupViewController();
    ~EnemyPopupViewController() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    void configure(std::shared_ptr<Enemy> enemy);
    void updateView(const Enemy& enemy);
    // Seen or beaten at least once.
    bool isEnemyKnown(const Enemy& enemy) const;
    void shareEnemy();
    void closeButtonPressed();
    void finishClosing();

    // Outlets, owned by the page's view.
    CustomLabel* seenCountLabel = nullptr;
    CustomLabel* killedCountLabel = nullptr;
    CustomLabel* rarityLabel = nullptr;
    CustomImageView* enemyImageView = nullptr;
    CustomTextView* enemyDescriptionTextView = nullptr;
    CustomButton* closeButton = nullptr;
    CustomButton* shareButton = nullptr;

    std::weak_ptr<EnemyPopupViewControllerDelegate> delegate;   // told when we close; not owned
    std::shared_ptr<ShareAppController> shareAppController;
    std::shared_ptr<SpiritGuideFacade> cannotShareEnemySpiritGuide;
    std::shared_ptr<Enemy> enemy;

    static constexpr const char* storyboardName = "Popups";
    static constexpr const char* storyboardIdentifier = "EnemyPopupViewController";
};

// Pushes the enemy's pop-up on the presenter's stack, telling the delegate when it closes;
// nothing opens without a stack.
void showEnemyPopup(std::weak_ptr<EnemyPopupViewControllerDelegate> delegate, std::shared_ptr<Enemy> enemy,
                    const PagePresenter& pagePresenter);

}
