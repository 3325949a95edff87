#include "online/pages/RankedListPage.hpp"

#include "kit/TableView.hpp"
#include "kit/ViewController.hpp"
#include "ui/BackgroundImage.hpp"
#include "ui/CustomButton.hpp"
#include "ui/CustomImageView.hpp"
#include "ui/CustomLabel.hpp"
#include "ui/CustomTableViewCell.hpp"

#include <algorithm>

namespace tarnix {
namespace {

constexpr double margin = 16;
constexpr double imageSide = 80;
constexpr double buttonHeight = 44;

}

RankedListOutlets layOutRankedListPage(kit::ViewController& page, double descriptionHeight, double rowHeight)
{
    auto& view = page.view();
    const double width = view.bounds().width();
    const double height = view.bounds().height();
    RankedListOutlets outlets;
    double y = margin;
    outlets.mainImageView = view.addNew<CustomImageView>(kit::Rect::make(margin, y, imageSide, imageSide));
    outlets.headingLabel =
        view.addNew<CustomLabel>(kit::Rect::make(2 * margin + imageSide, y, width - 3 * margin - imageSide, imageSide));
    outlets.headingLabel->numberOfLines = 0;
    y += imageSide + margin;
    outlets.descriptionLabel = view.addNew<CustomLabel>(kit::Rect::make(margin, y, width - 2 * margin, descriptionHeight));
    outlets.descriptionLabel->numberOfLines = 0;
    y += descriptionHeight;
    outlets.subHeadingLabel = view.addNew<CustomLabel>(kit::Rect::make(margin, y, width - 2 * margin, 30));
    y += 30;
    const double buttonsTop = height - buttonHeight - margin;
    outlets.tableView = view.addNew<kit::TableView>(kit::Rect::make(0, y, width, std::max(rowHeight, buttonsTop - y - margin)));
    outlets.tableView->registerCell("Cell", makeRankedListCell);
    outlets.tableView->backgroundColor = kit::Color::clear();
    outlets.tableView->rowHeight = rowHeight;
    const double buttonWidth = (width - 3 * margin) / 2;
    outlets.leftButton = view.addNew<CustomButton>(kit::Rect::make(margin, buttonsTop, buttonWidth, buttonHeight));
    outlets.rightButton =
        view.addNew<CustomButton>(kit::Rect::make(2 * margin + buttonWidth, buttonsTop, buttonWidth, buttonHeight));
    BackgroundImage::addBackgroundImage(page);
    return outlets;
}

std::shared_ptr<kit::TableViewCell> makeRankedListCell()
{
    auto cell = std::make_shared<CustomTableViewCell>();
    auto& content = cell->contentView();
    cell->mainLabel = content.addNew<CustomLabel>(kit::Rect::make(margin, 6, 340, 28));
    cell->subLabel = content.addNew<CustomLabel>(kit::Rect::make(margin, 36, 340, 28));
    return cell;
}

const kit::LeaderboardEntry* localPlayerEntry(const std::optional<std::vector<kit::LeaderboardEntry>>& scores)
{
    if (!scores) return nullptr;
    const auto& local = kit::GameNetwork::shared().localPlayer().teamPlayerId;
    const auto found = std::find_if(scores->begin(), scores->end(),
                                    [&local](const auto& score) { return score.player.teamPlayerId == local; });
    return found == scores->end() ? nullptr : &*found;
}

}
