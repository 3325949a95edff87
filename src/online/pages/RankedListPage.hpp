#pragma once
// What the pages that rank players from a leaderboard (the gods, the aristocracy) share: the
// same layout from the top (picture and heading, description, caption, the list, two buttons
// at the foot), the two-line row, and finding the local player among the scores.
#include "kit/GameNetwork.hpp"

#include <memory>
#include <optional>
#include <vector>

namespace kit {
class TableView;
class TableViewCell;
class ViewController;
}

namespace tarnix {

class CustomButton;
class CustomImageView;
class CustomLabel;

struct RankedListOutlets {
    CustomImageView* mainImageView = nullptr;
    CustomLabel* headingLabel = nullptr;
    CustomLabel* descriptionLabel = nullptr;
    CustomLabel* subHeadingLabel = nullptr;
    kit::TableView* tableView = nullptr;   // registered "Cell" rows of makeRankedListCell, clear, fixed height
    CustomButton* leftButton = nullptr;
    CustomButton* rightButton = nullptr;
};

// Adds the controls to the page's view in reading order, with the parchment behind them.
RankedListOutlets layOutRankedListPage(kit::ViewController& page, double descriptionHeight, double rowHeight);
// A row of two labels: the title and name, then what they reached.
std::shared_ptr<kit::TableViewCell> makeRankedListCell();
// The local player's first entry; none when they are not among the scores.
const kit::LeaderboardEntry* localPlayerEntry(const std::optional<std::vector<kit::LeaderboardEntry>>& scores);

}
