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
    dataSourceDidUpdate = false;
    const int sections = collection->numberOfSections();
    cellAttrsDictionary.assign(static_cast<std::size_t>(sections), {});
    for (int section = 0; section < sections; ++section) {
        auto& row = cellAttrsDictionary[static_cast<std::size_t>(section)];
        const int items = collection->numberOfItems(section);
        row.reserve(static_cast<std::size_t>(items));
        for (int item = 0; item < items; ++item) {
            row.push_back(kit::Rect::make(CELL_WIDTH * item, CELL_HEIGHT * section, CELL_WIDTH, CELL_HEIGHT));
        }
    }
    const int columns = sections > 0 ? collection->numberOfItems(0) : 0;
    contentSize = kit::Size{CELL_WIDTH * columns, CELL_HEIGHT * sections};
}

std::vector<kit::CollectionViewLayoutAttributes> MapCustomLayout::layoutAttributesForElements(kit::Rect rect) const
{
    std::vector<kit::CollectionViewLayoutAttributes> found;
    if (rect.isEmpty() || cellAttrsDictionary.empty()) return found;
    // Every square is one cell high and wide, so only the rows and squares under the rect
    // can meet it; the grid is 2,500 squares and the rect a few dozen.
    const auto firstOf = [](double from, double side) { return std::max(0.0, std::floor(from / side)); };
    const auto rows = static_cast<double>(cellAttrsDictionary.size());
    // Room for the squares under the rect: none for a side that is negative or not a number,
    // and never more than the grid holds.
    const auto fit = [](double wanted, double most) { return !(wanted > 0) ? 0.0 : wanted < most ? wanted : most; };
    const double down = fit(std::ceil(rect.height() / CELL_HEIGHT) + 1, rows);
    const double across = fit(std::ceil(rect.width() / CELL_WIDTH) + 1, static_cast<double>(cellAttrsDictionary.front().size()));
    found.reserve(static_cast<std::size_t>(down * across));
    for (double row = firstOf(rect.minY(), CELL_HEIGHT); row < rows && CELL_HEIGHT * row < rect.maxY(); ++row) {
        const auto& squares = cellAttrsDictionary[static_cast<std::size_t>(row)];
        const auto count = static_cast<double>(squares.size());
        for (double item = firstOf(rect.minX(), CELL_WIDTH); item < count && CELL_WIDTH * item < rect.maxX(); ++item) {
            const auto& frame = squares[static_cast<std::size_t>(item)];
            if (frame.intersects(rect)) {
                found.push_back({kit::IndexPath::forItem(static_cast<int>(item), static_cast<int>(row)), frame, {}});
            }
        }
    }
    return found;
}

std::optional<kit::CollectionViewLayoutAttributes> MapCustomLayout::layoutAttributesForItem(kit::IndexPath indexPath) const
{
    if (indexPath.section < 0 || indexPath.item() < 0) return std::nullopt;
    const auto section = static_cast<std::size_t>(indexPath.section);
    if (section >= cellAttrsDictionary.size()) return std::nullopt;
    const auto& squares = cellAttrsDictionary[section];
    const auto item = static_cast<std::size_t>(indexPath.item());
    if (item >= squares.size()) return std::nullopt;
    return kit::CollectionViewLayoutAttributes{indexPath, squares[item], {}};
}

}
