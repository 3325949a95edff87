/*
 * Lists the player's tames and lets a tap choose the favourite kind. The rows come from a list
 * read once when the page loads, while a choice is written to tames fetched afresh from the
 * inventory. The favourite is a flag on each tame itself, which the rows read back to show their
 * checkmark. After a choice the table reloads and the page asks its navigation controller to go
 * back.
 */
#include "online/pages/TameSelectionViewController.hpp"

#include "items/PlayerInventory.hpp"
#include "items/TameItem.hpp"
#include "kit/NavigationController.hpp"
#include "state/Player.hpp"
#include "ui/BackgroundImage.hpp"
#include "ui/CustomImageView.hpp"
#include "ui/CustomLabel.hpp"
#include "ui/CustomTableViewCell.hpp"

#include <string>

namespace tarnix {
namespace {

constexpr const char* tameCellIdentifier = "Cell";
constexpr double tameRowHeight = 60;

std::shared_ptr<kit::TableViewCell> makeTameCell()
{
    auto cell = std::make_shared<CustomTableViewCell>();
    // The frames are made for the row height of 60: the picture has 6 above and below its 48, and
    // the labels run from 4 to 30 and from 30 to 56.
    cell->mainImageView = cell->contentView().addNew<CustomImageView>(kit::Rect::make(8, 6, 48, 48));
    cell->mainImageView->setIsAccessibilityElement(false);
    cell->mainLabel = cell->contentView().addNew<CustomLabel>(kit::Rect::make(64, 4, 280, 26));
    cell->subLabel = cell->contentView().addNew<CustomLabel>(kit::Rect::make(64, 30, 280, 26));
    return cell;
}

}

std::vector<std::shared_ptr<TameItem>> ownedTames()
{
    std::vector<std::shared_ptr<TameItem>> tames;
    // Items of the family that are not TameItem objects fail the cast and are left out. The
    // pointers share the tames, so a flag set through one is seen by every other holder of it.
    for (const auto& item : Player::shared().inventory->itemsOfFamily(ItemFamily::tames))
        if (auto tame = std::dynamic_pointer_cast<TameItem>(item)) tames.push_back(std::move(tame));
    return tames;
}

void TameSelectionViewController::viewDidLoad()
{
    kit::ViewController::viewDidLoad();
    setTitle("Your Favourite Tame");
    BackgroundImage::addBackgroundImage(*this);
    tableView = view().addNew<kit::TableView>(view().bounds());
    tableView->backgroundColor = kit::Color::clear();
    tableView->registerCell(tameCellIdentifier, makeTameCell);
    tableView->dataSource = this;
    tableView->delegate = this;
    tamesOwned = ownedTames();
}

int TameSelectionViewController::numberOfRowsInSection(kit::TableView&, int)
{
    return static_cast<int>(tamesOwned.size());
}

std::shared_ptr<kit::TableViewCell> TameSelectionViewController::cellForRowAt(kit::TableView& table, kit::IndexPath indexPath)
{
    auto cell = table.dequeueReusableCell<CustomTableViewCell>(tameCellIdentifier, indexPath);
    // Rows match tamesOwned one to one; an index outside it throws here instead of reading past
    // the end.
    const auto& tame = *tamesOwned.at(static_cast<std::size_t>(indexPath.row));
    cell->mainImageView->loadImage(tame.itemId, kit::ContentMode::scaleAspectFit);
    cell->mainLabel->setText(tame.displayName());
    cell->subLabel->setText("Health: " + std::to_string(tame.health) + ", Strength: " + std::to_string(tame.strength));
    cell->accessoryType =
        tame.isFavouriteTame ? kit::TableViewCellAccessoryType::checkmark : kit::TableViewCellAccessoryType::none;
    return cell;
}

std::optional<double> TameSelectionViewController::heightForRowAt(kit::TableView&, kit::IndexPath)
{
    return tameRowHeight;
}

void TameSelectionViewController::didSelectRowAt(kit::TableView& table, kit::IndexPath indexPath)
{
    table.deselectRow(indexPath, true);
    const auto row = static_cast<std::size_t>(indexPath.row);
    // Checked before the list is indexed. With three tames, rows 0 to 2 pass, while -1 and 3 end
    // here and leave the favourite as it was.
    if (indexPath.row < 0 || row >= tamesOwned.size()) return;
    // By kind: every owned tame of the chosen kind becomes the favourite.
    const auto chosen = tamesOwned[row]->itemId;
    // The assignment also clears the flag on every other kind, so one kind at most is the
    // favourite. With two tames of kind A and one of kind B, choosing either A marks both and
    // unmarks B.
    for (const auto& tame : ownedTames()) tame->isFavouriteTame = tame->itemId == chosen;
    table.reloadData();
    if (auto* navigation = navigationController()) navigation->popViewControllerIfTop(*this, true);
}

}
