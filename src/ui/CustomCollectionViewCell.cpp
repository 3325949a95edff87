/*
 * Rounds the cell's corners when it is made from a storyboard; the default constructor skips this.
 */
#include "ui/CustomCollectionViewCell.hpp"

namespace tarnix {

CustomCollectionViewCell::CustomCollectionViewCell(kit::FromCoder)
{
    // During construction this runs the version here, even if a subclass overrides it.
    roundCorners();
}

void CustomCollectionViewCell::roundCorners()
{
    layer.cornerRadius = 10;
    layer.borderWidth = 0;
    layer.borderColor = kit::Color::white();
}

}
