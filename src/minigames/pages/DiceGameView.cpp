/*
 * Builds the dice page once and then keeps it in step with the DiceGame it owns: taps and rolls
 * change the game, and refresh copies its state into labels, colours and spoken text. rollDice
 * leads each turn and, on the last roll, hands over to settle, which makes the loot, shows it,
 * pays it out and lists it. The outlets are filled in viewDidLoad, and refresh does nothing before
 * that. A page plays a single game; showDiceGame makes a new page for the next one.
 */
#include "minigames/pages/DiceGameView.hpp"

#include "core/CooldownKeys.hpp"
#include "hub/PagePresenter.hpp"
#include "items/Item.hpp"
#include "items/LootGenerator.hpp"
#include "kit/Application.hpp"
#include "kit/Animation.hpp"
#include "kit/ImageView.hpp"
#include "kit/Label.hpp"
#include "kit/Log.hpp"
#include "kit/NavigationController.hpp"
#include "kit/ScrollView.hpp"
#include "kit/StackView.hpp"
#include "kit/WeakRef.hpp"
#include "kit/Window.hpp"
#include "minigames/pages/RulesView.hpp"
#include "online/AchievementsFacade.hpp"
#include "state/Player.hpp"
#include "state/TimeFacade.hpp"
#include "ui/AccessibilityFacade.hpp"
#include "ui/AudioSoundEffectsFacade.hpp"
#include "ui/BackgroundImageDeclarative.hpp"
#include "ui/CustomButtonDeclarative.hpp"
#include "ui/LootAnimationWindow.hpp"
#include "ui/VibrationFacade.hpp"
#include "world/MapQueries.hpp"
#include "world/MapEnviron.hpp"
#include "world/PlayerLocation.hpp"

