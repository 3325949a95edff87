#pragma once
// The layout the inventory and the library share: an instruction across the top and, under
// it, a grid of square tiles, a fixed number to a row, with room between the rows.
namespace kit { class CollectionView; class View; }

namespace tarnix {

class CustomLabel;

struct HeadedGrid {
    static constexpr double headingHeight = 60;

    // Adds the heading and the grid to the page's view; both are owned by that view.
    static HeadedGrid addTo(kit::View& view, int itemsPerRow);

    CustomLabel* headingLabel = nullptr;
    kit::CollectionView* collectionView = nullptr;
};

}
