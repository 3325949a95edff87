/*
 * Shows the items one action offers and lets the player trade for them with resources or gems.
 * configureForAction must run before the view loads, because the action chooses the catalogue, the
 * texts and the buttons. reloadList then fills swapableItems, which the table methods read through
 * itemAt. A button press finds its item, checks the price and opens a Spirit Guide panel. The
 * panel's answer returns to spiritGuideActionPressed, which tells the panels apart by their
 * narration type, and a confirmed trade ends in swapItem, which reloads the list.
 */
#include "markets/pages/SwapViewController.hpp"

#include "core/DayNightFacade.hpp"
#include "core/Logger.hpp"
#include "core/RandomInt.hpp"
#include "core/TabBarViews.hpp"
#include "core/TextUtilities.hpp"
#include "core/UnlockKeys.hpp"
#include "core/UserDefaultsFacade.hpp"
#include "hub/CustomTabBarViewController.hpp"
#include "hub/PagePresenter.hpp"
#include "hub/TabBarFacade.hpp"
#include "hub/TableViewScrolling.hpp"
#include "items/CraftItems.hpp"
#include "items/HomeItem.hpp"
#include "items/HomeItems.hpp"
#include "items/Item.hpp"
#include "items/MagicItems.hpp"
#include "items/MountItems.hpp"
#include "items/PlayerInventory.hpp"
#include "items/PortItems.hpp"
#include "items/PotionItems.hpp"
#include "items/ResourceRequirements.hpp"
#include "items/UtilityItem.hpp"
#include "kit/Accessibility.hpp"
#include "kit/BarButtonItem.hpp"
#include "kit/FatalStop.hpp"
#include "kit/NavigationController.hpp"
#include "kit/Storyboards.hpp"
#include "kit/Switch.hpp"
#include "markets/GemShop.hpp"
#include "markets/ShopContents.hpp"
#include "online/AchievementsFacade.hpp"
#include "online/AnalyticsFacade.hpp"
#include "online/SharedTaskSituation.hpp"
#include "state/Player.hpp"
#include "state/PlayerCustomisation.hpp"
#include "state/SharedCataloguePlayer.hpp"
#include "ui/AttributedStringFacade.hpp"
#include "ui/AudioSoundEffectsFacade.hpp"
#include "ui/BackgroundImage.hpp"
#include "ui/ColorConfig.hpp"
#include "ui/CustomButton.hpp"
#include "ui/CustomImageView.hpp"
#include "ui/CustomLabel.hpp"
#include "ui/CustomTextView.hpp"
#include "ui/FontConfig.hpp"
#include "ui/SectionNavigationView.hpp"
#include "ui/VibrationFacade.hpp"

#include <algorithm>

