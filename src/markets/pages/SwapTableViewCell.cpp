#include "markets/pages/SwapTableViewCell.hpp"

#include "ui/CustomButton.hpp"
#include "ui/CustomImageView.hpp"
#include "ui/CustomLabel.hpp"
#include "ui/CustomTextView.hpp"

namespace tarnix {
namespace {

constexpr double margin = 8;
constexpr double imageSide = 70;
constexpr double textLeft = 2 * margin + imageSide;
constexpr double textWidth = 280;
constexpr double buttonWidth = 110;
constexpr double buttonHeight = 36;
constexpr double buttonTop = 190;

}

SwapTableViewCell::SwapTableViewCell()
{
    // Added in reading order: what the item is, what it takes, then what one can do.
    auto& content = contentView();
    itemNameLabel = content.addNew<CustomLabel>(kit::Rect::make(textLeft, margin, textWidth, 22));
    itemDescriptionLabel = content.addNew<CustomLabel>(kit::Rect::make(textLeft, 30, textWidth, 44));
    itemDescriptionLabel->numberOfLines = 0;
    resourcesRequiredTextView = content.addNew<CustomTextView>(kit::Rect::make(textLeft, 76, textWidth, 110));
    resourcesRequiredTextView->isEditable = false;
    swapButton = content.addNew<CustomButton>(kit::Rect::make(margin, buttonTop, buttonWidth, buttonHeight));
    swapButton->onTap = [this] { craftButtonPressed(*swapButton); };
    gemButton = content.addNew<CustomButton>(
        kit::Rect::make(2 * margin + buttonWidth, buttonTop, buttonWidth, buttonHeight));
    gemButton->onTap = [this] { gemButtonPressed(*gemButton); };
    trackButton = content.addNew<CustomButton>(
        kit::Rect::make(3 * margin + 2 * buttonWidth, buttonTop, buttonWidth, buttonHeight));
    trackButton->onTap = [this] { trackButtonPressed(*trackButton); };
    itemImage = content.addNew<CustomImageView>(kit::Rect::make(margin, margin, imageSide, imageSide));
    itemOwnedCountLabel = content.addNew<CustomLabel>(kit::Rect::make(margin, margin + imageSide, imageSide, 22));
    // The swap button already says how many are owned.
    itemOwnedCountLabel->setIsAccessibilityElement(false);
    cellSeparationLine = content.addNew<kit::View>(kit::Rect::make(0, 0, textLeft + textWidth, 1));
}

void SwapTableViewCell::craftButtonPressed(CustomButton& sender)
{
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
