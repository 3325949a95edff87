/*
 * Runs a paid choice from list to purchase, leaving the words, the rows and the storage of the
 * choice to a subclass. Loading reads the saved position and lays out the page; a row tap records
 * a second position and reveals the price buttons; either button leads to pay, which checks, and
 * then to change, which takes the price and saves. Choices are handled as positions in rows
 * throughout, so a saved position must be a valid index there. One page object makes at most one
 * change.
 */
#include "state/pages/PlayerChoiceViewController.hpp"

#include "core/ActionType.hpp"
#include "items/Item.hpp"
#include "items/PlayerInventory.hpp"
#include "items/SpecialItem.hpp"
#include "kit/NavigationController.hpp"
#include "kit/NumberFormat.hpp"
#include "quests/PlayerJournal.hpp"
#include "state/Player.hpp"
#include "state/PlayerCustomisation.hpp"
#include "ui/AttributedStringFacade.hpp"
#include "ui/AudioSoundEffectsFacade.hpp"
#include "ui/BackgroundImage.hpp"
#include "ui/ColorConfig.hpp"
#include "ui/CustomButton.hpp"
#include "ui/CustomImageView.hpp"
#include "ui/CustomLabel.hpp"
#include "ui/CustomTableViewCell.hpp"
#include "ui/FontConfig.hpp"
#include "ui/SpiritGuideFacade.hpp"
#include "ui/VibrationFacade.hpp"

