/*
 * Shows a fixed number of ranked rows, filled from a list of leaderboard entries that showGods
 * puts on the page before it is shown. viewDidLoad lays out the shared ranked-list page, connects
 * the table and the two buttons, and replenishes the player's stats if the list has an entry for
 * them. That same lookup decides whether sharing sends a title or shows a spirit guide message.
 * Titles come from godTitle for the rows and the shared text alike, so the two agree.
 */
#include "online/pages/GodsViewController.hpp"

#include "core/TextUtilities.hpp"
#include "hub/PagePresenter.hpp"
#include "kit/Storyboards.hpp"
#include "online/GameCenterFacade.hpp"
#include "online/ShareAppController.hpp"
#include "online/SocialMediaFacade.hpp"
#include "online/pages/RankedListPage.hpp"
#include "state/Player.hpp"
#include "state/PlayerCustomisation.hpp"
#include "state/Stats.hpp"
#include "ui/AttributedStringFacade.hpp"
#include "ui/AudioMusicFacade.hpp"
#include "ui/AudioSoundEffectsFacade.hpp"
#include "ui/CustomButton.hpp"
#include "ui/CustomImageView.hpp"
#include "ui/CustomLabel.hpp"
#include "ui/CustomTableViewCell.hpp"
#include "ui/SpiritGuideFacade.hpp"
#include "ui/VibrationFacade.hpp"

#include <algorithm>
#include <array>

