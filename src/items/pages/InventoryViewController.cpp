/*
 * Runs the inventory page: a grid with a section for each item family, a heading that describes
 * the tapped entry, and pop-ups for food, potions and scrolls. rebuildItems fetches the entries by
 * family and groups alike ones into cells; the grid's data source methods read both lists, so once
 * the grid exists a rebuild must be followed by reloadData. Taps go through interactWithItem,
 * which opens something or leaves the entry to the heading. Opening a pop-up blocks the grid until
 * a closing callback refreshes the page. Collapsed sections and read scrolls are remembered in
 * UserDefaultsFacade.
 */
#include "items/pages/InventoryViewController.hpp"

#include "core/UnlockKeys.hpp"
#include "core/UserDefaultsFacade.hpp"
#include "hub/CustomTabBarViewController.hpp"
#include "hub/LockedViewPresenter.hpp"
#include "hub/PagePresenter.hpp"
#include "items/EnchantmentItem.hpp"
#include "items/FoodItem.hpp"
#include "items/MagicItem.hpp"
#include "items/PlayerInventory.hpp"
#include "items/SpecialItem.hpp"
#include "items/StoryItem.hpp"
#include "kit/Accessibility.hpp"
#include "kit/BarButtonItem.hpp"
#include "kit/BlurView.hpp"
#include "kit/NavigationController.hpp"
#include "kit/NumberFormat.hpp"
#include "kit/RunLoop.hpp"
#include "kit/Window.hpp"
#include "online/AchievementsFacade.hpp"
#include "state/Player.hpp"
#include "state/PlayerCustomisation.hpp"
#include "ui/BackgroundImage.hpp"
#include "ui/CollectionViewVoiceOverHelper.hpp"
#include "ui/ColorConfig.hpp"
#include "ui/CustomButton.hpp"
#include "ui/CustomCollectionHeaderReusableView.hpp"
#include "ui/CustomCollectionViewCell.hpp"
#include "ui/CustomImageView.hpp"
#include "ui/CustomLabel.hpp"
#include "ui/StoryTextView.hpp"
#include "core/DayNightFacade.hpp"
#include "core/SaturatingArithmetic.hpp"
#include "ui/FontConfig.hpp"
#include "ui/HeadedGrid.hpp"
#include "core/TextUtilities.hpp"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <limits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>

