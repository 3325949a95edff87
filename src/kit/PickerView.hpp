#pragma once
// Spinning wheels of titled rows, one a component, each with its selected row. The page is
// its data source (components and rows) and delegate (titles, and the player's choice).
// A screen reader hears a wheel as one adjustable element, "Title, 3 of 11"; adjusting it
// turns the wheel by one row as the player's flick would, and the delegate hears of it.
// A picker of one wheel is that element itself; a picker of several holds one a wheel.
#include "kit/View.hpp"

#include <optional>
#include <string>
#include <vector>

namespace kit {

class PickerView;

class PickerViewDataSource {
public:
    virtual ~PickerViewDataSource() = default;
    virtual int numberOfComponents(PickerView&) = 0;
    virtual int numberOfRowsInComponent(PickerView&, int component) = 0;
};

class PickerViewDelegate {
public:
    virtual ~PickerViewDelegate() = default;
    virtual std::optional<std::string> titleForRow(PickerView&, int, int) { return std::nullopt; }
    virtual void didSelectRow(PickerView&, int, int) {}
};

class PickerView : public View {
public:
    explicit PickerView(Rect frame = {}) : View(frame) { setNeedsLayout(); }

    PickerViewDataSource* dataSource = nullptr;   // the page; it owns the picker
    PickerViewDelegate* delegate = nullptr;

    int numberOfComponents();
    int numberOfRows(int component);
    // Asks the data source again; selections stay where they still fit.
    void reloadAllComponents();
    void reloadComponent(int) { reloadAllComponents(); }

    // The selected row, -1 for a component without rows (or none).
    int selectedRow(int component);
    // From code: at once, without telling the delegate. A row that is not there is ignored.
    void selectRow(int row, int component, bool animated = false);
    // The player turning a wheel to a row: selected, then the delegate hears of it.
    bool pickRow(int row, int component);
    std::string titleForRow(int row, int component);
    // What a screen reader says for a wheel: its title, then "n of m".
    std::string componentValue(int component);

    void accessibilityIncrement() override;
    void accessibilityDecrement() override;

protected:
    bool defaultIsAccessibilityElement() const override;
    std::string defaultAccessibilityValue() const override;
    AccessibilityTraits defaultAccessibilityTraits() const override { return AccessibilityTraits::adjustable; }
    void layoutSubviews() override;

private:
    void ensureLoaded();
    std::vector<int> rowCounts;
    std::vector<int> selected;
    bool needsReload = true;
};

}
