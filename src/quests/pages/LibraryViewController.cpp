/*
 * Lists fan fiction chapters in a grid and reads the chosen one in a pop-up laid over it. The grid
 * callbacks and the selection index the same nested list, by section and then by item. Opening a
 * chapter disables the grid and takes over the page title; closing the pop-up calls back through
 * its delegate to undo both. Leaving the page hides the pop-up without that callback, so the
 * disappearing and appearing steps restore the same state between them.
 */
#include "quests/pages/LibraryViewController.hpp"

#include "hub/CustomTabBarViewController.hpp"
#include "hub/PagePresenter.hpp"
#include "kit/Accessibility.hpp"
#include "quests/FanFictionGenerator.hpp"
#include "ui/BackgroundImage.hpp"
#include "ui/CustomCollectionViewCell.hpp"
#include "ui/CustomImageView.hpp"
#include "ui/CustomLabel.hpp"
#include "ui/FontConfig.hpp"
#include "ui/HeadedGrid.hpp"
#include "ui/StoryTextView.hpp"

#include <cstddef>

namespace tarnix {
namespace {

constexpr const char* libraryCellIdentifier = "Cell";
constexpr const char* libraryTitle = "Library";
constexpr double libraryPopupTop = 5;

// A chapter's tile: the library's picture with the chapter's title underneath.
class LibraryCell final : public CustomCollectionViewCell {
public:
    LibraryCell()
    {
        imageView = contentView().addNew<CustomImageView>();
        label = contentView().addNew<CustomLabel>();
        label->numberOfLines = 0;
        label->textAlignment = kit::TextAlignment::center;
    }
};

}

LibraryViewController::LibraryViewController()
    : allFiction(FanFictionGenerator::allFiction())
{
}

// Defined here because the header only declares PagePresenter, and destroying the unique_ptr needs
// the full type.
LibraryViewController::~LibraryViewController() = default;

void LibraryViewController::viewDidLoad()
{
    BackgroundImage::addBackgroundImage(*this);
    pagePresenter = std::make_unique<PagePresenter>(navigationController());
    const auto grid = HeadedGrid::addTo(view(), itemsPerRow);
    headingLabel = grid.headingLabel;
    collectionView = grid.collectionView;
    collectionView->registerCell<LibraryCell>(libraryCellIdentifier);
    collectionView->dataSource = this;
    collectionView->delegate = this;
}

void LibraryViewController::viewWillAppear(bool)
{
    // Set at each showing, not once at load: a chapter left open when the page disappeared would
    // otherwise leave its own title behind.
    setTitle(libraryTitle);
    headingLabel->setText("Select a Fan Fiction below to read it.");
    headingLabel->font = FontConfig::boldFont();
    headingLabel->setAccessibilityLabel(
        "When selecting a Fan Fiction story in the list, there will be a screen reader delay before the story is read out.");
}

void LibraryViewController::viewDidAppear(bool)
{
    isVoiceOverRunning = kit::Accessibility::isVoiceOverRunning();
    collectionView->flashScrollIndicators();
}

void LibraryViewController::viewWillDisappear(bool)
{
    // Hiding the pop-up directly skips storyPopupClosed, so the grid has to be enabled again here.
    // The pointer is null until a first chapter has been chosen.
    if (storyView) storyView->hidden = true;
    collectionView->userInteractionEnabled = true;
}

void LibraryViewController::gotoActionsPage()
{
    // With no tab bar, or one of another type, the cast gives null and the call does nothing.
    if (auto* tabs = dynamic_cast<CustomTabBarViewController*>(tabBarController()))
        tabs->setSelectedIndex(tabs->tabIndex(TabBarViews::action));
}

int LibraryViewController::numberOfSections(kit::CollectionView&)
{
    return static_cast<int>(allFiction.size());
}

int LibraryViewController::numberOfItemsInSection(kit::CollectionView&, int section)
{
    return static_cast<int>(allFiction.at(static_cast<std::size_t>(section)).size());
}

std::shared_ptr<kit::CollectionViewCell> LibraryViewController::cellForItemAt(kit::CollectionView& collection,
                                                                              kit::IndexPath indexPath)
{
    auto cell = collection.dequeueReusableCell<LibraryCell>(libraryCellIdentifier, indexPath);
    // Section 1, item 2 is the third chapter of the second inner list. Either index out of range
    // throws.
    const auto& fiction = allFiction.at(static_cast<std::size_t>(indexPath.section)).at(static_cast<std::size_t>(indexPath.item()));
    cell->label->setText(fiction.fictionTitle);
    cell->imageView->loadImage("library", kit::ContentMode::scaleAspectFit);
    cell->accessibilityIdentifier = fiction.fictionTitle;
    return cell;
}

void LibraryViewController::didSelectItemAt(kit::CollectionView& collection, kit::IndexPath indexPath)
{
    // A tile only opens its chapter; left selected it would be read as chosen after closing.
    collection.deselectItem(indexPath, false);
    const auto section = static_cast<std::size_t>(indexPath.section);
    const auto position = static_cast<std::size_t>(indexPath.item());
    // The section is tested first, so the inner list is read only when it exists. If the second
    // section holds one chapter, section 1 with item 1 is refused because 1 >= 1. A negative index
    // converts to a huge unsigned value and is refused too.
    if (section >= allFiction.size() || position >= allFiction[section].size()) return;
    showFanFiction(allFiction[section][position]);
}

void LibraryViewController::storyPopupClosed()
{
    setTitle(libraryTitle);
    collectionView->userInteractionEnabled = true;
}

void LibraryViewController::showFanFiction(const FanFiction& fanFiction)
{
    // Keeps taps from choosing another tile while a chapter is open. storyPopupClosed or
    // viewWillDisappear must turn it back on.
    collectionView->userInteractionEnabled = false;
    setTitle(fanFiction.fictionTitle);
    // The page's view owns the pop-up and storyView only points to it, so later choices refill and
    // show the same one.
    if (!storyView) {
        const auto frame = PopupView::frameOver(view());
        auto popup = std::make_shared<StoryPopupView>(frame);
        popup->setFrame(PopupView::placedOver(frame, view(), libraryPopupTop));
        popup->delegate = this;
        storyView = static_cast<StoryPopupView*>(view().addSubview(std::move(popup)));
    }
    storyView->showFanFiction(fanFiction);
    // Posted after the story is set, so the screen reader is sent to the start of the new text and
    // not the previous chapter's.
    if (kit::Accessibility::isVoiceOverRunning())
        kit::Accessibility::post(kit::AccessibilityNotification::screenChanged, storyView->descriptionTextView->startOfStory());
}

}
