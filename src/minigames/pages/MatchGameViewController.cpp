/*
 * Plays a guessing game in which the player fills four slots from a picker page and each guess is
 * scored against an answer kept in the player's temporary state. viewDidLoad builds the views,
 * reads the events and the number of choices, then sets up the title and the game from them. A
 * slot's button notes its index and opens the picker; selectedItem puts the pick into that slot.
 * submitGuess files the scored turn in historicRounds, which feeds the table, and either clears
 * the slots or calls winGame, which reveals the answer, pays the loot and drops the answer.
 */
#include "minigames/pages/MatchGameViewController.hpp"

#include "core/EventFacade.hpp"
#include "items/Item.hpp"
#include "kit/Accessibility.hpp"
#include "kit/NavigationController.hpp"
#include "kit/RunLoop.hpp"
#include "kit/Storyboards.hpp"
#include "kit/WeakRef.hpp"
#include "online/AchievementsFacade.hpp"
#include "state/Player.hpp"
#include "state/PlayerCustomisation.hpp"
#include "state/PlayerTemporaryState.hpp"
#include "ui/AccessibilityFacade.hpp"
#include "ui/AttributedStringFacade.hpp"
#include "ui/AudioSoundEffectsFacade.hpp"
#include "ui/BackgroundImage.hpp"
#include "ui/CustomButton.hpp"
#include "ui/CustomImageView.hpp"
#include "ui/CustomLabel.hpp"
#include "ui/CustomTableViewCell.hpp"
#include "ui/FontConfig.hpp"
#include "ui/ItemAnimator.hpp"
#include "ui/SpiritGuideFacade.hpp"
#include "ui/VibrationFacade.hpp"
#include "world/PlayerLocation.hpp"

namespace tarnix {
namespace {

constexpr const char* matchCellIdentifier = "Cell";
// Leaves room for the cell's own layout, whose lowest label ends at 74 + 48 = 122.
constexpr double matchRowHeight = 125;
constexpr double slotSize = 70;
// Seconds to wait before the spoken focus moves: this one after a pick, the next one after a wrong
// guess.
constexpr double selectionFocusDelay = 0.75;
constexpr double roundFocusDelay = 0.5;
constexpr const char* ordinals[] = {"first", "second", "third", "fourth"};

// One scored round: its number, the four guessed items and what was right.
class MatchGameTableViewCell final : public kit::TableViewCell {
public:
    // The content view owns the subviews, and the members only point at them for cellForRowAt to
    // fill. The pictures are 40 wide at steps of 50, so their x is 16, 66, 116 and 166.
    MatchGameTableViewCell()
    {
        auto& content = contentView();
        turnNumberLabel = content.addNew<CustomLabel>(kit::Rect::make(16, 4, 300, 24));
        for (std::size_t i = 0; i < imageViews.size(); ++i) {
            imageViews[i] = content.addNew<CustomImageView>(
                kit::Rect::make(16 + static_cast<double>(i) * 50, 30, 40, 40));
            imageViews[i]->setIsAccessibilityElement(true);
        }
        resultsLabel = content.addNew<CustomLabel>(kit::Rect::make(16, 74, 340, 48));
        resultsLabel->numberOfLines = 0;
    }

