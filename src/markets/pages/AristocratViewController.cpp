/*
 * Shows who owns the throne of the player's current kingdom, above a table of the richest players.
 * Two numbers drive the page: an entry's position in richestGameCenterScores says which throne it
 * holds, by way of the kingdoms array, while its own rank gives the title, the image and the
 * ordinal. showAristocrat sets the scores before it returns the page, because viewDidLoad fills
 * the heading from them as soon as the views are laid out. The list may be unset or short, and
 * scoreAt turns both cases into a null pointer.
 */
#include "markets/pages/AristocratViewController.hpp"

#include "core/TextUtilities.hpp"
#include "hub/PagePresenter.hpp"
#include "kit/Storyboards.hpp"
#include "online/GameCenterFacade.hpp"
#include "online/ShareAppController.hpp"
#include "online/pages/RankedListPage.hpp"
#include "state/Player.hpp"
#include "state/PlayerCustomisation.hpp"
#include "ui/AttributedStringFacade.hpp"
#include "ui/ColorConfig.hpp"
#include "ui/CustomButton.hpp"
#include "ui/CustomImageView.hpp"
#include "ui/CustomLabel.hpp"
#include "ui/CustomTableViewCell.hpp"
#include "ui/SpiritGuideFacade.hpp"
#include "world/PlayerLocation.hpp"
#include "world/ThroneType.hpp"

#include <algorithm>
#include <array>

