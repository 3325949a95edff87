#pragma once
// Where a row of a table or an item of a collection view stands: its section, then its
// place in the section. Ordered section first, which is reading order.
#include <compare>

namespace kit {

struct IndexPath {
    int section = 0;
    int row = 0;                        // the item, in a collection view

    static IndexPath forRow(int row, int section) { return IndexPath{section, row}; }
    static IndexPath forItem(int item, int section) { return IndexPath{section, item}; }
    int item() const { return row; }
    auto operator<=>(const IndexPath&) const = default;
};

}
