/*
 * Shows packs by section and sells them for gems in two steps. A tap reaches purchasePressed,
 * which finds the pack, checks the gems and opens a confirming panel; the panel's action arrives
 * in spiritGuideActionPressed, which pays and then hands the items over through addBoughtItems.
 * The sections come from shopContents and the packs from four separate lists, joined by
 * packForRow. The first full layout also fills the section strip and scrolls to the row that
 * showShop may have asked for. Gems are taken only in the second step, so closing the panel costs
 * nothing.
 */
#include "markets/pages/ShopViewController.hpp"

#include "hub/PagePresenter.hpp"
#include "hub/TableViewScrolling.hpp"
#include "items/Item.hpp"
#include "items/PlayerInventory.hpp"
#include "kit/NavigationController.hpp"
#include "kit/NumberFormat.hpp"
#include "kit/RunLoop.hpp"
#include "kit/Storyboards.hpp"
#include "kit/WeakRef.hpp"
#include "markets/GemShop.hpp"
#include "markets/ShopPacks.hpp"
#include "online/AnalyticsFacade.hpp"
#include "state/Player.hpp"
#include "ui/AttributedStringFacade.hpp"
#include "ui/AudioSoundEffectsFacade.hpp"
#include "ui/BackgroundImage.hpp"
#include "ui/ColorConfig.hpp"
#include "ui/CustomButton.hpp"
#include "ui/CustomImageView.hpp"
#include "ui/CustomLabel.hpp"
#include "ui/CustomTextView.hpp"
#include "ui/FontConfig.hpp"
#include "ui/ItemAnimator.hpp"
#include "ui/SectionNavigationView.hpp"
#include "ui/ThemeColor.hpp"
#include "ui/VibrationFacade.hpp"

#include <algorithm>
#include <string>

