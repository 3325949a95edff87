/*
 * Builds the cell's two picture views; the background is added first so that the foreground lies
 * over it.
 */
#include "world/pages/MapCollectionViewCell.hpp"

#include "ui/CustomImageView.hpp"

namespace tarnix {

MapCollectionViewCell::MapCollectionViewCell()
{
    backgroundImageView = contentView().addNew<CustomImageView>();
    foregroundImageView = contentView().addNew<CustomImageView>();
    layer.borderWidth = 0.5;
    layer.borderColor = kit::Color::darkGray();
    setIsAccessibilityElement(true);
}

}
