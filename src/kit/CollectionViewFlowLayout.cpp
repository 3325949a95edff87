/*
 * Lays out each section in one pass and then answers lookups from the stored frames. prepare()
 * fills sections, contentSize and preparedFor, and the const queries only read them, so their
 * answers are as old as the last prepare(). The arithmetic treats the flow as vertical; a
 * horizontal one has its values swapped on the way in and on the way out.
 */
#include "kit/CollectionViewFlowLayout.hpp"

#include "kit/CollectionView.hpp"

#include <algorithm>
#include <utility>

namespace kit {
namespace {

// The layout works out a vertical flow; a horizontal one is the same with x and y swapped.
Rect swapped(Rect rect)
{
    return Rect{{rect.origin.y, rect.origin.x}, {rect.size.height, rect.size.width}};
}

Size swapped(Size size)
{
    return Size{size.height, size.width};
}

// Top trades places with left and bottom with right, so swapping twice gives the original back.
EdgeInsets swapped(EdgeInsets insets)
{
    return EdgeInsets{insets.left, insets.top, insets.right, insets.bottom};
}

}

void CollectionViewFlowLayout::prepare()
{
    // Cleared before the owner check, so a layout without a collection answers with no frames and
    // a zero size.
    sections.clear();
    contentSize = {};
    auto* collection = collectionView();
    if (!collection) return;
    const bool horizontal = scrollDirection == ScrollDirection::horizontal;
    // The swap is its own inverse, so the same call turns delegate values into flow terms and
    // finished frames back into content coordinates.
    auto orient = [horizontal](auto value) { return horizontal ? swapped(value) : value; };
    auto* delegate = collection->delegate;
    preparedFor = collection->bounds().size;
    const double lineLength = orient(preparedFor).width;   // across the scrolling

    double y = 0;
    const int sectionCount = collection->numberOfSections();
    for (int section = 0; section < sectionCount; ++section) {
        Section made;
        auto given = delegate ? delegate->referenceSizeForHeaderInSection(*collection, *this, section) : std::nullopt;
        const Size header = orient(given.value_or(headerReferenceSize));
        // Only the header's extent along the scrolling counts; across it the header spans the
        // whole line, whatever size was given. With no extent the section gets no header frame and
        // y stays put.
        if (header.height > 0) {
            made.header = orient(Rect::make(0, y, lineLength, header.height));
            y += header.height;
        }
        auto insetGiven = delegate ? delegate->insetForSectionAt(*collection, *this, section) : std::nullopt;
        const EdgeInsets inset = orient(insetGiven.value_or(sectionInset));
        auto lineGiven = delegate ? delegate->minimumLineSpacingForSectionAt(*collection, *this, section) : std::nullopt;
        const double lineSpacing = lineGiven.value_or(minimumLineSpacing);
        auto itemGiven = delegate ? delegate->minimumInteritemSpacingForSectionAt(*collection, *this, section) : std::nullopt;
        const double itemSpacing = itemGiven.value_or(minimumInteritemSpacing);

        y += inset.top;
        double x = inset.left;
        double lineHeight = 0;
        bool lineIsEmpty = true;
        const int items = collection->numberOfItems(section);
        for (int item = 0; item < items; ++item) {
            auto sizeGiven = delegate ? delegate->sizeForItemAt(*collection, *this, IndexPath::forItem(item, section))
                                      : std::nullopt;
            const Size size = orient(sizeGiven.value_or(itemSize));
            // With a line length of 320, no insets, items 100 wide and spacing 10, items start at
            // 0, 110 and 220; the third ends at exactly 320 and fits, while a fourth at 330 wraps.
            // The lineIsEmpty test keeps a section's first item on the first line even when it is
            // too wide, which would otherwise leave a gap of one line spacing above it.
            if (!lineIsEmpty && x + size.width > lineLength - inset.right) {
                y += lineHeight + lineSpacing;
                x = inset.left;
                lineHeight = 0;
            }
            made.items.push_back(orient(Rect::make(x, y, size.width, size.height)));
            x += size.width + itemSpacing;
            // The tallest item sets how far the next line moves down; shorter ones stay aligned to
            // the top of their line.
            lineHeight = std::max(lineHeight, size.height);
            lineIsEmpty = false;
        }
        // Closes the last line without line spacing after it. A section with no items adds nothing
        // here but its insets.
        y += lineHeight + inset.bottom;
        sections.push_back(std::move(made));
    }
    contentSize = orient(Size{lineLength, y});
}

// Tests every stored frame, so the cost grows with the item count, not with the size of the rect.
// Results keep reading order: section by section, header before items.
std::vector<CollectionViewLayoutAttributes> CollectionViewFlowLayout::layoutAttributesForElements(Rect rect) const
{
    std::vector<CollectionViewLayoutAttributes> found;
    for (std::size_t section = 0; section < sections.size(); ++section) {
        const int index = static_cast<int>(section);
        const auto& at = sections[section];
        if (at.header && at.header->intersects(rect)) {
            found.push_back({IndexPath::forItem(0, index), *at.header, CollectionView::elementKindSectionHeader});
        }
        for (std::size_t item = 0; item < at.items.size(); ++item) {
            if (at.items[item].intersects(rect)) {
                found.push_back({IndexPath::forItem(static_cast<int>(item), index), at.items[item], {}});
            }
        }
    }
    return found;
}

std::optional<CollectionViewLayoutAttributes> CollectionViewFlowLayout::layoutAttributesForItem(IndexPath indexPath) const
{
    // A path left over from larger data gets no answer instead of reading past the vectors.
    if (indexPath.section < 0 || indexPath.section >= static_cast<int>(sections.size()) || indexPath.item() < 0) {
        return std::nullopt;
    }
    const auto& items = sections[static_cast<std::size_t>(indexPath.section)].items;
    if (indexPath.item() >= static_cast<int>(items.size())) return std::nullopt;
    return CollectionViewLayoutAttributes{indexPath, items[static_cast<std::size_t>(indexPath.item())], {}};
}

std::optional<CollectionViewLayoutAttributes> CollectionViewFlowLayout::layoutAttributesForSupplementaryView(
    const std::string& kind, IndexPath indexPath) const
{
    if (kind != CollectionView::elementKindSectionHeader || indexPath.section < 0 ||
        indexPath.section >= static_cast<int>(sections.size())) {
        return std::nullopt;
    }
    const auto& header = sections[static_cast<std::size_t>(indexPath.section)].header;
    if (!header) return std::nullopt;
    return CollectionViewLayoutAttributes{indexPath, *header, kind};
}

// Scrolling moves only the origin of the bounds, so the frames stay valid until the size changes.
bool CollectionViewFlowLayout::shouldInvalidateLayoutForBoundsChange(Rect bounds) const
{
    return bounds.size != preparedFor;
}

}
