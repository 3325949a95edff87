/*
 * Builds the skeleton of a leaderboard page from fixed frames and hands the caller bare pointers
 * to its controls. The layout also registers the row factory with the table, so a page dequeues
 * "Cell" rows and only fills in their two labels. Texts, the table's data source and the button
 * actions are left to the caller. A separate search picks the local player's entry out of scores
 * that have been loaded.
 */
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

constexpr double rankedMargin = 16;
constexpr double rankedImageSide = 80;
constexpr double rankedButtonHeight = 44;

}

RankedListOutlets layOutRankedListPage(kit::ViewController& page, double descriptionHeight, double rowHeight)
{
    auto& view = page.view();
    const double width = view.bounds().width();
    const double height = view.bounds().height();
    RankedListOutlets outlets;
    double y = rankedMargin;
    outlets.mainImageView = view.addNew<CustomImageView>(kit::Rect::make(rankedMargin, y, rankedImageSide, rankedImageSide));
    outlets.headingLabel =
        view.addNew<CustomLabel>(kit::Rect::make(2 * rankedMargin + rankedImageSide, y, width - 3 * rankedMargin - rankedImageSide, rankedImageSide));
    outlets.headingLabel->numberOfLines = 0;
    y += rankedImageSide + rankedMargin;
    outlets.descriptionLabel = view.addNew<CustomLabel>(kit::Rect::make(rankedMargin, y, width - 2 * rankedMargin, descriptionHeight));
    outlets.descriptionLabel->numberOfLines = 0;
    y += descriptionHeight;
    outlets.subHeadingLabel = view.addNew<CustomLabel>(kit::Rect::make(rankedMargin, y, width - 2 * rankedMargin, 30));
    y += 30;
    const double buttonsTop = height - rankedButtonHeight - rankedMargin;
    // The list takes the room between the caption and the buttons, but is at least one row high.
    // On a page 600 high with a description of 100, y is 16 + 80 + 16 + 100 + 30 = 242 and the
    // buttons start at 540, so the list gets 540 - 242 - 16 = 282.
    outlets.tableView = view.addNew<kit::TableView>(kit::Rect::make(0, y, width, std::max(rowHeight, buttonsTop - y - rankedMargin)));
    outlets.tableView->registerCell("Cell", makeRankedListCell);
    outlets.tableView->backgroundColor = kit::Color::clear();
    outlets.tableView->rowHeight = rowHeight;
    // Three margins come off before halving: left, middle and right. A width of 320 gives (320 -
    // 48) / 2 = 136 each, with the right button running from 168 to 304.
    const double buttonWidth = (width - 3 * rankedMargin) / 2;
    outlets.leftButton = view.addNew<CustomButton>(kit::Rect::make(rankedMargin, buttonsTop, buttonWidth, rankedButtonHeight));
    outlets.rightButton =
        view.addNew<CustomButton>(kit::Rect::make(2 * rankedMargin + buttonWidth, buttonsTop, buttonWidth, rankedButtonHeight));
    BackgroundImage::addBackgroundImage(page);
    return outlets;
}

std::shared_ptr<kit::TableViewCell> makeRankedListCell()
{
    auto cell = std::make_shared<CustomTableViewCell>();
    auto& content = cell->contentView();
    cell->mainLabel = content.addNew<CustomLabel>(kit::Rect::make(rankedMargin, 6, 340, 28));
    cell->subLabel = content.addNew<CustomLabel>(kit::Rect::make(rankedMargin, 36, 340, 28));
    return cell;
}

// The result points into the caller's vector, so it is good only while that vector lives and is
// not changed. Scores that have not arrived (nullopt) also give null.
const kit::LeaderboardEntry* localPlayerEntry(const std::optional<std::vector<kit::LeaderboardEntry>>& scores)
{
    if (!scores) return nullptr;
    const auto& local = kit::GameNetwork::shared().localPlayer().teamPlayerId;
    const auto found = std::find_if(scores->begin(), scores->end(),
                                    [&local](const auto& score) { return score.player.teamPlayerId == local; });
    return found == scores->end() ? nullptr : &*found;
}

}
