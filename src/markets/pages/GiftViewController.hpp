#pragma once
// The free gift, collected the moment the page loads: it draws the rewards, thanks the
// player and lists them, grants them with a fly-in, a sound and a haptic, journals them,
// gives the experience and restarts the cooldown. There is nothing to press. The golden
// gift is the richer one of an annual event.
#include "kit/ViewController.hpp"

#include <memory>
#include <vector>

namespace tarnix {

class CustomImageView;
class CustomLabel;
class Item;
class ItemAnimator;

class GiftViewController final : public kit::ViewController {
public:
    GiftViewController();
    ~GiftViewController() override;

    void viewDidLoad() override;

    std::vector<std::shared_ptr<Item>> makeRewards() const;
    void showGiftText(const std::vector<std::shared_ptr<Item>>& rewards);
    void collectGift(const std::vector<std::shared_ptr<Item>>& rewards);

    bool isGoldenGift = false;                      // set by whoever opens the page
    CustomImageView* mainImageView = nullptr;       // outlets: owned by the page's view
    CustomLabel* mainLabel = nullptr;
    std::unique_ptr<ItemAnimator> itemAnimator;

    static constexpr const char* storyboardName = "Actions";
    static constexpr const char* storyboardIdentifier = "GiftViewController";
};

}