namespace tarnix {
namespace {

constexpr const char* inventoryCellIdentifier = "Cell";
constexpr double inventoryHeaderHeight = 44;
constexpr kit::Rect popupFrame{{0, 0}, {300, 350}};   // the eating and potion pop-ups
constexpr double popupTop = 50;
constexpr double storyPopupTop = 5;

constexpr const char* defaultHeadingText = "Select an item to interact";
constexpr const char* defaultHeadingAccessibilityLabel =
    "You open your rucksack to view your Inventory. Instructions: If no heading is found while reading downwards, try "
    "selecting heading to go to next section.";
constexpr const char* inventoryTitle = "Inventory";

// A picture of the grid with its name and count underneath.
class InventoryCell final : public CustomCollectionViewCell {
public:
    InventoryCell()
    {
        imageView = contentView().addNew<CustomImageView>();
        label = contentView().addNew<CustomLabel>();
        // 0 lifts the limit on lines, which cellText needs for its name and amount on separate
        // lines.
        label->numberOfLines = 0;
        label->textAlignment = kit::TextAlignment::center;
    }
};

// A section's header: its name, which jumps to the next section, and collapse or expand.
class InventoryHeaderView final : public CustomCollectionHeaderReusableView {
public:
    InventoryHeaderView()
    {
        primarySectionButton = addNew<CustomButton>();
        secondarySectionButton = addNew<CustomButton>();
    }
};

// Built from the family's raw value, so renaming that value would lose the player's choice for the
// section.
std::string expandedKey(ItemFamily family)
{
    return std::string(kit::rawValue(family)) + InventoryViewController::expandedKeySuffix;
}

// A family the player has not toggled yet has no stored value and counts as expanded.
bool isExpanded(ItemFamily family)
{
    return UserDefaultsFacade::boolValue(expandedKey(family), true);
}

std::string sectionName(ItemFamily family)
{
    auto name = camelCaseToWords(kit::rawValue(family));
    // std::toupper is undefined for negative arguments other than EOF, so each character goes in
    // as unsigned char.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return name;
}

std::string expandTitle(bool expanded)
{
    return expanded ? "Collapse section" : "Expand section";
}

// The presence of the key alone marks a scroll as read, whatever its value. The key is built from
// itemId, so copies of one scroll become read together.
bool isUnreadStory(const Item& item)
{
    return dynamic_cast<const StoryItem*>(&item) &&
           !UserDefaultsFacade::hasValue(item.itemId + InventoryViewController::readKeySuffix);
}

// What a cell shows of an entry and nothing else: entries with the same key read and look
// the same, whatever their count. A quality, a ring's charges and power, and being in use
// all show. The id is the entry's own, which outlives the key.
struct AlikeKey {
    std::type_index kind;
    std::string_view itemId;
    std::string name;
    std::int64_t quality = 0;
    bool isEquipped = false;
    std::int64_t charges = 0;
    std::int64_t power = 0;
    // This comparison decides what shares a cell; a new field that shows in the cell must be added
    // to the struct and to alikeKey, or differing entries would merge.
    bool operator==(const AlikeKey&) const = default;
};

AlikeKey alikeKey(const Item& item)
{
    AlikeKey key{typeid(item), item.itemId, item.displayName(), item.quality, item.isEquipped};
    // Only rings carry charges and power; asking the family first spares the cast for the rest.
    if (item.family() == ItemFamily::enchantments) {
        if (auto ring = dynamic_cast<const EnchantmentItem*>(&item)) {
            key.charges = ring->charges;
            key.power = ring->power;
        }
    }
    return key;
}

// Equal keys hash alike because both hashed fields take part in the comparison. Entries that
// differ only in name or in being equipped share a hash and are told apart by operator==.
struct AlikeKeyHash {
    std::size_t operator()(const AlikeKey& key) const
    {
        // The kind is left to the comparison: hashing its name would cost more than the id.
        return std::hash<std::string_view>()(key.itemId) ^ (std::hash<std::int64_t>()(key.quality) << 1);
    }
};

// The families whose entries may open something when selected (food, potions with their
// states, scrolls, gems); selecting any other entry only describes it.
bool familyMayOpen(ItemFamily family)
{
    switch (family) {
    case ItemFamily::special:
    case ItemFamily::food:
    case ItemFamily::potions:
    case ItemFamily::stories: return true;
    default: return false;
    }
}

// Only entries a selection describes stand for others alike: the families that open
// something keep a cell each entry.
bool mayStandForOthers(const Item& item)
{
    // The pop-ups work on the selected entry, so a food cell standing for several entries would
    // open just the first of them.
    return !familyMayOpen(item.family());
}

// The second line of a cell: quality for weapons, nothing for scrolls, else the count
// (`owned`: the entry's, or that of the alike entries the cell stands for).
std::string amountText(const Item& item, std::int64_t owned)
{
    switch (item.family()) {
    case ItemFamily::weapons: return std::to_string(item.quality) + "%";
    case ItemFamily::stories: return "";
    default: return kit::groupedNumber(owned);
    }
}

std::string cellText(const Item& item, std::int64_t owned)
{
    auto text = item.displayName();
    // Scrolls skip the line break as well, since their amount is empty. An equipped sword of
    // quality 85 reads "Wooden Sword", then "85% (using)" on the second line.
    if (item.family() != ItemFamily::stories) {
        text += '\n';
        text += amountText(item, owned);
    }
    if (item.isEquipped) text += " (using)";
    return text;
}

// `isInteractive` is the answer of interactWithItem without acting, so the spoken invitation
// matches what a tap would do. `alike` includes the shown entry: 1 means that it stands alone.
std::string cellAccessibilityLabel(const Item& item, bool isInteractive, std::int64_t owned, std::size_t alike)
{
    const auto name = item.displayName();
    auto text = isInteractive ? "Select " + name + " to fully interact." : name + ".";
    switch (item.family()) {
    case ItemFamily::weapons:
        // Three alike swords of quality 90 are read as "Quality of 90%. You own 3."
        text += " Quality of " + std::to_string(item.quality) + "%.";
        // Pieces alike are one line: how many, in the other families' words.
        if (alike > 1) text += " You own " + kit::groupedNumber(static_cast<std::int64_t>(alike)) + ".";
        break;
    case ItemFamily::stories:
        // The red of an unread scroll, in words.
        if (isUnreadStory(item)) text += " Unread.";
        break;
    default: text += " You own " + kit::groupedNumber(owned) + "."; break;
    }
    text += ' ';
    // Descriptions end differently (a scroll's has a full stop, a weapon's has none), hence
    // withFullStop.
    text += withFullStop(item.itemDescription());
    if (auto ring = dynamic_cast<const EnchantmentItem*>(&item)) {
        text += " Charges: " + std::to_string(ring->charges) + ". Power: " + std::to_string(ring->power) + ".";
    }
    if (item.isEquipped) text += " Equipped.";
    return text;
}

// showItemDetail compares this text with the heading to notice a repeated tap, so an unchanged
// entry must give the same text each time.
std::string itemDetail(const Item& item)
{
    if (auto ring = dynamic_cast<const EnchantmentItem*>(&item)) {
        return ring->displayName() + ". " + ring->itemDescription() + ". Charges: " + std::to_string(ring->charges) +
               ". Power: " + std::to_string(ring->power) + ".";
    }
    return item.displayName() + ": " + item.itemDescription();
}

// Scans the inventory once for each wanted id and stops at the first id that no entry has. An
// empty list of ids would count as owned.
bool ownsEveryItemId(const PlayerInventory& inventory, std::initializer_list<const char*> itemIds)
{
    return std::all_of(itemIds.begin(), itemIds.end(), [&](const char* itemId) {
        return std::any_of(inventory.items.begin(), inventory.items.end(),
                           [&](const auto& entry) { return entry->itemId == itemId; });
    });
}

// The page's pop-up of a kind, made the first time: centred on the page's view, moved to
// the top edge given, told to report to the page, and kept in the page's view.
template <class Popup, class Delegate>
Popup& popupMadeOnce(Popup*& kept, kit::View& pageView, kit::Rect frame, double top, Delegate* delegate)
{
    // Only the first call uses the frame, the top edge and the delegate; later calls show the kept
    // pop-up where it is.
    if (!kept) {
        auto popup = std::make_shared<Popup>(frame);
        popup->setFrame(PopupView::placedOver(frame, pageView, top));
        popup->delegate = delegate;
        // The page's view holds the pop-up from here on and `kept` merely points at it, so the
        // pop-up must stay in that view for as long as the pointer is used.
        kept = static_cast<Popup*>(pageView.addSubview(std::move(popup)));
    }
    // The kept pop-up may have been hidden since its last use, for instance by viewWillDisappear.
    kept->hidden = false;
    return *kept;
}

}

InventoryViewController::InventoryViewController()
{
    setTitle(inventoryTitle);
    // The grid does not exist yet, so the lists are filled without a reload.
    rebuildItems();
}

// Defined here, where the types held by the unique_ptr members are complete, as their deletion
// requires.
InventoryViewController::~InventoryViewController() = default;

void InventoryViewController::viewDidLoad()
{
    BackgroundImage::addBackgroundImage(*this);
    const auto grid = HeadedGrid::addTo(view(), itemsPerRow);
    headingLabel = grid.headingLabel;
    collectionView = grid.collectionView;
    // Registration has to come before the first cell or header is dequeued, and under the same
    // identifiers that the dequeuing methods use.
    collectionView->registerCell<InventoryCell>(inventoryCellIdentifier);
    collectionView->registerSupplementaryView(kit::CollectionView::elementKindSectionHeader,
                                              customCollectionHeaderReuseIdentifier,
                                              [] { return std::make_shared<InventoryHeaderView>(); });
    collectionView->dataSource = this;
    collectionView->delegate = this;

    lockedView = std::make_shared<LockedViewPresenter>("Inventory not yet unlocked", "Gather some food to unlock this page",
                                                       this, tabBarController());
    // Noted before any item detail can recolour the heading; showItemDetail switches between this
    // colour and grey.
    defaultHeadingTextColor = headingLabel->textColor;
    achievementFacade = std::make_unique<AchievementsFacade>(this);
    pagePresenter = std::make_unique<PagePresenter>(navigationController());

    if (!closePageButton) {
        auto button = std::make_shared<CustomButton>();
        button->configure(false, std::string("backButton"), std::nullopt, false);
        button->setAccessibilityLabel("Return to Actions Homepage");
        button->backgroundColor = kit::Color::clear();
        button->layer.borderWidth = 0;
        button->layer.shadowOpacity = 0;
        button->onTap = [this] { gotoActionsPage(); };
        // The plain pointer must be taken before the button is moved into the bar item, as
        // `button` is empty afterwards.
        closePageButton = button.get();
        navigationItem().setLeftBarButtonItem(std::make_shared<kit::BarButtonItem>(std::move(button)));
    }
    setHeadingToDefault();
}

void InventoryViewController::viewWillAppear(bool)
{
    // An opened scroll puts its own title here, and the page can be left without closing the
    // scroll, so the title is set again at each showing.
    setTitle(inventoryTitle);
    // Any stored value under the key counts as unlocked; the value itself is not read.
    const bool isUnlocked = UserDefaultsFacade::hasValue(inventoryTabUnlockedKey);
    if (!isUnlocked) {
        lockedView->showBlur();
        lockedView->showLockedAlert();
    }
    // Also removes a cover left from an earlier showing, once the page has been unlocked in the
    // meantime. The cover may not exist, hence the check.
    if (lockedView->hideBlurBackgroundView) lockedView->hideBlurBackgroundView->hidden = isUnlocked;
    rebuildItems();
    collectionView->reloadData();
    setHeadingToDefault();
    clearTabBadge();
    Player::shared().inventory->removeExpiredPotions();
    convertOldEnchantment();
}

void InventoryViewController::viewDidAppear(bool)
{
    collectionView->flashScrollIndicators();
    if (kit::Accessibility::isVoiceOverRunning())
        kit::Accessibility::post(kit::AccessibilityNotification::announcement, "Inventory page.");
}

void InventoryViewController::viewWillDisappear(bool)
{
    // A pop-up that was not opened so far is null and is skipped.
    for (kit::View* popup : {static_cast<kit::View*>(eatFoodView), static_cast<kit::View*>(storyView),
                             static_cast<kit::View*>(potionView)}) {
        if (popup) popup->hidden = true;
    }
    // Opening a pop-up switched the grid off. The grid must react again on the next visit, even if
    // the page was left with the pop-up open.
    collectionView->userInteractionEnabled = true;
    // The four scrolls must be in the inventory together at this moment; whether they were read
    // does not matter.
    if (ownsEveryItemId(*Player::shared().inventory, {"story1", "story2", "story3", "story4"}))
        achievementFacade->unlockAchievement(Achievement::bookWorm);
}

int InventoryViewController::numberOfSections(kit::CollectionView&)
{
    // The grid asks this when it reloads, so the heading follows the inventory: an item's detail
    // gives way to the default text, or to the notice that nothing is owned.
    if (itemsOwnedSplitByFamily.empty()) {
        headingLabel->setText("Inventory empty");
    } else {
        setHeadingToDefault();
    }
    return static_cast<int>(itemsOwnedSplitByFamily.size());
}

int InventoryViewController::numberOfItemsInSection(kit::CollectionView&, int section)
{
    const auto& items = itemsOwnedSplitByFamily.at(static_cast<std::size_t>(section));
    // A collapsed section keeps its header and merely reports no cells. The test for empty comes
    // first because front() needs an entry.
    if (items.empty() || !isExpanded(items.front()->family())) return 0;
    // Counts cells, not entries: ten alike swords give 1.
    return static_cast<int>(shownBySection.at(static_cast<std::size_t>(section)).size());
}

std::shared_ptr<kit::CollectionViewCell> InventoryViewController::cellForItemAt(kit::CollectionView& collection,
                                                                                kit::IndexPath indexPath)
{
    auto cell = collection.dequeueReusableCell<InventoryCell>(inventoryCellIdentifier, indexPath);
    const auto section = static_cast<std::size_t>(indexPath.section);
    // `first` and `others` are positions in the family's list, so both lists must come from the
    // same rebuild.
    const auto& shown = shownBySection.at(section).at(static_cast<std::size_t>(indexPath.item()));
    const auto& items = itemsOwnedSplitByFamily.at(section);
    const auto& item = items.at(shown.first);
    // Counted now: a count may change between the rebuild and the showing (a potion wearing off).
    auto owned = item->count();
    // Alike entries with counts of 5, 7 and 1 show 13; a sum too large for the type stays at its
    // limit instead of overflowing.
    for (auto other : shown.others) owned = saturatingSum(owned, items.at(other)->count());
    cell->label->setText(cellText(*item, owned));
    if (isUnreadStory(*item)) {
        // An unread scroll stands out.
        cell->label->textColor = kit::Color::systemRed();
        cell->label->font = FontConfig::boldFont();
    } else {
        // Cells are reused, so colour and font must be set back here or the red of an earlier
        // scroll would remain.
        cell->label->textColor = ColorConfig::black();
        cell->label->font = FontConfig::standardFont();
    }
    // The picture loads after this method has returned the cell. The weak pointer does not keep
    // the view alive: if it is gone by then, lock() gives null and nothing is loaded.
    kit::dispatchMainAsync([picture = std::weak_ptr<kit::View>(cell->imageView->weak_from_this()), imageName = item->imageName()] {
        if (auto shown = std::dynamic_pointer_cast<CustomImageView>(picture.lock()))
            shown->loadImage(imageName, kit::ContentMode::scaleAspectFit);
    });
    cell->accessibilityIdentifier = item->displayName();
    // Passing false only asks whether a tap would open something. `others` leaves out the first
    // entry, hence the + 1.
    cell->label->setAccessibilityLabel(cellAccessibilityLabel(*item, interactWithItem(item, false), owned, shown.others.size() + 1));
    return cell;
}

std::shared_ptr<kit::CollectionReusableView> InventoryViewController::viewForSupplementaryElementOfKind(
    kit::CollectionView& collection, const std::string& kind, kit::IndexPath indexPath)
{
    auto header = std::dynamic_pointer_cast<InventoryHeaderView>(
        collection.dequeueReusableSupplementaryView(kind, customCollectionHeaderReuseIdentifier, indexPath));
    const int section = indexPath.section;
    const int sections = static_cast<int>(itemsOwnedSplitByFamily.size());
    // Reads the section's first entry, so a section with a header must hold at least one.
    const auto family = itemsOwnedSplitByFamily.at(static_cast<std::size_t>(section)).front()->family();
    const auto name = sectionName(family);
    header->tag = section;

    auto* primary = header->primarySectionButton;
    primary->tag = section;
    primary->setTitle("  " + name);
    // With three sections the first header says "1 of 3" and offers the next section, while the
    // last one offers the way back to the top.
    primary->setAccessibilityLabel(section + 1 < sections ? name + " section, " + std::to_string(section + 1) + " of " +
                                                                std::to_string(sections) + ". Select for next section."
                                                          : name + " section, Select for top section.");
    primary->setAccessibilityTraits(kit::AccessibilityTraits::header);
    // Headers are reused, so the handlers are set each time. The captured pointer stays valid
    // because the button itself holds the handler.
    primary->onTap = [this, primary] { headerPrimaryButtonPressed(*primary); };

    auto* secondary = header->secondarySectionButton;
    // headerSecondaryButtonPressed reads the section back from this tag.
    secondary->tag = section;
    secondary->setTitle(expandTitle(isExpanded(family)));
    secondary->titleColor = DayNightFacade().isNight() ? kit::Color::black() : Player::shared().customisation->bannerColor;
    secondary->onTap = [this, secondary] { headerSecondaryButtonPressed(*secondary); };
    return header;
}

std::optional<kit::Size> InventoryViewController::referenceSizeForHeaderInSection(kit::CollectionView& collection,
                                                                                  kit::CollectionViewLayout&, int)
{
    return kit::Size{collection.frame().size.width, inventoryHeaderHeight};
}

void InventoryViewController::didSelectItemAt(kit::CollectionView& collection, kit::IndexPath indexPath)
{
    // The grid shows no selection; a tap only acts.
    collection.deselectItem(indexPath, false);
    const auto section = static_cast<std::size_t>(indexPath.section);
    const auto position = static_cast<std::size_t>(indexPath.item());
    // Positions that do not fit the current lists are ignored, which also covers a tap that
    // arrives after a rebuild has shortened them.
    if (section >= shownBySection.size() || position >= shownBySection[section].size()) return;
    // The copied pointer keeps the entry alive even if acting on it replaces the lists.
    const auto item = itemsOwnedSplitByFamily[section][shownBySection[section][position].first];
    // An entry that opened something needs no description, so the heading returns to its default;
    // the others are described there.
    if (interactWithItem(item, true)) {
        setHeadingToDefault();
    } else {
        showItemDetail(*item);
    }
}

void InventoryViewController::gotoActionsPage()
{
    showActionsTab();
}

void InventoryViewController::showActionsTab()
{
    // Without a CustomTabBarViewController around the page the cast gives null and nothing
    // happens.
    if (auto* tabs = dynamic_cast<CustomTabBarViewController*>(tabBarController()))
        tabs->setSelectedIndex(tabs->tabIndex(TabBarViews::action));
}

void InventoryViewController::headerPrimaryButtonPressed(kit::View& sender)
{
    CollectionViewVoiceOverHelper::jumpToNextSection(sender, *collectionView, 0.1);
}

void InventoryViewController::headerSecondaryButtonPressed(kit::Button& sender)
{
    const auto section = static_cast<std::size_t>(sender.tag);
    if (section >= itemsOwnedSplitByFamily.size()) return;
    const auto family = itemsOwnedSplitByFamily[section].front()->family();
    const bool expanded = !isExpanded(family);
    // Stored before the reload, because numberOfItemsInSection reads the state back from the
    // defaults.
    UserDefaultsFacade::setBool(expandedKey(family), expanded);
    sender.setTitle(expandTitle(expanded));
    rebuildItems();
    collectionView->reloadData();
}

// Serves two callers: cellForItemAt passes false and wants only the answer, didSelectItemAt passes
// true and acts. Both take the same branches, so the label cannot promise something a tap does not
// do. Entries that match no branch give false.
bool InventoryViewController::interactWithItem(const std::shared_ptr<Item>& item, bool perform)
{
    // Asked for every cell shown: the family answers for most without a cast.
    if (!familyMayOpen(item->family())) return false;
    if (auto food = std::dynamic_pointer_cast<FoodItem>(item)) {
        if (perform) openEatFood(food);
        return true;
    }
    if (auto potion = std::dynamic_pointer_cast<PotionItem>(item)) {
        // A potion of a kind this game does not know has nothing to drink.
        const auto type = potion->potionItemType();
        if (!type) return false;
        if (perform) openPotion(*type);
        return true;
    }
    if (auto story = std::dynamic_pointer_cast<StoryItem>(item)) {
        // A scroll of a kind this game does not know has nothing to read.
        if (!story->storyItemType()) return false;
        if (perform) openStory(*story);
        return true;
    }
    // Among the special items just the gem leads anywhere: it opens the shop at its general packs.
    // The others fall through to false and are described.
    if (auto special = std::dynamic_pointer_cast<SpecialItem>(item); special && special->specialItemType() == SpecialItemType::gem) {
        if (perform) pagePresenter->showShop(ShopSection::generalPacks, 0);
        return true;
    }
    return false;
}

void InventoryViewController::reloadInventory()
{
    // Leaves the grid's interaction as it is, so a reload behind an open pop-up does not let taps
    // through to the cells.
    refreshWithoutInteraction();
}

void InventoryViewController::eatFoodPopupClosed(bool isConsumed)
{
    // The achievement depends on having eaten; the refresh below runs either way, since
    // openEatFood switched the grid off.
    if (isConsumed) achievementFacade->unlockAchievement(Achievement::gorger);
    refreshWithInteraction();
}

void InventoryViewController::potionPopupClosed()
{
    refreshWithInteraction();
}

void InventoryViewController::storyPopupClosed()
{
    // openStory had put the scroll's title in the bar. The refresh that follows also takes the red
    // off the cell, as the scroll now counts as read.
    setTitle(inventoryTitle);
    refreshWithInteraction();
}

void InventoryViewController::rebuildItems()
{
    // The positions in shownBySection refer to the lists replaced here and mean nothing until the
    // loop below has filled them anew.
    itemsOwnedSplitByFamily = Player::shared().inventory->itemsSplitByFamily({});
    // Entries alike in everything shown (pieces of equipment of one kind and quality, say)
    // are one cell, where the first of them stands: a few thousand swords read as one line
    // with how many there are. Selecting one then tells what they all are.
    shownBySection.clear();
    shownBySection.reserve(itemsOwnedSplitByFamily.size());
    std::unordered_map<AlikeKey, std::size_t, AlikeKeyHash> firstAlike;    // one table for every section
    for (const auto& items : itemsOwnedSplitByFamily) {
        auto& shown = shownBySection.emplace_back();
        // The stored positions belong to one section only; kept for the next family, they would
        // point into the wrong list.
        firstAlike.clear();
        // Leaves room for the case that no two entries are alike, so the table need not rehash
        // while it fills.
        firstAlike.reserve(items.size());
        for (std::size_t index = 0; index < items.size(); ++index) {
            const auto& item = *items[index];
            if (mayStandForOthers(item)) {
                // Maps a key to a cell's position in `shown`, not in `items`. For a sword, a staff
                // and an alike sword, the third entry finds position 0 and joins its `others` as
                // index 2; the result is two cells, with first 0 and first 1.
                const auto [found, isNew] = firstAlike.try_emplace(alikeKey(item), shown.size());
                if (!isNew) {
                    shown[found->second].others.push_back(index);
                    continue;
                }
            }
            // Reached by the first entry of each alike group and by those that keep a cell of
            // their own, such as food.
            shown.push_back({index, {}});
        }
    }
}

void InventoryViewController::refreshWithInteraction()
{
    collectionView->userInteractionEnabled = true;
    refreshWithoutInteraction();
}

void InventoryViewController::refreshWithoutInteraction()
{
    rebuildItems();
    collectionView->reloadData();
}

void InventoryViewController::setHeadingToDefault()
{
    headingLabel->setText(defaultHeadingText);
    headingLabel->setAccessibilityLabel(std::string(defaultHeadingAccessibilityLabel));
    headingLabel->font = FontConfig::boldFont();
}

void InventoryViewController::showItemDetail(const Item& item)
{
    const auto detail = itemDetail(item);
    const auto normal = defaultHeadingTextColor.value_or(ColorConfig::black());
    // Tapping the same item again shows, by its colour, that the heading heard the tap.
    if (headingLabel->text() == detail) {
        // The first tap on an item shows the normal colour, the second turns it grey and the third
        // turns it back.
        headingLabel->textColor = headingLabel->textColor == normal ? kit::Color::systemGray() : normal;
    } else {
        headingLabel->textColor = normal;
    }
    // Must follow the comparison above, which needs the text of the previous tap.
    headingLabel->setText(detail);
}

// Swaps one piece with the id enchantment1 for a ring each time it runs, and returns at once when
// none is owned.
void InventoryViewController::convertOldEnchantment()
{
    auto& inventory = *Player::shared().inventory;
    auto old = Player::shared().inventory->firstOwnedItem("enchantment1");
    if (!old) return;
    auto ring = std::make_shared<EnchantmentItem>(EnchantmentItemType::enchant1, 1);
    // Power and charges move to the ring, so a partly used enchant stays partly used. An entry of
    // another class leaves the ring with its own starting values.
    if (auto magic = std::dynamic_pointer_cast<MagicItem>(old)) {
        ring->power = magic->power;
        ring->charges = magic->charges;
    }
    inventory.addItem(ring, 1);
    // The old enchant is kept piece by piece, so only the entry found itself can be taken
    // away; a new one would match nothing, and the ring would be given at every showing.
    inventory.removeItem(old, 1, false);
    // viewWillAppear built the lists before this method ran, so they still hold the old entry and
    // lack the ring.
    rebuildItems();
    collectionView->reloadData();
}

void InventoryViewController::clearTabBadge()
{
    auto* tabs = dynamic_cast<CustomTabBarViewController*>(tabBarController());
    // at() throws for an index outside the list, so a tab bar without pages is left alone.
    if (!tabs || tabs->viewControllers().empty()) return;
    const auto index = static_cast<std::size_t>(tabs->tabIndex(TabBarViews::inventory));
    tabs->viewControllers().at(index)->tabBarItem().setBadgeValue(std::nullopt);
}

void InventoryViewController::openEatFood(const std::shared_ptr<FoodItem>& food)
{
    // The cells take no taps while the pop-up is open; eatFoodPopupClosed switches them on again
    // through refreshWithInteraction.
    collectionView->userInteractionEnabled = false;
    popupMadeOnce(eatFoodView, view(), popupFrame, popupTop, this).configure(food);
    focus(eatFoodView->titleLabel);
}

void InventoryViewController::openPotion(PotionItemType type)
{
    collectionView->userInteractionEnabled = false;
    // The pop-up gets the type and not the tapped entry; interactWithItem has already turned away
    // potions without one.
    popupMadeOnce(potionView, view(), popupFrame, popupTop, this).configure(type);
    focus(potionView->titleLabel);
}

void InventoryViewController::openStory(const StoryItem& story)
{
    // The scroll counts as read from its opening, not its closing. isUnreadStory looks for this
    // same key, made of itemId and suffix.
    UserDefaultsFacade::setBool(story.itemId + readKeySuffix, true);
    collectionView->userInteractionEnabled = false;
    const auto storyTitle = story.displayName();
    setTitle(storyTitle);
    popupMadeOnce(storyView, view(), PopupView::frameOver(view()), storyPopupTop, this)
        .showStory(storyTitle, story.storyText());
    // Comes after showStory, so that the focus goes to the text of this scroll and not to that of
    // the one shown before.
    focus(storyView->descriptionTextView->startOfStory());
}

// Tells VoiceOver that the screen changed and where to go on reading; otherwise its focus could
// stay on the grid behind the pop-up.
void InventoryViewController::focus(kit::View* element) const
{
    if (kit::Accessibility::isVoiceOverRunning())
        kit::Accessibility::post(kit::AccessibilityNotification::screenChanged, element);
}

}