namespace tarnix {
namespace {

constexpr double swapMargin = 16;
constexpr double titleImageSide = 60;
constexpr double swapHeaderHeight = 60;
constexpr double switchHeight = 44;
constexpr const char* trackingPadId = "trackingPad";
// Added to the header's accessibility label only. The visible header shows headerText without it.
constexpr const char* headingsAdvice =
    " Instructions: If headings navigation cannot find a heading, please read through some items and then try again.";
constexpr const char* emptyListText = "Select the switch at the end of the list to show items";

// Looks the inventory up afresh at each call, so counts reflect its present state. The shared
// player must already have an inventory, since the pointer is not checked.
PlayerInventory& swapInventory()
{
    return *Player::shared().inventory;
}

const kit::Color ownedGreen = kit::Color::rgba(0, 200.0 / 255, 0);

// Names a section by use category. Categories without a case of their own fall under "Trading
// Items".
std::string sectionTitle(ItemUseCategory category)
{
    switch (category) {
    case ItemUseCategory::general: return "General Items";
    case ItemUseCategory::gathering: return "Gathering Items";
    case ItemUseCategory::combat: return "Combat Items";
    case ItemUseCategory::travel: return "Travel Items";
    default: return "Trading Items";
    }
}

std::string replaceAll(std::string text, const std::string& from, const std::string& to)
{
    // The search resumes after the inserted text, so a replacement that contains the searched text
    // is not replaced again. The searched text must not be empty, or the loop would match forever.
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// The item the next task needs, by its id; none for tasks that need no item.
std::optional<std::string> itemIdOfTask(Task task)
{
    switch (task) {
    case Task::basicPickaxe: return "pickaxe";
    case Task::map: return "map";
    case Task::woodenBoots: return "boots";
    case Task::woodenBow: return "bow";
    default: return std::nullopt;
    }
}

// True only when the inventory holds each kind listed in homeItemTypeTable, compared by its raw
// value as the item id.
bool ownsEveryHomeKind()
{
    return std::all_of(homeItemTypeTable.begin(), homeItemTypeTable.end(),
                       [](const auto& row) { return swapInventory().ownsItem(row.rawValue); });
}

}

void PagePresenter::showSwap(ActionType action)
{
    push(
        [action] {
            auto scene = kit::Storyboard(SwapViewController::storyboardName).instantiate(SwapViewController::storyboardIdentifier);
            // Anything else registered under the name (a stand-in) opens as it is.
            if (auto page = std::dynamic_pointer_cast<SwapViewController>(scene)) {
                // Done before the page is returned for display, because viewDidLoad stops the
                // program when no action has been set.
                page->configureForAction(swapTitle(action), action);
            } else {
                scene->setTitle(swapTitle(action));
            }
            return scene;
        },
        false);
}

SwapViewController::SwapViewController() = default;
SwapViewController::~SwapViewController() = default;

// Only stores the title, picture name and header text. No view is touched here, so it can run
// before the views exist; viewDidLoad copies the values into them.
void SwapViewController::configureForAction(const std::string& title, ActionType action)
{
    navigationBarTitle = title;
    actionType = action;
    const auto& playerName = Player::shared().customisation->playerName;
    switch (action) {
    case ActionType::alchemy:
        titleImageName = "alchemy";
        headerText = "Concoct potions, using recipes listed.";
        break;
    case ActionType::craft:
        titleImageName = "craft";
        headerText = "Craftable items appear in the list.";
        break;
    case ActionType::homeUpgrades:
        titleImageName = "homeUpgrades";
        headerText = "Upgrade Properties throughout The Realms.";
        break;
    case ActionType::magic:
        titleImageName = "mage";
        headerText = "Create magic, using your resources listed.";
        break;
    case ActionType::marina:
        titleImageName = "marina";
        headerText = "Ahoy there " + playerName + "! Trade for items in the list, using your resources listed.";
        break;
    case ActionType::mounts:
        titleImageName = "farmer";
        headerText = "Welcome " + playerName + ". Trade for a mount in the list, using resources listed.";
        break;
    // Other actions get no header. They have no catalogue either, so viewDidLoad stops before a
    // page for them could be shown.
    default: headerText.clear(); break;
    }
}

// Makes a new catalogue at each call, or null for an action that has no item list. An unset action
// counts as craft here, which is why viewDidLoad tests actionType separately.
std::unique_ptr<ItemGroups> SwapViewController::makeCatalogue() const
{
    switch (actionType.value_or(ActionType::craft)) {
    case ActionType::alchemy: return std::make_unique<PotionItems>();
    case ActionType::craft: return std::make_unique<CraftItems>();
    case ActionType::homeUpgrades: return std::make_unique<HomeItems>();
    case ActionType::magic: return std::make_unique<MagicItems>();
    case ActionType::marina: return std::make_unique<PortItems>();
    case ActionType::mounts: return std::make_unique<MountItems>();
    default: return nullptr;
    }
}

void SwapViewController::viewDidLoad()
{
    // The rest of the page dereferences actionType without a check and relies on this stop.
    // Calling makeCatalogue here only tests that the action has a list; its result is dropped.
    if (!actionType || !makeCatalogue()) kit::fatalStop("SwapViewController", "The swap page was opened without its action");
    if (!navigationController()) kit::fatalStop("SwapViewController", "The swap page needs a navigation controller");
    swapFacade.emplace(actionType);
    achievementFacade = std::make_unique<AchievementsFacade>(this);
    // Builds the six panels in one loop through pointers to the members. They share this page as
    // delegate, so an answer is recognised by its narration type and not by its panel.
    for (auto* guide : {&spiritGuideNotEnoughResources, &spiritGuideNotEnoughGems, &spiritGuideItemLocked,
                        &spiritGuideConfirmSwap, &spiritGuideConfirmGemPurchase, &spiritGuideExplainResourceTracker})
        *guide = std::make_shared<SpiritGuideFacade>(this);
    pagePresenter = std::make_unique<PagePresenter>(navigationController());

    const double width = view().bounds().width();
    const double height = view().bounds().height();
    BackgroundImage::addBackgroundImage(*this);
    titleImageView = view().addNew<CustomImageView>(kit::Rect::make(swapMargin, 0, titleImageSide, titleImageSide));
    // The label starts at 2 * 16 + 60 = 92. On a view 375 wide it is 375 - 48 - 60 = 267 wide and
    // ends at 359, leaving the 16 point margin on the right.
    headerLabel = view().addNew<CustomLabel>(
        kit::Rect::make(2 * swapMargin + titleImageSide, 0, width - 3 * swapMargin - titleImageSide, swapHeaderHeight));
    headerLabel->numberOfLines = 0;
    double y = swapHeaderHeight;
    sectionNavigationView = view().addNew<SectionNavigationView>(kit::Rect::make(0, y, width, SectionNavigationSizes::height));
    // Stays hidden until willDisplay has section names to put in it.
    sectionNavigationView->hidden = true;
    y += SectionNavigationSizes::height;
    // The table takes the height left between the strip and the switch. On a very short view that
    // could be too little or negative, so it is never made lower than one full row.
    tableView = view().addNew<kit::TableView>(kit::Rect::make(0, y, width, std::max(rowHeight, height - y - switchHeight)));
    tableView->registerCell<SwapTableViewCell>(SwapTableViewCell::reuseIdentifier);
    tableView->backgroundColor = kit::Color::clear();
    tableView->dataSource = this;
    tableView->delegate = this;
    hideOwnedItemsSwitch = view().addNew<kit::Switch>();
    hideOwnedItemsSwitch->setFrame(kit::Rect::make(swapMargin, height - switchHeight, 60, switchHeight));
    hideOwnedItemsSwitch->onValueChanged = [this] { hideOwnedItemsSwitchPressed(); };

    setTitle(navigationBarTitle);
    titleImageView->loadImage(titleImageName, kit::ContentMode::scaleAspectFit);
    headerLabel->setText(headerText);
    headerLabel->setAccessibilityLabel(headerText + headingsAdvice);

    // The craft and magic pages get their own back buttons. Craft's selects the actions tab, while
    // magic's returns to the root of the navigation stack. The other pages leave the navigation
    // item as it is.
    if (actionType == ActionType::craft) {
        auto button = std::make_shared<CustomButton>();
        button->configure(false, std::string("backButton"), std::nullopt, false);
        button->backgroundColor = kit::Color::clear();
        button->layer.borderWidth = 0;
        button->layer.shadowOpacity = 0;
        // This button has a picture but no title, so the label supplies the words for a screen
        // reader.
        button->setAccessibilityLabel("Return to Action Homepage");
        button->onTap = [this] { gotoActionsPage(); };
        navigationItem().setHidesBackButton(true);
        navigationItem().setLeftBarButtonItem(std::make_shared<kit::BarButtonItem>(std::move(button)));
    } else if (actionType == ActionType::magic) {
        auto button = std::make_shared<CustomButton>();
        button->configure(false, std::string("backButton.png"), std::string(" Back"), false);
        button->backgroundColor = kit::Color::clear();
        button->layer.borderWidth = 0;
        button->layer.shadowOpacity = 0;
        button->onTap = [this] { popToRootViewController(); };
        navigationItem().setLeftBarButtonItem(std::make_shared<kit::BarButtonItem>(std::move(button)));
    }
}

void SwapViewController::viewWillAppear(bool animated)
{
    kit::ViewController::viewWillAppear(animated);
    // The setting is stored per action and read again at each appearance, so the switch agrees
    // with what reloadList is about to use.
    hideOwnedItemsSwitch->setOn(SwapFacade::isHidingOwnedItems(*actionType));
    hideOwnedItemsSwitch->setAccessibilityLabel("Hide any items already crafted from this list.");
    hideOwnedItemsSwitch->onTintColor =
        DayNightFacade().isNight() ? kit::Color::black() : Player::shared().customisation->bannerColor;
    // Reloaded at each appearance, because the inventory or the player's level may have changed
    // while another page was in front.
    reloadList();
}

// Rebuilds the list from the stored setting and the player's present state. The table is reloaded
// last, since its data source methods read swapableItems and isTrackingPadOwned, which must be up
// to date by then.
void SwapViewController::reloadList()
{
    const bool hide = SwapFacade::isHidingOwnedItems(*actionType);
    // Read once per reload and kept, so the rows agree on whether to show their track buttons and
    // the refusal panel offers the same choice.
    isTrackingPadOwned = swapInventory().ownsItem(trackingPadId);
    auto catalogue = makeCatalogue();
    swapableItems = catalogue ? catalogue->groupedItems(sharedCataloguePlayer(), hide)
                              : std::vector<std::vector<std::shared_ptr<Item>>>{};
    // No groups at all means there is nothing to list, for example when owned items are hidden and
    // everything is owned. The header then explains how to bring them back. The strip is hidden
    // here because no row will be displayed to update it.
    if (swapableItems->empty()) {
        headerLabel->setText(emptyListText);
        headerLabel->setAccessibilityLabel(emptyListText);
        sectionNavigationView->hidden = true;
    } else {
        // Puts the normal header back after an empty list, for instance when the switch has just
        // been turned off.
        headerLabel->setText(headerText);
        headerLabel->setAccessibilityLabel(headerText + headingsAdvice);
    }
    tableView->reloadData();
}

void SwapViewController::viewDidAppear(bool animated)
{
    kit::ViewController::viewDidAppear(animated);
    tableView->flashScrollIndicators();
    // Lays the rows out now, so that the scroll below works on a table that already has its cells
    // and positions.
    tableView->layoutIfNeeded();
    if (actionType != ActionType::craft) return;
    if (kit::Accessibility::isVoiceOverRunning())
        kit::Accessibility::post(kit::AccessibilityNotification::announcement, std::string("Crafting page."));
    scrollToNextTaskItem();
}

// Brings the item needed by the player's next task to the top of the list. Nothing moves when that
// task names no item.
void SwapViewController::scrollToNextTaskItem()
{
    const auto wanted = itemIdOfTask(taskGenerator.nextTask(sharedTaskSituation()).task);
    if (!wanted || !swapableItems) return;
    // This stays the target when the wanted item is not listed, as may happen when owned items are
    // hidden. The list then scrolls to its first row.
    auto target = kit::IndexPath::forRow(0, 0);
    bool found = false;
    // The inner break only leaves the current section, so the outer condition also tests found to
    // end the search at the first match.
    for (std::size_t section = 0; section < swapableItems->size() && !found; ++section) {
        const auto& items = (*swapableItems)[section];
        for (std::size_t row = 0; row < items.size(); ++row) {
            if (items[row]->itemId != *wanted) continue;
            target = kit::IndexPath::forRow(static_cast<int>(row), static_cast<int>(section));
            found = true;
            break;
        }
    }
    scrollToRowSafely(*tableView, target, kit::ScrollPosition::top, true);
}

void SwapViewController::hideOwnedItemsSwitchPressed()
{
    // Must be stored before the reload, because reloadList reads the setting from SwapFacade and
    // not from the switch.
    SwapFacade::setHidingOwnedItems(*actionType, hideOwnedItemsSwitch->isOn());
    reloadList();
}

void SwapViewController::gotoActionsPage()
{
    auto* tabs = tabBarController();
    if (!tabs) return;
    const auto* custom = dynamic_cast<CustomTabBarViewController*>(tabs);
    // Falls back to the first tab when the tab bar is of another type. The max does the same when
    // tabIndex gives a negative number.
    tabs->setSelectedIndex(custom ? std::max(0, custom->tabIndex(TabBarViews::action)) : 0);
}

void SwapViewController::popToRootViewController()
{
    if (auto* stack = navigationController()) stack->popToRootViewController(true);
}

std::string SwapViewController::swapButtonTitle() const
{
    return SwapFacade::words(actionType).swapButtonTitle;
}

std::string SwapViewController::swapButtonImageName() const
{
    return SwapFacade::words(actionType).swapButtonImageName;
}

std::vector<std::shared_ptr<Item>> SwapViewController::missingRequirements(const Item& item) const
{
    return SwapFacade::missingRequirements(item, swapInventory());
}

std::string SwapViewController::missingRequirementsText(const Item& item) const
{
    return SwapFacade::missingRequirementsText(item, swapInventory());
}

// The one bounds-checked way from an index path to an item. It gives null before the first reload
// and for a section or row outside the list, so callers must test the result.
std::shared_ptr<Item> SwapViewController::itemAt(kit::IndexPath indexPath) const
{
    if (!swapableItems || indexPath.section < 0 || indexPath.section >= static_cast<int>(swapableItems->size()))
        return nullptr;
    const auto& items = (*swapableItems)[static_cast<std::size_t>(indexPath.section)];
    if (indexPath.row < 0 || indexPath.row >= static_cast<int>(items.size())) return nullptr;
    return items[static_cast<std::size_t>(indexPath.row)];
}

int SwapViewController::numberOfSections(kit::TableView&)
{
    // Zero until the first reloadList, so the table can ask before any items have been loaded.
    return swapableItems ? static_cast<int>(swapableItems->size()) : 0;
}

int SwapViewController::numberOfRowsInSection(kit::TableView&, int section)
{
    if (!swapableItems || section < 0 || section >= static_cast<int>(swapableItems->size())) return 0;
    return static_cast<int>((*swapableItems)[static_cast<std::size_t>(section)].size());
}

std::optional<std::string> SwapViewController::titleForHeaderInSection(kit::TableView&, int section)
{
    // The first item speaks for its whole section, which relies on the catalogue grouping items by
    // use category. A section without items gets no title.
    const auto first = itemAt(kit::IndexPath::forRow(0, section));
    if (!first) return std::nullopt;
    return sectionTitle(first->useCategory());
}

std::optional<double> SwapViewController::heightForRowAt(kit::TableView&, kit::IndexPath indexPath)
{
    const auto item = itemAt(indexPath);
    // Locked items show no recipe and no buttons, so they have a row height of their own. An index
    // path without an item gets the normal height.
    return item && item->isLocked ? lockedRowHeight : rowHeight;
}

std::shared_ptr<kit::TableViewCell> SwapViewController::cellForRowAt(kit::TableView& table, kit::IndexPath indexPath)
{
    auto cell = table.dequeueReusableCell<SwapTableViewCell>(SwapTableViewCell::reuseIdentifier, indexPath);
    // Set on each dequeue, since a cell may be new or reused. shared_from_this requires that a
    // shared_ptr already owns the page, and the cell keeps only a weak reference to it.
    cell->delegate = std::dynamic_pointer_cast<SwapTableViewCellDelegate>(shared_from_this());
    if (const auto item = itemAt(indexPath)) configure(*cell, *item);
    return cell;
}

// Fills a cell that may have shown another item before. Each property that depends on the lock
// state is therefore set in both cases, or a reused cell would keep the grey text or hidden
// buttons of its last item.
void SwapViewController::configure(SwapTableViewCell& cell, const Item& item)
{
    const bool locked = item.isLocked;
    const auto owned = swapInventory().ownedCount(item);
    const auto name = item.displayName();
    cell.itemNameLabel->font = FontConfig::boldFont();
    cell.itemNameLabel->setText(locked ? "Locked" : name);
    cell.itemNameLabel->textColor = locked ? kit::Color::gray() : ColorConfig::black();
    if (locked) {
        cell.itemOwnedCountLabel->setText("");
    } else {
        // The count is red at 0 and green from 1 upwards, followed by a small picture of the item.
        cell.itemOwnedCountLabel->setAttributedText(AttributedStringFacade::textWithTrailingImage(
            std::to_string(owned) + " ", owned < 1 ? kit::Color::red() : ownedGreen, item.imageName()));
    }
    cell.itemDescriptionLabel->setText(locked ? "Unlocked at Level " + std::to_string(item.unlockLevel())
                                              : item.itemDescription());
    cell.itemDescriptionLabel->textColor = locked ? kit::Color::gray() : ColorConfig::black();
    cell.itemImage->loadImage(item.imageName(), kit::ContentMode::scaleAspectFit);
    cell.itemImage->tintColor = locked ? kit::Color::lightGray() : kit::Color::clear();
    cell.itemImage->layer.shadowOpacity = locked ? 0 : 0.75;
    cell.itemImage->layer.shadowOffset = locked ? kit::Size{0, 0} : kit::Size{2, 2};

    // Has to run before the swap button is set up, because the result decides that button's look
    // and spoken label.
    const bool ownsAll = configureRecipe(cell, item);

    // Compared by id and not by pointer, since each reload takes its items from a newly made
    // catalogue.
    const bool tracked = swapInventory().trackedItem && swapInventory().trackedItem->itemId == item.itemId;
    // Tracking needs the tracking pad, so the button is hidden without it. An unset value, before
    // the first reload, counts as not owned.
    cell.trackButton->hidden = locked || !isTrackingPadOwned.value_or(false);
    cell.trackButton->configure(false, std::string("track"), std::string(tracked ? "Tracked" : "Track"), false);
    cell.trackButton->setAccessibilityLabel(std::string(tracked ? "Tracked " : "Track ") + name);

    cell.swapButton->hidden = locked;
    // ownsAll only sets how the button is presented. craftButtonPressed checks the requirements
    // itself when the press comes.
    cell.swapButton->configure(ownsAll, swapButtonImageName(), swapButtonTitle(), false);
    // Buttons in different rows share the same visible title, so the spoken label adds the item's
    // name, the owned count and whether resources are lacking.
    cell.swapButton->setAccessibilityLabel(std::string(ownsAll ? "" : "Not enough resources to ") + swapButtonTitle() +
                                           " " + withIndefiniteArticle(name) + ". You own " + std::to_string(owned) +
                                           " of these");

    cell.gemButton->hidden = locked;
    cell.gemButton->configure(true, std::string("gem"), std::to_string(item.gemPrice()), false);
    cell.gemButton->setAccessibilityLabel("Use " + std::to_string(item.gemPrice()) + " Golden Gems to get " + name);
    for (auto* button : {cell.trackButton, cell.swapButton, cell.gemButton}) button->layer.shadowOpacity = 0;

    // A reused cell may have been scrolled down in its last recipe, so the text goes back to its
    // start.
    cell.resourcesRequiredTextView->setContentOffset(kit::Point{0, 0}, false);
    cell.cellSeparationLine->backgroundColor = kit::Color::rgba(246.0 / 255, 246.0 / 255, 248.0 / 255);
    cell.setAccessibilityLabel(locked ? "This unknown item is locked. Unlock it at Level " + std::to_string(item.unlockLevel())
                                      : name + ". " + item.itemDescription());
}

// Writes the recipe in two forms at once, coloured lines with pictures for the screen and plain
// text for speech. Returns whether the player owns enough of every part. A locked item gets an
// empty, hidden recipe and returns false.
bool SwapViewController::configureRecipe(SwapTableViewCell& cell, const Item& item)
{
    auto& text = *cell.resourcesRequiredTextView;
    text.hidden = item.isLocked;
    if (item.isLocked) {
        text.setText("");
        return false;
    }
    text.textColor = kit::Color::gray();
    kit::AttributedString lines;
    std::string spoken;
    bool ownsAll = true;
    for (const auto& part : ResourceRequirements::requiredResources(item)) {
        const auto owned = swapInventory().ownedCount(*part);
        // count() of a recipe part is the amount needed. Owning 3 of 5 gives "3/5" in red and
        // turns ownsAll false, and later parts cannot turn it true again. Owning exactly 5 is
        // enough.
        const bool enough = owned >= part->count();
        ownsAll = ownsAll && enough;
        const auto counts = std::to_string(owned) + "/" + std::to_string(part->count());
        // An empty spoken text marks the first part, so line breaks are put only between parts and
        // not before the first or after the last.
        if (!spoken.empty()) {
            lines.append(kit::AttributedString("\n"));
            spoken += "\n";
        }
        lines.append(AttributedStringFacade::twoPartText(counts + " ", part->imageName(), " " + part->displayName(),
                                                         enough ? ownedGreen : kit::Color::red()));
        spoken += counts + " " + part->displayName();
    }
    text.setAttributedText(lines);
    text.setIsAccessibilityElement(true);
    const auto lead = ownsAll ? "Enough resources to " + swapButtonTitle() + " " + item.displayName() + "."
                              : std::string("Resources required:");
    // Turns the short form into a sentence. "3/5 Wood" and "2/1 Stone" on two lines become "3
    // owned & this item needs 5 Wood. Also, 2 owned & this item needs 1 Stone". The slashes must
    // become words because "3/5" could be read out as a fraction or a date.
    text.setAccessibilityValue(lead + " " +
                               replaceAll(replaceAll(spoken, "/", " owned & this item needs "), "\n", ". Also, "));
    return ownsAll;
}

// Fills the strip of section names once the last of the visible rows is about to be shown. Calls
// for other rows return early, so the names are not rebuilt for each of them.
void SwapViewController::willDisplay(kit::TableView& table, kit::TableViewCell&, kit::IndexPath indexPath)
{
    const auto visible = table.indexPathsForVisibleRows();
    if (visible.empty() || visible.back() != indexPath || !swapableItems || swapableItems->empty()) return;
    std::vector<std::string> names;
    // One name per group in the same order, so a name's position equals its section number in the
    // table. front() is unchecked, so a group must hold at least one item.
    for (const auto& items : *swapableItems) names.push_back(sectionTitle(items.front()->useCategory()));
    sectionNavigationView->hidden = false;
    sectionNavigationView->mainTableView = tableView;
    sectionNavigationView->sectionNames = std::move(names);
    sectionNavigationView->navigationCollectionView->reloadData();
}

// Selecting a row does something only when its item is locked; it then explains how to unlock it.
// Unlocked items are handled through their buttons.
void SwapViewController::didSelectRowAt(kit::TableView&, kit::IndexPath indexPath)
{
    const auto item = itemAt(indexPath);
    if (!item || !item->isLocked) return;
    const auto swapWord = swapButtonTitle();
    SpiritGuideInfo info;
    info.summaryText = "This item is locked.\n\nIncrease " + Player::shared().customisation->playerName +
                       "'s Level to unlock it.";
    info.moreInfoText = "As you " + swapWord + " new items in this world, your skill will increase, allowing you to " +
                        swapWord + " more and more items.";
    info.narrationType = SpiritMessageType::generic;
    // This panel offers no action, so the page is taken off as its delegate and expects no answer
    // from it.
    spiritGuideItemLocked->delegate = nullptr;
    spiritGuideItemLocked->show(std::move(info));
}

// Finds the item of a pressed button from where the button is now: its corner is converted into
// table coordinates and the row there is looked up. No index is kept in the cell that could go
// stale after a reload. The item is also remembered, because a later answer to a tracking offer
// applies to it.
std::shared_ptr<Item> SwapViewController::itemOfButton(CustomButton& sender)
{
    const auto indexPath = tableView->indexPathForRow(sender.convert(kit::Point{0, 0}, tableView));
    if (!indexPath) return nullptr;
    auto item = itemAt(*indexPath);
    if (item) lastItemSelected = item;
    return item;
}

void SwapViewController::craftButtonPressed(CustomButton& sender)
{
    // Null when the button is not over a row that has an item, and the press is then ignored.
    const auto item = itemOfButton(sender);
    if (!item) return;
    // This check only chooses the panel. Nothing is paid here, and the payment is checked again
    // when the player confirms.
    if (!missingRequirements(*item).empty()) {
        showNotEnoughResources(*item);
    } else {
        showConfirmation(item, false);
    }
    if (const auto at = tableView->indexPathForRow(sender.convert(kit::Point{0, 0}, tableView)))
        tableView->deselectRow(*at, true);
}

void SwapViewController::gemButtonPressed(CustomButton& sender)
{
    const auto item = itemOfButton(sender);
    if (!item) return;
    // Owning exactly the price is enough. With a price of 50, 50 gems open the confirmation and 49
    // open the refusal.
    if (GemShop::ownedGems(swapInventory()) < item->gemPrice()) {
        showNotEnoughGems(*item);
    } else {
        showConfirmation(item, true);
    }
    if (const auto at = tableView->indexPathForRow(sender.convert(kit::Point{0, 0}, tableView)))
        tableView->deselectRow(*at, true);
}

// Only explains and offers tracking. The item is tracked when the player presses the panel's
// action button, which leads to the trackAFutureSwap case in spiritGuideActionPressed.
void SwapViewController::trackButtonPressed(CustomButton& sender)
{
    const auto item = itemOfButton(sender);
    if (!item) return;
    const auto name = item->displayName();
    SpiritGuideInfo info;
    info.summaryText = "Track " + name +
                       "?\nAllows you to see how many resources are still needed on the Actions homepage.";
    info.moreInfoText = "Since you own a '" + UtilityItem(UtilityItemType::trackingPad, 1).displayName() +
                        "', you can track items.\nThis provides a summary on the Action Page showing how many resources "
                        "you still need for an item. It means you don't have to keep coming back here to see exactly "
                        "how many resources are still left to gather. You can only track 1 item at a time";
    info.actionButtonTitle = "Track " + name;
    info.narrationType = SpiritMessageType::trackAFutureSwap;
    spiritGuideExplainResourceTracker->delegate = this;
    spiritGuideExplainResourceTracker->show(std::move(info));
}

void SwapViewController::refuse()
{
    AudioSoundEffectsFacade::shared().playSound("sonavel_bad", false);
}

// Says what is missing. An owner of the tracking pad also gets an action button, chosen at random
// between opening the shop and tracking the item. Without the pad the panel has no action title
// set.
void SwapViewController::showNotEnoughResources(const Item& item)
{
    refuse();
    SpiritGuideInfo info;
    info.summaryText = missingRequirementsText(item);
    info.narrationType = SpiritMessageType::notEnoughResourcesForSwap;
    if (isTrackingPadOwned.value_or(false)) {
        if (randomInt(2) == 1) {
            // Title and narration type must change together, since the type alone decides what
            // spiritGuideActionPressed does when the button is pressed.
            info.actionButtonTitle = "Buy resources pack";
            info.narrationType = SpiritMessageType::openShopToResources;
        } else {
            info.actionButtonTitle = "Track " + item.displayName();
            info.narrationType = SpiritMessageType::trackAFutureSwap;
        }
    }
    spiritGuideNotEnoughResources->delegate = this;
    spiritGuideNotEnoughResources->show(std::move(info));
}

void SwapViewController::showNotEnoughGems(const Item& item)
{
    refuse();
    SpiritGuideInfo info;
    // The shortfall: with a price of 50 and 30 gems owned it says 20 more. gemButtonPressed comes
    // here only when the gems are below the price, so its number is at least 1.
    info.summaryText = "You need " + std::to_string(item.gemPrice() - GemShop::ownedGems(swapInventory())) +
                       " more Golden Gems to trade for " + item.displayName() + ".\n\nVisit Gem Shop to get some more?";
    info.narrationType = SpiritMessageType::notEnoughGemsForSwap;
    spiritGuideNotEnoughGems->delegate = this;
    spiritGuideNotEnoughGems->show(std::move(info));
}

// Asks the player to confirm a trade and remembers which item and which currency were offered.
// Spiritual Guide answers carry no item, so these two fields are the only link between the panel
// and the trade.
void SwapViewController::showConfirmation(const std::shared_ptr<Item>& item, bool gems)
{
    auto& guide = gems ? spiritGuideConfirmGemPurchase : spiritGuideConfirmSwap;
    // A panel already up keeps the item it shows.
    if (spiritGuideConfirmSwap->isSpiritGuideShown || spiritGuideConfirmGemPurchase->isSpiritGuideShown) return;
    const auto name = item->displayName();
    const bool owned = swapInventory().ownsItem(item->itemId);
    // Gem trades always say "Buy". Resource trades say "Craft" or "Purchase" on those two pages
    // and "Trade for" on the rest, which gives for example "Craft another Bow?" for an item
    // already owned.
    const auto verb = gems ? std::string("Buy")
                           : std::string(actionType == ActionType::craft          ? "Craft"
                                         : actionType == ActionType::homeUpgrades ? "Purchase"
                                                                                  : "Trade for");
    SpiritGuideInfo info;
    info.summaryText = verb + (owned ? " another " : " ") + name + "?\n\n" + item->itemDescription();
    // summaryText is optional, but the line above has just set it, so it can be dereferenced.
    if (owned) *info.summaryText += gems ? "\n\n(You already own this item)" : "\n\n(You already own this item. Its benefits don't stack)";
    info.actionButtonTitle = verb + " " + name;
    info.actionButtonImageName = gems ? std::string("gem") : swapButtonImageName();
    info.closeButtonNonDefaultTitle = "Cancel";
    info.closeButtonNonDefaultImageName = "smallClose";
    info.narrationType = gems ? SpiritMessageType::gemPurchaseItem : SpiritMessageType::swapItem;
    // Stored before the panel is shown, so that an answer always finds the item it belongs to.
    itemToConfirm = item;
    isConfirmingGems = gems;
    guide->delegate = this;
    guide->show(std::move(info));
}

// Receives the action button of every panel that has this page as delegate and chooses the step by
// narration type. A missing type counts as generic, which has no case and is only logged.
void SwapViewController::spiritGuideActionPressed(const SpiritGuideInfo& info)
{
    switch (info.narrationType.value_or(SpiritMessageType::generic)) {
    case SpiritMessageType::notEnoughResourcesForSwap:
    case SpiritMessageType::trackAFutureSwap:
        if (!lastItemSelected) return;
        // Replaces any item tracked before, so one item at most is tracked. The reload then
        // updates the titles of the track buttons.
        swapInventory().trackedItem = lastItemSelected;
        reloadList();
        return;
    case SpiritMessageType::openShopToResources: {
        // The contents are built here only to find the row of the basic resources pack. If the
        // pack is not among the rows, the shop opens at the first row of the section.
        ShopContents contents;
        contents.setUpRows();
        const auto& rows = contents.gatheringPackRows;
        const auto at = std::find(rows.begin(), rows.end(), GatheringPackRow::basicResourcesPack);
        pagePresenter->showShop(ShopSection::gatheringPacks, at == rows.end() ? 0 : static_cast<int>(at - rows.begin()));
        return;
    }
    case SpiritMessageType::swapItem:
    case SpiritMessageType::gemPurchaseItem: {
        // Taken out of the member at once, so a second answer from the same panel finds no item
        // and cannot trade twice.
        auto item = std::move(itemToConfirm);
        itemToConfirm.reset();
        // Also ignores an answer whose currency differs from the one offered, so an item confirmed
        // for resources is not paid for with gems.
        if (!item || isConfirmingGems != (info.narrationType == SpiritMessageType::gemPurchaseItem)) return;
        // Checked again: the inventory may have changed while the panel was up.
        if (!swapFacade->canPay(*item, isConfirmingGems)) {
            // The refusal panels work out the shortfall from the inventory as it is now, not from
            // when the confirmation opened.
            if (isConfirmingGems) {
                showNotEnoughGems(*item);
            } else {
                showNotEnoughResources(*item);
            }
            return;
        }
        swapItem(item, isConfirmingGems);
        return;
    }
    default: Logger::log("Unknown spirit guide action", true); return;
    }
}

// Carries out a confirmed trade and then everything that follows from it. The caller must have
// checked that the player can pay. The list is reloaded after the swap so that its counts, recipes
// and hidden rows match the new inventory.
void SwapViewController::swapItem(const std::shared_ptr<Item>& item, bool gems)
{
    AudioSoundEffectsFacade::shared().playSound("sonavel_good", false);
    VibrationFacade().vibrateOnce();
    // The goal of tracking this item has been reached, so tracking ends. Another tracked item
    // stays tracked.
    if (swapInventory().trackedItem && swapInventory().trackedItem->itemId == item->itemId) swapInventory().trackedItem.reset();
    swapFacade->swap(item, gems);
    // Forgets the pressed item, so a late answer to a tracking offer does nothing until another
    // button is pressed.
    lastItemSelected.reset();
    reloadList();
    // The row may leave the list, so the trade is said once, in the journal's words.
    kit::Accessibility::post(kit::AccessibilityNotification::announcement,
                             std::string(gems ? "Traded for" : SwapFacade::words(actionType).journalVerb) + " " +
                                 item->displayName() + ".");
    AnalyticsFacade::logEvent(gems ? "ZV_gemsToSwapItem" : "ZV_resourcesToSwapItem", "item", item->displayName());
    switch (*actionType) {
    case ActionType::alchemy: achievementFacade->unlockAchievement(Achievement::alchemist); break;
    case ActionType::craft:
        achievementFacade->unlockAchievement(Achievement::crafter);
        // Runs after any crafting, not only that of the map, but the stored key lets the tab be
        // unlocked just once. The key is set last, after the tab has been marked.
        if (!UserDefaultsFacade::hasValue(mapTabUnlockedKey) && swapInventory().ownsItem("map")) {
            TabBarFacade(this).markTabUnlocked(TabBarViews::map);
            UserDefaultsFacade::setBool(mapTabUnlockedKey, true);
        }
        break;
    case ActionType::homeUpgrades:
        // The homeBuild item unlocks homeOwner. Any other upgrade unlocks homemaker once the
        // inventory, which now includes this purchase, holds each kind of home item.
        if (item->itemId == kit::rawValue(HomeItemType::homeBuild)) {
            achievementFacade->unlockAchievement(Achievement::homeOwner);
        } else if (ownsEveryHomeKind()) {
            achievementFacade->unlockAchievement(Achievement::homemaker);
        }
        break;
    case ActionType::magic: achievementFacade->unlockAchievement(Achievement::wizard); break;
    // The mounts page closes after a trade and returns to the root page. The other pages stay open
    // for further trades.
    case ActionType::mounts: popToRootViewController(); break;
    default: break;
    }
}

}
