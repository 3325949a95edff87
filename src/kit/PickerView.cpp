/*
 * Keeps the row counts and selected row of each wheel, asking the data source lazily: a reload
 * only sets a flag, and the next count, selection or layout runs ensureLoaded. Code selects
 * through selectRow, which stays silent, while the player and the screen reader go through
 * pickRow, which tells the delegate. Layout gives a picker of several wheels one accessible child
 * each, and these children call back into the picker, which holds all the selection state.
 */
#include "kit/PickerView.hpp"

#include "kit/ReleasePool.hpp"

#include <algorithm>

namespace kit {
namespace {

// One wheel of a picker of several, as a screen reader meets it.
class PickerWheel : public View {
public:
    PickerWheel(PickerView& picker, int component) : picker(&picker), component(component) {}
    void accessibilityIncrement() override { turn(1); }
    void accessibilityDecrement() override { turn(-1); }

protected:
    bool defaultIsAccessibilityElement() const override { return true; }
    std::string defaultAccessibilityLabel() const override { return picker->accessibilityLabel(); }
    std::string defaultAccessibilityValue() const override { return picker->componentValue(component); }
    AccessibilityTraits defaultAccessibilityTraits() const override { return AccessibilityTraits::adjustable; }

private:
    // Stepping past either end is refused by pickRow, so a wheel stops there and does not wrap.
    void turn(int by) { picker->pickRow(picker->selectedRow(component) + by, component); }
    PickerView* picker;     // the wheel's superview
    int component;
};

}

void PickerView::ensureLoaded()
{
    if (!needsReload) return;
    // Cleared before the data source is asked, so that a data source that calls back into the
    // picker does not start the load again.
    needsReload = false;
    const int components = dataSource ? std::max(0, dataSource->numberOfComponents(*this)) : 0;
    std::vector<int> counts;
    for (int component = 0; component < components; ++component) {
        counts.push_back(std::max(0, dataSource->numberOfRowsInComponent(*this, component)));
    }
    rowCounts = std::move(counts);
    selected.resize(rowCounts.size(), 0);
    for (std::size_t component = 0; component < rowCounts.size(); ++component) {
        // A selection beyond the new end moves to the last row: row 7 becomes 4 when 5 rows are
        // left. A wheel without rows stores 0, which selectedRow reports as -1.
        selected[component] = std::clamp(selected[component], 0, std::max(0, rowCounts[component] - 1));
    }
    setNeedsLayout();
}

int PickerView::numberOfComponents()
{
    ensureLoaded();
    return static_cast<int>(rowCounts.size());
}

int PickerView::numberOfRows(int component)
{
    if (component < 0 || component >= numberOfComponents()) return 0;
    return rowCounts[static_cast<std::size_t>(component)];
}

void PickerView::reloadAllComponents()
{
    needsReload = true;
    setNeedsLayout();
}

int PickerView::selectedRow(int component)
{
    if (numberOfRows(component) == 0) return -1;
    return selected[static_cast<std::size_t>(component)];
}

void PickerView::selectRow(int row, int component, bool)
{
    if (row < 0 || row >= numberOfRows(component)) return;
    selected[static_cast<std::size_t>(component)] = row;
}

bool PickerView::pickRow(int row, int component)
{
    if (!userInteractionEnabled || row < 0 || row >= numberOfRows(component)) return false;
    selected[static_cast<std::size_t>(component)] = row;
    if (delegate) {
        ReleasePool pool;
        // The delegate may let go of the picker; this reference holds it until the call returns.
        auto keep = weak_from_this().lock();
        delegate->didSelectRow(*this, row, component);
    }
    return true;
}

std::string PickerView::titleForRow(int row, int component)
{
    if (!delegate || row < 0 || row >= numberOfRows(component)) return {};
    return delegate->titleForRow(*this, row, component).value_or("");
}

std::string PickerView::componentValue(int component)
{
    const int row = selectedRow(component);
    if (row < 0) return {};
    std::string value = titleForRow(row, component);
    if (!value.empty()) value += ", ";
    // Rows count from 0 but are spoken from 1: row 2 of 11 gives "Title, 3 of 11", or just "3 of
    // 11" without a title.
    return value + std::to_string(row + 1) + " of " + std::to_string(numberOfRows(component));
}

void PickerView::accessibilityIncrement()
{
    pickRow(selectedRow(0) + 1, 0);
}

void PickerView::accessibilityDecrement()
{
    pickRow(selectedRow(0) - 1, 0);
}

bool PickerView::defaultIsAccessibilityElement() const
{
    // The cast is needed because counting may first load from the data source.
    return const_cast<PickerView*>(this)->numberOfComponents() <= 1;
}

std::string PickerView::defaultAccessibilityValue() const
{
    return const_cast<PickerView*>(this)->componentValue(0);
}

void PickerView::layoutSubviews()
{
    ensureLoaded();
    std::vector<std::shared_ptr<View>> wheels;
    // A single wheel gets no child, since the picker itself is the element then.
    if (rowCounts.size() > 1) {
        for (int component = 0; component < static_cast<int>(rowCounts.size()); ++component) {
            wheels.push_back(std::make_shared<PickerWheel>(*this, component));
        }
    }
    replaceSubviews(std::move(wheels));
}

}
