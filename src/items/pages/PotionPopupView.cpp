/*
 * Shows one potion with its effect and lets the player drink it while it is ready. The constructor
 * lays out the views once; configure must then pick the potion, since drinking acts on the item
 * stored there. Both ways of drinking lead to drinkPotion, which sets the expiry, gives feedback
 * and adds a journal entry. Drinking and the close button both finish in close, which hides the
 * view and tells the delegate.
 */
#include "items/pages/PotionPopupView.hpp"

#include "items/PlayerInventory.hpp"
#include "kit/Date.hpp"
#include "quests/PlayerJournal.hpp"
#include "state/Player.hpp"
#include "ui/AudioSoundEffectsFacade.hpp"
#include "ui/CustomButton.hpp"
#include "ui/CustomImageView.hpp"
#include "ui/CustomLabel.hpp"
#include "ui/VibrationFacade.hpp"

#include <string>
#include <vector>

namespace tarnix {
namespace {

enum class PotionState { ready, active, wornOff };

// Readiness is tested first, so a ready potion never reaches the expiry test; one neither ready
// nor worn off at now counts as active.
PotionState stateOf(const PotionItem& potion, double now)
{
    if (potion.isReadyToDrink()) return PotionState::ready;
    return potion.hasWornOff(now) ? PotionState::wornOff : PotionState::active;
}

}

PotionPopupView::PotionPopupView(kit::Rect frame)
    : PopupView(frame)
{
    auto content = std::make_shared<kit::View>(bounds());
    const double width = bounds().size.width;
    leftImageView = content->addNew<CustomImageView>(kit::Rect::make(10, 10, 50, 50));
    // The width less 140 leaves 70 each side for a picture and its margins: at width 300 the title
    // spans 70 to 230 and the right picture 240 to 290.
    titleLabel = content->addNew<CustomLabel>(kit::Rect::make(70, 10, width - 140, 50));
    titleLabel->numberOfLines = 0;
    rightImageView = content->addNew<CustomImageView>(kit::Rect::make(width - 60, 10, 50, 50));
    descriptionLabel = content->addNew<CustomLabel>(kit::Rect::make(10, 70, width - 20, 170));
    descriptionLabel->numberOfLines = 0;
    drinkPotionButton = content->addNew<CustomButton>(kit::Rect::make(10, 250, width - 20, 40));
    drinkPotionButton->onTap = [this] { consumeButtonPressed(); };
    closeButton = content->addNew<CustomButton>(kit::Rect::make(10, 300, width - 20, 40));
    closeButton->onTap = [this] { closeButtonPressed(); };
    setContainerView(std::move(content));
}

// The tap handlers hold a bare this, so they are cleared in case the buttons, which the content
// view holds, outlive it.
PotionPopupView::~PotionPopupView()
{
    drinkPotionButton->onTap = nullptr;
    closeButton->onTap = nullptr;
}

void PotionPopupView::configure(PotionItemType potionItemType)
{
    potionItem = Player::shared().inventory->potionOfType(potionItemType);
    bool isReady = false;
    // With no potion of this type, the texts, pictures and drink button keep what they had before,
    // and only the close button is set.
    if (potionItem) {
        const auto name = potionItem->displayName();
        const auto effect = potionItem->itemDescription();
        switch (stateOf(*potionItem, kit::Date::now().secondsSince1970)) {
        case PotionState::ready:
            isReady = true;
            drinkPotionButton->hidden = false;
            drinkPotionButton->configure(true, potionItem->itemId, std::string("Drink Potion"), false);
            titleLabel->setText("Potion ready to drink");
            descriptionLabel->setText(name + " is ready to drink.\n\n" + effect);
            break;
        case PotionState::wornOff:
            drinkPotionButton->hidden = true;
            titleLabel->setText("Potion warn off.");
            descriptionLabel->setText(name + " has already been used. Create some more.\n\n" + effect);
            break;
        case PotionState::active:
            drinkPotionButton->hidden = true;
            titleLabel->setText("Potion already active");
            descriptionLabel->setText(name + " is already active. No need to drink another until effects wear off in " +
                                      std::to_string(potionItem->minutesRemaining()) + " mins.\n\n" + effect);
            break;
        }
        leftImageView->loadImage(potionItem->itemId, kit::ContentMode::scaleAspectFit);
        rightImageView->loadImage(potionItem->itemId, kit::ContentMode::scaleAspectFit);
    }
    closeButton->configure(!isReady, std::string("smallClose"), std::string("Close"), false);
    closeButton->setAccessibilityLabel("Close potion pop-up.");
}

void PotionPopupView::consumeButtonPressed()
{
    drinkPotion();
}

void PotionPopupView::tryToConsume()
{
    drinkPotion();
}

void PotionPopupView::closeButtonPressed()
{
    close();
}

void PotionPopupView::drinkPotion()
{
    if (!potionItem) return;
    const double now = kit::Date::now().secondsSince1970;
    // The state is worked out afresh here, as it may have changed since configure; a potion no
    // longer ready is left untouched and the pop-up just closes.
    if (stateOf(*potionItem, now) == PotionState::ready) {
        potionItem->potionExpiry = now + activeSeconds;
        AudioSoundEffectsFacade::shared().playSound("sonavel_good", false);
        VibrationFacade().vibrateOnce();
        Player::shared().journal->addEntryWithGains("You drank a potion", ActionType::alchemy, std::nullopt,
                                                    std::vector<std::shared_ptr<Item>>{potionItem});
    }
    close();
}

void PotionPopupView::close()
{
    // Hidden first, so the delegate finds the pop-up already hidden when it is called.
    hidden = true;
    if (delegate) delegate->potionPopupClosed();
}

}
