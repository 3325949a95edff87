#pragma once
// A row of titled segments of which at most one is selected. A screen reader hears it
// as one adjustable element: "Title, 2 of 3"; adjusting it selects the next or previous
// segment as a tap would.
#include "kit/Control.hpp"

namespace kit {

class SegmentedControl : public Control {
public:
    static constexpr int noSegment = -1;

    SegmentedControl() = default;
    explicit SegmentedControl(std::vector<std::string> titles) : titles(std::move(titles)) {}

    int numberOfSegments() const { return static_cast<int>(titles.size()); }
    void insertSegment(std::string title, int index, bool animated = false);
    void removeAllSegments();
    std::optional<std::string> titleForSegment(int index) const;
    void setTitle(std::string title, int index);

    int selectedSegmentIndex() const { return selectedIndex; }
    // From code: no value-changed. An index out of range selects no segment.
    void setSelectedSegmentIndex(int index);
    // The player's tap on a segment: selects it and sends value-changed.
    void tapSegment(int index);

    std::optional<Color> selectedSegmentTintColor;   // drawn only

    void accessibilityIncrement() override;
    void accessibilityDecrement() override;

protected:
    bool defaultIsAccessibilityElement() const override { return true; }
    std::string defaultAccessibilityValue() const override;
    AccessibilityTraits defaultAccessibilityTraits() const override { return AccessibilityTraits::adjustable; }

private:
    std::vector<std::string> titles;
    int selectedIndex = noSegment;
};

}
