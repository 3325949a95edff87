#pragma once
// How the screen the player heard became the one read now. Each item read now continues an
// item heard before: the same element; for the rows of a list (which hands its cells to
// other rows as it scrolls and reloads), the row lined up with it when the list's rows are
// lined up by what they say, so that a row added or removed in the middle moves no other;
// or else, among the items left over on both sides, one that reads the same. An item that
// continues none is new; an item heard that none continues is gone; one that continues an
// item but reads differently changed. The numbers and the change report follow from it.
#include "kit/term/ScreenReader.hpp"

#include <cstddef>
#include <vector>

namespace kit::term {

class ScreenDiff {
public:
    ScreenDiff(const Screen& before, const Screen& now);

    // The index in `before` of the item that the item at `index` in `now` continues, or -1.
    int earlier(std::size_t index) const { return earlierOf[index]; }
    // The items of `before` that nothing continues, in reading order.
    const std::vector<std::size_t>& gone() const { return goneItems; }
    // Whether the item at `index` in `now` is new or reads differently from the one it continues.
    bool changed(std::size_t index) const { return changedItems[index]; }
    // Whether nothing read now continues anything heard: another screen in all but name.
    bool nothingContinues() const { return noneContinues; }

private:
    std::vector<int> earlierOf;
    std::vector<std::size_t> goneItems;
    std::vector<bool> changedItems;
    bool noneContinues = true;
};

}
