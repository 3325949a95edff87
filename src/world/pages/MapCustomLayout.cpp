/*
 * Lays the map out as a grid of equal squares, one section a row and one item a square. prepare()
 * caches the row lengths and the total size, and the queries answer from that cache, so they know
 * nothing of new data until dataSourceDidUpdate is set and prepare() runs again. The cell size is
 * read once, at construction.
 */
#include "world/pages/MapCustomLayout.hpp"

#include "kit/CollectionView.hpp"
#include "world/MapQueries.hpp"

#include <algorithm>
#include <cmath>

namespace tarnix {

MapCustomLayout::MapCustomLayout()
    : CELL_HEIGHT(MapQueries::shared().mapCellSize), CELL_WIDTH(MapQueries::shared().mapCellSize)
{
}

void MapCustomLayout::prepare()
{
    if (!dataSourceDidUpdate) return;
    auto* collection = collectionView();
    if (!collection) return;
    // Cleared only after a collection view was found, so a call made before the layout is attached
    // leaves the work for the next one.
    dataSourceDidUpdate = false;
    const int sections = collection->numberOfSections();
    rowLengths.assign(static_cast<std::size_t>(sections), 0);
    for (int section = 0; section < sections; ++section) {
        rowLengths[static_cast<std::size_t>(section)] = collection->numberOfItems(section);
    }
    // The first row sets the content width for the whole grid; with no sections there is no first
    // row to read and the size is zero.
    const int columns = sections > 0 ? rowLengths.front() : 0;
    contentSize = kit::Size{CELL_WIDTH * columns, CELL_HEIGHT * sections};
}

kit::Rect MapCustomLayout::frameOf(int row, int item) const
{
    return kit::Rect::make(CELL_WIDTH * item, CELL_HEIGHT * row, CELL_WIDTH, CELL_HEIGHT);
}

std::vector<kit::CollectionViewLayoutAttributes> MapCustomLayout::layoutAttributesForElements(kit::Rect rect) const
{
    std::vector<kit::CollectionViewLayoutAttributes> found;
    if (rect.isEmpty() || rowLengths.empty()) return found;
    // Every square is one cell high and wide, so only the rows and squares under the rect
    // can meet it; the grid is 2,500 squares and the rect a few dozen.
    const auto firstOf = [](double from, double side) { return std::max(0.0, std::floor(from / side)); };
    const auto rows = static_cast<double>(rowLengths.size());
    // Room for the squares under the rect: none for a side that is negative or not a number,
    // and never more than the grid holds.
    const auto fit = [](double wanted, double most) { return !(wanted > 0) ? 0.0 : wanted < most ? wanted : most; };
    // The extra one is for a rect that starts inside a square: with 40 point cells, a height of
    // 100 gives 3 + 1 = 4, and a rect from 30 to 130 does meet the four rows at 0, 40, 80 and 120.
    const double down = fit(std::ceil(rect.height() / CELL_HEIGHT) + 1, rows);
    const double across = fit(std::ceil(rect.width() / CELL_WIDTH) + 1, static_cast<double>(rowLengths.front()));
    found.reserve(static_cast<std::size_t>(down * across));
    // The counters stay doubles so that a rect far off the grid is compared with the row count
    // before anything is cast to an index. A rect starting above or left of the grid begins at 0.
    for (double row = firstOf(rect.minY(), CELL_HEIGHT); row < rows && CELL_HEIGHT * row < rect.maxY(); ++row) {
        const auto count = static_cast<double>(rowLengths[static_cast<std::size_t>(row)]);
        for (double item = firstOf(rect.minX(), CELL_WIDTH); item < count && CELL_WIDTH * item < rect.maxX(); ++item) {
            const auto frame = frameOf(static_cast<int>(row), static_cast<int>(item));
            if (frame.intersects(rect)) {
                found.push_back({kit::IndexPath::forItem(static_cast<int>(item), static_cast<int>(row)), frame, {}});
            }
        }
    }
    return found;
}

std::optional<kit::CollectionViewLayoutAttributes> MapCustomLayout::layoutAttributesForItem(kit::IndexPath indexPath) const
{
    // Negatives are refused first because an item of -1 would pass the upper bound check below and
    // get a frame left of the grid.
    if (indexPath.section < 0 || indexPath.item() < 0) return std::nullopt;
    const auto section = static_cast<std::size_t>(indexPath.section);
    if (section >= rowLengths.size() || indexPath.item() >= rowLengths[section]) return std::nullopt;
    return kit::CollectionViewLayoutAttributes{indexPath, frameOf(indexPath.section, indexPath.item()), {}};
}

}
