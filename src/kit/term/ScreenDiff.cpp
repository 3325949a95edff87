#include "kit/term/ScreenDiff.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <unordered_map>

namespace kit::term {
namespace {

// Rows of a list are lined up by what they say only while the rows left to line up after
// the common start and end are this few; past that they are paired in order.
constexpr std::size_t longestAlignment = 250000;

// What an item says, whatever its number: its text, its parts, and whether it can be used.
std::string contentOf(const ScreenItem& item)
{
    std::string content = item.text;
    for (const auto& part : item.parts) content += '\x1f' + part.text;
    if (!item.target.expired()) content += "\x1f#";
    return content;
}

// Whether two items say the same, as their contents would compare, without making them.
bool sameContent(const ScreenItem& a, const ScreenItem& b)
{
    if (a.text != b.text || a.parts.size() != b.parts.size() || a.target.expired() != b.target.expired()) return false;
    for (std::size_t index = 0; index < a.parts.size(); ++index) {
        if (a.parts[index].text != b.parts[index].text) return false;
    }
    return true;
}

struct ListRows {
    std::vector<std::size_t> before;    // indices of the list's rows, in reading order
    std::vector<std::size_t> now;
};

// Pairs the rows of one list heard before with those read now. Rows that read the same
// are lined up as the longest run in common (so a row removed or added in the middle
// moves nothing else); between two lined-up rows, those left on both sides are the same
// rows changed, taken in order.
void pairRows(const std::vector<std::string>& was, const std::vector<std::string>& is,
              std::vector<std::pair<std::size_t, std::size_t>>& pairs)
{
    std::size_t head = 0;
    while (head < was.size() && head < is.size() && was[head] == is[head]) {
        pairs.emplace_back(head, head);
        ++head;
    }
    std::size_t tail = 0;
    while (tail < was.size() - head && tail < is.size() - head && was[was.size() - 1 - tail] == is[is.size() - 1 - tail]) {
        ++tail;
    }
    const std::size_t rowsWas = was.size() - head - tail;
    const std::size_t rowsIs = is.size() - head - tail;
    std::vector<std::pair<std::size_t, std::size_t>> same;   // lined up in the middle
    if (rowsWas > 0 && rowsIs > 0 && rowsWas * rowsIs <= longestAlignment) {
        // The longest run in common, by the usual table of lengths from the end.
        std::vector<std::vector<unsigned>> length(rowsWas + 1, std::vector<unsigned>(rowsIs + 1, 0));
        for (std::size_t a = rowsWas; a-- > 0;) {
            for (std::size_t b = rowsIs; b-- > 0;) {
                length[a][b] = was[head + a] == is[head + b] ? length[a + 1][b + 1] + 1
                                                             : std::max(length[a + 1][b], length[a][b + 1]);
            }
        }
        for (std::size_t a = 0, b = 0; a < rowsWas && b < rowsIs;) {
            if (was[head + a] == is[head + b]) {
                same.emplace_back(head + a, head + b);
                ++a;
                ++b;
            } else if (length[a + 1][b] >= length[a][b + 1]) {
                ++a;
            } else {
                ++b;
            }
        }
    }
    for (std::size_t index = 0; index < tail; ++index) same.emplace_back(was.size() - tail + index, is.size() - tail + index);
    // Between lined-up rows, what is left on both sides changed in place.
    std::size_t fromWas = head;
    std::size_t fromIs = head;
    same.emplace_back(was.size(), is.size());
    for (const auto& [a, b] : same) {
        for (std::size_t step = 0; fromWas + step < a && fromIs + step < b; ++step) {
            pairs.emplace_back(fromWas + step, fromIs + step);
        }
        if (a < was.size()) pairs.emplace_back(a, b);
        fromWas = a + 1;
        fromIs = b + 1;
    }
}

// Where an item stands on the screen, to the half point.
std::pair<long, long> spotOf(const ScreenItem& item)
{
    return {std::lround(item.origin.x * 2), std::lround(item.origin.y * 2)};
}

}

ScreenDiff::ScreenDiff(const Screen& before, const Screen& now)
    : earlierOf(now.items.size(), -1), changedItems(now.items.size(), true)
{
    std::vector<bool> continued(before.items.size(), false);
    const auto link = [&](std::size_t was, std::size_t is) {
        if (continued[was] || earlierOf[is] >= 0) return;
        continued[was] = true;
        earlierOf[is] = static_cast<int>(was);
    };

    // What stands in a list (its rows, its sections' headers) by what it says, the rest by
    // its element.
    std::map<const View*, ListRows> lists;
    std::map<const View*, std::size_t> elements;
    for (std::size_t index = 0; index < before.items.size(); ++index) {
        const auto& item = before.items[index];
        if (auto list = item.list.lock()) {
            lists[list.get()].before.push_back(index);
        } else if (auto view = item.view.lock()) {
            elements.try_emplace(view.get(), index);
        }
    }
    for (std::size_t index = 0; index < now.items.size(); ++index) {
        const auto& item = now.items[index];
        if (auto list = item.list.lock()) {
            lists[list.get()].now.push_back(index);
        } else if (auto view = item.view.lock()) {
            if (const auto found = elements.find(view.get()); found != elements.end()) link(found->second, index);
        }
    }
    for (const auto& [list, rows] : lists) {
        if (rows.before.empty() || rows.now.empty()) continue;
        // A list that puts each row at a place of its own (a map's squares) has rows that
        // stand for places on the screen: the square in the same place is the same square,
        // whatever the list scrolled under it. Other lists close up their rows.
        if (now.items[rows.now.front()].listPlaces) {
            // The rows heard by their spot, the first heard at each spot first.
            std::vector<std::pair<std::pair<long, long>, std::size_t>> places;
            places.reserve(rows.before.size());
            for (const auto index : rows.before) {
                if (before.items[index].isRow) places.emplace_back(spotOf(before.items[index]), index);
            }
            std::sort(places.begin(), places.end());
            for (const auto index : rows.now) {
                if (!now.items[index].isRow) continue;
                const auto spot = spotOf(now.items[index]);
                const auto found = std::lower_bound(places.begin(), places.end(), std::pair(spot, std::size_t{0}));
                if (found != places.end() && found->first == spot) link(found->second, index);
            }
            continue;
        }
        std::vector<std::string> was;
        std::vector<std::string> is;
        for (const auto index : rows.before) was.push_back(contentOf(before.items[index]));
        for (const auto index : rows.now) is.push_back(contentOf(now.items[index]));
        std::vector<std::pair<std::size_t, std::size_t>> pairs;
        pairRows(was, is, pairs);
        for (const auto& [a, b] : pairs) link(rows.before[a], rows.now[b]);
    }

    // Then what reads the same among the rest, in order: a page that made its controls anew.
    std::unordered_map<std::string, std::vector<std::size_t>> leftOver;
    for (std::size_t index = before.items.size(); index-- > 0;) {
        if (!continued[index]) leftOver[contentOf(before.items[index])].push_back(index);
    }
    for (std::size_t index = 0; index < now.items.size(); ++index) {
        if (earlierOf[index] >= 0) continue;
        auto found = leftOver.find(contentOf(now.items[index]));
        if (found == leftOver.end() || found->second.empty()) continue;
        const auto was = found->second.back();
        found->second.pop_back();
        link(was, index);
    }

    for (std::size_t index = 0; index < now.items.size(); ++index) {
        if (earlierOf[index] < 0) continue;
        noneContinues = false;
        const auto& was = before.items[static_cast<std::size_t>(earlierOf[index])];
        changedItems[index] = was.number != now.items[index].number || !sameContent(was, now.items[index]);
    }
    for (std::size_t index = 0; index < before.items.size(); ++index) {
        if (!continued[index]) goneItems.push_back(index);
    }
}

}