namespace tarnix {
namespace {

// Indexed by die position, 0 to 4, and used in the spoken label alone; the letters are not drawn
// on the page.
constexpr const char* dieLetters[] = {"A)", "B)", "C)", "D)", "E)"};
constexpr const char* gameDie = "\xF0\x9F\x8E\xB2";   // the game-die picture character
constexpr double dieSize = 60;

std::shared_ptr<kit::Label> makeLabel(kit::Font font, int lines = 0)
{
    auto label = std::make_shared<kit::Label>();
    label->font = std::move(font);
    label->numberOfLines = lines;
    return label;
}

// Asked at the moment of settling, so the square the player is on then is the one that counts for
// the loot.
bool standsOnMembersArea()
{
    const auto& location = *Player::shared().location;
    const auto square = MapQueries::shared().mapEnviron(location.mapType(), location.rowIndex, location.columnIndex);
    return square->mapEnvironType == MapEnvironType::membersArea;
}

}

void PagePresenter::showDiceGame()
{
    push([] {
        auto page = std::make_shared<DiceGameView>();
        page->navigationItem().setBackButtonTitle("");
        return page;
    });
}

DiceGameView::DiceGameView() : lootAnimationWindow(std::make_shared<LootAnimationWindow>()) {}
// Defaulted here and not in the header, which only forward-declares AchievementsFacade: the
// unique_ptr needs the complete type to destroy it.
DiceGameView::~DiceGameView() = default;

void DiceGameView::viewDidLoad()
{
    setTitle(title);
    auto scroll = std::make_shared<kit::ScrollView>(view().bounds());
    auto* column = scroll->addNew<kit::StackView>(view().bounds());
    column->axis = kit::Axis::vertical;
    column->spacing = 10;

    auto headerStack = std::make_shared<kit::StackView>();
    headerStack->axis = kit::Axis::vertical;
    headerStack->spacing = 8;
    // The stack keeps the label alive and returns a pointer to its base type, hence the cast; the
    // outlet itself owns nothing.
    introLabel = static_cast<kit::Label*>(headerStack->addArrangedSubview(makeLabel({"headline", 17, true})));
    scoreLabel = static_cast<kit::Label*>(headerStack->addArrangedSubview(makeLabel({"body", 17, true})));
    // One element, so the counter, the score and the rules are heard together.
    headerStack->setIsAccessibilityElement(true);
    header = column->addArrangedSubview(headerStack);

    for (int row = 0; row < 2; ++row) {
        auto dieRow = std::make_shared<kit::StackView>();
        dieRow->spacing = 16;
        // Row 0 takes positions 0 to 2 and row 1 takes 3 and 4, where min cuts the upper bound
        // from 6 to 5.
        for (int position = row * 3; position < std::min(5, row * 3 + 3); ++position) {
            auto cell = std::make_shared<kit::StackView>(kit::Rect::make(0, 0, dieSize, dieSize + 20));
            cell->axis = kit::Axis::vertical;
            cell->spacing = 8;
            dieFaces[position] = static_cast<kit::Label*>(cell->addArrangedSubview(makeLabel({"title", 28, false}, 1)));
            auto caption = makeLabel({"caption", 12, false}, 1);
            caption->textColor = kit::Color::systemGreen();
            dieCaptions[position] = static_cast<kit::Label*>(cell->addArrangedSubview(caption));
            // Face and caption are heard as one element, whose text refresh takes from dieLabel.
            cell->setIsAccessibilityElement(true);
            // The roll count is not checked here; refresh shows whatever hold state toggleHold
            // leaves behind.
            cell->onTapGesture = [this, position] {
                game.toggleHold(position);
                refresh();
            };
            dieCells[position] = dieRow->addArrangedSubview(cell);
        }
        column->addArrangedSubview(dieRow);
    }

    // This button gets an action and no page builder. The Scoring button below is the reverse: it
    // gets a builder that makes the RulesView when called.
    rollButton = static_cast<CustomButtonDeclarative*>(column->addArrangedSubview(
        std::make_shared<CustomButtonDeclarative>("Roll Dice", std::nullopt, true, true, [this] { rollDice(); }, nullptr)));
    scoringButton = static_cast<CustomButtonDeclarative*>(column->addArrangedSubview(std::make_shared<CustomButtonDeclarative>(
        "Scoring", std::nullopt, false, true, nullptr, [] { return std::make_shared<RulesView>(); })));
    scoringButton->setAccessibilityLabel("Go to Scoring page");

    auto summary = std::make_shared<kit::StackView>();
    summary->axis = kit::Axis::vertical;
    summary->spacing = 4;
    summary->setIsAccessibilityElement(true);
    // Stays hidden until showLootSummary has something to list.
    summary->hidden = true;
    lootSummary = static_cast<kit::StackView*>(column->addArrangedSubview(summary));

    closeButton = static_cast<CustomButtonDeclarative*>(column->addArrangedSubview(
        std::make_shared<CustomButtonDeclarative>("Close Game", std::nullopt, false, true, [this] { closeGame(); }, nullptr)));
    closeButton->setAccessibilityLabel("Close screen and return to Actions page");

    view().addSubview(std::make_shared<BackgroundImageDeclarative>("parchment_background", 1.0, scroll));
    refresh();
}

void DiceGameView::viewWillAppear(bool animated)
{
    kit::ViewController::viewWillAppear(animated);
    // The intro text is renewed in here, so refresh has to follow to put it on the page.
    recordLastPlayed();
    refresh();
}

void DiceGameView::recordLastPlayed()
{
    game.updateIntroText();
    TimeFacade::stampCooldown(diceGameLastPlayedDateTimeKey, diceGameLastPlayedSecsPlayedKey);
}

void DiceGameView::rollDice()
{
    // Protects settle as well: with no roll after the last one, the loot is made and paid out once
    // a page.
    if (game.rollCount >= DiceGame::maxRolls) return;
    AudioSoundEffectsFacade::shared().playSound("sonavel_dice", false);
    VibrationFacade().impactOnce(kit::ImpactStyle::light);
    // The score below is taken from the dice, so the roll in this closure must have happened by
    // the time animate returns. The inner refresh changes the faces within the animation, while
    // the score shown is still the old one.
    kit::animate(0.4, 0, kit::AnimationCurve::easeInOut, [this] {
        game.rerollUnheldDice();
        refresh();
    });
    AccessibilityFacade::focus(header);
    game.score = game.scoreHand().score;
    // Compared after the roll, so the roll that reaches maxRolls settles in the same call.
    if (game.rollCount == DiceGame::maxRolls) settle();
    game.updateIntroText();
    refresh();
}

// The order matters: makeLoot fills lootItems, which the animation and the summary then read. The
// generator gets the inventory as it stands before the payout.
void DiceGameView::settle()
{
    LootGenerator generator(*Player::shared().inventory);
    game.makeLoot(generator, standsOnMembersArea());
    const auto screen = kit::mainScreenBounds();
    lootAnimationWindow->showLoot(
        game.lootItems, [] { kit::Console::print("Loot animation done"); }, screen.center(),
        kit::Point{screen.center().x, screen.size.height - 40});
    if (game.score >= DiceGame::achievementScore) {
        // Stays null when there is no key window, and the facade is made all the same. It is kept
        // in a member so that it outlives this call.
        kit::ViewController* parent = nullptr;
        if (auto* window = kit::Application::shared().keyWindow())
            parent = AchievementsFacade::topmostViewController(window->rootViewController());
        achievementsFacade = std::make_unique<AchievementsFacade>(parent);
        achievementsFacade->unlockAchievement(Achievement::diceMaster);
    }
    game.payOut();
    AudioSoundEffectsFacade::shared().playSound("sonavel_good", false);
    VibrationFacade().vibrate(2);
    showLootSummary();
    // rollDice has already sent the focus to the header, so the delay of one second lets the
    // winnings take it afterwards.
    AccessibilityFacade::focus(lootSummary, lootFocusDelay);
}

void DiceGameView::closeGame()
{
    // Outside a navigation controller there is nothing to pop, and the call does nothing.
    if (auto* stack = navigationController()) stack->popViewController(true);
}

// For position 2 with value 4 and a hold the result is "Dice C) is a 4, Held". Value 0 means not
// rolled yet. The hint to hold is added only for a die that is not held while canHoldDice agrees.
std::string DiceGameView::dieLabel(int position) const
{
    const auto& die = game.dice[static_cast<std::size_t>(position)];
    std::string label = std::string("Dice ") + dieLetters[position] + " ";
    label += die.value == 0 ? "Not rolled" : "is a " + std::to_string(die.value);
    if (die.isHeld) label += ", Held";
    else if (game.canHoldDice()) label += ", Select to hold";
    return label;
}

std::string DiceGameView::headerLabel() const
{
    // Before the first roll there is no score, and after the last no rolls are left: an empty
    // part takes no full stop of its own.
    std::string text;
    for (const auto& part : {game.displayedIntroText, game.currentScoreText(false)}) {
        if (!part.empty()) text += part + ". ";
    }
    return text + instructions;
}

std::string DiceGameView::lootAnnouncement() const
{
    std::string text = "You got " + game.currentScoreText(true) + " and won: ";
    // The full stop and line break after each item keep the items apart when the text is read out.
    for (const auto& item : game.lootItems) text += item->displayName() + " " + std::to_string(item->count()) + ".\n";
    return text;
}

void DiceGameView::refresh()
{
    // header stands for all the outlets: viewDidLoad sets it early but calls refresh only once the
    // others are set too.
    if (!header) return;
    introLabel->setText(game.displayedIntroText);
    scoreLabel->setText(game.currentScoreText(false));
    header->setAccessibilityLabel(headerLabel());
    for (int position = 0; position < 5; ++position) {
        const auto& die = game.dice[static_cast<std::size_t>(position)];
        dieFaces[position]->setText(std::string(gameDie) + " " + (die.value == 0 ? "?" : std::to_string(die.value)));
        dieFaces[position]->backgroundColor =
            die.isHeld ? kit::Color::systemGreen().withAlpha(0.3) : kit::Color::systemGray().withAlpha(0.2);
        dieCaptions[position]->setText(die.isHeld ? "Held" : "");
        dieCells[position]->setAccessibilityLabel(dieLabel(position));
    }
    // The same limit as the guard in rollDice, so the button is disabled as soon as a tap would
    // have no effect.
    rollButton->enabled = game.rollCount < DiceGame::maxRolls;
}

// Adds rows without removing earlier ones, so a second call would list the loot twice; settle
// calls it once a page. For an unfinished game or empty loot the summary stays hidden.
void DiceGameView::showLootSummary()
{
    if (!game.isFinished() || game.lootItems.empty()) return;
    auto heading = makeLabel({"headline", 17, true});
    heading->setText("You got " + game.currentScoreText(true) + " & won:");
    lootSummary->addArrangedSubview(heading);
    for (const auto& item : game.lootItems) {
        auto row = std::make_shared<kit::StackView>();
        auto picture = std::make_shared<kit::ImageView>(item->imageName());
        picture->setFrame(kit::Rect::make(0, 0, 20, 20));
        row->addArrangedSubview(picture);
        auto name = makeLabel({"body", 17, false}, 1);
        name->setText(item->displayName() + " " + std::to_string(item->count()));
        row->addArrangedSubview(name);
        lootSummary->addArrangedSubview(row);
    }
    // The summary is a single spoken element, so its label has to hold the whole list.
    lootSummary->setAccessibilityLabel(lootAnnouncement());
    lootSummary->hidden = false;
}

}
