/*
 * Fills a table from the options kept in the player's temporary state and passes the chosen one
 * back. The page holds no copy of the options: the row count, the cells and the selection each
 * read them again through options(), so they go by the same list. A choice travels through the
 * weak delegate, and the page then pops itself from the navigation stack.
 */
#include "minigames/pages/MatchSelectionViewController.hpp"

#include "items/Item.hpp"
#include "kit/NavigationController.hpp"
#include "state/Player.hpp"
#include "state/PlayerTemporaryState.hpp"
#include "ui/BackgroundImage.hpp"
#include "ui/CustomImageView.hpp"
#include "ui/CustomLabel.hpp"
#include "ui/CustomTableViewCell.hpp"

namespace tarnix {
namespace {

constexpr const char* selectionCellIdentifier = "Cell";
// Leaves equal margins above and below an option's picture: 10 + 55 + 10 = 75.
constexpr double selectionRowHeight = 75;

// An option's row: its picture, then its name, which is what a screen reader says.
std::shared_ptr<kit::TableViewCell> makeOptionCell()
{
    auto cell = std::make_shared<CustomTableViewCell>();
    auto& content = cell->contentView();
    cell->mainImageView = content.addNew<CustomImageView>(kit::Rect::make(16, 10, 55, 55));
    cell->mainLabel = content.addNew<CustomLabel>(kit::Rect::make(80, 10, 280, 55));
    return cell;
}

// With no game options kept, this gives a reference to a static empty list, so callers see zero
// rows and need no null check.
const std::vector<std::shared_ptr<Item>>& options()
{
    static const std::vector<std::shared_ptr<Item>> none;
    const auto& kept = Player::shared().temporaryState.matchGameOptions;
    return kept ? *kept : none;
}

}

void MatchSelectionViewController::viewDidLoad()
{
    kit::ViewController::viewDidLoad();
    BackgroundImage::addBackgroundImage(*this);
    setTitle("Select item");
    tableView = view().addNew<kit::TableView>(view().bounds());
    tableView->registerCell(selectionCellIdentifier, makeOptionCell);
    tableView->dataSource = this;
    tableView->delegate = this;
}

int MatchSelectionViewController::numberOfRowsInSection(kit::TableView&, int)
{
    return static_cast<int>(options().size());
}

std::shared_ptr<kit::TableViewCell> MatchSelectionViewController::cellForRowAt(kit::TableView& table,
                                                                              kit::IndexPath indexPath)
{
    auto cell = table.dequeueReusableCell<CustomTableViewCell>(selectionCellIdentifier, indexPath);
    const auto row = static_cast<std::size_t>(indexPath.row);
    // A negative row casts to a huge unsigned number, so this one comparison covers both ends of
    // the range.
    if (row >= options().size()) return cell;
    const auto& option = options()[row];
    cell->mainImageView->loadImage(option->imageName(), kit::ContentMode::scaleAspectFit);
    cell->mainLabel->setText(option->displayName());
    return cell;
}

std::optional<double> MatchSelectionViewController::heightForRowAt(kit::TableView&, kit::IndexPath)
{
    return selectionRowHeight;
}

void MatchSelectionViewController::didSelectRowAt(kit::TableView&, kit::IndexPath indexPath)
{
    const auto row = static_cast<std::size_t>(indexPath.row);
    if (row < options().size()) {
        // The lock fails if the game page is gone; the choice is then dropped, and the pop below
        // still happens.
        if (auto page = delegate.lock()) page->selectedItem(options()[row]);
    }
    if (auto* stack = navigationController()) stack->popViewController(true);
}

}