    std::array<CustomImageView*, 4> imageViews{};
    CustomLabel* resultsLabel = nullptr;
    CustomLabel* turnNumberLabel = nullptr;
};

// Zero would get the "s" too, but resultsText asks only for counts of 1 or more.
std::string plural(std::int64_t count)
{
    return count == 1 ? "" : "s";
}

// " 1. 3." on the first realm, where the slots are told; nothing elsewhere.
std::string positionList(const std::vector<int>& indexes, MapType realm)
{
    std::string list;
    if (realm != MapType::map1) return list;
    for (int index : indexes) list += " " + std::to_string(index + 1) + ".";
    return list;
}

// A slot without an item shows the question mark, the same picture startGame puts over the hidden
// answer.
void showGuessImage(CustomButton& button, const std::optional<std::string>& imageName)
{
    button.setImageName(imageName.value_or("questionMark"));
}

}

// The realm is read once, here. The title, the number of choices, the position hints and the loot
// all go by this value while the page lives.
MatchGameViewController::MatchGameViewController()
{
    currentMapType = Player::shared().location->mapType();
}

MatchGameViewController::~MatchGameViewController() = default;

void MatchGameViewController::viewDidLoad()
{
    kit::ViewController::viewDidLoad();
    const auto bounds = view().bounds();
    headerLabel = view().addNew<CustomLabel>(kit::Rect::make(16, 0, bounds.width() - 32, 60));
    headerLabel->numberOfLines = 0;
    headerLabel->textAlignment = kit::TextAlignment::center;
    // The hidden combination: pictures only, told in words by the win's message.
    for (std::size_t i = 0; i < answerImageViews.size(); ++i) {
        answerImageViews[i] = view().addNew<CustomImageView>(
            kit::Rect::make(16 + static_cast<double>(i) * (slotSize + 10), 64, slotSize, slotSize));
    }
    // The x positions are those of the answer pictures, 16, 96, 176 and 256, so each guess stands
    // 80 below the hidden item it is meant for.
    for (std::size_t i = 0; i < guessButtons.size(); ++i) {
        auto* button = view().addNew<CustomButton>(
            kit::Rect::make(16 + static_cast<double>(i) * (slotSize + 10), 144, slotSize, slotSize));
        // Carries the slot's index to guessButtonPressed.
        button->tag = static_cast<std::int64_t>(i);
        button->onTap = [this, button] { guessButtonPressed(*button); };
        guessButtons[i] = button;
    }
    proceedButton = view().addNew<CustomButton>(kit::Rect::make(16, 224, bounds.width() - 32, 44));
    proceedButton->onTap = [this] { proceedButtonPressed(); };
    tableView = view().addNew<kit::TableView>(kit::Rect::make(0, 276, bounds.width(), bounds.height() - 276));
    tableView->registerCell<MatchGameTableViewCell>(matchCellIdentifier);
    // Both are set before startGame reloads the table, which then asks this page for its rows.
    tableView->dataSource = this;
    tableView->delegate = this;
    // setUpPage reads the events for the title and, through startGame, passes on choiceCount, so
    // this has to come first.
    checkLiveEvents();
    setUpPage();
}

// Runs once for each load of the page: an event that starts or ends while the page is open changes
// neither the title nor the loot.
void MatchGameViewController::checkLiveEvents()
{
    events = MatchGameRules::liveEvents(EventFacade().activeEvent());
    choiceCount = MatchGameRules::choiceCount(currentMapType);
    spiritGuidePlayerWins = std::make_shared<SpiritGuideFacade>(this);
    spiritGuidePlayerWins->animationTime = 0.25;
}

void MatchGameViewController::setUpPage()
{
    BackgroundImage::addBackgroundImage(*this);
    // A live event takes the title before the realm does, so easy or hard is not shown during one.
    if (events.isAcademiaDoubleEventLive || events.isAnnualTripleEventLive) {
        setTitle("Academia Event Active!");
    } else if (currentMapType == MapType::map1) {
        setTitle("Academia Game (Easy)");
    } else if (currentMapType == MapType::mapInfinite) {
        setTitle("Academia Game (Hard)");
    } else {
        setTitle("Academia Game");
    }
    startGame();
}

// Serves the first game and "New Game" alike. After a win the options and the answer have been
// emptied by winGame, so startGameIfNone finds none left from the solved game.
void MatchGameViewController::startGame()
{
    MatchGameRules::startGameIfNone(Player::shared().temporaryState, choiceCount);
    headerLabel->setText(question);
    headerLabel->setAccessibilityLabel(instructions);
    currentRound = MatchGameCurrentRound();
    historicRounds.clear();
    for (auto* image : answerImageViews) image->loadImage("questionMark", kit::ContentMode::scaleAspectFit);
    resetGuessButtons();
    // winGame disables the slots, so a new game has to enable them again.
    for (auto* button : guessButtons) button->enabled = true;
    isPlayerWonCurrentGame = false;
    // Empties the table on the page, as the history was cleared above.
    tableView->reloadData();
}

// Drops the picks together with their pictures, so that what is shown and what submitGuess reads
// agree. It runs for a new game and after a wrong guess, and leaves the history alone.
void MatchGameViewController::resetGuessButtons()
{
    currentRound = MatchGameCurrentRound();
    for (std::size_t i = 0; i < guessButtons.size(); ++i) {
        auto& button = *guessButtons[i];
        showGuessImage(button, std::nullopt);
        button.setAccessibilityLabel(std::string("Guess ") + ordinals[i] + " item");
        button.configure(true, std::nullopt, std::nullopt, false);
    }
    // There is nothing to submit until selectedItem finds the guess complete.
    proceedButton->hidden = true;
    proceedButton->configure(true, "smallGood", "Submit guess", false);
    proceedButton->setAccessibilityLabel("Submit your guess");
}

void MatchGameViewController::guessButtonPressed(CustomButton& sender)
{
    // Stored before the picker opens, because selectedItem is later told the item but not the
    // slot.
    lastSelectedIndex = static_cast<int>(sender.tag);
    auto* stack = navigationController();
    if (!stack) return;
    auto picker = kit::Storyboard(MatchSelectionViewController::storyboardName)
                      .instantiate<MatchSelectionViewController>(MatchSelectionViewController::storyboardIdentifier);
    // shared_from_this needs the page to be held by a shared_ptr, as the factory in
    // registerAcademiaPages makes it. The dynamic cast then crosses from the page's base class to
    // the delegate interface.
    picker->delegate = std::dynamic_pointer_cast<MatchSelectionViewControllerDelegate>(shared_from_this());
    stack->pushViewController(picker, true);
}

// The same button reads "Submit guess" during a game and "New Game" after a win; submitGuess tells
// the two apart by isPlayerWonCurrentGame.
void MatchGameViewController::proceedButtonPressed()
{
    submitGuess();
}

void MatchGameViewController::selectedItem(const std::shared_ptr<Item>& item)
{
    // A null pick leaves the slot as it was.
    if (!item) return;
    // A slot can be filled again, and the new item replaces the old one. The same item in two
    // slots is not refused here.
    switch (lastSelectedIndex) {
    case 0: currentRound.guess1 = item; break;
    case 1: currentRound.guess2 = item; break;
    case 2: currentRound.guess3 = item; break;
    case 3: currentRound.guess4 = item; break;
    default: break;
    }
    const std::array guesses{currentRound.guess1, currentRound.guess2, currentRound.guess3, currentRound.guess4};
    for (std::size_t i = 0; i < guessButtons.size(); ++i) {
        // Slots still empty keep the question mark and the label that resetGuessButtons gave them.
        if (!guesses[i]) continue;
        auto& button = *guessButtons[i];
        showGuessImage(button, guesses[i]->imageName());
        button.setAccessibilityLabel(guesses[i]->displayName() + " is " + ordinals[i] + " item guessed");
        button.configure(false, std::nullopt, std::nullopt, false);
    }
    const bool isComplete = currentRound.completedGuess().has_value();
    proceedButton->hidden = !isComplete;
    kit::View* next = isComplete ? static_cast<kit::View*>(proceedButton) : nullptr;
    // Until the guess is complete the focus goes back to the slot just filled, and after that to
    // the submit button. The index is tested for being negative before the cast, which would turn
    // it into a huge number.
    if (!next && lastSelectedIndex >= 0 && lastSelectedIndex < static_cast<int>(guessButtons.size()))
        next = guessButtons[static_cast<std::size_t>(lastSelectedIndex)];
    if (next) AccessibilityFacade::focus(next, selectionFocusDelay);
}

void MatchGameViewController::submitGuess()
{
    // After a win the tap means a new game, and no guess is scored.
    if (isPlayerWonCurrentGame) {
        startGame();
        return;
    }
    const auto guess = currentRound.completedGuess();
    // A reference into the shared state, not a copy: winGame empties that answer, so it must not
    // be read after the call.
    const auto& answer = Player::shared().temporaryState.matchGameAnswer;
    if (!guess || !answer) return;
    auto turn = MatchGameCalculator().scoreGuess(*answer, *guess);
    turn.guess = *guess;
    // Taken from turn before turn is moved into the history below. An answer of four items needs
    // four exact hits.
    const bool isWon = turn.correctItemAndPlaceCount >= static_cast<std::int64_t>(answer->size());
    // Filed before winGame runs, because the round number in the message, the achievement and the
    // payout all use the size of the history.
    historicRounds.push_back(std::move(turn));
    if (!isWon) {
        resetGuessButtons();
        tableView->reloadData();
        // Row 0 is the round just scored, as the newest stands on top. The weak reference covers a
        // page that is closed within the half second.
        kit::dispatchMainAfter(roundFocusDelay, [weak = kit::weakRef(this)] {
            auto self = weak.lock();
            if (!self || !self->tableView) return;
            AccessibilityFacade::focus(self->tableView->cellForRow(kit::IndexPath::forRow(0, 0)));
        });
        return;
    }
    winGame();
    tableView->reloadData();
}

void MatchGameViewController::winGame()
{
    isPlayerWonCurrentGame = true;
    // A single round in the history means the first guess was right.
    if (historicRounds.size() < 2) {
        achievementFacade = std::make_unique<AchievementsFacade>(this);
        achievementFacade->unlockAchievement(Achievement::academic);
    }
    auto& state = Player::shared().temporaryState;
    // A copy, so the pictures and the loot do not depend on the stored answer, which is reset at
    // the end. Without an answer the list is empty and no picture is revealed.
    const auto answer = state.matchGameAnswer.value_or(MatchGameItems{});
    for (auto* button : guessButtons) button->enabled = false;
    for (std::size_t i = 0; i < answerImageViews.size() && i < answer.size(); ++i)
        answerImageViews[i]->loadImage(answer[i]->imageName(), kit::ContentMode::scaleAspectFit);

    headerLabel->setText("You guessed all 4 items correctly.");
    headerLabel->setAccessibilityLabel("You guessed all 4 items correctly.");
    proceedButton->hidden = false;
    proceedButton->configure(true, "smallGood", "New Game", false);
    proceedButton->setAccessibilityLabel("Setup a new game");

    // One list serves the message, the payout and the animation, so that all three go by the same
    // items.
    const auto loot = MatchGameRules::makeLoot(answer, currentMapType, events,
                                               Player::shared().customisation->playerEnhancement());
    kit::AttributedString lootText;
    for (std::size_t i = 0; i < loot.size(); ++i) {
        const auto& item = *loot[i];
        lootText += AttributedStringFacade::iconText(item.imageName(), item.displayName() + " " + std::to_string(item.count()),
                                                     std::nullopt, std::nullopt, false);
        // A comma and a line break follow each item but the last, which takes the full stop.
        lootText += AttributedStringFacade::colouredText(i + 1 < loot.size() ? ",\n" : ".", std::nullopt, false);
    }
    SpiritGuideInfo info;
    info.summaryAttrString = AttributedStringFacade::colouredText("Congratulations! You won on round " +
                                                                      std::to_string(historicRounds.size()) +
                                                                      " & have looted:\n",
                                                                  std::nullopt, false) +
                             lootText;
    spiritGuidePlayerWins->show(std::move(info));

    MatchGameRules::payOut(loot, historicRounds.size(), currentMapType);

    // One gem anywhere in the loot is enough to change the sound and the vibration.
    const bool hasGem = std::any_of(loot.begin(), loot.end(), [](const auto& item) { return item->itemId == "gem"; });
    if (hasGem) {
        AudioSoundEffectsFacade::shared().playSound("sonavel_gems", false);
        VibrationFacade().vibrate(2);
    } else {
        AudioSoundEffectsFacade::shared().playSound("sonavel_veryGood", false);
        VibrationFacade().vibrateOnce();
    }
    animateLoot(loot);
    // Done last, when nothing above needs the state any more. With both gone, the next startGame
    // cannot carry on with the solved answer.
    state.matchGameOptions.reset();
    state.matchGameAnswer.reset();
}

void MatchGameViewController::animateLoot(const MatchGameItems& loot)
{
    ItemAnimator animator;
    animator.parentViewController = kit::weakRef<kit::ViewController>(this);
    if (auto* stack = navigationController()) animator.navigationController = kit::weakRef(stack);
    const auto bounds = view().bounds();
    // Starts at the centre of the third answer picture, x 176 + 35 = 211 and y 64 + 35 = 99 as
    // laid out in viewDidLoad, and ends 40 below the page's lower edge, at 30% of its width.
    animator.animateItems(loot, answerImageViews[2]->frame().center(),
                          kit::Point{bounds.width() * 0.3, bounds.height() + 40});
}

// The winning round gets a row too, because submitGuess files it before reloading the table.
int MatchGameViewController::numberOfRowsInSection(kit::TableView&, int)
{
    return static_cast<int>(historicRounds.size());
}

// Two exact hits at indexes 0 and 2 give "2 correct items in correct positions", followed on the
// first realm by 1. and 3. and elsewhere by no numbers. A kind with count 0 gets no line, and when
// both are 0 a single line says that nothing was correct.
kit::AttributedString MatchGameViewController::resultsText(const MatchGameTurn& turn) const
{
    const auto exact = turn.correctItemAndPlaceCount;
    const auto elsewhere = turn.correctItemWrongPlaceCount;
    if (exact == 0 && elsewhere == 0)
        return AttributedStringFacade::iconText("bad", "0 correct items\n", std::nullopt, std::nullopt, false);
    kit::AttributedString text;
    if (exact >= 1) {
        text += AttributedStringFacade::iconText(
            "smallGood",
            std::to_string(exact) + " correct item" + plural(exact) + " in correct position" + plural(exact) + " " +
                positionList(turn.correctItemAndPlaceIndexes, currentMapType) + "\n",
            std::nullopt, std::nullopt, false);
    }
    if (elsewhere >= 1) {
        text += AttributedStringFacade::iconText(
            "smallNeutral",
            std::to_string(elsewhere) + " correct item" + plural(elsewhere) + " in wrong position" + plural(elsewhere) +
                " " + positionList(turn.correctItemWrongPlaceIndexes, currentMapType),
            std::nullopt, std::nullopt, false);
    }
    return text;
}

std::shared_ptr<kit::TableViewCell> MatchGameViewController::cellForRowAt(kit::TableView& table, kit::IndexPath indexPath)
{
    auto cell = table.dequeueReusableCell<MatchGameTableViewCell>(matchCellIdentifier, indexPath);
    cell->selectionStyle = kit::TableViewCellSelectionStyle::none;
    // Newest first: with 3 rounds, row 0 gives position 2, shown as "Round 3". The arithmetic is
    // unsigned, so a row past the end, or any row of an empty history, wraps to a huge value,
    // which the next test catches by returning the cell unfilled.
    const auto position = historicRounds.size() - 1 - static_cast<std::size_t>(indexPath.row);
    if (position >= historicRounds.size()) return cell;
    const auto& turn = historicRounds[position];
    const auto number = std::to_string(position + 1);
    for (std::size_t i = 0; i < cell->imageViews.size(); ++i) {
        auto* image = cell->imageViews[i];
        const auto item = i < turn.guess.size() ? turn.guess[i] : nullptr;
        if (!item) continue;
        image->loadImage(item->imageName(), kit::ContentMode::scaleAspectFit);
        // The item's name, not its picture's file name: a file name is not speech.
        image->setAccessibilityLabel(item->displayName() + " was guess " + std::to_string(i + 1));
    }
    cell->turnNumberLabel->font = FontConfig::boldFont();
    cell->turnNumberLabel->setText("Round " + number);
    cell->turnNumberLabel->setAccessibilityLabel("Round " + number + " results:");
    const auto results = resultsText(turn);
    cell->resultsLabel->setAttributedText(results);
    // Made from the same string as the drawn text, so what is heard and what is seen cannot drift
    // apart.
    cell->resultsLabel->setAccessibilityLabel(kit::spokenText(results.string()));
    return cell;
}

std::optional<double> MatchGameViewController::heightForRowAt(kit::TableView&, kit::IndexPath)
{
    return matchRowHeight;
}

}
