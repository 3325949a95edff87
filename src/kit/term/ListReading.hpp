#pragma once
// A list or grid read by what differs. The rows of one list often repeat the same words
// ("Hold shrub to gather at Vertical 1, Horizontal 1." fifty times): those words are said
// once, before the rows, and each row says only what is its own. A grid is read a line a
// grid row, and when each square names where it stands (a number that stays the same along
// the grid row, another that stays the same down a column), that place is said once for
// the grid row: "Vertical 2, Horizontal 1 to 5: 7 shrub, 8 tree, 9 rock". Nothing is lost:
// a row that does not share the words is read whole, and the front end reads any item's
// whole text on request.
#include "kit/term/ScreenReader.hpp"

#include <cstddef>
#include <string>
#include <vector>

namespace kit::term {

class ListReading {
public:
    // The fewest rows worth reading this way.
    static constexpr std::size_t fewestRows = 4;

    // Where the run of rows that starts at `first` ends (one past its last item): items
    // held alike (in one list, or each in a tile of one grid), one after another, all
    // numbered or all not, without lettered parts or headings. Equal to `first` when the
    // item there is none of these.
    static std::size_t runEnd(const Screen& screen, std::size_t first);

    // The texts that read the items [first, end) of the screen, shared words first, before
    // they are broken into lines; nothing when the rows share too little to read them so.
    // With `said` (one flag a row), only the rows flagged are read, the words they share
    // with the others still once: what changed in a grid.
    // The last few lists read are kept with what they read as, so a page read again costs
    // only the comparison.
    static std::vector<std::string> read(const Screen& screen, std::size_t first, std::size_t end,
                                         const std::vector<bool>& said = {});

    // For each start in [first, end), false where read from it to `end` is sure to give
    // nothing: too few of those rows share a first or a last word. Worked out for the whole
    // run at once, so that trying every start of a long list costs its length. A grid may
    // read by its squares without shared words, so each of its starts stays possible.
    static std::vector<bool> possibleStarts(const Screen& screen, std::size_t first, std::size_t end);

private:
    static std::vector<std::string> readAnew(const Screen& screen, std::size_t first, std::size_t end,
                                             const std::vector<bool>& said);
};

}