namespace tarnix {
namespace {

constexpr const char* godsGameName = "Vandry Quest";
// Names and values come from other players; a long one is cut so that a row stays a row.
constexpr std::size_t godsLongestNetworkText = 40;

}

void PagePresenter::showGods(const std::vector<kit::LeaderboardEntry>& highestLevelGameCenterScores)
{
    // The list is captured by value, so the function that builds the page does not depend on the
    // caller's vector.
    push([highestLevelGameCenterScores] {
        auto scene = kit::Storyboard(GodsViewController::storyboardName).instantiate(GodsViewController::storyboardIdentifier);
        // Anything else registered under the name (a stand-in) opens as it is.
        if (auto page = std::dynamic_pointer_cast<GodsViewController>(scene)) {
            // Set before the scene is returned, because viewDidLoad reads the list to decide
            // whether the player is a god.
            page->highestLevelGameCenterScores = highestLevelGameCenterScores;
        }
        return scene;
    });
}

GodsViewController::GodsViewController() = default;
// Both handlers capture a plain pointer to this page, so they are cleared in case a button
// outlives it.
GodsViewController::~GodsViewController()
{
    if (shareButton) shareButton->onTap = nullptr;
    if (levelLeaderboardButton) levelLeaderboardButton->onTap = nullptr;
}

// Ranks 0 and 1 share the top title. Ranks 2 to 20 use the table at rank - 2, so rank 3 reads
// titles[1], "God of War", and rank 20 reads titles[18], the last of the 19. Beyond that the count
// starts again: rank 21 is "Demigod 1". Changing the length of the table means changing the bound
// of 20 as well.
std::string GodsViewController::godTitle(std::int64_t rank)
{
    constexpr std::array<const char*, 19> titles{
        "God of Dragons", "God of War",      "God of The Sea",   "God of Travel",    "God of Magic",
        "God of Questing", "God of Hunting", "God of Harvests",  "God of Trading",   "God of Avalon",
        "God of Barncombe", "God of Clearburn", "God of Damerel", "God of Everwarn", "God of Frogart",
        "God of Ganadon", "God of Hillkeep", "God of Ivanland", "God of Zentorn",
    };
    if (rank >= 0 && rank <= 1) return "God of Gods";
    if (rank >= 2 && rank <= 20) return titles[static_cast<std::size_t>(rank - 2)];
    return "Demigod " + std::to_string(rank - 20);
}

void GodsViewController::viewDidLoad()
{
    kit::ViewController::viewDidLoad();
    shareAppController = std::make_shared<ShareAppController>(std::make_shared<SocialMediaFacade>(this));
    spiritGuideNotAbleToShare = std::make_shared<SpiritGuideFacade>(this);
    spiritGuideNotAbleToShare->animationTime = 0.25;

    // Creates the views that the rest of this method fills in, so it has to come before any use of
    // the outlets.
    const auto outlets = layOutRankedListPage(*this, 60, rowHeight);
    mainImageView = outlets.mainImageView;
    headingLabel = outlets.headingLabel;
    descriptionLabel = outlets.descriptionLabel;
    subHeadingLabel = outlets.subHeadingLabel;
    tableView = outlets.tableView;
    tableView->dataSource = this;
    tableView->delegate = this;
    shareButton = outlets.leftButton;
    shareButton->onTap = [this] { shareButtonPressed(); };
    levelLeaderboardButton = outlets.rightButton;
    levelLeaderboardButton->onTap = [this] { levelsLeaderboardButtonPressed(); };

    setTitle("The Gods");
    headingLabel->setAttributedText(AttributedStringFacade::iconText(
        std::string("gods"), "\"All Hail the Gods of Vandry Quest\"", std::nullopt, std::nullopt, false));
    // The heading says what the picture shows.
    mainImageView->loadImage("gods", kit::ContentMode::scaleAspectFit);
    mainImageView->setIsAccessibilityElement(false);
    descriptionLabel->textColor = kit::Color::darkGray();
    descriptionLabel->setText(
        "Make God status by gaining a high enough level! Gods entering this page have their stats fully replenished.");
    shareButton->configure(true, std::string("share"), std::string("Share"), false);
    // The helmet picture is chosen once, when the page loads, from the helmet index at that
    // moment.
    levelLeaderboardButton->configure(true, "helmet" + std::to_string(Player::shared().customisation->helmetIndex),
                                      std::string("List of Contenders"), false);
    subHeadingLabel->setText("Here is a list of The Gods of Vandry Quest:");

    AudioMusicFacade::shared().playSong("sonavel_ambient7");
    // Runs once per loaded page, not each time the page appears again, since it is in viewDidLoad.
    if (isPlayerAGod()) {
        Player::shared().stats->replenishAll();
        VibrationFacade().vibrate(1);
        AudioSoundEffectsFacade::shared().playSound("sonavel_veryGood", false);
    }
}

void GodsViewController::viewDidAppear(bool animated)
{
    kit::ViewController::viewDidAppear(animated);
    tableView->flashScrollIndicators();
}

const kit::LeaderboardEntry* GodsViewController::scoreAt(std::size_t position) const
{
    if (!highestLevelGameCenterScores || position >= highestLevelGameCenterScores->size()) return nullptr;
    return &(*highestLevelGameCenterScores)[position];
}

// Being a god means having an entry in the list handed to this page; no level is compared here.
bool GodsViewController::isPlayerAGod() const
{
    return localPlayerEntry(highestLevelGameCenterScores) != nullptr;
}

// Uses the rank stored in the player's entry, not its position in the list. The fallback text
// covers a call made without such an entry.
std::string GodsViewController::playerGodTitle() const
{
    const auto* entry = localPlayerEntry(highestLevelGameCenterScores);
    return entry ? godTitle(entry->rank) : "God status unknown";
}

void GodsViewController::shareButtonPressed()
{
    if (isPlayerAGod()) {
        shareAppController->shareApp("I am now " + playerGodTitle() + " in " + godsGameName);
        return;
    }
    SpiritGuideInfo info;
    info.summaryAttrString = AttributedStringFacade::iconText(
        std::string("gods"), std::string("Not able to Share your status, since you are not yet a God in ") + godsGameName,
        std::nullopt, std::nullopt, false);
    info.narrationType = SpiritMessageType::generic;
    // The guide was made in viewDidLoad with this page as its host and is used again for each
    // press.
    spiritGuideNotAbleToShare->show(std::move(info));
}

void GodsViewController::levelsLeaderboardButtonPressed()
{
    // Asks for this week's scores, unlike the game network page, whose leaderboard buttons ask for
    // all time.
    GameCenterFacade::shared().showLeaderboard(levelsLeaderboard, *this, kit::LeaderboardPlayerScope::global,
                                               kit::LeaderboardTimeScope::week);
}

int GodsViewController::numberOfRowsInSection(kit::TableView&, int)
{
    // The number of rows does not depend on how many entries arrived; rows without one are still
    // drawn.
    return static_cast<int>(godCount);
}

std::optional<std::string> GodsViewController::titleForHeaderInSection(kit::TableView&, int)
{
    return "Highest level players of Vandry Quest";
}

std::optional<double> GodsViewController::heightForRowAt(kit::TableView&, kit::IndexPath)
{
    return rowHeight;
}

std::shared_ptr<kit::TableViewCell> GodsViewController::cellForRowAt(kit::TableView& table, kit::IndexPath indexPath)
{
    auto cell = table.dequeueReusableCell("Cell", indexPath);
    auto* custom = dynamic_cast<CustomTableViewCell*>(cell.get());
    // A cell of another class has no labels to fill here, so it is returned as it came.
    if (!custom) return cell;
    // A negative row is raised to 0 before the cast, which would otherwise turn it into a huge
    // position.
    const auto position = static_cast<std::size_t>(std::max(indexPath.row, 0));
    const auto* score = scoreAt(position);
    const auto name = score ? cappedPrintableText(score->player.alias, godsLongestNetworkText)
                            : "Player " + std::to_string(position + 1);
    // Three cases: no entry gives "Unknown", an entry without a formatted value gives "0 Levels",
    // and otherwise the network's own text is used, cut to the same limit as the name.
    const auto levelText = !score ? std::string("Unknown")
                           : score->formattedValue ? cappedPrintableText(*score->formattedValue, godsLongestNetworkText)
                                                   : std::string("0 Levels");
    // Both labels are set whether or not there is an entry, so a reused cell does not keep the
    // text of its former row.
    custom->mainLabel->setAttributedText(AttributedStringFacade::iconText(
        std::string("gods"), godTitle(score ? score->rank : 0) + ": " + name, kit::Color::black(), std::nullopt, false));
    custom->subLabel->textColor = kit::Color::darkGray();
    custom->subLabel->setText("Currently reached " + levelText);
    return cell;
}

void GodsViewController::didSelectRowAt(kit::TableView& table, kit::IndexPath indexPath)
{
    // Rows open nothing; this just takes the highlight off again.
    table.deselectRow(indexPath, true);
}

}
