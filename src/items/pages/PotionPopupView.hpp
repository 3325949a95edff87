#pragma once
// The parchment pop-up of a potion: ready to drink, already working with the minutes it
// has left, or worn off; a ready potion can be drunk from here and then works for an hour.
#include "items/PotionItem.hpp"
#include "ui/PopupView.hpp"

#include <memory>

namespace tarnix {

class CustomButton;
class CustomImageView;
class CustomLabel;

class PotionPopupViewDelegate {
public:
    virtual ~PotionPopupViewDelegate() = default;
    // Told whenever the pop-up closes, whether or not a potion was drunk.
    virtual void potionPopupClosed() = 0;
};

class PotionPopupView final : public PopupView {
public:
    explicit PotionPopupView(kit::Rect frame = kit::Rect::make(0, 0, 300, 350));
    ~PotionPopupView() override;

    // Looks the player's potion of the type up again and shows its state.
    void configure(PotionItemType potionItemType);
    // A ready potion starts working; in every state the pop-up then closes.
    void drinkPotion();
    // Hides the pop-up and tells the delegate.
    void close();

    // What the controls do.
    void consumeButtonPressed();
    void closeButtonPressed();
    void tryToConsume();

    PotionPopupViewDelegate* delegate = nullptr;   // the page that opened us; it owns us
    // Outlets, owned by our view tree.
    CustomLabel* titleLabel = nullptr;
    CustomLabel* descriptionLabel = nullptr;
    CustomButton* closeButton = nullptr;
    CustomButton* drinkPotionButton = nullptr;
    CustomImageView* leftImageView = nullptr;
    CustomImageView* rightImageView = nullptr;

    std::shared_ptr<PotionItem> potionItem;   // the entry shown; none when the player owns none of the type

    static constexpr double activeSeconds = 3600;
};

}
