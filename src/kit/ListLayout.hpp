#pragma once
// Steps that tables and collection views share when they lay out their cells.
#include "kit/IndexPath.hpp"
#include "kit/ReuseQueue.hpp"
#include "kit/ScrollView.hpp"

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <unordered_set>
#include <vector>

namespace kit {

enum class ScrollPosition;

template <class Key>
bool holds(const std::set<Key>& keys, const Key& key)
{
    return keys.count(key) > 0;
}

// The keys in order, as a grid's window gives them: no tree to build for a few dozen.
template <class Key>
bool holds(const std::vector<Key>& sortedKeys, const Key& key)
{
    return std::binary_search(sortedKeys.begin(), sortedKeys.end(), key);
}

// Puts the hosted views that are no longer wanted back in the reuse queue.
template <class Key, class ViewType, class Wanted>
void putAsideUnwanted(std::map<Key, std::shared_ptr<ViewType>>& hosted, const Wanted& wanted, ReuseQueue& reuse)
{
    for (auto at = hosted.begin(); at != hosted.end();) {
        if (holds(wanted, at->first)) {
            ++at;
        } else {
            reuse.enqueue(at->second->reuseIdentifier(), at->second);
            at = hosted.erase(at);
        }
    }
}

// The index path of the hosted cell that holds a view.
template <class Cell>
std::optional<IndexPath> hostedIndexPath(const View& list, const std::map<IndexPath, std::shared_ptr<Cell>>& hosted,
                                         const View& viewInCell)
{
    for (const View* at = &viewInCell; at; at = at->superview()) {
        if (at->superview() != &list) continue;
        for (const auto& [indexPath, cell] : hosted) {
            if (cell.get() == at) return indexPath;
        }
        return std::nullopt;
    }
    return std::nullopt;
}

// The page's own subviews of a list stay after the list's cells, in their order.
void appendOwnSubviews(const View& list, const std::unordered_set<const View*>& managed,
                       std::vector<std::shared_ptr<View>>& order);

// The content offset that puts a frame at the position (none: the least vertical scroll
// that shows it), kept inside the content and its insets.
Point offsetShowing(const ScrollView& list, Rect frame, ScrollPosition position);

}
