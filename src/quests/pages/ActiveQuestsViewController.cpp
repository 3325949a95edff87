/*
 * Shows the active quests as a table of slots and lets the player cancel one after a question.
 * Each showing decides afresh whether the place allows removal and copies the quest list from the
 * shared player; the table's callbacks then read only that copy, so row counts, heights and cells
 * agree until the next reload. A press on a cancel button is turned back into a row, and that
 * row's quest is kept while the guide's dialog asks. The dialog's action removes the quest from
 * the player, not from the copy, and reloads.
 */
#include "quests/pages/ActiveQuestsViewController.hpp"

#include "core/ActionType.hpp"
#include "kit/Accessibility.hpp"
#include "quests/PlayerJournal.hpp"
#include "quests/PlayerQuests.hpp"
#include "quests/Quest.hpp"
#include "state/Player.hpp"
#include "ui/AttributedStringFacade.hpp"
#include "ui/BackgroundImage.hpp"
#include "ui/CustomButton.hpp"
#include "ui/CustomImageView.hpp"
#include "ui/CustomLabel.hpp"
#include "ui/CustomTextView.hpp"
#include "ui/FontConfig.hpp"

#include <algorithm>
#include <string>
#include <utility>

namespace tarnix {
namespace {

// Two identifiers keep the two layouts apart, so a reused quest cell, with its button, never turns
// up as an empty slot.
constexpr const char* questCellIdentifier = "Cell";
constexpr const char* emptyCellIdentifier = "CellEmpty";
constexpr const char* whereToFindQuests =
    "Visit each different Skull Castle within The Beyond for different types of Quests";

// A slot's row: picture, heading, text and, for a quest, its cancel button.
std::shared_ptr<kit::TableViewCell> makeSlotCell(bool hasButton, double height)
{
    auto cell = std::make_shared<CustomTableViewCell>();
    auto& content = cell->contentView();
    cell->mainImageView = content.addNew<CustomImageView>(kit::Rect::make(16, 10, 50, 50));
    cell->mainLabel = content.addNew<CustomLabel>(kit::Rect::make(76, 10, 280, 50));
    cell->mainLabel->numberOfLines = 0;
    const double buttonSpace = hasButton ? 60 : 0;
    // The text takes what the heading and the button leave: 350 - 80 - 60 = 210 in a quest row,
    // ending at 280, 10 above the button; 150 - 80 = 70 in an empty one, ending 10 above the row's
    // foot.
    cell->mainTextView = content.addNew<CustomTextView>(kit::Rect::make(16, 70, 340, height - 80 - buttonSpace));
    cell->mainTextView->isEditable = false;
    if (hasButton) {
        cell->mainButton = content.addNew<CustomButton>(kit::Rect::make(16, height - 60, 200, 44));
        cell->connectButtons();
    }
    return cell;
}

std::string questImageName(QuestType type)
{
    switch (type) {
    case QuestType::delivery: return "boots";
    case QuestType::kill: return "fight";
    case QuestType::fishing: return "fishing";
    case QuestType::bosses: return "bossFight";
    }
    // A type without a case above gets the same picture as a kill quest.
    return "fight";
}

}

ActiveQuestsViewController::ActiveQuestsViewController() = default;
ActiveQuestsViewController::~ActiveQuestsViewController() = default;

void ActiveQuestsViewController::viewDidLoad()
{
    // Made before the table, as askToRemove uses the facade without a check. As its delegate, this
    // page gets the answer in spiritGuideActionPressed.
    spiritGuideFacade = std::make_shared<SpiritGuideFacade>(this);
    spiritGuideFacade->animationTime = 0.25;
    spiritGuideFacade->delegate = this;
    setUpPage();
}

void ActiveQuestsViewController::setUpPage()
{
    setTitle("Active Quests");
    tableView = view().addNew<kit::TableView>(view().bounds());
    // Each cell is built for the height heightForRowAt gives its kind of row. Change them
    // together, or the button, placed from the row's foot, lands in the wrong place.
    tableView->registerCell(questCellIdentifier, [] { return makeSlotCell(true, questRowHeight); });
    tableView->registerCell(emptyCellIdentifier, [] { return makeSlotCell(false, emptyRowHeight); });
    tableView->dataSource = this;
    tableView->delegate = this;
    tableView->allowsSelection = false;
    BackgroundImage::addBackgroundImage(*this);
}

void ActiveQuestsViewController::viewWillAppear(bool /*animated*/)
{
    // Either place is enough. The answer is kept while the page shows, and askToRemove goes by it.
    isAllowedToRemoveQuestsAtLocation = PlayerQuests::isAtShrine() || PlayerQuests::isInActiveQuestRoom();
    reloadQuests();
}

void ActiveQuestsViewController::reloadQuests()
{
    const auto& quests = Player::shared().quests;
    // A player without quests gives an empty list, shown as five empty slots. Copying the shared
    // pointers keeps the quests alive for the table even if the player's list drops them.
    activeQuests = quests ? quests->activeQuests : std::vector<std::shared_ptr<Quest>>{};
    // cellForRowAt dereferences the entries, so nulls must go first. A row can therefore differ
    // from the quest's index in the player's list, which is why removal goes by the quest and not
    // by its number.
    std::erase(activeQuests, nullptr);
    // Before the page has loaded there is no table yet, and only the list is renewed.
    if (tableView) tableView->reloadData();
}

int ActiveQuestsViewController::numberOfRowsInSection(kit::TableView& /*table*/, int /*section*/)
{
    // More slots than five only for an old save holding more quests, so each can be removed.
    return std::max(slotCount, static_cast<int>(activeQuests.size()));
}

std::optional<double> ActiveQuestsViewController::heightForRowAt(kit::TableView& /*table*/, kit::IndexPath indexPath)
{
    return indexPath.row < static_cast<int>(activeQuests.size()) ? questRowHeight : emptyRowHeight;
}

std::shared_ptr<kit::TableViewCell> ActiveQuestsViewController::cellForRowAt(kit::TableView& table, kit::IndexPath indexPath)
{
    // Quests fill the first rows and empty slots follow: with 2 quests, rows 0 and 1 show quests
    // and rows 2 to 4 are empty; with 7 there are seven rows and no empty one.
    const bool isQuest = indexPath.row >= 0 && indexPath.row < static_cast<int>(activeQuests.size());
    auto cell = table.dequeueReusableCell<CustomTableViewCell>(isQuest ? questCellIdentifier : emptyCellIdentifier,
                                                              indexPath);
    // The cast goes from the base that shared_from_this returns to the cell's delegate interface,
    // which this class also implements. The page must itself be held by a shared pointer for this
    // to work.
    cell->delegate = std::dynamic_pointer_cast<CustomTableViewCellDelegate>(shared_from_this());
    cell->selectionStyle = kit::TableViewCellSelectionStyle::none;
    if (isQuest) {
        fillQuestCell(*cell, *activeQuests[static_cast<std::size_t>(indexPath.row)]);
    } else {
        fillEmptyCell(*cell, indexPath.row);
    }
    return cell;
}

// A reused cell still holds the last quest's content, so picture, texts, button and spoken words
// are all set anew.
void ActiveQuestsViewController::fillQuestCell(CustomTableViewCell& cell, const Quest& quest)
{
    cell.mainImageView->loadImage(questImageName(quest.type), kit::ContentMode::scaleAspectFit);
    const auto heading = quest.headerText();
    cell.mainLabel->font = FontConfig::largeBoldFont();
    cell.mainLabel->textColor = kit::Color::black();
    cell.mainLabel->setAttributedText(heading);

    auto text = quest.progressText();
    text.append(kit::AttributedString("\n\n"));
    text.append(quest.descriptionText());
    cell.mainTextView->textColor = kit::Color::black();
    cell.mainTextView->setAttributedText(text);
    cell.mainTextView->setIsAccessibilityElement(true);
    cell.mainTextView->setAccessibilityValue(kit::spokenText(text.string()));

    cell.mainButton->hidden = false;
    cell.mainButton->configure(false, std::string("bad"), "Cancel Quest", false);
    // The visible title is the same on every row, so the spoken label carries the quest's heading
    // to tell the buttons apart.
    cell.mainButton->setAccessibilityLabel("Cancel " + kit::spokenText(heading.string()) + " Quest");
}

void ActiveQuestsViewController::fillEmptyCell(CustomTableViewCell& cell, int row)
{
    cell.mainImageView->loadImage("quests", kit::ContentMode::scaleAspectFit);
    cell.mainLabel->font = FontConfig::boldFont();
    cell.mainLabel->textColor = kit::Color::gray();
    // Slots count from 1 and the quests count too: after 2 quests the first empty slot is row 2
    // and reads "Empty Quest slot 3".
    cell.mainLabel->setText("Empty Quest slot " + std::to_string(row + 1));
    cell.mainTextView->textColor = kit::Color::gray();
    cell.mainTextView->setAttributedText(
        AttributedStringFacade::iconText("castle", whereToFindQuests, std::nullopt, FontConfig::standardFont(), false));
    cell.mainTextView->setIsAccessibilityElement(true);
    cell.mainTextView->setAccessibilityValue(std::string(whereToFindQuests));
}

void ActiveQuestsViewController::mainButtonPressed(CustomButton& sender)
{
    askToRemove(sender);
}

void ActiveQuestsViewController::askToRemove(CustomButton& sender)
{
    // The button does not know its row, so its top left corner is converted to the table's
    // coordinates and the table tells which row lies there.
    const auto row = tableView->indexPathForRow(sender.convert({0, 0}, tableView));
    // Only a quest the table shows can be chosen: the list may have changed meanwhile.
    if (!row || row->row < 0 || static_cast<std::size_t>(row->row) >= activeQuests.size()) return;
    // Keeps the quest and not its row, so a reload before the answer cannot turn the choice into
    // another quest.
    lastSelectedQuest = activeQuests[static_cast<std::size_t>(row->row)];

    SpiritGuideInfo info;
    if (isAllowedToRemoveQuestsAtLocation) {
        info.summaryText = "Remove this Quest so you can add others?\n\nVisit each different Skull Castle within The "
                           "Beyond for different types of quests";
        info.actionButtonTitle = "Remove Quest";
        info.actionButtonImageName = "bad";
    } else {
        info.summaryText = "Cannot remove Quest.\n\nTo remove active quests, visit a Shrine within The Beyond or The "
                           "Infinite. Or visit an Active Quest Room within your Magical Home.";
    }
    spiritGuideFacade->show(std::move(info));
}

void ActiveQuestsViewController::spiritGuideActionPressed(const SpiritGuideInfo& /*info*/)
{
    if (!lastSelectedQuest) return;
    auto& player = Player::shared();
    // lastSelectedQuest still owns the quest after its removal, so its type can be read for the
    // next call.
    player.quests->removeQuest(*lastSelectedQuest);
    player.quests->removeOfferedQuests(lastSelectedQuest->type);
    player.journal->addEntry("You removed your Active quest", ActionType::activeQuests);
    // Until this reload the page's copy still lists the removed quest.
    reloadQuests();
}

}
