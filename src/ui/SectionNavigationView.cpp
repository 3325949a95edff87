/*
 * Lays out one pill per entry of sectionNames in a horizontal collection view and turns a tap on a
 * pill into a scroll of mainTableView. The collection view asks this object for its count, cells
 * and sizes. A pill's index is used directly as the section number, so the names must stand in the
 * table's section order. A tap runs from didSelectItemAt through scrollToSection to
 * focusSectionHeader; both hops are deferred on the main queue and hold the view weakly.
 */
#include "ui/SectionNavigationView.hpp"

#include "kit/Accessibility.hpp"
#include "kit/CollectionViewFlowLayout.hpp"
#include "kit/RunLoop.hpp"
#include "kit/TableView.hpp"
#include "kit/TextMetrics.hpp"
#include "kit/WeakRef.hpp"
#include "ui/CustomLabel.hpp"
#include "ui/FontConfig.hpp"
#include "ui/ThemeColor.hpp"

namespace tarnix {
namespace {

constexpr const char* navigationCellIdentifier = "Cell";
constexpr double focusDelay = 0.5;   // after the scroll has settled

// Measures in the same bold font the cell gives its label, so that the item's size, the pill and
// the text agree.
double titleWidth(const std::string& title)
{
    return kit::textWidth(title, FontConfig::boldFont());
}

}

SectionNavigationCollectionViewCell::SectionNavigationCollectionViewCell()
{
    auto background = std::make_shared<kit::View>();
    background->layer.borderWidth = 1;
    background->layer.borderColor = themeColor();
    background->backgroundColor = kit::Color::white();
    auto label = std::make_shared<CustomLabel>();
    label->font = FontConfig::boldFont();
    label->textColor = themeColor();
    label->numberOfLines = 1;
    label->adjustsFontSizeToFitWidth = true;
    label->minimumScaleFactor = 0.5;
    label->textAlignment = kit::TextAlignment::center;
    // The label is what a screen reader meets; a touch on it reaches the pill beneath.
    label->onTapGesture = [this] { accessibilityActivate(); };
    // Added before the label, so that the title lies over the pill.
    titleBackground = addSubview(std::move(background));
    titleLabel = static_cast<CustomLabel*>(addSubview(std::move(label)));
}

SectionNavigationView::SectionNavigationView(kit::Rect frame) : kit::View(frame)
{
    setUp();
}

void SectionNavigationView::setUp()
{
    backgroundColor = kit::Color::clear();
    auto layout = std::make_shared<kit::CollectionViewFlowLayout>();
    layout->scrollDirection = kit::ScrollDirection::horizontal;
    auto collection = std::make_shared<kit::CollectionView>(bounds(), layout);
    collection->contentInset = kit::EdgeInsets{0, 8, 0, 100};
    layout->minimumInteritemSpacing = 8;
    // The spacing was set after the layout had been handed to the collection view, so the layout
    // is told to work itself out again.
    layout->invalidateLayout();
    collection->registerCell<SectionNavigationCollectionViewCell>(navigationCellIdentifier);
    collection->delegate = this;
    collection->dataSource = this;
    collection->backgroundColor = kit::Color::clear();
    if (kit::Accessibility::isVoiceOverRunning()) collection->showsHorizontalScrollIndicator = false;
    navigationCollectionView = static_cast<kit::CollectionView*>(addSubview(std::move(collection)));
}

// The view can be made with an empty default frame, so the strip takes its real size here.
void SectionNavigationView::layoutSubviews()
{
    // The strip fills this view, as its pinned edges would make it.
    navigationCollectionView->setFrame(bounds());
}

int SectionNavigationView::numberOfItemsInSection(kit::CollectionView&, int)
{
    return static_cast<int>(sectionNames.size());
}

std::shared_ptr<kit::CollectionViewCell> SectionNavigationView::cellForItemAt(kit::CollectionView& collection,
                                                                              kit::IndexPath indexPath)
{
    // A reused cell may still carry an earlier item's title and frames, so everything that depends
    // on the title is set again below.
    auto cell = collection.dequeueReusableCell<SectionNavigationCollectionViewCell>(navigationCellIdentifier, indexPath);
    const std::string& title = sectionNames.at(static_cast<std::size_t>(indexPath.item()));
    constexpr double height = SectionNavigationSizes::height;
    auto& label = *cell->titleLabel;
    label.setText(title);
    // For a title 60 wide the label spans 22 to 82 and its centre is at 52. The pill is 60 + 44 =
    // 104 wide and, centred on the label, spans 0 to 104.
    label.setFrame(kit::Rect::make(height / 2, 0, kit::textWidth(title, label.font), height));
    label.setAccessibilityTraits(kit::AccessibilityTraits::button);
    label.setAccessibilityLabel(title + " section.");
    auto& background = *cell->titleBackground;
    background.setFrame(kit::Rect::make(0, 0, titleWidth(title) + height, height));
    background.layer.cornerRadius = height / 2;
    background.setCenter(label.center());
    return cell;
}

std::optional<kit::Size> SectionNavigationView::sizeForItemAt(kit::CollectionView&, kit::CollectionViewLayout&,
                                                              kit::IndexPath indexPath)
{
    const std::string& title = sectionNames.at(static_cast<std::size_t>(indexPath.item()));
    // Must match the pill built in cellForItemAt, which adds SectionNavigationSizes::height to the
    // title's width: a title 60 wide gives an item of 104 by 44.
    return kit::Size{titleWidth(title) + 44, 44};
}

void SectionNavigationView::didSelectItemAt(kit::CollectionView&, kit::IndexPath indexPath)
{
    // Runs after this callback has returned; if the view is gone by then, the tap is dropped.
    kit::dispatchMainAsync([weak = kit::weakRef(this), indexPath] {
        if (auto self = weak.lock()) self->scrollToSection(indexPath);
    });
}

void SectionNavigationView::scrollToSection(kit::IndexPath indexPath)
{
    // Pill 3 becomes row 0 of section 3. When there are more names than table sections, the check
    // below skips the scroll.
    const auto target = kit::IndexPath::forRow(0, indexPath.item());
    if (auto* table = mainTableView; table && target.section < table->numberOfSections()) {
        // A section without rows shows its header at the top instead of a row it lacks.
        if (table->numberOfRows(target.section) > 0)
            table->scrollToRow(target, kit::ScrollPosition::top, true);
        else
            table->setContentOffset(kit::Point{0, table->rectForHeader(target.section).origin.y}, true);
    }
    kit::dispatchMainAfter(focusDelay, [weak = kit::weakRef(this), target] {
        if (auto self = weak.lock()) self->focusSectionHeader(target);
    });
}

void SectionNavigationView::focusSectionHeader(kit::IndexPath indexPath) const
{
    // Asked once the delay is over, not at the tap, so a screen reader switched on or off
    // meanwhile is respected.
    if (!mainTableView || !kit::Accessibility::isVoiceOverRunning()) return;
    if (auto* header = mainTableView->headerView(indexPath.section))
        kit::Accessibility::post(kit::AccessibilityNotification::screenChanged, header);
}

}
