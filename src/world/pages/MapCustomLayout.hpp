#pragma once
// The map's fixed grid: every square the same size, a row of the realm a section and a
// square an item. The rows' lengths are read once for each realm the page loads and kept;
// a square's frame follows from its row and column. Scrolling asks for a new pass, which
// keeps them until the page says the squares changed.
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
    bool dataSourceDidUpdate = true;   // the rows must be read again at the next pass

private:
    kit::Rect frameOf(int row, int item) const;

    // The squares in each row: a generated map from a damaged save may have short rows.
    std::vector<int> rowLengths;
    kit::Size contentSize;
};

}
