/*
 * Shows one catalogue as a table and stores the chosen entry in the shared player's customisation.
 * The catalogue must be in customisationDetails before the view loads, since the title is read
 * from it once there. Drawing and tapping find their entry through the same bounds-checked lookup,
 * then ask CustomisationDetails whether that section and row is open. No lock state is kept here,
 * so redrawing the table is enough to show a change in it.
 */
#include "state/pages/CustomisationDetailViewController.hpp"

#include "kit/AlertController.hpp"
#include "kit/NavigationController.hpp"
#include "state/Player.hpp"
#include "state/PlayerCustomisation.hpp"
#include "ui/AlertFacade.hpp"
#include "ui/BackgroundImage.hpp"
#include "ui/ColorConfig.hpp"
#include "ui/CustomImageView.hpp"
#include "ui/CustomLabel.hpp"
#include "ui/CustomTableViewCell.hpp"

namespace tarnix {
namespace {

constexpr const char* detailCellIdentifier = "Cell";
constexpr const char* cellNoImageIdentifier = "CellNoImage";
constexpr double detailRowHeight = 75;
// The third section holds the entry open to every player from the start.
constexpr const char* detailSectionTitles[] = {"Open", "Unlockables", "Always Open"};

// Builds the picture row that helmets use. The label starts at 90, clear of the picture's right
// edge at 16 + 60 = 76, and the picture ends at 8 + 60 = 68, inside the 75 high row.
std::shared_ptr<kit::TableViewCell> makeCell()
{
    auto cell = std::make_shared<CustomTableViewCell>();
    auto& content = cell->contentView();
    cell->mainImageView = content.addNew<CustomImageView>(kit::Rect::make(16, 8, 60, 60));
    cell->mainLabel = content.addNew<CustomLabel>(kit::Rect::make(90, 20, 270, 35));
    return cell;
}

// Builds the text row that banners use. mainImageView is not set here, so code that fills a cell
// must not touch the picture unless it asked for the other identifier.
std::shared_ptr<kit::TableViewCell> makeCellNoImage()
{
    auto cell = std::make_shared<CustomTableViewCellNoImage>();
    cell->mainLabel = cell->contentView().addNew<CustomLabel>(kit::Rect::make(16, 20, 340, 35));
    return cell;
}

}

CustomisationDetailViewController::CustomisationDetailViewController() = default;
CustomisationDetailViewController::~CustomisationDetailViewController() = default;

void CustomisationDetailViewController::viewDidLoad()
{
    setTitle(customisationDetails ? customisationDetails->title : std::nullopt);
    BackgroundImage::addBackgroundImage(*this);
    tableView = view().addNew<kit::TableView>(view().bounds());
    // Both identifiers that cellForRowAt can ask for are registered before the table gets its data
    // source.
    tableView->registerCell(detailCellIdentifier, makeCell);
    tableView->registerCell(cellNoImageIdentifier, makeCellNoImage);
    tableView->backgroundColor = kit::Color::clear();
    tableView->dataSource = this;
    tableView->delegate = this;
}

// Finds the entry of a row, or null when there is no catalogue or the path lies outside it. In the
// banner catalogue, section 1 row 3 gives the Sand Lord banner and row 4 gives null, as that
// section has four rows. The pointer leads into customisationDetails, so it must not be kept after
// the catalogue is replaced.
const CustomisationCellDetails* CustomisationDetailViewController::entryAt(kit::IndexPath indexPath) const
{
    // Negative values have to be stopped here: -1 would pass the upper bound checks below and then
    // turn into a huge index when cast to size_t.
    if (!customisationDetails || indexPath.section < 0 || indexPath.row < 0) return nullptr;
    const auto& sections = customisationDetails->cellDetails;
    if (indexPath.section >= static_cast<int>(sections.size())) return nullptr;
    const auto& rows = sections[static_cast<std::size_t>(indexPath.section)];
    if (indexPath.row >= static_cast<int>(rows.size())) return nullptr;
    return &rows[static_cast<std::size_t>(indexPath.row)];
}

int CustomisationDetailViewController::numberOfSections(kit::TableView&)
{
    return customisationDetails ? static_cast<int>(customisationDetails->cellDetails.size()) : 0;
}

int CustomisationDetailViewController::numberOfRowsInSection(kit::TableView&, int section)
{
    // An unknown section counts as empty, with the same bounds as entryAt.
    if (!customisationDetails || section < 0 || section >= static_cast<int>(customisationDetails->cellDetails.size())) {
        return 0;
    }
    return static_cast<int>(customisationDetails->cellDetails[static_cast<std::size_t>(section)].size());
}

std::shared_ptr<kit::TableViewCell> CustomisationDetailViewController::cellForRowAt(kit::TableView& table,
                                                                                    kit::IndexPath indexPath)
{
    const auto* entry = entryAt(indexPath);
    // False for a missing entry as well as for one without a picture, so both get the text cell.
    const bool hasImage = entry && entry->cellImageName;
    auto cell = table.dequeueReusableCell<CustomTableViewCell>(hasImage ? detailCellIdentifier : cellNoImageIdentifier, indexPath);
    // The table still needs a cell for a path without an entry, so it gets one with nothing filled
    // in.
    if (!entry) return cell;
    if (hasImage) cell->mainImageView->loadImage(*entry->cellImageName, kit::ContentMode::scaleAspectFit);
    // A banner row is painted in its own colour and takes white text. The text colour is set in
    // both branches because a reused cell may bring the other one along.
    if (entry->cellColor) {
        cell->backgroundColor = *entry->cellColor;
        cell->mainLabel->textColor = ColorConfig::white();
    } else {
        cell->mainLabel->textColor = ColorConfig::black();
    }
    std::optional<std::string> label = entry->cellTitle;
    // Locking changes the text and nothing else. Until bossKiller is set, the second unlockable
    // banner reads "Kill Demon to unlock" but still shows its maroon.
    if (!CustomisationDetails::isUnlocked(indexPath.section, indexPath.row)) {
        label = CustomisationDetails::lockedLabel(indexPath.section, indexPath.row);
    }
    cell->mainLabel->setText(label.value_or(""));
    return cell;
}

std::optional<std::string> CustomisationDetailViewController::titleForHeaderInSection(kit::TableView&, int section)
{
    // The titles are matched to the catalogue's sections by index alone, so a catalogue with a
    // fourth section would show it without a header.
    if (section < 0 || section >= static_cast<int>(std::size(detailSectionTitles))) return std::nullopt;
    return detailSectionTitles[section];
}

std::optional<double> CustomisationDetailViewController::heightForRowAt(kit::TableView&, kit::IndexPath)
{
    return detailRowHeight;
}

// Handles a tap in one of three ways: an open entry is applied, the locked share row offers the
// share, and another locked row explains itself in an alert. The row is deselected first, so the
// highlight goes whichever way is taken.
void CustomisationDetailViewController::didSelectRowAt(kit::TableView& table, kit::IndexPath indexPath)
{
    table.deselectRow(indexPath, true);
    const auto* entry = entryAt(indexPath);
    if (!entry) return;
    // Rows outside section 1 always count as unlocked, so the branches below can go by the row
    // alone. With everything locked, row 0 opens the share dialog and row 2 the Snow Queen alert.
    if (CustomisationDetails::isUnlocked(indexPath.section, indexPath.row)) {
        applySelection(*entry);
    } else if (indexPath.row == CustomisationDetails::sharedAppRow) {
        showShareAppDialog();
    } else {
        AlertFacade::showAlert(*this, "Item locked",
                               CustomisationDetails::lockedAlertMessage(indexPath.section, indexPath.row).value_or(""),
                               "OK");
    }
}

// Does not check the lock itself; didSelectRowAt does so before calling. The catalogue's kind
// decides what is stored: a helmet stores its itemIndex, 99 for the Warriors Helmet, while a
// banner stores its colour.
void CustomisationDetailViewController::applySelection(const CustomisationCellDetails& details)
{
    auto& customisation = *Player::shared().customisation;
    if (customisationDetails && customisationDetails->characterCustomisation == CharacterCustomisation::Helmet) {
        customisation.helmetIndex = details.itemIndex;
    } else if (details.cellColor) {
        customisation.bannerColor = *details.cellColor;
    }
    // Without a navigation stack the choice is still stored, but the page stays where it is.
    if (auto* stack = navigationController()) stack->popViewControllerIfTop(*this, true);
}

void CustomisationDetailViewController::showShareAppDialog()
{
    auto dialog = std::make_shared<kit::AlertController>("Share App?", "Share this app to unlock the Banner",
                                                         kit::AlertControllerStyle::alert);
    // The action holds the page weakly, so the dialog does not keep it alive, and a tap after the
    // page has gone does nothing. The cast is needed to reach this class's own members from the
    // base pointer.
    dialog->addAction({"Share App", kit::AlertActionStyle::defaultStyle, [weak = weak_from_this()] {
                           auto self = std::dynamic_pointer_cast<CustomisationDetailViewController>(weak.lock());
                           if (!self) return;
                           // Kept in a member so that the controller outlives this callback. The
                           // delegate is set before shareApp starts, so a completion reported
                           // during the call still reaches appShared.
                           self->shareAppController = std::make_shared<ShareAppController>();
                           self->shareAppController->delegate = self;
                           self->shareAppController->shareApp(shareText);
                       }});
    dialog->addAction({"No thanks", kit::AlertActionStyle::cancel, {}});
    // Index 0 is "Share App", the first action added; adding another before it would move the
    // preference.
    dialog->setPreferredAction(0);
    present(std::move(dialog), true);
}

// Reloading makes each visible row ask for its lock state again. Nothing is applied here: the
// player still has to tap the entry. The table is null until viewDidLoad has run.
void CustomisationDetailViewController::appShared()
{
    if (tableView) tableView->reloadData();
}

}
