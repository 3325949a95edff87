/*
 * Fills one heading and one list of lines or buttons with network data. Each appearance runs a
 * reload, which picks its content from the view state and then from whether a leaderboard
 * identifier is set. Achievements and ranks are asked for with a callback: a loading line goes up
 * first, and the answer replaces it through the same line-drawing method. The leaderboard list is
 * built at once from what the network returns, and tapping a board sets the identifier and
 * reloads. The heading and list must exist before a reload, so the view has to be loaded first.
 */
#include "kit/GameNetworkViewController.hpp"

#include "kit/Accessibility.hpp"
#include "kit/Button.hpp"
#include "kit/Label.hpp"
#include "kit/WeakRef.hpp"

#include <fmt/format.h>

#include <cmath>

namespace kit {
namespace {

// All time leaves the switch and shares the final return, so a value outside the enum also reads
// "All Time".
std::string timeScopeName(LeaderboardTimeScope scope)
{
    switch (scope) {
    case LeaderboardTimeScope::today: return "Today";
    case LeaderboardTimeScope::week: return "This Week";
    case LeaderboardTimeScope::allTime: break;
    }
    return "All Time";
}

// An entry without a formatted value shows its plain number: rank 3, alias Ann and value 1200 give
// "3: Ann (1200)".
std::string rankLine(const LeaderboardEntry& entry)
{
    return fmt::format("{}: {} ({})", entry.rank, entry.player.alias,
                       entry.formattedValue.value_or(std::to_string(entry.value)));
}

std::string achievementLine(const std::string& title, const NetworkAchievement& achievement)
{
    if (achievement.isCompleted) return title + ": completed";
    // Rounded down, so 99.7 shows as 99% and an achievement not yet completed never reads as 100%
    // because of rounding.
    return fmt::format("{}: {}%", title, std::floor(achievement.percentComplete));
}

}

// The identifier stays empty here, so with the leaderboards state a reload shows the list of
// boards.
GameNetworkViewController::GameNetworkViewController(GameNetwork& network, GameNetworkViewState state)
    : viewState(state), network(network)
{
}

// The view state keeps its default, leaderboards; otherwise a reload would show achievements and
// ignore the identifier.
GameNetworkViewController::GameNetworkViewController(GameNetwork& network, const std::string& leaderboardId,
                                                     LeaderboardPlayerScope playerScope, LeaderboardTimeScope timeScope)
    : leaderboardIdentifier(leaderboardId), playerScope(playerScope), leaderboardTimeScope(timeScope), network(network)
{
}

void GameNetworkViewController::viewDidLoad()
{
    headingLabel = view().addNew<Label>();
    headingLabel->setAccessibilityTraits(AccessibilityTraits::header);
    listView = view().addNew<View>();
    auto* done = view().addNew<Button>("Done");
    done->onTap = [this] { donePressed(); };
}

void GameNetworkViewController::viewWillAppear(bool)
{
    reload();
}

void GameNetworkViewController::reload()
{
    if (viewState == GameNetworkViewState::achievements) {
        setTitle("Achievements");
        headingLabel->setText("Achievements");
        showLines({"Loading..."});
        // The callback holds the page weakly: an answer that comes after the page is gone is
        // dropped instead of touching its labels.
        network.loadAchievements([weak = weakRef(this)](auto achievements, auto error) {
            auto self = weak.lock();
            if (!self) return;
            std::vector<std::string> lines;
            // An error comes first, followed by whatever entries arrived with it. The "yet" line
            // appears only when there is neither, so a failure is not mistaken for an empty
            // result.
            if (error) lines.push_back(error->localizedDescription);
            for (const auto& achievement : achievements.value_or(std::vector<NetworkAchievement>{}))
                lines.push_back(achievementLine(self->network.achievementTitle(achievement.identifier), achievement));
            if (lines.empty()) lines.push_back("No achievements yet");
            self->showLines(lines);
        });
        return;
    }
    if (leaderboardIdentifier.empty()) {
        showLeaderboardList();
        return;
    }
    const auto title = network.leaderboardTitle(leaderboardIdentifier);
    setTitle(title);
    headingLabel->setText(fmt::format("{}, {}, {}", title,
                                      playerScope == LeaderboardPlayerScope::global ? "All Players" : "Friends",
                                      timeScopeName(leaderboardTimeScope)));
    showLines({"Loading..."});
    network.loadScores({leaderboardIdentifier, playerScope, leaderboardTimeScope, 1, 100},
                       [weak = weakRef(this)](auto entries, auto error) {
                           auto self = weak.lock();
                           if (!self) return;
                           std::vector<std::string> lines;
                           if (error) lines.push_back(error->localizedDescription);
                           for (const auto& entry : entries.value_or(std::vector<LeaderboardEntry>{}))
                               lines.push_back(rankLine(entry));
                           if (lines.empty()) lines.push_back("No scores yet");
                           self->showLines(lines);
                       });
}

// Removes the old rows from the back until none remain, asking for the subviews afresh each time
// because every removal changes them. Callers pass at least one line, so there is a first label to
// announce.
void GameNetworkViewController::showLines(const std::vector<std::string>& lines)
{
    while (!listView->subviews().empty()) listView->subviews().back()->removeFromSuperview();
    View* first = nullptr;
    for (const auto& line : lines) {
        auto* label = listView->addNew<Label>(line);
        if (!first) first = label;
    }
    // The answer replaces "Loading...": a screen reader moves to its first line.
    Accessibility::post(AccessibilityNotification::layoutChanged, first);
}

void GameNetworkViewController::showLeaderboardList()
{
    setTitle("Leaderboards");
    headingLabel->setText("Leaderboards");
    while (!listView->subviews().empty()) listView->subviews().back()->removeFromSuperview();
    for (const auto& board : network.leaderboards()) {
        auto* button = listView->addNew<Button>(board.title.empty() ? board.identifier : board.title);
        // The identifier is copied into the handler, as the loop's board reference is gone by the
        // time of a tap. Once set it is not cleared here, so later appearances show that board's
        // ranks again.
        button->onTap = [this, identifier = board.identifier] {
            leaderboardIdentifier = identifier;
            reload();
        };
    }
}

void GameNetworkViewController::donePressed()
{
    // With a living delegate the page does not dismiss itself; that is left to the delegate. If
    // none was set, or it has since been destroyed, the page closes on its own.
    if (auto delegate = gameCenterDelegate.lock())
        delegate->gameNetworkViewControllerDidFinish(*this);
    else
        dismiss(true);
}

}
