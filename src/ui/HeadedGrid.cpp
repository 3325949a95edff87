/*
 * Adds a heading label and a collection view below it to a given view, and returns plain pointers
 * to both. Their frames come from the view's bounds at the time of the call, so the view needs its
 * size first.
 */
#include "ui/HeadedGrid.hpp"

#include "kit/CollectionView.hpp"
#include "kit/CollectionViewFlowLayout.hpp"
#include "kit/Window.hpp"
#include "ui/CustomLabel.hpp"

#include <memory>

namespace tarnix {

HeadedGrid HeadedGrid::addTo(kit::View& view, int itemsPerRow)
{
    HeadedGrid grid;
    const auto bounds = view.bounds();
    grid.headingLabel = view.addNew<CustomLabel>(kit::Rect::make(10, 0, bounds.width() - 20, headingHeight));
    grid.headingLabel->numberOfLines = 0;
    grid.headingLabel->textAlignment = kit::TextAlignment::center;

    // Tiles are sized by the screen, not the view, so that every grid has the same tiles.
    auto layout = std::make_shared<kit::CollectionViewFlowLayout>();
    // Three to a row on a screen 390 wide gives a side of 130. itemsPerRow must be above zero.
    const double side = kit::mainScreenBounds().size.width / itemsPerRow;
    layout->sectionInset = kit::EdgeInsets{20, 0, 10, 0};
    layout->itemSize = kit::Size{side, side};
    layout->minimumInteritemSpacing = 0;
    layout->minimumLineSpacing = 20;
    grid.collectionView = view.addNew<kit::CollectionView>(
        kit::Rect::make(0, headingHeight, bounds.width(), bounds.height() - headingHeight), layout);
    return grid;
}

}
