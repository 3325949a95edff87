/*
 * Scrolls a sectioned collection to the next header and, after a delay, moves screen-reader focus
 * there. The two steps are linked by the section number, which the button and the headers carry as
 * their tags.
 */
#include "ui/CollectionViewVoiceOverHelper.hpp"

#include "kit/Accessibility.hpp"
#include "kit/CollectionView.hpp"
#include "kit/RunLoop.hpp"

namespace tarnix {

void CollectionViewVoiceOverHelper::jumpToNextSection(const kit::View& button, kit::CollectionView& collectionView,
                                                       double delay)
{
    auto next = static_cast<int>(button.tag + 1);
    // With four sections, the button tagged 3 asks for 4; the last index is 3, so it wraps to 0.
    if (collectionView.numberOfSections() - 1 < next) next = 0;
    const auto header = collectionView.layoutAttributesForSupplementaryElement(
        kit::CollectionView::elementKindSectionHeader, kit::IndexPath::forItem(0, next));
    if (header) {
        // Subtracting the top inset puts the header just below it: a header at 500 with an inset
        // of 20 gives the offset 480.
        collectionView.setContentOffset(kit::Point{0, header->frame.origin.y - collectionView.contentInset.top}, false);
    }
    // Held weakly, so a collection that goes away during the delay is not kept alive and the focus
    // step is dropped.
    auto weak = std::weak_ptr<kit::View>(collectionView.weak_from_this());
    kit::dispatchMainAfter(delay, [weak, next] {
        if (auto shown = std::dynamic_pointer_cast<kit::CollectionView>(weak.lock())) focusHeader(*shown, next);
    });
}

void CollectionViewVoiceOverHelper::focusHeader(kit::CollectionView& collectionView, int section)
{
    for (auto* header : collectionView.visibleSupplementaryViews(kit::CollectionView::elementKindSectionHeader)) {
        if (header->tag == section && kit::Accessibility::isVoiceOverRunning())
            kit::Accessibility::post(kit::AccessibilityNotification::screenChanged, header);
    }
}

}
