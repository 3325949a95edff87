#pragma once
// Where a collection view's items and section headers go. A layout prepares itself when
// the collection's data or size changes, and answers the content size and the frames of
// the elements in a rect or of one item. Pages may write their own (a fixed grid with its
// frames worked out once); CollectionViewFlowLayout fills lines in order.
#include "kit/Geometry.hpp"
#include "kit/IndexPath.hpp"

#include <optional>
#include <string>
#include <vector>

namespace kit {

class CollectionView;

struct CollectionViewLayoutAttributes {
    IndexPath indexPath;
    Rect frame;
    std::string representedElementKind;    // empty for a cell, else the supplementary view's kind
    bool isCell() const { return representedElementKind.empty(); }
};

class CollectionViewLayout {
public:
    virtual ~CollectionViewLayout() = default;

    // The collection view that uses the layout; none before it is given to one.
    CollectionView* collectionView() const { return owner; }

    virtual void prepare() {}
    virtual Size collectionViewContentSize() const = 0;
    virtual std::vector<CollectionViewLayoutAttributes> layoutAttributesForElements(Rect rect) const = 0;
    virtual std::optional<CollectionViewLayoutAttributes> layoutAttributesForItem(IndexPath indexPath) const = 0;
    virtual std::optional<CollectionViewLayoutAttributes> layoutAttributesForSupplementaryView(const std::string&,
                                                                                               IndexPath) const
    {
        return std::nullopt;
    }
    // Whether scrolling or resizing to these bounds needs a new prepare().
    virtual bool shouldInvalidateLayoutForBoundsChange(Rect) const { return false; }
    // Asks for prepare() before the layout is next used.
    void invalidateLayout();

private:
    friend class CollectionView;
    CollectionView* owner = nullptr;
};

}
