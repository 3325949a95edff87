/*
 * Carries out the consequences of a knockout and tells the player about them. Loading the page
 * robs the player, builds the display from what was taken, restores the stats, moves the player to
 * the saved location and then announces the event. The robbery leaves its result in stolenItem and
 * stolenCoinCount, which the explanation and the journal read later. The cause must be set before
 * the view loads, and the two buttons only lead away from the page, since the penalties are
 * already applied.
 */
#include "state/pages/UnconsciousViewController.hpp"

#include "core/ActKeys.hpp"
#include "core/ActionType.hpp"
#include "core/RandomInt.hpp"
#include "hub/PagePresenter.hpp"
#include "items/Item.hpp"
#include "items/MagicItem.hpp"
#include "items/PlayerInventory.hpp"
#include "items/SpecialItem.hpp"
#include "items/UtilityItem.hpp"
#include "kit/AttributedString.hpp"
#include "kit/NavigationController.hpp"
#include "kit/NotificationCenter.hpp"
#include "markets/ShopContents.hpp"
#include "quests/PlayerJournal.hpp"
#include "state/Player.hpp"
#include "state/PlayerSavedLocation.hpp"
#include "state/Stats.hpp"
#include "ui/AttributedStringFacade.hpp"
#include "ui/AudioSoundEffectsFacade.hpp"
#include "ui/BackgroundImage.hpp"
#include "ui/BarsColorer.hpp"
#include "ui/CustomButton.hpp"
#include "ui/CustomImageView.hpp"
#include "ui/CustomLabel.hpp"
#include "world/MapType.hpp"
#include "world/PlayerLocation.hpp"

#include <algorithm>
#include <cctype>
#include <vector>

