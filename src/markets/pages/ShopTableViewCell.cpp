/*
 * Builds the fixed layout of one shop row and passes taps on its button to the page through a weak
 * delegate, leaving the texts and pictures to the page.
 */
#include "markets/pages/ShopTableViewCell.hpp"

#include "ui/CustomButton.hpp"
#include "ui/CustomImageView.hpp"
#include "ui/CustomLabel.hpp"
#include "ui/CustomTextView.hpp"

namespace tarnix {
namespace {

constexpr double shopCellMargin = 8;
constexpr double shopCellImageSide = 70;
// The text column starts right of the picture with a margin on both sides of it: 2 * 8 + 70 = 86.
constexpr double shopCellTextLeft = 2 * shopCellMargin + shopCellImageSide;
constexpr double shopCellTextWidth = 280;
constexpr double buttonWidth = 120;
constexpr double shopCellButtonHeight = 36;

}

ShopTableViewCell::ShopTableViewCell()
{
    auto& content = contentView();
    itemNameLabel = content.addNew<CustomLabel>(kit::Rect::make(shopCellTextLeft, shopCellMargin, shopCellTextWidth, 22));
    itemDescriptionLabel = content.addNew<CustomLabel>(kit::Rect::make(shopCellTextLeft, 30, shopCellTextWidth, 22));
    itemDescriptionLabel->numberOfLines = 0;
    itemsTextView = content.addNew<CustomTextView>(kit::Rect::make(shopCellTextLeft, 52, shopCellTextWidth, 70));
    itemsTextView->isEditable = false;
    itemImage = content.addNew<CustomImageView>(kit::Rect::make(shopCellMargin, shopCellMargin, shopCellImageSide, shopCellImageSide));
    // The top is 8 + 70 + 8 = 86 and the bottom 86 + 36 = 122, level with the end of the items
    // text at 52 + 70.
    purchaseButton = content.addNew<CustomButton>(kit::Rect::make(shopCellMargin, shopCellMargin + shopCellImageSide + 8, buttonWidth, shopCellButtonHeight));
    purchaseButton->onTap = [this] { purchaseButtonPressed(*purchaseButton); };
    cellSeparationLine = content.addNew<kit::View>(kit::Rect::make(0, 0, shopCellTextLeft + shopCellTextWidth, 1));
}

void ShopTableViewCell::purchaseButtonPressed(CustomButton& sender)
{
    // The locked pointer keeps the page alive until the call returns.
    if (auto page = delegate.lock()) page->purchasePressed(sender);
}

}
