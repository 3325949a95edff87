/*
 * Places a list's own subviews after its cells and computes the scroll offset that brings a frame
 * into view.
 */
#include "kit/ListLayout.hpp"

#include "kit/TableView.hpp"

#include <algorithm>

namespace kit {

void appendOwnSubviews(const View& list, const std::unordered_set<const View*>& managed,
                       std::vector<std::shared_ptr<View>>& order)
{
    for (const auto& child : list.subviews()) {
        if (!managed.count(child.get())) order.push_back(child);
    }
}

Point offsetShowing(const ScrollView& list, Rect frame, ScrollPosition position)
{
    const double height = list.bounds().size.height;
    double y = list.contentOffset().y;
    switch (position) {
    case ScrollPosition::top: y = frame.minY(); break;
    case ScrollPosition::middle: y = frame.center().y - height / 2; break;
    case ScrollPosition::bottom: y = frame.maxY() - height; break;
    case ScrollPosition::none:
        // With y 50 and height 100, a frame from 130 to 170 ends past 150, so y becomes 70; a
        // frame already inside leaves y alone.
        if (frame.minY() < y) {
            y = frame.minY();
        } else if (frame.maxY() > y + height) {
            y = frame.maxY() - height;
        }
        break;
    }
    const double lowest = -list.contentInset.top;
    // Content shorter than the view would put highest below lowest, which std::clamp does not
    // allow; the max makes them equal.
    const double highest = std::max(lowest, list.contentSize.height + list.contentInset.bottom - height);
    return Point{list.contentOffset().x, std::clamp(y, lowest, highest)};
}

}