namespace tarnix {
namespace {

constexpr double shopMargin = 16;
constexpr double shopHeaderHeight = 60;
constexpr double gemsHeight = 30;
constexpr const char* purchaseEvent = "ZV_shopPurchase";
constexpr const char* purchaseParameter = "shopPackPurchase";

PlayerInventory& shopInventory()
{
    return *Player::shared().inventory;
}

// Each call builds a new ShopContents, so the callers share no state through it.
ShopContents contentsWithRows()
{
    ShopContents contents;
    contents.setUpRows();
    return contents;
}

// The pack's items, one a line: count, then name.
kit::AttributedString contentsText(const ShopPackDetail& pack)
{
    kit::AttributedString text;
    for (std::size_t index = 0; index < pack.packContents.size(); ++index) {
        const auto& item = pack.packContents[index];
        if (!item) continue;
        if (index > 0) text.append(kit::AttributedString("\n"));
        text.append(AttributedStringFacade::iconText(item->imageName(),
                                                     std::to_string(item->count()) + " " + item->displayName(),
                                                     std::nullopt, FontConfig::standardFont(), false));
    }
    return text;
}

// The same items as one spoken line, a pause between them.
std::string spokenContents(const ShopPackDetail& pack)
{
    std::string spoken;
    for (const auto& item : pack.packContents) {
        if (!item) continue;
        if (!spoken.empty()) spoken += ", ";
        spoken += std::to_string(item->count()) + " " + item->displayName();
    }
    return spoken;
}

}

// The lambda copies section and row, so it does not depend on this call's arguments still existing
// when it runs. The target is set before the scene is handed back, since willDisplay reads it
// during the first layout.
void PagePresenter::showShop(ShopSection section, std::optional<int> row)
{
    push([section, row] {
        auto scene = kit::Storyboard(ShopViewController::storyboardName).instantiate(ShopViewController::storyboardIdentifier);
        // Anything else registered under the name (a stand-in) opens as it is.
        auto page = std::dynamic_pointer_cast<ShopViewController>(scene);
        if (page) {
            page->scrollToSection = section;
            page->scrollToRow = row;
        }
        return scene;
    });
}

// Defaulted here, after the includes, where ItemAnimator is a complete type.
ShopViewController::ShopViewController() = default;
ShopViewController::~ShopViewController() = default;

void ShopViewController::viewDidLoad()
{
    const double width = view().bounds().width();
    const double height = view().bounds().height();
    double y = 0;
    headerLabel = view().addNew<CustomLabel>(kit::Rect::make(shopMargin, y, width - 2 * shopMargin, shopHeaderHeight));
    headerLabel->numberOfLines = 0;
    y += shopHeaderHeight;
    gemsOwnedLabel = view().addNew<CustomLabel>(kit::Rect::make(shopMargin, y, width - 2 * shopMargin, gemsHeight));
    y += gemsHeight;
    sectionNavigationView = view().addNew<SectionNavigationView>(kit::Rect::make(0, y, width, SectionNavigationSizes::height));
    y += SectionNavigationSizes::height;
    tableView = view().addNew<kit::TableView>(kit::Rect::make(0, y, width, std::max(rowHeight, height - y)));
    tableView->registerCell<ShopTableViewCell>(ShopTableViewCell::reuseIdentifier);
    tableView->backgroundColor = kit::Color::clear();
    tableView->allowsSelection = false;
    tableView->dataSource = this;
    tableView->delegate = this;
    // Runs after the outlets are made, and before setUpAppearance. Until setUp has filled
    // shopContents, the data source methods answer no sections and no rows.
    setUp();
    setUpAppearance();
}

void ShopViewController::setUp()
{
    itemAnimator = std::make_unique<ItemAnimator>();
    // The page holds the animator, so the animator gets only weak references back; strong ones
    // would keep both alive for good.
    itemAnimator->parentViewController = kit::weakRef(static_cast<kit::ViewController*>(this));
    itemAnimator->navigationController = kit::weakRef(navigationController());
    spiritGuideConfirmPurchase = std::make_shared<SpiritGuideFacade>(this);
    spiritGuideNotEnoughGems = std::make_shared<SpiritGuideFacade>(this);
    buildPacksForSale();
    shopContents = contentsWithRows();
}

void ShopViewController::buildPacksForSale()
{
    generalPacksForSale = ShopPacks(contentsWithRows()).generalPacks();
    gatheringPacksForSale = ShopPacks(contentsWithRows()).gatheringPacks();
    combatPacksForSale = ShopPacks(contentsWithRows()).combatPacks();
    travelPacksForSale = ShopPacks(contentsWithRows()).travelPacks();
}

void ShopViewController::setUpAppearance()
{
    BackgroundImage::addBackgroundImage(*this);
    setTitle("Gem Shop");
    headerLabel->setAttributedText(
        AttributedStringFacade::iconText("shop", "Buy & spend Golden Gems", std::nullopt, FontConfig::largeBoldFont(), false));
    refreshGemsOwned();
}

// The visible number is grouped by thousands, while the spoken one is left as plain digits.
void ShopViewController::refreshGemsOwned()
{
    const auto gems = GemShop::ownedGems(shopInventory());
    gemsOwnedLabel->font = FontConfig::boldFont();
    gemsOwnedLabel->setAttributedText(
        AttributedStringFacade::textWithTrailingImage(kit::groupedNumber(gems), ColorConfig::black(), GemShop::gemItemId));
    gemsOwnedLabel->setAccessibilityLabel("You own " + std::to_string(gems) + " Golden Gems");
}

// The rows are built again at each appearance, so a page that comes back into view does not show
// old contents. The pack lists themselves are left as they are.
void ShopViewController::viewWillAppear(bool animated)
{
    kit::ViewController::viewWillAppear(animated);
    reloadShopContents();
}

void ShopViewController::viewDidAppear(bool animated)
{
    kit::ViewController::viewDidAppear(animated);
    // Finishes any pending layout now, because the strip gets its names from willDisplay, which is
    // called as the rows are placed.
    tableView->layoutIfNeeded();
}

void ShopViewController::reloadShopContents()
{
    shopContents = contentsWithRows();
    tableView->reloadData();
}

// The pointer leads into a member list. It stays good until buildPacksForSale assigns that list
// again, so it must not be kept across a purchase. Null covers a value outside the four sections.
const std::vector<ShopPackDetail>* ShopViewController::packsOf(ShopSection section) const
{
    switch (section) {
    case ShopSection::generalPacks: return &generalPacksForSale;
    case ShopSection::gatheringPacks: return &gatheringPacksForSale;
    case ShopSection::combatPacks: return &combatPacksForSale;
    case ShopSection::travelPacks: return &travelPacksForSale;
    }
    return nullptr;
}

// The section number is first turned into a ShopSection and then into its list: if sections[1] is
// gatheringPacks, section 1 row 0 gives gatheringPacksForSale[0]. Any position outside the
// sections or the list gives null, and callers must test for it.
const ShopPackDetail* ShopViewController::packForRow(kit::IndexPath indexPath) const
{
    if (!shopContents || indexPath.section < 0 || indexPath.section >= static_cast<int>(shopContents->sections.size()))
        return nullptr;
    const auto* packs = packsOf(shopContents->sections[static_cast<std::size_t>(indexPath.section)]);
    if (!packs || indexPath.row < 0 || indexPath.row >= static_cast<int>(packs->size())) return nullptr;
    return &(*packs)[static_cast<std::size_t>(indexPath.row)];
}

int ShopViewController::numberOfSections(kit::TableView&)
{
    return shopContents ? static_cast<int>(shopContents->sections.size()) : 0;
}

int ShopViewController::numberOfRowsInSection(kit::TableView&, int section)
{
    if (!shopContents || section < 0 || section >= static_cast<int>(shopContents->sections.size())) return 0;
    // The row count comes from shopContents but the packs from packsOf, so the two must agree for
    // each row to find its pack.
    return shopContents->rowCount(shopContents->sections[static_cast<std::size_t>(section)]);
}

std::optional<std::string> ShopViewController::titleForHeaderInSection(kit::TableView&, int section)
{
    if (!shopContents || section < 0 || section >= static_cast<int>(shopContents->sections.size())) return std::nullopt;
    return shopSectionTitle(shopContents->sections[static_cast<std::size_t>(section)]);
}

std::optional<double> ShopViewController::heightForRowAt(kit::TableView&, kit::IndexPath indexPath)
{
    const auto* pack = packForRow(indexPath);
    // The condition groups as (pack && pack->isPackCellSmall), so a row without a pack gets the
    // full height.
    return pack && pack->isPackCellSmall ? smallRowHeight : rowHeight;
}

std::shared_ptr<kit::TableViewCell> ShopViewController::cellForRowAt(kit::TableView& table, kit::IndexPath indexPath)
{
    auto cell = table.dequeueReusableCell<ShopTableViewCell>(ShopTableViewCell::reuseIdentifier, indexPath);
    // shared_from_this works only while a shared pointer owns the page, as the registered factory
    // ensures. The delegate is set at each dequeue, since the cell may be new.
    cell->delegate = std::dynamic_pointer_cast<ShopTableViewCellDelegate>(shared_from_this());
    if (const auto* pack = packForRow(indexPath)) configure(*cell, *pack);
    cell->itemNameLabel->font = FontConfig::boldFont();
    cell->cellSeparationLine->backgroundColor = themeColor();
    return cell;
}

void ShopViewController::configure(ShopTableViewCell& cell, const ShopPackDetail& pack)
{
    cell.itemNameLabel->setText(pack.packTitle);
    cell.itemDescriptionLabel->setText(pack.packDescription);
    cell.itemImage->loadImage(pack.packImageName, kit::ContentMode::scaleAspectFit);
    cell.itemsTextView->font = FontConfig::standardFont();
    cell.itemsTextView->setAttributedText(contentsText(pack));
    // The visible text parts its items with line breaks and pictures, so the spoken value is given
    // separately, with commas.
    cell.itemsTextView->setAccessibilityValue(spokenContents(pack));
    const auto price = std::to_string(pack.packPriceInGems) + " Gems";
    cell.purchaseButton->configure(true, "gem", price, false);
    // The price alone would not say which pack the button buys.
    cell.purchaseButton->setAccessibilityLabel("Buy " + pack.packTitle + " for " + price);
}

void ShopViewController::willDisplay(kit::TableView& table, kit::TableViewCell&, kit::IndexPath indexPath)
{
    if (isInitialScrollingComplete) return;
    const auto visible = table.indexPathsForVisibleRows();
    if (visible.empty() || visible.back() != indexPath) return;
    // Set before the early returns below, so the strip is filled once even when there is no row to
    // scroll to.
    isInitialScrollingComplete = true;
    std::vector<std::string> names;
    for (const auto section : allShopSections) names.push_back(shopSectionTitle(section));
    sectionNavigationView->mainTableView = tableView;
    sectionNavigationView->sectionNames = std::move(names);
    sectionNavigationView->navigationCollectionView->reloadData();
    // Both halves of the target are needed: a section without a row leaves the list at its top.
    if (!scrollToSection || !scrollToRow || !shopContents) return;
    const auto& sections = shopContents->sections;
    const auto at = std::find(sections.begin(), sections.end(), *scrollToSection);
    if (at == sections.end()) return;
    // Later in this layout pass, so that the scroll does not move the rows being placed.
    const auto target = kit::IndexPath::forRow(*scrollToRow, static_cast<int>(at - sections.begin()));
    // The page may be gone before this runs, so only a weak reference is captured, and a dead one
    // ends the work quietly.
    kit::dispatchMainAsync([weak = kit::weakRef(this), target] {
        if (auto self = weak.lock()) scrollToRowSafely(*self->tableView, target, kit::ScrollPosition::top, true);
    });
}

void ShopViewController::purchasePressed(CustomButton& sender)
{
    // Cells are reused and keep no row number, so the row is found from where the button stands
    // now: its top left corner is converted to the table's coordinates and looked up there.
    const auto indexPath = tableView->indexPathForRow(sender.convert(kit::Point{0, 0}, tableView));
    if (!indexPath || !shopContents) return;
    const auto* pack = packForRow(*indexPath);
    if (!pack) return;
    lastSelectedPackage = *pack;
    // Having exactly the price is enough: 50 gems open the panel for a pack of 50, while 49 lead
    // to the refusal below.
    if (GemShop::ownedGems(shopInventory()) >= pack->packPriceInGems) {
        // A panel already up keeps the pack it shows.
        if (spiritGuideConfirmPurchase->isSpiritGuideShown) return;
        SpiritGuideInfo info;
        info.summaryText = "Buy " + pack->packTitle + "?";
        info.actionButtonTitle = "Buy";
        info.actionButtonImageName = "smallGood";
        info.closeButtonNonDefaultTitle = "Cancel";
        info.closeButtonNonDefaultImageName = "smallClose";
        info.narrationType = SpiritMessageType::buyItemPack;
        // A copy, not the pointer, because the panel stays up after this method returns and the
        // lists may be rebuilt meanwhile. It is set only when a panel opens, so it matches the
        // pack named in the text.
        packToConfirm = *pack;
        spiritGuideConfirmPurchase->delegate = this;
        spiritGuideConfirmPurchase->show(std::move(info));
        return;
    }
    showNotEnoughGems();
}

void ShopViewController::showNotEnoughGems()
{
    AudioSoundEffectsFacade::shared().playSound("sonavel_neutral", false);
    SpiritGuideInfo info;
    info.summaryText = "You need more Golden Gems to buy this pack.";
    info.closeButtonNonDefaultTitle = "Ok";
    info.closeButtonNonDefaultImageName = "gem";
    // This type is not buyItemPack, so an action coming from this panel is ignored by
    // spiritGuideActionPressed.
    info.narrationType = SpiritMessageType::notEnoughGemsForSwap;
    spiritGuideNotEnoughGems->delegate = this;
    spiritGuideNotEnoughGems->show(std::move(info));
}

void ShopViewController::spiritGuideActionPressed(const SpiritGuideInfo& info)
{
    if (info.narrationType != SpiritMessageType::buyItemPack || !packToConfirm) return;
    const auto pack = std::move(*packToConfirm);
    // Moving out of an optional leaves it holding a value, so it is cleared by hand. A second
    // press then fails the check above and cannot pay twice for one confirmation.
    packToConfirm.reset();
    // Counted again: the gems may have changed since the panel came up.
    if (!GemShop::pay(shopInventory(), pack.packPriceInGems)) {
        showNotEnoughGems();
        return;
    }
    AudioSoundEffectsFacade::shared().playSound("sonavel_good", false);
    VibrationFacade().vibrateOnce();
    // Reached only after the payment went through, so refused attempts are not logged as
    // purchases.
    AnalyticsFacade::logEvent(purchaseEvent, purchaseParameter, pack.packTitle);
    addBoughtItems(pack.packContents);
}

// The items belong to the caller's own copy of the pack, so rebuilding the lists here does not
// pull them away.
void ShopViewController::addBoughtItems(const std::vector<std::shared_ptr<Item>>& items)
{
    // New packs first: the items bought now belong to the inventory, never to a list.
    buildPacksForSale();
    GemShop::handOver(shopInventory(), *Player::shared().journal, items);
    // The items fly from the middle of the header to a point 40 below the bottom edge, three
    // tenths across: x is 120 on a page 400 wide.
    itemAnimator->animateItems(items, headerLabel->frame().center(),
                               kit::Point{view().bounds().width() / 10 * 3, view().bounds().height() + 40});
    // Comes after handOver, so that the label counts any gems the pack itself may have brought.
    refreshGemsOwned();
    reloadShopContents();
}

}
