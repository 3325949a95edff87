/*
 * Sells the player a new waking place for coins and then sends them to sleep. The coins are
 * counted when the page is made and the price is read when the view loads; comparing the two
 * decides which offer is shown. Pressing the pay button runs the payment again against the live
 * inventory, so the earlier count serves only for display. Once paid, the location is saved,
 * experience is added and the sleeping page opens on top.
 */
#include "activities/pages/InnViewController.hpp"

#include "activities/RestPayments.hpp"
#include "core/TextUtilities.hpp"
#include "hub/PagePresenter.hpp"
#include "items/PlayerInventory.hpp"
#include "kit/Accessibility.hpp"
#include "kit/NavigationController.hpp"
#include "state/Player.hpp"
#include "state/PlayerSavedLocation.hpp"
#include "state/Stats.hpp"
#include "ui/AudioSoundEffectsFacade.hpp"
#include "ui/BackgroundImage.hpp"
#include "ui/CustomButton.hpp"
#include "ui/CustomImageView.hpp"
#include "ui/CustomLabel.hpp"
#include "world/PlayerLocation.hpp"

#include <string>

namespace tarnix {
namespace {

constexpr double innMargin = 16;
constexpr double innRowHeight = 44;
constexpr const char* intro =
    "Save this location, so whenever you lose all your health you will wake up here \n(rather than back at the start)";

std::int64_t ownedCoins()
{
    // Reads the live inventory on each call, so it also gives the fresh count after a failed
    // payment.
    return RestPayments::owned(*Player::shared().inventory, SpecialItemType::coin);
}

}

InnViewController::InnViewController()
    : coinsOwned(ownedCoins())
{
}

InnViewController::~InnViewController() = default;

void InnViewController::viewDidLoad()
{
    const double width = view().bounds().width() - 2 * innMargin;
    imageView = view().addNew<CustomImageView>(kit::Rect::make(innMargin, innMargin, width, 120));
    mainLabel = view().addNew<CustomLabel>(kit::Rect::make(innMargin, 2 * innMargin + 120, width, 160));
    mainLabel->numberOfLines = 0;
    // The picture ends at 136 and the text runs from 152 to 312, so the buttons start one margin
    // lower, at 3 * 16 + 280 = 328. The second button follows at 328 + 44 + 16 = 388.
    const double buttonsTop = 3 * innMargin + 280;
    sleepButton = view().addNew<CustomButton>(kit::Rect::make(innMargin, buttonsTop, width, innRowHeight));
    sleepButton->onTap = [this] { sleepButtonPressed(); };
    cancelButton = view().addNew<CustomButton>(kit::Rect::make(innMargin, buttonsTop + innRowHeight + innMargin, width, innRowHeight));
    cancelButton->onTap = [this] { cancelButtonPressed(); };
    // The price has to be known before setUpInnPage, which compares it with the coins and writes
    // it into the texts.
    loadInnCost();
    setUpInnPage();
}

void InnViewController::loadInnCost()
{
    coinCost = RestPayments::innCoinCost(Player::shared().location->mapIndex);
}

void InnViewController::setUpInnPage()
{
    setTitle(camelCaseToWords("inn"));
    BackgroundImage::addBackgroundImage(*this);
    // Owning exactly the price is enough: 100 coins against a cost of 100 shows the affordable
    // offer, 99 the other one.
    if (coinsOwned < coinCost) showUnaffordableOffer();
    else showAffordableOffer();
    imageView->loadImage("inn", kit::ContentMode::scaleAspectFit);
}

void InnViewController::showAffordableOffer()
{
    mainLabel->setText(std::string(intro) + "\n\nSimply pay " + std::to_string(coinCost) + " Silver Coins of the " +
                       std::to_string(coinsOwned) + " you own.");
    sleepButton->hidden = false;
    sleepButton->configure(true, std::string("coin"), "Pay " + std::to_string(coinCost) + " to save location", false);
    cancelButton->configure(false, std::string("smallClose"), std::string("Leave Inn"), false);
}

void InnViewController::showUnaffordableOffer()
{
    mainLabel->setText(std::string(intro) + "\n\nAfraid you only have " + std::to_string(coinsOwned) +
                       " Silver Coins, but need " + std::to_string(coinCost));
    // With nothing to buy, leaving is the one choice left, so the cancel button takes the first
    // configure flag that the pay button has in the other offer.
    sleepButton->hidden = true;
    cancelButton->configure(true, std::string("smallClose"), std::string("Leave Inn"), false);
}

void InnViewController::sleepButtonPressed()
{
    payAndSleep();
}

void InnViewController::cancelButtonPressed()
{
    // Leaves for the bottom page of the stack, not merely the page before. Without a stack the
    // press does nothing.
    if (auto* stack = navigationController()) stack->popToRootViewController(true);
}

void InnViewController::payAndSleep()
{
    // This page stays on the stack beneath the sleeping page, so the flag stops another press from
    // charging twice.
    if (isPaid) return;
    if (!payAndSaveLocation()) {
        // The coins went since the offer was made: say what is left instead of taking them.
        coinsOwned = ownedCoins();
        showUnaffordableOffer();
        AudioSoundEffectsFacade::shared().playSound("sonavel_bad", false);
        kit::Accessibility::post(kit::AccessibilityNotification::announcement,
                                 "Afraid you only have " + std::to_string(coinsOwned) + " Silver Coins, but need " +
                                     std::to_string(coinCost));
        return;
    }
    // Set before the sleeping page is pushed, and only after the payment went through, so a failed
    // attempt can be repeated.
    isPaid = true;
    sleepButton->hidden = true;
    Player::shared().stats->addXp(5);
    PagePresenter(navigationController()).showSleepAfterSavingLocation();
}

bool InnViewController::payAndSaveLocation()
{
    // Payment comes first and its failure ends the method, so the waking place never changes
    // unless the coins were taken.
    if (!RestPayments::pay(*Player::shared().inventory, SpecialItemType::coin, coinCost)) return false;
    const auto& location = *Player::shared().location;
    PlayerSavedLocation::saveLocation(location.mapIndex, location.rowIndex, location.columnIndex);
    return true;
}

}
