#pragma once
#include "kit/CollectionViewCell.hpp"
#include "kit/FromCoder.hpp"

namespace tarnix {

class CustomImageView;
class CustomLabel;

// An item of the game's grids: a picture and up to five labels. Laid out in a storyboard
// it has rounded corners; made in code it is square.
class CustomCollectionViewCell : public kit::CollectionViewCell {
public:
    CustomCollectionViewCell() = default;
    explicit CustomCollectionViewCell(kit::FromCoder);

    virtual void roundCorners();

    // Outlets: owned by the cell's view tree.
    CustomImageView* imageView = nullptr;
    CustomLabel* label = nullptr;
    CustomLabel* label2 = nullptr;
    CustomLabel* label3 = nullptr;
    CustomLabel* label4 = nullptr;
    CustomLabel* label5 = nullptr;
};

}
