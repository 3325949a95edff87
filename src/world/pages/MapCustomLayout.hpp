#pragma once
// The map's fixed grid: every square the same size, a row of the realm a section and a
// square an item, with the frames worked out once for each realm the page loads and kept.
// Scrolling asks for a new pass, which keeps the frames until the page says the squares
// changed.
#include "kit/CollectionViewLayout.hpp"

#include <vector>

namespace tarnix {

class MapCustomLayout final : public kit::CollectionViewLayout {
public:
    MapCustomLayout();

    void prepare() override;
    kit::Size collectionViewContentSize() const override { return contentSize; }
    std::vector<kit::CollectionViewLayoutAttributes> layoutAttributesForElements(kit::Rect rect) const override;
    std::optional<kit::CollectionViewLayoutAttributes> layoutAttributesForItem(kit::IndexPath indexPath) const override;
    bool shouldInvalidateLayoutForBoundsChange(kit::Rect) const override { return true; }

    const double CELL_HEIGHT;
    const double CELL_WIDTH;
    bool dataSourceDidUpdate = true;   // the frames must be worked out again at the next pass

private:
    // The kept frames, by row and then by square.
    std::vector<std::vector<kit::Rect>> cellAttrsDictionary;
    kit::Size contentSize;
};

}
