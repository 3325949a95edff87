/*
 * Lists the hints by group below a strip of the group names. Loading the page reads the catalogue
 * once into allHintsGrouped, and the table's callbacks answer from that list. The strip is filled
 * later, from willDisplay, when the last visible row is about to show; the layout asked for in
 * viewDidAppear brings this about early. Each hint is split for its row: rowText gives the words
 * without the icon, and the icon's image name goes to the picture.
 */
#include "quests/pages/HintsViewController.hpp"

#include "kit/ImageView.hpp"
#include "kit/NavigationBar.hpp"
#include "kit/NavigationController.hpp"
#include "kit/Storyboards.hpp"
#include "ui/AccessibilityFacade.hpp"
#include "ui/AttributedStringFacade.hpp"
#include "ui/BackgroundImage.hpp"
#include "ui/ColorConfig.hpp"
#include "ui/CustomLabel.hpp"
#include "ui/SectionNavigationView.hpp"

#include <algorithm>

namespace tarnix {
namespace {

constexpr double hintsMargin = 16;
constexpr double hintsHeaderHeight = 60;
constexpr double iconSize = 50;

}

HintsTableViewCell::HintsTableViewCell()
{
    mainImageView = contentView().addNew<kit::ImageView>();
    // Centred in the row: (75 - 50) / 2 leaves 12.5 above and below the icon.
    mainImageView->setFrame(kit::Rect::make(hintsMargin, (HintsViewController::rowHeight - iconSize) / 2, iconSize, iconSize));
    // Starts at 2 * 16 + 50 = 82, one margin to the right of the icon.
    mainLabel = contentView().addNew<CustomLabel>(
        kit::Rect::make(2 * hintsMargin + iconSize, 0, 300, HintsViewController::rowHeight));
    mainLabel->numberOfLines = 0;
    setOutlet("mainImageView", mainImageView);
    setOutlet("mainLabel", mainLabel);
}

void HintsViewController::viewDidLoad()
{
    setTitle("Hints & Tips");
    BackgroundImage::addBackgroundImage(*this);
    // Must be filled before the table gets its data source, as nothing here reloads the table
    // afterwards.
    allHintsGrouped = Hints(ColorConfig::black()).allHintGroups();

    const double width = view().bounds().width();
    const double height = view().bounds().height();
    // Runs down the page as the top edge of the next part: the heading at 0, the strip at 60, the
    // table right below the strip.
    double y = 0;
    headerLabel = view().addNew<CustomLabel>(kit::Rect::make(hintsMargin, y, width - 2 * hintsMargin, hintsHeaderHeight));
    headerLabel->numberOfLines = 0;
    y += hintsHeaderHeight;
    sectionNavigationView =
        view().addNew<SectionNavigationView>(kit::Rect::make(0, y, width, SectionNavigationSizes::height));
    y += SectionNavigationSizes::height;
    // On a low view the table still gets the height of one row: with a view 100 high at most 40 is
    // left below the heading, so the table is 75 high and runs past the foot instead of shrinking
    // to nothing or below.
    tableView = view().addNew<kit::TableView>(kit::Rect::make(0, y, width, std::max(rowHeight, height - y)));
    tableView->registerCell<HintsTableViewCell>(cellIdentifier);
    tableView->backgroundColor = kit::Color::clear();
    tableView->dataSource = this;
    tableView->delegate = this;

    // The picture and words are for the eye; a screen reader hears how to use the page.
    headerLabel->setAttributedText(
        AttributedStringFacade::iconText("hints", "View all games hints below", std::nullopt, std::nullopt, false));
    headerLabel->setAccessibilityLabel("Instructions: Use the section names at the start of the page to quickly access "
                                       "each section in the hints list.");
    // A page shown outside a navigation controller has no bar to focus, and the step is left out.
    if (auto* navigation = navigationController()) AccessibilityFacade::focus(&navigation->navigationBar(), focusDelay);
}

void HintsViewController::viewDidAppear(bool)
{
    tableView->flashScrollIndicators();
    tableView->layoutIfNeeded();
}

int HintsViewController::numberOfSections(kit::TableView&)
{
    return static_cast<int>(allHintsGrouped.size());
}

int HintsViewController::numberOfRowsInSection(kit::TableView&, int section)
{
    // An unknown section counts as having no rows; cellForRowAt relies on this for its own range
    // check.
    if (section < 0 || section >= static_cast<int>(allHintsGrouped.size())) return 0;
    return static_cast<int>(allHintsGrouped[static_cast<std::size_t>(section)].hints.size());
}

std::optional<std::string> HintsViewController::titleForHeaderInSection(kit::TableView&, int section)
{
    if (section < 0 || section >= static_cast<int>(allHintsGrouped.size())) return std::nullopt;
    return allHintsGrouped[static_cast<std::size_t>(section)].groupName;
}

std::optional<double> HintsViewController::heightForRowAt(kit::TableView&, kit::IndexPath)
{
    return rowHeight;
}

std::string HintsViewController::rowText(const kit::AttributedString& hint)
{
    std::string text;
    // Goes byte by byte: in UTF-8 each byte of a character beyond ASCII is above 127, so such
    // characters go whole. The cast matters where char is signed, as byte 239 would otherwise read
    // as -17 and be kept.
    for (const char character : hint.string()) {
        if (static_cast<unsigned char>(character) <= 127) text += character;
    }
    // Drops the first character whatever it is, so a hint has to begin with its icon and a space:
    // icon, space, "Eat" gives "Eat", while a bare "Eat" would give "at".
    if (!text.empty()) text.erase(0, 1);
    return text;
}

std::shared_ptr<kit::TableViewCell> HintsViewController::cellForRowAt(kit::TableView& table, kit::IndexPath indexPath)
{
    auto dequeued = table.dequeueReusableCell(cellIdentifier, indexPath);
    auto* cell = dynamic_cast<HintsTableViewCell*>(dequeued.get());
    // This one check covers the section too: a bad section counts 0 rows, and 0 <= row holds for
    // any row from 0 up. Past it both indexes below are in range; otherwise the cell goes back
    // unfilled, as the table still needs one.
    if (!cell || numberOfRowsInSection(table, indexPath.section) <= indexPath.row || indexPath.row < 0) return dequeued;
    const auto& hint = allHintsGrouped[static_cast<std::size_t>(indexPath.section)].hints[static_cast<std::size_t>(indexPath.row)];
    cell->mainLabel->setText(rowText(hint));
    cell->mainImageView->layer.cornerRadius = 10;
    cell->mainImageView->clipsToBounds = true;
    // The icon is decoration: the words say it all.
    std::optional<std::string> imageName;
    for (const auto& attachment : hint.attachments()) {
        if (!attachment.imageName.empty()) {
            imageName = attachment.imageName;
            break;
        }
    }
    // Called even when no attachment names an image, because a reused cell still carries the last
    // hint's picture.
    cell->mainImageView->setImageName(imageName);
    return dequeued;
}

void HintsViewController::didSelectRowAt(kit::TableView& table, kit::IndexPath indexPath)
{
    table.deselectRow(indexPath, true);
}

void HintsViewController::willDisplay(kit::TableView& table, kit::TableViewCell&, kit::IndexPath indexPath)
{
    const auto visible = table.indexPathsForVisibleRows();
    // With rows 0 to 7 in view, rows 0 to 6 return here and only row 7 goes on, so the names are
    // not gathered again for each row.
    if (visible.empty() || visible.back() != indexPath) return;
    std::vector<std::string> names;
    names.reserve(allHintsGrouped.size());
    // One name a section in the same order, so a name's place in the strip equals its section's
    // number.
    for (const auto& group : allHintsGrouped) names.push_back(group.groupName);
    // Scrolling brings new rows into view at every jump; the strip is reloaded only when it
    // would change, so that a screen reader does not hear every name again.
    if (sectionNavigationView->mainTableView == &table && sectionNavigationView->sectionNames == names) return;
    // Both are set before the reload so that the strip rebuilds from the new names; they are also
    // what the check above compares next time.
    sectionNavigationView->mainTableView = &table;
    sectionNavigationView->sectionNames = std::move(names);
    sectionNavigationView->navigationCollectionView->reloadData();
}

void registerHintsPages(kit::Storyboards& storyboards)
{
    // The factory makes a new page at each call, so each one reads the catalogue for itself when
    // it loads.
    storyboards.registerScene(HintsViewController::storyboardName, HintsViewController::storyboardIdentifier,
                              [] { return std::make_shared<HintsViewController>(); });
}

}
