/*
 * Keeps the titles and the selected index in step, so that the index is either noSegment or a
 * valid place in the titles. Changes from code stay silent; taps and screen reader adjustments go
 * through tapSegment(), which sends value-changed.
 */
#include "kit/SegmentedControl.hpp"

#include <algorithm>

namespace kit {

void SegmentedControl::insertSegment(std::string title, int index, bool)
{
    index = std::clamp(index, 0, numberOfSegments());
    titles.insert(titles.begin() + index, std::move(title));
    // The selection follows its segment: with 1 selected, inserting at 0 or 1 makes it 2. With
    // none selected, -1 is below every clamped index and stays.
    if (selectedIndex >= index) ++selectedIndex;
}

void SegmentedControl::removeAllSegments()
{
    titles.clear();
    selectedIndex = noSegment;
}

std::optional<std::string> SegmentedControl::titleForSegment(int index) const
{
    if (index < 0 || index >= numberOfSegments()) return std::nullopt;
    return titles[static_cast<std::size_t>(index)];
}

void SegmentedControl::setTitle(std::string title, int index)
{
    if (index >= 0 && index < numberOfSegments()) titles[static_cast<std::size_t>(index)] = std::move(title);
}

void SegmentedControl::setSelectedSegmentIndex(int index)
{
    selectedIndex = index >= 0 && index < numberOfSegments() ? index : noSegment;
}

void SegmentedControl::tapSegment(int index)
{
    if (!enabled || index < 0 || index >= numberOfSegments()) return;
    selectedIndex = index;
    sendActions(ControlEvent::valueChanged);
}

void SegmentedControl::accessibilityIncrement()
{
    // With none selected, -1 + 1 picks the first segment; at the last one nothing is sent.
    if (selectedIndex + 1 < numberOfSegments()) tapSegment(selectedIndex + 1);
}

void SegmentedControl::accessibilityDecrement()
{
    if (selectedIndex > 0) tapSegment(selectedIndex - 1);
}

std::string SegmentedControl::defaultAccessibilityValue() const
{
    if (selectedIndex == noSegment) return {};
    return titles[static_cast<std::size_t>(selectedIndex)] + ", " + std::to_string(selectedIndex + 1) + " of " +
           std::to_string(numberOfSegments());
}

}
