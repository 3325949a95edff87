/*
 * Lays out and feeds a sectioned item table for the pages that derive from it, which supply the
 * lists, the section titles, the cell texts and the verdict on a tapped row through virtual
 * methods. A derived page calls layOutPage first, since the other methods use the outlets it
 * creates. Row lookups read itemLists afresh through itemAt, which turns a position outside the
 * lists into null. Section names reach the strip from willDisplay, or from refreshTable when the
 * lists become empty. After changing its lists, a page hands the old ones to refreshTable, which
 * either refills the standing rows or reloads the table.
 */
#include "markets/pages/MarketListViewController.hpp"

#include "items/Item.hpp"
#include "items/PlayerInventory.hpp"
#include "kit/Accessibility.hpp"
#include "kit/NumberFormat.hpp"
#include "markets/CoinMarket.hpp"
#include "markets/pages/MarketBuySellTableViewCell.hpp"
#include "state/Player.hpp"
#include "state/PlayerCustomisation.hpp"
#include "ui/AttributedStringFacade.hpp"
#include "ui/BackgroundImage.hpp"
#include "ui/ColorConfig.hpp"
#include "ui/CustomButton.hpp"
#include "ui/CustomImageView.hpp"
#include "ui/CustomLabel.hpp"
#include "ui/FontConfig.hpp"
#include "ui/SectionNavigationView.hpp"

#include <algorithm>