namespace tarnix {
namespace {

constexpr double unconsciousMargin = 16;

// Works byte by byte. The unsigned char parameter matters because std::toupper is undefined for
// negative values other than EOF, which a plain char can hold.
std::string upperCased(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

// The low-level tools an enemy may take, in the order the draw picks among the owned ones.
std::vector<std::shared_ptr<Item>> candidateTools()
{
    return {std::make_shared<UtilityItem>(UtilityItemType::skinningTool, 1),
            std::make_shared<UtilityItem>(UtilityItemType::trackingPad, 1),
            std::make_shared<UtilityItem>(UtilityItemType::gatheringBag, 1),
            std::make_shared<UtilityItem>(UtilityItemType::mirror, 1),
            std::make_shared<UtilityItem>(UtilityItemType::sleepingBag, 1),
            std::make_shared<MagicItem>(MagicItemType::gatherLine, 1)};
}

// Decides only the wording of the explanation, not where the player wakes up.
bool isStartingSquare(const Location& location) { return location.rowIndex == 6 && location.columnIndex == 6; }

}

UnconsciousViewController::UnconsciousViewController() = default;
UnconsciousViewController::~UnconsciousViewController() = default;

std::string UnconsciousViewController::titleFor(UnconsciousCause cause)
{
    switch (cause) {
    case UnconsciousCause::lostFight: return "Enemy knocks you out";
    case UnconsciousCause::starvation: return "Unconscious from Hunger";
    case UnconsciousCause::dehydration: return "Unconscious from Thirst";
    // Leaves the switch for the general title below, which also serves any value outside the
    // listed causes.
    case UnconsciousCause::unknown: break;
    }
    return "You fell Unconscious";
}

// Builds the text from its arguments alone, so it does not touch the player. A null stolen means
// no item was taken, and coins of 0 leaves out the coin sentence.
std::string UnconsciousViewController::explanationSentences(UnconsciousCause cause, const Item* stolen,
                                                            std::int64_t coins, bool isStartingLocation)
{
    // These two texts stand for the unknown cause; the other cases replace both.
    std::string opening = "Feeling like death, you fall to the ground Unconscious with no Health.";
    std::string carryOff = "A nearby enemy carries you off into the distance";
    switch (cause) {
    case UnconsciousCause::lostFight:
        opening = "As the enemy hits you square on, you fall to the ground Unconscious with no Health.";
        carryOff = "The enemy laughs & carries you off into the distance";
        break;
    case UnconsciousCause::starvation:
        opening = "Seriously weak from lack of food, you fall to the ground Unconscious with no Health.";
        carryOff = "A nearby enemy notices you & carries you off into the distance";
        break;
    case UnconsciousCause::dehydration:
        opening = "Nearly dying from thirst, you fall to the ground Unconscious with no Health.";
        carryOff = "A nearby enemy spots you & carries you off into the distance";
        break;
    case UnconsciousCause::unknown: break;
    }
    // carryOff has no full stop of its own, so this part has to close its sentence. With nothing
    // stolen it is just the full stop; with an item it goes on with " and steals ..." instead. The
    // coin sentence is appended and fits after either.
    std::string robbery = ".";
    if (stolen) {
        robbery = " and steals a low level item: " + upperCased(stolen->displayName()) + ", from your bag! This item " +
                  stolen->itemDescription() + ". You'll no longer get this benefit until its replaced.";
    }
    if (coins != 0) {
        // The 1% in this text repeats the division by 100 in robPlayer, so the two must change
        // together.
        robbery += " The enemy also finds & takes " + std::to_string(coins) +
                   " of your Silver Coins (this is 1% of all your Silver Coins).";
    }
    const std::string wakeUp = isStartingLocation
                                   ? "When you finally wake up you are back at your STARTING LOCATION feeling hungry, weak & tired."
                                   : "When you finally wake up you are back at your LAST SAVED LOCATION feeling hungry, weak & tired.";
    return opening + "\n\n" + carryOff + robbery + "\n\n" + wakeUp;
}

// The order matters. robPlayer comes before setUpDisplay, which describes the loot, and the
// location is overwritten only after both.
void UnconsciousViewController::viewDidLoad()
{
    kit::ViewController::viewDidLoad();
    BackgroundImage::addBackgroundImage(*this);
    AudioSoundEffectsFacade::shared().playSound("sonavel_bad", false);
    pagePresenter = std::make_unique<PagePresenter>(navigationController());
    robPlayer();
    setUpDisplay();
    // With no back button, the way on is through the page's own two buttons.
    navigationItem().setHidesBackButton(true, false);

    auto& player = Player::shared();
    Stats::restoreAfterKnockout();
    // Row, column and map are all copied, because the saved place may lie on a different map from
    // the one where the player fell.
    const auto respawn = PlayerSavedLocation::loadLocation();
    player.location->rowIndex = respawn.rowIndex;
    player.location->columnIndex = respawn.columnIndex;
    player.location->mapIndex = mapIndex(respawn.mapType);
    const std::string dragged = "You fell unconscious & were dragged off by an enemy";
    // The entry names a stolen item but not stolen coins; a player who lost only coins gets the
    // plain sentence.
    player.journal->addEntry(stolenItem ? dragged + " who robbed your " + stolenItem->displayName() : dragged, ActionType::hunt);
    // Posted last, so that observers find the robbery, the restored stats, the new location and
    // the journal entry already in place.
    kit::NotificationCenter::defaultCenter().post(ActKeys::playerFellUnconsciousKey);
}

// Takes at most one tool and a share of the coins, independently of each other: a player without
// tools can still lose coins. Both results stay in members for the texts that follow.
void UnconsciousViewController::robPlayer()
{
    auto& inventory = *Player::shared().inventory;
    std::vector<std::shared_ptr<Item>> owned;
    for (const auto& tool : candidateTools()) {
        // The list keeps the freshly made candidate with a count of 1, not the item found in the
        // inventory, so its name and description can still be shown after the removal.
        if (inventory.firstOwnedItem(tool->itemId)) owned.push_back(tool);
    }
    // With none of the tools owned there is nothing to draw from, and stolenItem stays null.
    if (!owned.empty()) {
        stolenItem = owned[static_cast<std::size_t>(randomInt(static_cast<std::int64_t>(owned.size())))];
        inventory.removeItem(stolenItem, 1);
    }
    // No coin item counts as 0 coins. From 250 coins the share is 2.5, cut to 2; below 100 it is
    // cut to 0 and the removal is skipped.
    const auto coins = inventory.firstOwnedItem("coin");
    const std::int64_t coinCount = coins ? coins->count() : 0;
    // One in a hundred, in single precision as the game always took it, any fraction dropped.
    stolenCoinCount = static_cast<std::int64_t>(static_cast<float>(coinCount) / 100.0f);
    if (stolenCoinCount != 0) inventory.removeItem(std::make_shared<SpecialItem>(SpecialItemType::coin, stolenCoinCount), stolenCoinCount);
}

// Must run after robPlayer, whose results it reads. The losses come first in red, each with its
// icon, and then the full story; with nothing stolen only the story remains.
kit::AttributedString UnconsciousViewController::explanation() const
{
    const auto red = kit::Color::systemRed();
    kit::AttributedString text;
    if (stolenItem) {
        text += AttributedStringFacade::iconText(stolenItem->imageName(),
                                                 "Enemy stole: " + stolenItem->displayName() + "\n(" +
                                                     stolenItem->itemDescription() + ").\n",
                                                 red, std::nullopt, false);
    }
    // The item text already ends in a line break, so this one adds an empty line between the two
    // losses.
    if (stolenItem && stolenCoinCount != 0) text += kit::AttributedString("\n");
    if (stolenCoinCount != 0) {
        text += AttributedStringFacade::iconText("coin", "Enemy stole: " + std::to_string(stolenCoinCount) + " Silver Coins.\n\n",
                                                 red, std::nullopt, false);
    }
    // Asks about the saved location, where the player will wake up. The player's current location
    // still holds the place of the fall at this point.
    const bool isStart = isStartingSquare(PlayerSavedLocation::loadLocation());
    text += kit::AttributedString(explanationSentences(cause, stolenItem.get(), stolenCoinCount, isStart));
    return text;
}

void UnconsciousViewController::setUpDisplay()
{
    setTitle(titleFor(cause));
    auto& page = view();
    // The margin is taken off on both sides: a page 390 wide leaves 390 - 2 * 16 = 358.
    const double width = page.bounds().width() - 2 * unconsciousMargin;
    // Read in this order: the title, the explanation, then the two ways on.
    imageView = page.addNew<CustomImageView>(kit::Rect::make(unconsciousMargin, 0, width, 120));
    imageView->loadImage("bad", kit::ContentMode::scaleAspectFit);
    // The picture is decoration, so screen readers skip it and begin with the text.
    imageView->setIsAccessibilityElement(false);
    explanationLabel = page.addNew<CustomLabel>(kit::Rect::make(unconsciousMargin, 130, width, 300));
    explanationLabel->numberOfLines = 0;
    explanationLabel->setAttributedText(explanation());
    shopButton = page.addNew<CustomButton>(kit::Rect::make(unconsciousMargin, 440, width, 50));
    shopButton->configure(true, "shop", "Buy Health Pack", false);
    // The handlers capture this as a plain pointer, so they must not be called after the
    // controller is gone.
    shopButton->onTap = [this] { openShopButtonPressed(); };
    wakeUpButton = page.addNew<CustomButton>(kit::Rect::make(unconsciousMargin, 500, width, 50));
    wakeUpButton->configure(true, "smallWakeup", "Wake Up", false);
    wakeUpButton->onTap = [this] { wakeUpButtonPressed(); };
}

// Pops to the root of the stack, past whatever page lay beneath this one. Either controller may be
// missing, and its step is then skipped.
void UnconsciousViewController::wakeUpButtonPressed()
{
    if (tabBarController()) BarsColorer(tabBarController()).colourBars(true);
    if (auto* stack = navigationController()) stack->popToRootViewController(true);
}

void UnconsciousViewController::openShopButtonPressed()
{
    // These contents are built only to find the row number of the health pack, so the shop can be
    // opened at it. setUpRows has to run before combatPackRows is searched.
    ShopContents contents;
    contents.setUpRows();
    const int row = ShopContents::rowOf(contents.combatPackRows, CombatPackRow::healthPackB);
    // The presenter is made in viewDidLoad; before that a press does nothing.
    if (pagePresenter) pagePresenter->showShop(ShopSection::combatPacks, row);
}

}