namespace tarnix {
namespace {

constexpr const char* gameName = "Vandry Quest";

// The order hands out the thrones: the entry at position 0 owns the throne of a, the one at
// position 9 that of z. Reordering the array would give thrones to other players.
constexpr std::array<ThroneType, 10> kingdoms{ThroneType::a, ThroneType::b, ThroneType::c, ThroneType::d, ThroneType::e,
                                              ThroneType::f, ThroneType::g, ThroneType::h, ThroneType::i, ThroneType::z};

std::size_t kingdomPosition(ThroneType kingdom)
{
    // A kingdom that is not in the array gives 10, one past the last position.
    return static_cast<std::size_t>(std::find(kingdoms.begin(), kingdoms.end(), kingdom) - kingdoms.begin());
}

// Aliases come from other players: they are shown without control characters.
std::string aliasOf(const kit::LeaderboardEntry& score)
{
    return printableText(score.player.alias);
}

std::string crownImage(std::int64_t rank)
{
    return rank == 1 ? "aristocracy" : "aristocracyHelmet";
}

}

void PagePresenter::showAristocrat(const std::vector<kit::LeaderboardEntry>& richestGameCenterScores)
{
    // The scores are captured by copy, so the page can be made after the caller's list is gone.
    push([richestGameCenterScores] {
        auto scene = kit::Storyboard(AristocratViewController::storyboardName).instantiate(AristocratViewController::storyboardIdentifier);
        // Anything else registered under the name (a stand-in) opens as it is.
        auto page = std::dynamic_pointer_cast<AristocratViewController>(scene);
        if (page) {
            page->richestGameCenterScores = richestGameCenterScores;
        }
        return scene;
    });
}

AristocratViewController::AristocratViewController() = default;
AristocratViewController::~AristocratViewController() = default;

std::string AristocratViewController::aristocratTitle(std::int64_t rank)
{
    constexpr std::array<const char*, 8> titles{"Royal Duke", "Duke", "Marquess", "Earl",
                                                "Vicount",    "Baron", "Baronet", "Knight"};
    // Taking rank 1 and below first also keeps the index on the next line from going negative.
    // Rank 2 takes titles[0], Royal Duke, rank 9 takes titles[7], Knight, and rank 10 becomes
    // Esquire 1.
    if (rank <= 1) return "The Monarch";
    if (rank <= 9) return titles[static_cast<std::size_t>(rank - 2)];
    return "Esquire " + std::to_string(rank - 9);
}

std::string AristocratViewController::richnessOrdinal(std::int64_t rank)
{
    // Worded for the sentence in showThroneOwner, which reads "the Overall richest" for rank 1 and
    // "the 2nd richest" for rank 2.
    if (rank <= 1) return "Overall";
    if (rank == 2) return "2nd";
    if (rank == 3) return "3rd";
    return std::to_string(rank) + "th";
}

void AristocratViewController::viewDidLoad()
{
    // The layout comes first, since it supplies the views that the lines below and setUpAppearance
    // reach through these pointers.
    const auto outlets = layOutRankedListPage(*this, 90, rowHeight);
    mainImageView = outlets.mainImageView;
    headingLabel = outlets.headingLabel;
    descriptionLabel = outlets.descriptionLabel;
    subHeadingLabel = outlets.subHeadingLabel;
    tableView = outlets.tableView;
    tableView->dataSource = this;
    tableView->delegate = this;
    coinsLeaderboardButton = outlets.leftButton;
    // The tap handlers hold a plain this, as the table does, so neither may call back once the
    // page is gone.
    coinsLeaderboardButton->onTap = [this] { coinsLeaderboardButtonPressed(); };
    shareButton = outlets.rightButton;
    shareButton->onTap = [this] { shareButtonPressed(); };
    setUpControllers();
    setUpAppearance();
}

void AristocratViewController::viewDidAppear(bool animated)
{
    kit::ViewController::viewDidAppear(animated);
    tableView->flashScrollIndicators();
}

void AristocratViewController::setUpControllers()
{
    shareAppController = std::make_unique<ShareAppController>();
    spiritGuideNotAbleToShare = std::make_shared<SpiritGuideFacade>(this);
}

void AristocratViewController::setUpAppearance()
{
    showThroneOwner();
    shareButton->configure(true, "share", "Share", false);
    coinsLeaderboardButton->configure(true, "coin", "List of Contenders", false);
    subHeadingLabel->setText("Here is a list of the Kingdom's current Aristocracy:");
}

// The pointer leads into the list itself, so it is good only until the list is replaced.
const kit::LeaderboardEntry* AristocratViewController::scoreAt(std::size_t position) const
{
    if (!richestGameCenterScores || position >= richestGameCenterScores->size()) return nullptr;
    return &(*richestGameCenterScores)[position];
}

void AristocratViewController::showThroneOwner()
{
    const auto kingdom = Player::shared().location->currentThrone();
    const auto position = kingdomPosition(kingdom);
    const auto kingdomName = name(kingdom);
    setTitle("Owner of " + kingdomName + " Throne");
    const auto* owner = scoreAt(position);
    if (!owner) {
        // Nobody to proclaim (the list was not loaded, or is shorter): the throne is open.
        headingLabel->setAttributedText(AttributedStringFacade::iconText(
            "announce", "No Aristocrat owns the " + kingdomName + " Throne yet", std::nullopt, std::nullopt, false));
        mainImageView->loadImage("aristocracyHelmet", kit::ContentMode::scaleAspectFit);
        descriptionLabel->setText("");
        descriptionLabel->hidden = true;
        return;
    }
    headingLabel->setAttributedText(AttributedStringFacade::iconText(
        "announce", "\"All Bend a Knee for our Famous Aristocrat " + aliasOf(*owner) + "!\"", std::nullopt, std::nullopt,
        false));
    mainImageView->loadImage(crownImage(owner->rank), kit::ContentMode::scaleAspectFit);
    const auto title = aristocratTitle(owner->rank);
    descriptionLabel->textColor = kit::Color::darkGray();
    // "The Monarch" brings its own article.
    const auto titleInSentence = title.starts_with("The ") ? title : "the " + title;
    // The worth is looked up by position, the titles by rank. An entry with rank 2 is called
    // 'Royal Duke', then "the 2nd richest", then "the Royal Duke of" the kingdom's throne.
    descriptionLabel->setText("This warrior rose to fame amassing up to " + worthText(position) + " making them '" + title +
                              "' & the " + richnessOrdinal(owner->rank) +
                              " richest in the History of the Kingdom! They are " + titleInSentence + " of " +
                              kingdomName + " Throne");
}

std::string AristocratViewController::worthText(std::size_t position) const
{
    const auto* score = scoreAt(position);
    // An entry without a formatted value is worded like no entry at all.
    if (!score || !score->formattedValue) return "0 Silver Coins";
    return *score->formattedValue;
}

bool AristocratViewController::isLocalPlayerAristocrat() const
{
    return localPlayerEntry(richestGameCenterScores) != nullptr;
}

std::string AristocratViewController::localPlayerTitle() const
{
    const auto* entry = localPlayerEntry(richestGameCenterScores);
    // shareStatus asks isLocalPlayerAristocrat first and so does not meet this fallback text.
    return entry ? aristocratTitle(entry->rank) : "Aristocrat status unknown";
}

void AristocratViewController::shareButtonPressed()
{
    shareStatus();
}

void AristocratViewController::coinsLeaderboardButtonPressed()
{
    GameCenterFacade::shared().showLeaderboard(coinsLeaderboard, *this, kit::LeaderboardPlayerScope::global,
                                               kit::LeaderboardTimeScope::week);
}

void AristocratViewController::shareStatus()
{
    if (isLocalPlayerAristocrat()) {
        if (shareAppController) shareAppController->shareApp("I am now " + localPlayerTitle() + " in " + gameName);
        // Returns even when there is no controller, so that an aristocrat does not get the message
        // meant for everyone else.
        return;
    }
    SpiritGuideInfo info;
    // The picture follows the player's own helmet: index 2 loads "helmet2".
    info.summaryAttrString = AttributedStringFacade::iconText(
        "helmet" + std::to_string(Player::shared().customisation->helmetIndex),
        std::string("Not able to Share your status, since you are not yet an Aristocrat in ") + gameName, std::nullopt,
        std::nullopt, false);
    info.narrationType = SpiritMessageType::generic;
    spiritGuideNotAbleToShare->show(std::move(info));
}

int AristocratViewController::numberOfRowsInSection(kit::TableView&, int)
{
    // An unset list makes an empty table.
    return richestGameCenterScores ? static_cast<int>(richestGameCenterScores->size()) : 0;
}

std::optional<std::string> AristocratViewController::titleForHeaderInSection(kit::TableView&, int)
{
    return "Earn Silver Coins to overthrow other aristrocrats";
}

std::optional<double> AristocratViewController::heightForRowAt(kit::TableView&, kit::IndexPath)
{
    return rowHeight;
}

std::shared_ptr<kit::TableViewCell> AristocratViewController::cellForRowAt(kit::TableView& table, kit::IndexPath indexPath)
{
    auto cell = table.dequeueReusableCell("Cell", indexPath);
    auto* custom = dynamic_cast<CustomTableViewCell*>(cell.get());
    // A negative row is raised to 0 before the cast, which would otherwise turn it into a huge
    // position.
    const auto position = static_cast<std::size_t>(std::max(indexPath.row, 0));
    const auto* score = scoreAt(position);
    // Without the expected cell type or a score, the cell goes back as it was dequeued, because
    // the table still needs one to show.
    if (!custom || !score) return cell;
    // Title by rank, throne by position: if the entries at positions 1 and 2 both carry rank 2,
    // both are Royal Duke, yet they own the thrones of b and c.
    custom->mainLabel->setAttributedText(AttributedStringFacade::iconText(
        crownImage(score->rank), aristocratTitle(score->rank) + ": " + aliasOf(*score), kit::Color::black(), std::nullopt,
        false));
    custom->subLabel->textColor = kit::Color::darkGray();
    // A list longer than the kingdoms (never asked for) leaves the extra rows without a throne.
    custom->subLabel->setText(position < kingdoms.size()
                                  ? "Owns " + name(kingdoms[position]) + " Throne & worth " + worthText(position)
                                  : "Worth " + worthText(position));
    return cell;
}

void AristocratViewController::didSelectRowAt(kit::TableView& table, kit::IndexPath indexPath)
{
    // Selecting a row opens nothing here, so the highlight is cleared at once.
    table.deselectRow(indexPath, true);
}

}
