#pragma once
// A row of a table: a content view with a text label (and a detail label in the styles
// that have one), an accessory at its end, and how it looks when selected. A checkmark or
// a selected row is heard as "selected".
#include "kit/ListCell.hpp"

namespace kit {

class Label;
class TableView;

enum class TableViewCellStyle { standard, value1, value2, subtitle };
enum class TableViewCellAccessoryType { none, disclosureIndicator, detailDisclosureButton, checkmark, detailButton };
enum class TableViewCellSelectionStyle { none, blue, gray, standard };

class TableViewCell : public ListCell {
public:
    explicit TableViewCell(TableViewCellStyle style = TableViewCellStyle::standard) : cellStyle(style) {}

    TableViewCellStyle style() const { return cellStyle; }
    // Made in the content view on first use, before any other view there.
    Label* textLabel();
    // None in the standard style.
    Label* detailTextLabel();

    TableViewCellAccessoryType accessoryType = TableViewCellAccessoryType::none;
    TableViewCellSelectionStyle selectionStyle = TableViewCellSelectionStyle::standard;

protected:
    AccessibilityTraits stateAccessibilityTraits() const override;

private:
    TableViewCellStyle cellStyle;
    Label* text = nullptr;
    Label* detail = nullptr;
};

// A section's header or footer made from its title: one element, a heading for a header.
class TableViewHeaderFooterView : public View {
public:
    TableViewHeaderFooterView(std::string title, bool isHeader) : title(std::move(title)), isHeader(isHeader) {}
    const std::string title;
    const bool isHeader;

protected:
    bool defaultIsAccessibilityElement() const override { return true; }
    std::string defaultAccessibilityLabel() const override { return title; }
    AccessibilityTraits defaultAccessibilityTraits() const override;
};

}
