/*
 * Lays out one swap row in fixed frames and passes its three button taps on. The constructor
 * creates the subviews once and keeps raw pointers to them. Whoever shows the row fills in texts
 * and pictures later. A tap goes from the button's onTap to the cell's own method and from there
 * to the delegate.
 */
#include "markets/pages/SwapTableViewCell.hpp"

#include "ui/CustomButton.hpp"
#include "ui/CustomImageView.hpp"
#include "ui/CustomLabel.hpp"
#include "ui/CustomTextView.hpp"

namespace tarnix {
namespace {

constexpr double swapCellMargin = 8;
constexpr double swapCellImageSide = 70;
// Left edge of the text column: 2 * 8 + 70 = 86, so the text starts one margin to the right of the
// picture.
constexpr double swapCellTextLeft = 2 * swapCellMargin + swapCellImageSide;
constexpr double swapCellTextWidth = 280;
constexpr double swapCellButtonWidth = 110;
constexpr double swapCellButtonHeight = 36;
// The recipe box starts at 76 and is 110 high, so it ends at 186. The buttons begin 4 points below
// it.
constexpr double buttonTop = 190;

}

SwapTableViewCell::SwapTableViewCell()
{
    // Added in reading order: what the item is, what it takes, then what one can do.
    auto& content = contentView();
    itemNameLabel = content.addNew<CustomLabel>(kit::Rect::make(swapCellTextLeft, swapCellMargin, swapCellTextWidth, 22));
    itemDescriptionLabel = content.addNew<CustomLabel>(kit::Rect::make(swapCellTextLeft, 30, swapCellTextWidth, 44));
    itemDescriptionLabel->numberOfLines = 0;
    resourcesRequiredTextView = content.addNew<CustomTextView>(kit::Rect::make(swapCellTextLeft, 76, swapCellTextWidth, 110));
    resourcesRequiredTextView->isEditable = false;
    swapButton = content.addNew<CustomButton>(kit::Rect::make(swapCellMargin, buttonTop, swapCellButtonWidth, swapCellButtonHeight));
    swapButton->onTap = [this] { craftButtonPressed(*swapButton); };
    gemButton = content.addNew<CustomButton>(
        kit::Rect::make(2 * swapCellMargin + swapCellButtonWidth, buttonTop, swapCellButtonWidth, swapCellButtonHeight));
    gemButton->onTap = [this] { gemButtonPressed(*gemButton); };
    // The third button starts at 3 * 8 + 2 * 110 = 244 and ends at 354, inside the text column's
    // right edge of 366.
    trackButton = content.addNew<CustomButton>(
        kit::Rect::make(3 * swapCellMargin + 2 * swapCellButtonWidth, buttonTop, swapCellButtonWidth, swapCellButtonHeight));
    trackButton->onTap = [this] { trackButtonPressed(*trackButton); };
    itemImage = content.addNew<CustomImageView>(kit::Rect::make(swapCellMargin, swapCellMargin, swapCellImageSide, swapCellImageSide));
    itemOwnedCountLabel = content.addNew<CustomLabel>(kit::Rect::make(swapCellMargin, swapCellMargin + swapCellImageSide, swapCellImageSide, 22));
    // The swap button already says how many are owned.
    itemOwnedCountLabel->setIsAccessibilityElement(false);
    cellSeparationLine = content.addNew<kit::View>(kit::Rect::make(0, 0, swapCellTextLeft + swapCellTextWidth, 1));
}

void SwapTableViewCell::craftButtonPressed(CustomButton& sender)
{
    // The lock holds the page alive until the call returns.
    if (auto page = delegate.lock()) page->craftButtonPressed(sender);
}

void SwapTableViewCell::gemButtonPressed(CustomButton& sender)
{
    if (auto page = delegate.lock()) page->gemButtonPressed(sender);
}

void SwapTableViewCell::trackButtonPressed(CustomButton& sender)
{
    if (auto page = delegate.lock()) page->trackButtonPressed(sender);
}

}