namespace tarnix {
namespace {

constexpr double listMargin = 16;
constexpr double listHeaderHeight = 60;
constexpr double coinsHeight = 30;
constexpr double listButtonHeight = 44;
constexpr double buttonGap = 8;

}

std::array<CustomButton*, 3> MarketListViewController::layOutPage()
{
    BackgroundImage::addBackgroundImage(*this);
    const double width = view().bounds().width();
    const double height = view().bounds().height();
    double y = 0;
    headerLabel = view().addNew<CustomLabel>(kit::Rect::make(listMargin, y, width - 2 * listMargin, listHeaderHeight));
    headerLabel->numberOfLines = 0;
    y += listHeaderHeight;
    coinsOwnedLabel = view().addNew<CustomLabel>(kit::Rect::make(listMargin, y, width - 2 * listMargin, coinsHeight));
    y += coinsHeight;
    sectionNavigationView =
        view().addNew<SectionNavigationView>(kit::Rect::make(0, y, width, SectionNavigationSizes::height));
    y += SectionNavigationSizes::height;
    // The buttons are placed up from the bottom edge and the list takes what lies between: at a
    // height of 667 they start at 667 - 44 - 16 = 607 and the list ends 8 above them. On a page
    // too short for that, the list still gets the height of one row.
    const double buttonsTop = height - listButtonHeight - listMargin;
    tableView = view().addNew<kit::TableView>(kit::Rect::make(0, y, width, std::max(rowHeight, buttonsTop - y - buttonGap)));
    tableView->registerCell<MarketBuySellTableViewCell>(MarketBuySellTableViewCell::reuseIdentifier);
    tableView->backgroundColor = kit::Color::clear();
    tableView->dataSource = this;
    tableView->delegate = this;

    std::array<CustomButton*, 3> buttons{};
    // Two margins and two gaps come off the width before it is split in three. A width of 375
    // gives (375 - 32 - 16) / 3 = 109, so the buttons start at 16, 133 and 250, and the last ends
    // at 359, one margin from the edge.
    const double buttonWidth = (width - 2 * listMargin - 2 * buttonGap) / 3;
    for (std::size_t index = 0; index < buttons.size(); ++index) {
        const double x = listMargin + static_cast<double>(index) * (buttonWidth + buttonGap);
        buttons[index] = view().addNew<CustomButton>(kit::Rect::make(x, buttonsTop, buttonWidth, listButtonHeight));
        buttons[index]->hidden = true;
    }
    return buttons;
}

void MarketListViewController::showCoins()
{
    const auto formatted = kit::groupedNumber(CoinMarket::ownedCoins(*Player::shared().inventory));
    coinsOwnedLabel->setAttributedText(
        AttributedStringFacade::textWithTrailingImage(formatted, ColorConfig::black(), CoinMarket::coinItemId));
    // The visible text names the coin only by its picture, so the spoken label puts it in words.
    coinsOwnedLabel->setAccessibilityLabel(Player::shared().customisation->playerName + " owns " + formatted +
                                           " Silver Coins");
}

void MarketListViewController::showHeader(const std::optional<std::string>& imageName, const std::string& text)
{
    headerLabel->setAttributedText(
        AttributedStringFacade::iconText(imageName, text, std::nullopt, FontConfig::largeBoldFont(), false));
}

// Sets all the texts and the picture on each call, because a reused cell still holds those of the
// row it showed before.
void MarketListViewController::fillRow(MarketBuySellTableViewCell& cell, const Item& item, const RowTexts& texts)
{
    cell.nameLabel->font = FontConfig::boldFont();
    cell.nameLabel->setText(texts.name);
    cell.priceLabel->font = FontConfig::boldFont();
    cell.priceLabel->setAttributedText(AttributedStringFacade::twoPartText(texts.price, "coin", "each", ColorConfig::black()));
    cell.priceLabel->setAccessibilityLabel(texts.spokenPrice);
    cell.descriptionLabel->setText(item.itemDescription());
    cell.itemImageView->loadImage(item.imageName(), kit::ContentMode::scaleAspectFit);
    cell.ownCountLabel->setAttributedText(
        AttributedStringFacade::textWithTrailingImage(texts.count + " ", ColorConfig::black(), item.imageName()));
    cell.ownCountLabel->setAccessibilityLabel(texts.spokenCount);
}

// Answers a reference, so the empty list is static and outlives the call. When the lists exist,
// the reference points into the caller's optional and holds only until that optional is assigned
// again.
const ItemLists& MarketListViewController::listsOrNone(const std::optional<ItemLists>& lists)
{
    static const ItemLists none;
    return lists ? *lists : none;
}

void MarketListViewController::refreshTable(const ItemLists& previous)
{
    const auto& lists = itemLists();
    // Two sections match when they have equal length and the same itemId at each position. A null
    // entry matches nothing, not even another null, so it leads to a reload. Counts are not
    // compared, since a changed count needs only new text in the row.
    const auto sameKinds = [](const auto& left, const auto& right) {
        return std::equal(left.begin(), left.end(), right.begin(), right.end(),
                          [](const auto& one, const auto& other) { return one && other && one->itemId == other->itemId; });
    };
    if (!std::equal(lists.begin(), lists.end(), previous.begin(), previous.end(), sameKinds)) {
        tableView->reloadData();
        // Laid out at once, so that the strip learns the new sections before it is read. An
        // emptied list shows no row to tell it, so it is told here.
        tableView->layoutIfNeeded();
        if (lists.empty()) showSectionNames();
        return;
    }
    for (std::size_t section = 0; section < lists.size(); ++section) {
        for (std::size_t row = 0; row < lists[section].size(); ++row) {
            const auto indexPath = kit::IndexPath::forRow(static_cast<int>(row), static_cast<int>(section));
            // When the table has no cell to give for a row, the cast yields null and the row is
            // skipped; cellForRowAt fills it from the current lists when the table next asks for
            // it.
            if (auto* cell = dynamic_cast<MarketBuySellTableViewCell*>(tableView->cellForRow(indexPath))) {
                fillCell(*cell, *lists[section][row]);
            }
        }
    }
}

void MarketListViewController::viewDidAppear(bool)
{
    tableView->flashScrollIndicators();
    // The strip learns its sections when the list is laid out; a screen reader reads the
    // strip first, so the list is laid out now.
    tableView->layoutIfNeeded();
}

int MarketListViewController::numberOfSections(kit::TableView&)
{
    return static_cast<int>(itemLists().size());
}

int MarketListViewController::numberOfRowsInSection(kit::TableView&, int section)
{
    const auto& lists = itemLists();
    if (section < 0 || section >= static_cast<int>(lists.size())) return 0;
    return static_cast<int>(lists[static_cast<std::size_t>(section)].size());
}

// The negative checks come before the casts to size_t, where -1 would become a huge index. The
// item is handed out as a shared pointer, so it stays alive for the caller even if the lists are
// replaced meanwhile.
std::shared_ptr<Item> MarketListViewController::itemAt(kit::IndexPath indexPath) const
{
    const auto& lists = itemLists();
    if (indexPath.section < 0 || indexPath.section >= static_cast<int>(lists.size())) return nullptr;
    const auto& list = lists[static_cast<std::size_t>(indexPath.section)];
    if (indexPath.row < 0 || indexPath.row >= static_cast<int>(list.size())) return nullptr;
    return list[static_cast<std::size_t>(indexPath.row)];
}

std::shared_ptr<kit::TableViewCell> MarketListViewController::cellForRowAt(kit::TableView& table, kit::IndexPath indexPath)
{
    auto cell = table.dequeueReusableCell<MarketBuySellTableViewCell>(MarketBuySellTableViewCell::reuseIdentifier, indexPath);
    if (const auto item = itemAt(indexPath)) fillCell(*cell, *item);
    return cell;
}

// The first item stands for its whole section, so the items of one section must agree on whatever
// sectionTitle reads from them. An empty section has no title.
std::optional<std::string> MarketListViewController::titleForHeaderInSection(kit::TableView&, int section)
{
    const auto first = itemAt(kit::IndexPath::forRow(0, section));
    if (!first) return std::nullopt;
    return sectionTitle(*first);
}

std::optional<double> MarketListViewController::heightForRowAt(kit::TableView&, kit::IndexPath)
{
    return rowHeight;
}

void MarketListViewController::willDisplay(kit::TableView& table, kit::TableViewCell&, kit::IndexPath indexPath)
{
    const auto visible = table.indexPathsForVisibleRows();
    // Emptiness is tested first because back() on an empty vector is undefined. Rows above the
    // last visible one return here, which spares the strip a reload for each of them.
    if (visible.empty() || visible.back() != indexPath) return;
    showSectionNames();
}

void MarketListViewController::showSectionNames()
{
    std::vector<std::string> names;
    for (int section = 0; section < numberOfSections(*tableView); ++section) {
        // An untitled section adds an empty name instead of being left out, so that the position
        // of a name stays equal to its section number.
        names.push_back(titleForHeaderInSection(*tableView, section).value_or(""));
    }
    sectionNavigationView->mainTableView = tableView;
    sectionNavigationView->sectionNames = std::move(names);
    sectionNavigationView->navigationCollectionView->reloadData();
}

void MarketListViewController::didSelectRowAt(kit::TableView& table, kit::IndexPath indexPath)
{
    const auto item = itemAt(indexPath);
    if (!item) return;
    // The item must be chosen before the notification below is posted: selectItem is where a page
    // rewrites the header, and the screen reader is sent to that header.
    const bool chosen = selectItem(item);
    // A refused row is deselected too, so that it is not heard as the chosen one.
    table.deselectRow(indexPath, true);
    if (chosen && kit::Accessibility::isVoiceOverRunning()) {
        kit::Accessibility::post(kit::AccessibilityNotification::screenChanged, headerLabel);
    }
}

}
