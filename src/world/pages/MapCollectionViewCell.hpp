#pragma once
#include "kit/CollectionViewCell.hpp"

namespace tarnix {

class CustomImageView;

// One square of the map grid: the land's picture with the picture of what stands on it
// over it, in a thin dark frame. A screen reader hears it as one element, its label saying
// what the square is and where.
class MapCollectionViewCell final : public kit::CollectionViewCell {
public:
    MapCollectionViewCell();

    // Outlets: owned by the cell's view tree; the background lies under the foreground.
    CustomImageView* backgroundImageView = nullptr;
    CustomImageView* foregroundImageView = nullptr;
};

}
