#include "markets/pages/ShopTableViewCell.hpp"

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
constexpr double buttonWidth = 120;
constexpr double buttonHeight = 36;

}

ShopTableViewCell::ShopTableViewCell()
{
    auto& content = contentView();
    itemNameLabel = content.addNew<CustomLabel>(kit::Rect::make(textLeft, margin, textWidth, 22));
    itemDescriptionLabel = content.addNew<CustomLabel>(kit::Rect::make(textLeft, 30, textWidth, 22));
    itemDescriptionLabel->numberOfLines = 0;
    itemsTextView = content.addNew<CustomTextView>(kit::Rect::make(textLeft, 52, textWidth, 70));
    itemsTextView->isEditable = false;
    itemImage = content.addNew<CustomImageView>(kit::Rect::make(margin, margin, imageSide, imageSide));
    purchaseButton = content.addNew<CustomButton>(kit::Rect::make(margin, margin + imageSide + 8, buttonWidth, buttonHeight));
    purchaseButton->onTap = [this] { purchaseButtonPressed(*purchaseButton); };
    cellSeparationLine = content.addNew<kit::View>(kit::Rect::make(0, 0, textLeft + textWidth, 1));
}

void ShopTableViewCell::purchaseButtonPressed(CustomButton& sender)
{
    if (auto page = delegate.lock()) page->purchasePressed(sender);
}

}
