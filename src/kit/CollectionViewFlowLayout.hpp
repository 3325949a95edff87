#pragma once
// The standard collection layout: per section its header, then the items in lines (rows
// when scrolling vertically, columns when horizontally) with the section's insets and
// spacing, each line as full as it fits. Sizes, insets and spacing come from the
// collection's delegate when it gives them, else from the values here.
#include "kit/CollectionViewLayout.hpp"

#include <vector>

namespace kit {

enum class ScrollDirection { vertical, horizontal };

class CollectionViewFlowLayout : public CollectionViewLayout {
public:
    ScrollDirection scrollDirection = ScrollDirection::vertical;
    Size itemSize{50, 50};
    EdgeInsets sectionInset;
    double minimumLineSpacing = 10;
    double minimumInteritemSpacing = 10;
    Size headerReferenceSize;               // no header unless it has a size

    void prepare() override;
    Size collectionViewContentSize() const override { return contentSize; }
    std::vector<CollectionViewLayoutAttributes> layoutAttributesForElements(Rect rect) const override;
    std::optional<CollectionViewLayoutAttributes> layoutAttributesForItem(IndexPath indexPath) const override;
    std::optional<CollectionViewLayoutAttributes> layoutAttributesForSupplementaryView(const std::string& kind,
                                                                                       IndexPath indexPath) const override;
    bool shouldInvalidateLayoutForBoundsChange(Rect bounds) const override;

private:
    struct Section {
        std::optional<Rect> header;
        std::vector<Rect> items;
    };
    std::vector<Section> sections;
    Size contentSize;
    Size preparedFor;                       // the bounds' size at the last prepare
};

}
