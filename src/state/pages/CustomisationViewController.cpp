/*
 * Shows a name field above a fixed menu of four rows: class, enhancement, banner and helmet.
 * Everything shown comes from the shared player's customisation, and each edit of the name is
 * written straight back to it. A tap on a row pushes the page where that choice is made. The rows
 * are redrawn whenever this page is about to appear, which brings in what was chosen on a pushed
 * page.
 */
#include "state/pages/CustomisationViewController.hpp"

#include "hub/PagePresenter.hpp"
#include "kit/NavigationController.hpp"
#include "kit/Storyboards.hpp"
#include "state/Player.hpp"
#include "state/PlayerClass.hpp"
#include "state/PlayerCustomisation.hpp"
#include "state/pages/CustomisationDetailViewController.hpp"
#include "state/pages/PlayerClassChoiceViewController.hpp"
#include "state/pages/PlayerEnhancementChoiceViewController.hpp"
#include "ui/BackgroundImage.hpp"
#include "ui/CustomImageView.hpp"
#include "ui/CustomLabel.hpp"
#include "ui/CustomTableViewCell.hpp"
#include "ui/CustomTextField.hpp"

namespace tarnix {
namespace {

constexpr const char* customisationCellIdentifier = "Cell";
constexpr double customisationRowHeight = 75;
constexpr double fieldHeight = 44;
constexpr double customisationMargin = 16;
// The order here is the order on screen, and rowCount must stay last so that it equals the number
// of rows.
enum Row { classRow, enhancementRow, bannerRow, helmetRow, rowCount };

// One kind of cell serves all four rows. The picture view doubles as the banner's colour sample,
// so cellForRowAt has to undo what an earlier row left in it.
std::shared_ptr<kit::TableViewCell> makeCustomisationCell()
{
    auto cell = std::make_shared<CustomTableViewCell>();
    auto& content = cell->contentView();
    cell->mainImageView = content.addNew<CustomImageView>(kit::Rect::make(customisationMargin, 8, 60, 60));
    cell->mainLabel = content.addNew<CustomLabel>(kit::Rect::make(90, 20, 270, 35));
    return cell;
}

// The class and enhancement rows: what is in force, and what changing it offers.
void fillChoiceRow(CustomTableViewCell& cell, const std::string& shownStart, const std::string& spokenStart,
                   const std::string& name, const std::string& spokenEnd, std::string_view imageName)
{
    // The shown and spoken texts are built apart from the same name. For a class X the row shows
    // "Your Class:  X", while a screen reader gets "Current class: X" and the hint about changing
    // it.
    cell.mainLabel->setText(shownStart + name);
    cell.mainLabel->setAccessibilityLabel(spokenStart + name + spokenEnd);
    cell.mainImageView->loadImage(std::string(imageName), kit::ContentMode::scaleAspectFit);
}

}

CustomisationViewController::CustomisationViewController() = default;
CustomisationViewController::~CustomisationViewController() = default;

void CustomisationViewController::viewDidLoad()
{
    pagePresenter = std::make_unique<PagePresenter>(navigationController());
    BackgroundImage::addBackgroundImage(*this);
    setTitle("Player Personalization");

    const double width = view().bounds().width();
    playerNameTextfield = view().addNew<CustomTextField>(kit::Rect::make(customisationMargin, customisationMargin, width - 2 * customisationMargin, fieldHeight));
    playerNameTextfield->setAccessibilityLabel(std::string(nameFieldLabel));
    playerNameTextfield->maximumLength = nameMaximumLength;
    playerNameTextfield->setText(Player::shared().customisation->playerName);
    // Connected after the stored name is filled in, so that first fill does not go through
    // playerNameChanged. The callback holds a bare this, so it must not outlive the page.
    playerNameTextfield->onEditingChanged = [this] { playerNameChanged(); };

    // The table starts below the field with a margin above and below it, at 2 × 16 + 44 = 76, and
    // takes the rest of the height: 524 in a view 600 high.
    const double tableTop = 2 * customisationMargin + fieldHeight;
    tableView = view().addNew<kit::TableView>(kit::Rect::make(0, tableTop, width, view().bounds().height() - tableTop));
    tableView->registerCell(customisationCellIdentifier, makeCustomisationCell);
    tableView->backgroundColor = kit::Color::clear();
    tableView->dataSource = this;
    tableView->delegate = this;
}

void CustomisationViewController::viewWillAppear(bool)
{
    tableView->reloadData();
}

// Runs at each edit, so there is no separate save step. Empty text is skipped and the last
// non-empty text stays: deleting "Bo" letter by letter stores "B", then leaves it.
void CustomisationViewController::playerNameChanged()
{
    const auto& typed = playerNameTextfield->text();
    if (!typed.empty()) Player::shared().customisation->playerName = typed;
}

int CustomisationViewController::numberOfRowsInSection(kit::TableView&, int)
{
    // The section is ignored, as the menu is a single list.
    return rowCount;
}

std::shared_ptr<kit::TableViewCell> CustomisationViewController::cellForRowAt(kit::TableView& table, kit::IndexPath indexPath)
{
    auto cell = table.dequeueReusableCell<CustomTableViewCell>(customisationCellIdentifier, indexPath);
    auto& image = *cell->mainImageView;
    // Clears what a reused cell may carry over. Without this, a class row could keep the banner's
    // colour and round corners, and the banner row could show a helmet behind its colour.
    image.backgroundColor = kit::Color::clear();
    image.layer.cornerRadius = 0;
    image.clearImage();

    const auto& customisation = *Player::shared().customisation;
    auto& label = *cell->mainLabel;
    switch (indexPath.row) {
    case classRow: {
        const auto playerClass = customisation.playerClass();
        fillChoiceRow(*cell, "Your Class:  ", "Current class: ", playerClassName(playerClass),
                      ". Change your Player's class to try out different styles of play.", kit::rawValue(playerClass));
        break;
    }
    case enhancementRow: {
        // "Mark of the" is in the spoken text alone; the row shows just the enhancement's name
        // after its heading.
        const auto enhancement = customisation.playerEnhancement();
        fillChoiceRow(*cell, "Your Enhancement:  ", "Current enhancement: Mark of the ", playerEnhancementName(enhancement),
                      ". Change your Player's Enhancement to optimise different styles of play.",
                      playerEnhancementImageName(enhancement));
        break;
    }
    case bannerRow:
        label.setText("Your Banner");
        label.setAccessibilityLabel(std::string(
            "Change theme color of the app. Can help some visually impaired players to differentiate buttons more easily."));
        // The banner has no picture, so its colour fills the picture view. A radius of half the
        // width, 30 for the 60 wide view, turns the square into a circle.
        image.backgroundColor = customisation.bannerColor;
        image.layer.cornerRadius = image.frame().width() / 2;
        break;
    case helmetRow:
        label.setText("Your Helmet");
        label.setAccessibilityLabel(std::string("Change helmet image used in app."));
        // The index is the one the detail page stored, so choosing the Demon Killer Helmet, index
        // 2, shows "helmet2" here.
        image.loadImage("helmet" + std::to_string(customisation.helmetIndex), kit::ContentMode::scaleAspectFit);
        break;
    default: break;
    }
    return cell;
}

std::optional<double> CustomisationViewController::heightForRowAt(kit::TableView&, kit::IndexPath)
{
    return customisationRowHeight;
}

void CustomisationViewController::didSelectRowAt(kit::TableView& table, kit::IndexPath indexPath)
{
    table.deselectRow(indexPath, true);
    // Without a stack the tap does nothing, and the new page is dropped.
    const auto push = [](kit::NavigationController* stack, std::shared_ptr<kit::ViewController> page) {
        if (stack) stack->pushViewController(std::move(page), true);
    };
    // A page opened before it was on a stack has a presenter without one; its own stack serves.
    auto presenterStack = pagePresenter ? pagePresenter->navigationController.lock() : nullptr;
    // The raw pointer is good for the rest of this method because presenterStack holds the
    // presenter's stack until it returns.
    auto* choiceStack = presenterStack ? presenterStack.get() : navigationController();
    switch (indexPath.row) {
    case classRow:
        push(choiceStack, kit::Storyboard(PlayerClassChoiceViewController::storyboardName)
                                       .instantiate(PlayerClassChoiceViewController::storyboardIdentifier));
        break;
    case enhancementRow:
        push(choiceStack, kit::Storyboard(PlayerEnhancementChoiceViewController::storyboardName)
                                       .instantiate(PlayerEnhancementChoiceViewController::storyboardIdentifier));
        break;
    // Both rows open the same page class and differ in the catalogue it is given.
    case bannerRow:
    case helmetRow: {
        auto detail = kit::Storyboard(CustomisationDetailViewController::storyboardName)
                          .instantiate<CustomisationDetailViewController>(CustomisationDetailViewController::storyboardIdentifier);
        // Has to come before the push, because the detail page takes its title from the catalogue
        // as it loads and counts its sections and rows from it.
        detail->customisationDetails.emplace(indexPath.row == bannerRow ? CharacterCustomisation::Banner
                                                                        : CharacterCustomisation::Helmet);
        // Goes on this page's own stack, not on choiceStack as the two choice pages do.
        push(navigationController(), std::move(detail));
        break;
    }
    default: break;
    }
}

}
