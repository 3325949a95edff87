/*
 * Lets the player refill one empty enchantment for coins or gems. On load the page collects the
 * empty ones from the shared inventory and shows them in a table; choosing a row reveals the two
 * payment buttons, and both of these lead to recharge with their own currency, price and refusal
 * text. That method checks the selection and the funds, fills the enchantment, takes the payment
 * and schedules the page to close. The flag isRecharged then blocks further selections and
 * payments during the short wait.
 */
#include "activities/pages/EnchantingViewController.hpp"

#include "activities/RestPayments.hpp"
#include "core/ActionType.hpp"
#include "hub/PagePresenter.hpp"
#include "items/EnchantmentItem.hpp"
#include "items/PlayerInventory.hpp"
#include "kit/Accessibility.hpp"
#include "kit/NavigationController.hpp"
#include "kit/NumberFormat.hpp"
#include "kit/RunLoop.hpp"
#include "kit/WeakRef.hpp"
#include "quests/PlayerJournal.hpp"
#include "state/Player.hpp"
#include "ui/AccessibilityFacade.hpp"
#include "ui/AttributedStringFacade.hpp"
#include "ui/AudioSoundEffectsFacade.hpp"
#include "ui/BackgroundImage.hpp"
#include "ui/CustomButton.hpp"
#include "ui/CustomImageView.hpp"
#include "ui/CustomLabel.hpp"
#include "ui/CustomTableViewCell.hpp"
#include "ui/FontConfig.hpp"
#include "ui/SpiritGuideFacade.hpp"
#include "ui/SpiritGuideInfo.hpp"
#include "ui/VibrationFacade.hpp"