namespace tarnix {
namespace {

constexpr const char* playerChoiceCellIdentifier = "Cell";
constexpr const char* ticketItemId = "eventTicket";
constexpr const char* gemItemId = "gem";
constexpr double playerChoiceHeaderHeight = 90;
constexpr double countHeight = 30;
constexpr double playerChoiceButtonHeight = 44;
constexpr double playerChoiceMargin = 16;
constexpr double changeVibrationSeconds = 2;

// The sizes fit the 100-point row: the 60-point picture sits from 20 to 80, and the two labels
// share 10 to 90. The content view owns the controls; the cell's pointers only refer to them.
std::shared_ptr<kit::TableViewCell> makeChoiceCell()
{
    auto cell = std::make_shared<CustomTableViewCell>();
    auto& content = cell->contentView();
    cell->mainImageView = content.addNew<CustomImageView>(kit::Rect::make(playerChoiceMargin, 20, 60, 60));
    cell->mainLabel = content.addNew<CustomLabel>(kit::Rect::make(90, 10, 270, 30));
    cell->subLabel = content.addNew<CustomLabel>(kit::Rect::make(90, 40, 270, 50));
    cell->subLabel->numberOfLines = 0;
    return cell;
}

// Looks at a single inventory entry, and reads as 0 when there is none.
std::int64_t firstCount(const char* itemId)
{
    const auto owned = Player::shared().inventory->firstOwnedItem(itemId);
    return owned ? owned->count() : 0;
}

}

// The texts are string views, which must become strings before they can be joined to the name with
// +.
std::string AroundName::around(const std::string& name) const
{
    return std::string(before) + name + std::string(after);
}

// Only a reference to the words is kept, so they must outlive the page. The rows are moved in and
// stay fixed.
PlayerChoiceViewController::PlayerChoiceViewController(const PlayerChoiceWords& words, std::vector<PlayerChoiceRow> rows)
    : words(words)
    , rows(std::move(rows))
{
}

PlayerChoiceViewController::~PlayerChoiceViewController() = default;

std::int64_t PlayerChoiceViewController::ownedEventTickets()
{
    return firstCount(ticketItemId);
}

void PlayerChoiceViewController::viewDidLoad()
{
    // Read here and not in the constructor, because savedChoice is virtual and the subclass part
    // does not exist yet while the base is being built.
    currentChoice = static_cast<int>(savedChoice());
    spiritGuideSelectChoice = std::make_shared<SpiritGuideFacade>(this);
    spiritGuideNotEnoughEventTickets = std::make_shared<SpiritGuideFacade>(this);
    spiritGuideNotEnoughGems = std::make_shared<SpiritGuideFacade>(this);
    spiritGuideSameChoice = std::make_shared<SpiritGuideFacade>(this);
    setTitle(std::string(words.title));
    BackgroundImage::addBackgroundImage(*this);

    // Read from the top: what is in force, the tickets owned, the choices, then the prices.
    const double width = view().bounds().width();
    double y = 0;
    // The checked at throws if the saved position has no row, instead of reading past the list.
    const auto& current = rows.at(static_cast<std::size_t>(*currentChoice));
    headerLabel = view().addNew<CustomLabel>(kit::Rect::make(playerChoiceMargin, y, width - 2 * playerChoiceMargin, playerChoiceHeaderHeight));
    headerLabel->numberOfLines = 0;
    headerLabel->setAttributedText(AttributedStringFacade::iconText(current.imageName, words.header.around(current.name),
                                                                    std::nullopt, std::nullopt, false));
    y += playerChoiceHeaderHeight;
    ticketCountLabel = view().addNew<CustomLabel>(kit::Rect::make(playerChoiceMargin, y, width - 2 * playerChoiceMargin, countHeight));
    y += countHeight;
    // The table is as tall as its rows together, so the buttons start right under the last one.
    // Three rows give 300, which puts the buttons at 90 + 30 + 300 = 420.
    const double tableHeight = rowHeight * static_cast<double>(rows.size());
    tableView = view().addNew<kit::TableView>(kit::Rect::make(0, y, width, tableHeight));
    tableView->registerCell(playerChoiceCellIdentifier, makeChoiceCell);
    tableView->backgroundColor = kit::Color::clear();
    tableView->dataSource = this;
    tableView->delegate = this;
    y += tableHeight;
    // Three margins are taken off: left, between and right. A width of 375 leaves (375 - 48) / 2 =
    // 163.5 each, so the second button runs from 195.5 to 359, one margin short of the edge.
    const double buttonWidth = (width - 3 * playerChoiceMargin) / 2;
    useTicketsButton = view().addNew<CustomButton>(kit::Rect::make(playerChoiceMargin, y, buttonWidth, playerChoiceButtonHeight));
    useGemsButton = view().addNew<CustomButton>(kit::Rect::make(2 * playerChoiceMargin + buttonWidth, y, buttonWidth, playerChoiceButtonHeight));
    useTicketsButton->onTap = [this] { useTicketsButtonPressed(); };
    useGemsButton->onTap = [this] { useGemsButtonPressed(); };
    useTicketsButton->hidden = true;
    useGemsButton->hidden = true;
    // Comes last so that a subclass can place its controls by the frames of the price buttons.
    addOwnControls();
}

// Fills the count on each appearance, not at load, so tickets gained while another page was in
// front are included. The "s" is added whatever the number, as in "Golden Event Tickets: 1".
void PlayerChoiceViewController::viewWillAppear(bool)
{
    const auto formatted = kit::groupedNumber(ownedEventTickets());
    ticketCountLabel->setAttributedText(
        AttributedStringFacade::textWithTrailingImage(formatted, ColorConfig::black(), ticketItemId));
    ticketCountLabel->setAccessibilityLabel(Player::shared().customisation->playerName + " owns " +
                                            std::string(words.pricedItemsName) + "s: " + formatted);
}

int PlayerChoiceViewController::numberOfRowsInSection(kit::TableView&, int)
{
    return static_cast<int>(rows.size());
}

std::shared_ptr<kit::TableViewCell> PlayerChoiceViewController::cellForRowAt(kit::TableView& table, kit::IndexPath indexPath)
{
    // A reused cell still holds another row's content, so the picture and both texts are set again
    // each time.
    auto cell = table.dequeueReusableCell<CustomTableViewCell>(playerChoiceCellIdentifier, indexPath);
    const auto& row = rows.at(static_cast<std::size_t>(indexPath.row));
    cell->mainImageView->loadImage(row.imageName, kit::ContentMode::scaleAspectFit);
    cell->mainLabel->font = FontConfig::boldFont();
    cell->mainLabel->setText(words.rowTitle.around(row.name));
    cell->subLabel->setText(row.description);
    return cell;
}

std::optional<double> PlayerChoiceViewController::heightForRowAt(kit::TableView&, kit::IndexPath)
{
    return rowHeight;
}

void PlayerChoiceViewController::didSelectRowAt(kit::TableView&, kit::IndexPath indexPath)
{
    // Keeps selectedChoice a valid index, which selectedName and change rely on.
    if (indexPath.row < 0 || indexPath.row >= static_cast<int>(rows.size())) return;
    selectedChoice = indexPath.row;
    const auto name = selectedName();
    useTicketsButton->hidden = false;
    useGemsButton->hidden = false;
    // Too few tickets only change the button's look. It can still be pressed, and pay then gives
    // the answer.
    useTicketsButton->configure(ownedEventTickets() >= words.ticketCost, ticketItemId,
                                std::to_string(words.ticketCost), false);
    useTicketsButton->setAccessibilityLabel(words.ticketsButtonLabel.around(name));
    // The gems button always looks ready: gems can be bought in the shop.
    useGemsButton->configure(true, gemItemId, std::to_string(words.gemCost), false);
    useGemsButton->setAccessibilityLabel(words.gemsButtonLabel.around(name));
}

void PlayerChoiceViewController::useTicketsButtonPressed()
{
    pay(Price::eventTickets);
}

void PlayerChoiceViewController::useGemsButtonPressed()
{
    pay(Price::gems);
}

// Gives an empty name while no row is tapped.
std::string PlayerChoiceViewController::selectedName() const
{
    return selectedChoice ? rows.at(static_cast<std::size_t>(*selectedChoice)).name : std::string();
}

void PlayerChoiceViewController::showGuide(SpiritGuideFacade& guide, std::string_view text)
{
    SpiritGuideInfo info;
    info.summaryText = std::string(text);
    guide.show(std::move(info));
}

// The order of the checks matters: a missing selection is answered before the comparison with the
// current choice, and both before the price, so nobody is told they lack tickets for a choice they
// already have. Counts are read at the press, not taken from the button's look. Owning exactly the
// cost is enough.
void PlayerChoiceViewController::pay(Price price)
{
    if (isChanged) return;
    if (!selectedChoice) {
        showGuide(*spiritGuideSelectChoice, words.selectChoice);
        return;
    }
    if (selectedChoice == currentChoice) {
        showGuide(*spiritGuideSameChoice, words.sameChoice.around(selectedName()));
        return;
    }
    if (price == Price::eventTickets) {
        if (firstCount(ticketItemId) >= words.ticketCost) {
            change(price);
        } else {
            showGuide(*spiritGuideNotEnoughEventTickets, words.notEnoughEventTickets);
        }
        return;
    }
    if (firstCount(gemItemId) >= words.gemCost) {
        change(price);
    } else {
        showGuide(*spiritGuideNotEnoughGems, words.notEnoughGems);
    }
}

// Expects pay to have checked the selection and the funds; it checks neither again.
void PlayerChoiceViewController::change(Price price)
{
    // Set before anything is taken, and never cleared, so a second press while the page is leaving
    // stops at the top of pay.
    isChanged = true;
    useTicketsButton->hidden = true;
    useGemsButton->hidden = true;
    const bool withTickets = price == Price::eventTickets;
    // The item says which kind to remove. The amount goes separately to removeItem, so the 1 here
    // is not the price.
    const auto paid = std::make_shared<SpecialItem>(withTickets ? SpecialItemType::eventTicket : SpecialItemType::gem, 1);
    Player::shared().inventory->removeItem(paid, withTickets ? words.ticketCost : words.gemCost);
    saveChoice(*selectedChoice);
    AudioSoundEffectsFacade::shared().playSound("sonavel_veryGood", false);
    VibrationFacade().vibrate(changeVibrationSeconds);
    Player::shared().journal->addEntry(words.journalLine.around(selectedName()), ActionType::personalization);
    // Without a navigation controller the page stays in place, with the change already paid for
    // and saved.
    if (auto* stack = navigationController()) stack->popViewControllerIfTop(*this, true);
}

}
