/*
 * Makes a cell's labels when they are first asked for, and adds what a checkmark or a header means
 * to a screen reader.
 */
#include "kit/TableViewCell.hpp"

#include "kit/Label.hpp"

namespace kit {

Label* TableViewCell::textLabel()
{
    if (!text) text = static_cast<Label*>(contentView().insertSubview(std::make_shared<Label>(), 0));
    return text;
}

Label* TableViewCell::detailTextLabel()
{
    if (cellStyle == TableViewCellStyle::standard) return nullptr;
    if (!detail) {
        // The search below needs the text label to exist. With the text at index 0, the detail
        // label goes in at index 1, ahead of views added later.
        textLabel();
        auto& siblings = contentView().subviews();
        std::size_t after = 0;
        while (after < siblings.size() && siblings[after].get() != text) ++after;
        detail = static_cast<Label*>(contentView().insertSubview(std::make_shared<Label>(), after + 1));
    }
    return detail;
}

AccessibilityTraits TableViewCell::stateAccessibilityTraits() const
{
    auto traits = ListCell::stateAccessibilityTraits();
    if (accessoryType == TableViewCellAccessoryType::checkmark) traits = traits | AccessibilityTraits::selected;
    return traits;
}

AccessibilityTraits TableViewHeaderFooterView::defaultAccessibilityTraits() const
{
    return isHeader ? AccessibilityTraits::header : AccessibilityTraits::staticText;
}

}