namespace tarnix {
namespace {

constexpr double margin = 16;
constexpr double enchantingRowHeight = 44;
// Must stay equal to the 75 that heightForRowAt returns, since the picture and label are sized
// from it: both are 59 high, with 8 above and below.
constexpr double cellHeight = 75;
const std::string gemPrice = std::to_string(RestPayments::rechargeGemCost);

std::shared_ptr<kit::TableViewCell> makeEnchantmentCell()
{
    // The label starts at 92, which is the left margin, the 60 wide picture and one more margin.
    auto cell = std::make_shared<CustomTableViewCell>();
    auto& content = cell->contentView();
    cell->mainImageView = content.addNew<CustomImageView>(kit::Rect::make(margin, 8, 60, cellHeight - 16));
    cell->mainLabel = content.addNew<CustomLabel>(kit::Rect::make(2 * margin + 60, 8, 280, cellHeight - 16));
    return cell;
}

}

EnchantingViewController::EnchantingViewController() = default;
EnchantingViewController::~EnchantingViewController() = default;

void EnchantingViewController::viewDidLoad()
{
    const double width = view().bounds().width() - 2 * margin;
    const double height = view().bounds().height();
    headerLabel = view().addNew<CustomLabel>(kit::Rect::make(margin, margin, width, 2 * enchantingRowHeight));
    headerLabel->numberOfLines = 0;
    const double tableTop = 2 * margin + 2 * enchantingRowHeight;
    // The controls are laid out from the bottom edge and the table gets what is left. In a view
    // 800 high the table runs from 120 to 576, the price text from 576 to 664 and the buttons from
    // 680 to 724.
    const double controlsTop = height - 4 * enchantingRowHeight - 3 * margin;
    tableView = view().addNew<kit::TableView>(kit::Rect::make(0, tableTop, width + 2 * margin, controlsTop - tableTop));
    tableView->registerCell("Cell", makeEnchantmentCell);
    tableView->backgroundColor = kit::Color::clear();
    tableView->dataSource = this;
    tableView->delegate = this;
    purchaseInfoLabel = view().addNew<CustomLabel>(kit::Rect::make(margin, controlsTop, width, 2 * enchantingRowHeight));
    purchaseInfoLabel->numberOfLines = 0;
    const double buttonsTop = controlsTop + 2 * enchantingRowHeight + margin;
    // Two buttons share the width with one margin between them. In a view 375 wide the usable
    // width is 343 and a button is 163.5, so the second runs from 195.5 to 359, one margin short
    // of the edge.
    const double buttonWidth = (width - margin) / 2;
    rechargeWithCoinsButton = view().addNew<CustomButton>(kit::Rect::make(margin, buttonsTop, buttonWidth, enchantingRowHeight));
    rechargeWithCoinsButton->onTap = [this] { rechargeWithCoinsButtonPressed(); };
    rechargeWithGemsButton =
        view().addNew<CustomButton>(kit::Rect::make(2 * margin + buttonWidth, buttonsTop, buttonWidth, enchantingRowHeight));
    rechargeWithGemsButton->onTap = [this] { rechargeWithGemsButtonPressed(); };
    // Needed before the payment options are first shown, since their texts are built from it.
    coinRechargeCountString = kit::groupedNumber(RestPayments::rechargeCoinCost);
    // Comes before setUpEnchantingPage, which chooses the header and hides the table by whether
    // this list is empty.
    loadEmptyEnchantments();
    setUpEnchantingPage();
}

void EnchantingViewController::loadEmptyEnchantments()
{
    pagePresenter = std::make_unique<PagePresenter>(navigationController());
    spiritGuideUnableToRechargeEnchantment = std::make_shared<SpiritGuideFacade>(this);
    for (const auto& item : Player::shared().inventory->items) {
        auto enchantment = std::dynamic_pointer_cast<EnchantmentItem>(item);
        // The list shares its objects with the inventory, so refilling one from here changes the
        // item the player owns, with nothing to write back. Other kinds of item fail the cast and
        // are skipped.
        if (enchantment && enchantment->charges < 1) emptyOwnedEnchantments.push_back(enchantment);
    }
}

void EnchantingViewController::setUpEnchantingPage()
{
    BackgroundImage::addBackgroundImage(*this);
    setTitle("Enchanting");
    // Payment stays out of sight until a row is chosen.
    showRechargeOptions(true);
    std::string header = "Select which Enchantment in the list you would like to fully re-charge.";
    tableView->hidden = emptyOwnedEnchantments.empty();
    if (emptyOwnedEnchantments.empty())
        header = "You don't own any Enchantments that are currently empty of charge. Come back here when you do, to "
                 "re-charge them.";
    headerLabel->setAttributedText(AttributedStringFacade::iconText("enchanting", header, std::nullopt, std::nullopt, false));
}

int EnchantingViewController::numberOfRowsInSection(kit::TableView&, int)
{
    return static_cast<int>(emptyOwnedEnchantments.size());
}

std::shared_ptr<kit::TableViewCell> EnchantingViewController::cellForRowAt(kit::TableView& table, kit::IndexPath indexPath)
{
    auto cell = table.dequeueReusableCell("Cell", indexPath);
    auto* custom = dynamic_cast<CustomTableViewCell*>(cell.get());
    // A cell of another type, or a row outside the list, goes back unfilled rather than indexing
    // past the end.
    if (!custom || indexPath.row < 0 || static_cast<std::size_t>(indexPath.row) >= emptyOwnedEnchantments.size()) return cell;
    const auto& ring = *emptyOwnedEnchantments[static_cast<std::size_t>(indexPath.row)];
    custom->mainLabel->setText(ring.displayName() + ". Power: " + std::to_string(ring.power) +
                               ". Charges: " + std::to_string(ring.charges));
    custom->mainImageView->loadImage(ring.itemId, kit::ContentMode::scaleAspectFit);
    return cell;
}

void EnchantingViewController::didSelectRowAt(kit::TableView&, kit::IndexPath indexPath)
{
    selectEnchantment(indexPath.row);
}

void EnchantingViewController::selectEnchantment(int row)
{
    // After a recharge the page stays up for half a second, and a new choice in that time would
    // bring the payment options back. Before that the player may change rows freely; the last one
    // chosen is the one refilled.
    if (isRecharged || row < 0 || static_cast<std::size_t>(row) >= emptyOwnedEnchantments.size()) return;
    selectedEmptyEnchantment = emptyOwnedEnchantments[static_cast<std::size_t>(row)];
    showRechargeOptions(false);
    // The price text has only just appeared above the buttons, so accessibility focus is sent to
    // it.
    AccessibilityFacade::focus(purchaseInfoLabel, 0.1);
}

void EnchantingViewController::showRechargeOptions(bool hidden)
{
    rechargeWithCoinsButton->hidden = hidden;
    rechargeWithGemsButton->hidden = hidden;
    purchaseInfoLabel->hidden = hidden;
    // Texts and buttons are set up only when shown, so the coin check is made afresh at each
    // selection.
    if (hidden) return;
    const auto& coins = coinRechargeCountString;
    purchaseInfoLabel->setAttributedText(AttributedStringFacade::iconText(
        "enchanting", "Re-charge an enchant with " + coins + " " + coinDisplayName + " or " + gemPrice + " Golden Gems:",
        std::nullopt, FontConfig::standardFont(), false));
    // Only the coin button reflects what the player owns. The gem button is set up the same with 0
    // gems as with 45, and a shortage is told at the press.
    const bool canPayCoins =
        RestPayments::owned(*Player::shared().inventory, SpecialItemType::coin) >= RestPayments::rechargeCoinCost;
    rechargeWithCoinsButton->configure(canPayCoins, std::string("coin"), coins, false);
    rechargeWithCoinsButton->setAccessibilityLabel("Re-charge selected enchantment using " + coins + " " + coinDisplayName);
    rechargeWithGemsButton->configure(true, std::string("gem"), gemPrice, false);
    rechargeWithGemsButton->setAccessibilityLabel("Re-charge selected enchantment using " + gemPrice + " Golden Gems");
}

void EnchantingViewController::rechargeWithCoinsButtonPressed()
{
    rechargeWithCoins();
}

void EnchantingViewController::rechargeWithGemsButtonPressed()
{
    rechargeWithGems();
}

void EnchantingViewController::rechargeWithCoins()
{
    recharge(SpecialItemType::coin, RestPayments::rechargeCoinCost,
             "You do not own enough coins to recharge this item. Please use gems instead.");
}

void EnchantingViewController::rechargeWithGems()
{
    recharge(SpecialItemType::gem, RestPayments::rechargeGemCost, "You do not own enough gems to recharge this item.");
}

void EnchantingViewController::recharge(SpecialItemType currency, std::int64_t price, const std::string& refusal)
{
    // A second press during the closing delay would otherwise charge the player twice.
    if (isRecharged) return;
    if (!selectedEmptyEnchantment) {
        showGuide("Please select an empty enchantment in the list, before trying to recharge one.");
        return;
    }
    // Counted again at the press: the offer may have been made on other funds.
    auto& inventory = *Player::shared().inventory;
    // Exactly the price is enough: 45 gems pass and 44 bring up the refusal. This is the same
    // count that pay makes, so a payment that gets past here is covered by the stack.
    if (RestPayments::owned(inventory, currency) < price) {
        showGuide(refusal);
        return;
    }
    // Set before the work starts, so that nothing set off by completeRecharge can begin another
    // payment.
    isRecharged = true;
    completeRecharge(*selectedEmptyEnchantment);
    RestPayments::pay(inventory, currency, price);
}

void EnchantingViewController::completeRecharge(EnchantmentItem& enchantment)
{
    // Sets the charges rather than adding to them, so the result is 100 whatever was there.
    enchantment.charges = 100;
    AudioSoundEffectsFacade::shared().playSound("sonavel_enchantment", false);
    VibrationFacade().vibrateOnce();
    const auto comment = "Re-charged " + enchantment.displayName();
    Player::shared().journal->addEntryWithGains(comment, ActionType::enchanting, std::nullopt, std::nullopt);
    // Paid once: the offer goes, and the page closes on its own.
    showRechargeOptions(true);
    kit::Accessibility::post(kit::AccessibilityNotification::announcement, comment);
    // The player may leave during the delay. The weak reference then yields nothing and the block
    // returns without touching the page.
    kit::dispatchMainAfter(0.5, [weak = kit::weakRef(this)] {
        auto self = weak.lock();
        if (!self) return;
        if (auto* stack = self->navigationController()) stack->popViewControllerIfTop(*self, true);
    });
}

void EnchantingViewController::showGuide(const std::string& summary)
{
    SpiritGuideInfo info;
    info.summaryText = summary;
    // The same guide object, made on load, serves every message of this page.
    spiritGuideUnableToRechargeEnchantment->show(std::move(info));
}

}
