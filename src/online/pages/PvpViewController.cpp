/*
 * Runs a turn-based fight between two players' tames, from paying the bet to collecting the prize.
 * A match arrives at handleTurn, which loads it into matchInterface and chooses by match state and
 * by the number of tames in its data whether to start, accept, continue, win, refund or wait.
 * matchInterface holds the match and both tames, and the labels are drawn from it. PvpLedger keeps
 * the bets by match id, and bets, prizes and refunds go through it, so an event that comes twice
 * is not charged twice.
 */
#include "online/pages/PvpViewController.hpp"

#include "combat/pages/ConflictAnimator.hpp"
#include "items/PlayerInventory.hpp"
#include "kit/GameNetwork.hpp"
#include "kit/Log.hpp"
#include "kit/NavigationController.hpp"
#include "kit/SegmentedControl.hpp"
#include "kit/Storyboards.hpp"
#include "online/AchievementsFacade.hpp"
#include "online/PvpLedger.hpp"
#include "online/pages/TameSelectionViewController.hpp"
#include "quests/PlayerJournal.hpp"
#include "state/Player.hpp"
#include "state/PlayerFigures.hpp"
#include "state/Stats.hpp"
#include "ui/AlertFacade.hpp"
#include "ui/AttributedStringFacade.hpp"
#include "ui/AudioSoundEffectsFacade.hpp"
#include "ui/BackgroundImage.hpp"
#include "ui/ColorConfig.hpp"
#include "ui/CustomButton.hpp"
#include "ui/CustomImageView.hpp"
#include "ui/CustomLabel.hpp"
#include "ui/FontConfig.hpp"
#include "ui/HealthBarColors.hpp"
#include "ui/ItemAnimator.hpp"
#include "ui/StatsProgressView.hpp"
#include "ui/VibrationFacade.hpp"

#include <string>

namespace tarnix {
namespace {

constexpr double pvpMargin = 16;
const std::string coinName = "Silver Coins";
const std::string gemName = "Golden Gems";
const std::string refusedDataText = "The other player's match data could not be read.";

struct TameLook {
    const char* element;
    const char* elementIcon;
    const char* bonusText;
};

// The elements form a ring: wood beats water, water beats fire, fire beats wood. The bonus text
// says only which bonus a type can have; showElementBonus checks whether it applies against the
// enemy at hand. The last return serves a value outside the enum.
TameLook look(TameItemType type)
{
    switch (type) {
    case TameItemType::tame1: return {"Wood", "wood", "Wood vs Water Element Damage active"};
    case TameItemType::tame2: return {"Water", "water", "Water vs Fire Element Damage active"};
    case TameItemType::tame3: return {"Fire", "lava", "Fire vs Wood Element Damage active"};
    }
    return {"Wood", "wood", ""};
}

// The enum value is the index into the table, so the table's rows must stay in the order of the
// enum.
std::string displayName(TameItemType type)
{
    return std::string(tameItemTypeTable[static_cast<std::size_t>(type)].displayName);
}

// The enum's raw value doubles as the picture's name, so changing one means changing the other.
std::string imageName(TameItemType type)
{
    return std::string(kit::rawValue(type));
}

kit::Color pvpGreen()
{
    return kit::Color::rgba(0, 200.0 / 255, 0, 1);
}

}

PvpViewController::PvpViewController() = default;

PvpViewController::~PvpViewController()
{
    // The tap handlers hold a bare pointer to this page, so they are cleared in case a button
    // outlives it. The null test covers a page whose view was never loaded.
    for (auto* button : {selectTameButton, findMatchButton, attackButton})
        if (button) button->onTap = nullptr;
}

void PvpViewController::viewDidLoad()
{
    kit::ViewController::viewDidLoad();
    setTitle("Player vs Player (PvP)");
    BackgroundImage::addBackgroundImage(*this);
    const double width = view().bounds().width();
    // Two columns share the width with three margins. At a width of 390 each is (390 - 48) / 2 =
    // 171 wide; the right one starts at 32 + 171 = 203 and ends at 374, leaving the last margin of
    // 16.
    const double half = (width - 3 * pvpMargin) / 2;

    headerLabel = view().addNew<CustomLabel>(kit::Rect::make(pvpMargin, pvpMargin, width - 2 * pvpMargin, 80));
    headerLabel->numberOfLines = 0;
    headerLabel->font = FontConfig::largeBoldFont();

    // The outlets are passed as references to pointers, so one lambda can fill in the members of
    // either side. The frames inside are relative to the side's own stack, which is why both sides
    // use the same numbers.
    auto makeSide = [&](double left, kit::View*& stack, CustomLabel*& name, CustomLabel*& tameName, CustomImageView*& image,
                        CustomLabel*& health, CustomLabel*& strength, StatsProgressView*& bar) {
        stack = view().addNew<kit::View>(kit::Rect::make(left, 110, half, 260));
        // A screen reader goes through one player's whole side before it moves to the other.
        stack->shouldGroupAccessibilityChildren = true;
        name = stack->addNew<CustomLabel>(kit::Rect::make(0, 0, half, 24));
        tameName = stack->addNew<CustomLabel>(kit::Rect::make(0, 26, half, 24));
        image = stack->addNew<CustomImageView>(kit::Rect::make(0, 52, half, 120));
        image->setIsAccessibilityElement(false);
        health = stack->addNew<CustomLabel>(kit::Rect::make(0, 176, half, 24));
        strength = stack->addNew<CustomLabel>(kit::Rect::make(0, 202, half, 24));
        bar = stack->addNew<StatsProgressView>(kit::Rect::make(0, 230, half, 8));
    };
    makeSide(pvpMargin, leftPlayerStackView, leftNameLabel, leftTameNameLabel, leftImageView, leftTameHealthLabel,
             leftTameStrengthLabel, leftHealthBar);
    makeSide(2 * pvpMargin + half, rightPlayerStackView, rightNameLabel, rightTameNameLabel, rightImageView,
             rightTameHealthLabel, rightTameStrengthLabel, rightHealthBar);

    furtherInfoLabel = view().addNew<CustomLabel>(kit::Rect::make(pvpMargin, 380, width - 2 * pvpMargin, 70));
    furtherInfoLabel->numberOfLines = 0;
    selectTameButton = view().addNew<CustomButton>(kit::Rect::make(pvpMargin, 460, width - 2 * pvpMargin, 44));
    selectTameButton->onTap = [this] { selectFavouriteTameButtonPressed(); };
    betAmountSegmentedControl = view().addNew<kit::SegmentedControl>();
    betAmountSegmentedControl->setFrame(kit::Rect::make(pvpMargin, 512, width - 2 * pvpMargin, 32));
    betAmountSegmentedControl->setAccessibilityLabel("Bet");
    betAmountSegmentedControl->selectedSegmentTintColor = kit::Color::rgba(211.0 / 255, 154.0 / 255, 69.0 / 255, 1);
    findMatchButton = view().addNew<CustomButton>(kit::Rect::make(pvpMargin, 552, width - 2 * pvpMargin, 44));
    findMatchButton->onTap = [this] { findMatchButtonPressed(); };
    attackButton = view().addNew<CustomButton>(kit::Rect::make(pvpMargin, 604, width - 2 * pvpMargin, 44));
    attackButton->onTap = [this] { attackEnemyTameButtonPressed(); };

    // This has to follow makeSide, since it is given the two health bars made there.
    conflictAnimator = std::make_unique<ConflictAnimator>(this, leftHealthBar, rightHealthBar);

    // The labels are cleared before setUpBetOptions writes the betting instructions, or the
    // instructions would be wiped. The bet control stays hidden until checkArenaEntry has counted
    // the player's coins.
    resetLabels();
    findMatchButton->configure(true, std::string("tame1"), std::string("Battle"), false);
    findMatchButton->setAccessibilityLabel(
        "Go to Battle. Instructions: On the next game network page, to start a new match select 'Start Game'. "
        "To continue a match, select the match where 'Your turn' is announced");
    attackButton->configure(true, std::string("tame1"), std::string("Attack Enemy"), false);
    setAttackEnabled(false);
    setUpBetOptions();
}

// This runs on each return to the page, including from the tame selection page, so the button
// picks up a new favourite. It also takes the delegate role again each time, in case another page
// has held it.
void PvpViewController::viewDidAppear(bool animated)
{
    kit::ViewController::viewDidAppear(animated);
    GameCenterFacade::shared().delegate = std::dynamic_pointer_cast<GameCenterFacadeDelegate>(shared_from_this());
    // Once the player has pressed the battle button, the entry check no longer runs, so coming
    // back from the matchmaker does not replace the header of a match.
    if (!isEnteredPvpArena) checkArenaEntry();
    const auto tame = fightingTame(*Player::shared().inventory);
    selectTameButton->configure(false, tame->itemId, std::string("Fav Tame"), false);
    selectTameButton->setAccessibilityLabel("Select Favourite Tame");
}

// Without a colour the label keeps the one it had.
void PvpViewController::setHeader(const std::string& text, std::optional<kit::Color> color)
{
    headerLabel->setText(text);
    if (color) headerLabel->textColor = *color;
}

// Takes the page back to having no match. Pictures and bars stay hidden until refreshTames has a
// side to show in them. The bet segments are hidden but not removed, so the chosen bet can still
// be read by enterMatch.
void PvpViewController::resetLabels()
{
    furtherInfoLabel->setText("");
    furtherInfoLabel->setAccessibilityLabel(std::string());
    headerLabel->setText("");
    for (auto* image : {leftImageView, rightImageView}) image->hidden = true;
    for (auto* bar : {leftHealthBar, rightHealthBar}) bar->hidden = true;
    for (auto* label : {leftNameLabel, leftTameNameLabel, leftTameHealthLabel, leftTameStrengthLabel, rightNameLabel,
                        rightTameNameLabel, rightTameHealthLabel, rightTameStrengthLabel}) {
        label->setText("");
        label->setAccessibilityLabel(std::nullopt);
    }
    betAmountSegmentedControl->hidden = true;
    attackButton->enabled = false;
}

// Rebuilds the segments from the bets the player can afford, so it is called again whenever a bet,
// prize or refund has changed the coins. It also puts the selection back on the first segment and
// overwrites furtherInfoLabel.
void PvpViewController::setUpBetOptions()
{
    const std::string info = "Select how much you will bet if you join a new battle\n (Winner's prize fund is 3 times what you "
                             "bet, plus " + gemName + ": 1)";
    furtherInfoLabel->setAttributedText(AttributedStringFacade::iconText(std::string("tame1"), info, std::nullopt, std::nullopt, false));
    furtherInfoLabel->setAccessibilityLabel(info);
    betAmountSegmentedControl->removeAllSegments();
    int index = 0;
    for (const auto bet : affordableBets()) {
        // Only the first segment names the unit: bets of 100 and 500 would read "100 Coins" and
        // "500". selectedBet turns these titles back into amounts, so a change of wording here
        // must be made there too.
        betAmountSegmentedControl->insertSegment(index == 0 ? std::to_string(bet) + " Coins" : std::to_string(bet), index);
        ++index;
    }
    betAmountSegmentedControl->setSelectedSegmentIndex(0);
}

std::optional<std::int64_t> PvpViewController::selectedBet() const
{
    // The bet the selected segment shows, even when the coins changed since the segments were made.
    const auto title = betAmountSegmentedControl->titleForSegment(betAmountSegmentedControl->selectedSegmentIndex());
    if (!title) return std::nullopt;
    // Whole titles are compared, so 50 is not taken for 500. The result is only what the segment
    // shows; whether the player can still pay is settled by payBet.
    for (const auto bet : pvpBetOptions)
        if (*title == std::to_string(bet) || *title == std::to_string(bet) + " Coins") return bet;
    return std::nullopt;
}

// The first bet option is used as the minimum, so the list must not be empty and must start with
// its smallest bet. With a minimum of 100, owning exactly 100 lets the player in, while 99 hides
// both the battle button and the bets.
void PvpViewController::checkArenaEntry()
{
    const auto minimum = std::to_string(pvpBetOptions.front());
    const bool canEnter = silverCoinsOwned() >= pvpBetOptions.front();
    findMatchButton->hidden = !canEnter;
    betAmountSegmentedControl->hidden = !canEnter;
    if (!canEnter) {
        setHeader("You need at least " + minimum + " " + coinName + " to enter the PvP arena. Come back when you have more",
                  kit::Color::red());
    } else {
        setHeader("New matches: minimum cost of " + minimum + " " + coinName + ".\nContinue match: require refundable deposit of " +
                      minimum + " " + coinName + ".",
                  ColorConfig::black());
    }
}

void PvpViewController::findMatchButtonPressed()
{
    // The previous match is dropped before the matchmaker opens, so its tames cannot mix with
    // those of the match chosen next.
    matchInterface = MatchInterface{};
    resetLabels();
    isEnteredPvpArena = true;
    if (!GameCenterFacade::shared().isUsingGameCenter) return;
    auto matchmaker = std::make_shared<kit::GameNetworkMatchmakerViewController>(kit::GameNetwork::shared(),
                                                                                  kit::TurnBasedMatchRequest{2, 2, 2});
    matchmaker->turnBasedMatchmakerDelegate =
        std::dynamic_pointer_cast<kit::GameNetworkMatchmakerViewControllerDelegate>(shared_from_this());
    if (auto* navigation = navigationController()) navigation->present(matchmaker, true);
}

void PvpViewController::selectFavouriteTameButtonPressed()
{
    auto page = kit::Storyboard(TameSelectionViewController::storyboardName)
                    .instantiate<kit::ViewController>(TameSelectionViewController::storyboardIdentifier);
    if (auto* navigation = navigationController()) navigation->pushViewController(page, true);
}

void PvpViewController::attackEnemyTameButtonPressed()
{
    // The button is disabled before the strike, so a second tap cannot hit twice in one turn.
    setAttackEnabled(false);
    attack();
}

// Opening the matchmaker costs nothing, because a bet is paid only once handleTurn has a match.
// Cancelling or failing therefore just closes the matchmaker, with nothing to give back.
void PvpViewController::turnBasedMatchmakerViewControllerWasCancelled(kit::GameNetworkMatchmakerViewController&)
{
    if (auto* navigation = navigationController()) navigation->dismiss(true);
}

void PvpViewController::turnBasedMatchmakerViewControllerDidFailWithError(kit::GameNetworkMatchmakerViewController&,
                                                                          const kit::NetworkError& error)
{
    kit::Console::print("\n\n!!! KJD: Error: " + error.localizedDescription + "\n\n");
    if (auto* navigation = navigationController()) navigation->dismiss(true);
}

// Entry point for a match that was chosen or has changed. It may come with the matchmaker still
// open or with nothing presented, and more than once for the same turn, so the steps that move
// money rely on the ledger to recognise a match already dealt with.
void PvpViewController::handleTurn(std::shared_ptr<kit::TurnBasedMatch> match)
{
    if (auto* navigation = navigationController(); navigation && navigation->presentedViewController())
        navigation->dismiss(true);
    matchInterface.loadMatch(std::move(match));
    const auto state = matchInterface.matchState();
    // The conditional makes a temporary string, which the reference keeps alive until the method
    // ends, so id does not depend on the match staying loaded.
    const auto& id = matchInterface.match ? matchInterface.match->matchID : std::string();
    // Data the other player sent that cannot be read, or that heals or swaps their tame,
    // is never a turn to play nor a new match to pay for.
    if (matchInterface.lastDataStatus == MatchDataStatus::refused && state == MatchState::playersTurn) {
        // Only the player's own turn is stopped here. With unreadable data a finished match, or
        // one the opponent quit, still goes on to its case below, where a win can be paid.
        setHeader(refusedDataText);
        AlertFacade::showAlert(*this, "Error KJD211", refusedDataText, "OK");
        refreshTames();
        return;
    }
    // Data that is absent or was refused counts as no tames. On the player's turn, two tames mean
    // a fight under way, one means a challenge or our own unanswered bet, and none means a new
    // match.
    const std::size_t tamesInData = matchInterface.lastDataStatus == MatchDataStatus::valid && matchInterface.matchDetails
                                        ? matchInterface.matchDetails->tames.size()
                                        : 0;
    switch (state) {
    case MatchState::ended: {
        AlertFacade::showAlert(*this, "This match has finished", "To start a new fight: Select 'Go to Battle' then 'Start Game'", "OK");
        // A win given by the other player's quit is paid here, once.
        const auto own = GameCenterFacade::shared().localParticipant(*matchInterface.match);
        // The alert above is shown for any finished match, but only the winner's side goes on to
        // ask the ledger for a prize.
        if (own.matchOutcome == kit::TurnBasedMatchOutcome::won) winMatch();
        break;
    }
    case MatchState::waiting:
        if (tamesInData == 2) {
            AlertFacade::showAlert(*this, "Other Player's Turn",
                                   "You cannot proceed with this match until the other player has taken their turn", "OK");
            setHeader("Other player's turn.");
        } else {
            AlertFacade::showAlert(*this, "Waiting for another Player to join",
                                   "You cannot proceed with this match until another player has joined the match", "OK");
            setHeader("Waiting for another player to join.");
        }
        break;
    case MatchState::opponentTimedOut:
    case MatchState::opponentQuit:
        // Both cases count as a win and differ only in the header. The match is ended before the
        // prize is paid, the same order as in finishAttack.
        setHeader(state == MatchState::opponentQuit ? "They Quit... You won!" : "They were too slow... You won!");
        matchInterface.endMatch(true);
        winMatch();
        break;
    case MatchState::playersTurn:
        if (tamesInData == 2) {
            setTitle("Continuing Fight");
            setHeader("Your tame is ready to attack!");
            // From here the strike waits for the player's tap, unlike in acceptChallenge, which
            // strikes by itself.
            setAttackEnabled(true);
        } else if (tamesInData == 1 && matchInterface.playerTame && PvpLedger::ownSide(id)) {
            // Our own side alone: nobody joined in time. Our one bet comes back.
            matchInterface.enemyTame.reset();
            // With no enemy tame, attack() takes its branch for a player alone, which ends the
            // match and refunds the bet.
            attack();
        } else if (tamesInData == 1) {
            acceptChallenge();
        } else {
            startNewMatch();
        }
        break;
    }
    // Drawn last, so the labels show the tames as the chosen path left them, including a side
    // prepared by enterMatch.
    refreshTames();
}

// Puts the player's tame into the match and pays for it. True means playerTame is set and its bet
// is in the ledger; false means nothing was paid and a red header says why, so the caller must not
// go on to strike or end the turn. The ledger is asked before the bet is checked, so a player who
// can no longer afford a new bet can still go on with a match already paid for.
bool PvpViewController::enterMatch(bool accepting)
{
    const auto bet = selectedBet();
    const auto& id = matchInterface.match ? matchInterface.match->matchID : std::string();
    if (auto own = PvpLedger::ownSide(id)) {
        // Already paid into this match (a repeated turn event): nothing is paid again.
        matchInterface.preparePlayerTame(own->betAmount);
        // The tame must be prepared first, since this call writes into the existing playerTame.
        PvpLedger::restoreOwnSide(id, *matchInterface.playerTame);
        return true;
    }
    if (!bet) {
        setHeader("You need at least " + std::to_string(pvpBetOptions.front()) + " " + coinName +
                      " to enter the PvP arena. Come back when you have more",
                  kit::Color::red());
        return false;
    }
    setHeader(accepting ? "You accepted the challenge (cost: " + std::to_string(*bet) + " " + coinName +
                              "). Congratulations, You get the first hit"
                        : "You setup a new Fight (cost: " + std::to_string(*bet) + " " + coinName +
                              "). Come back later to see if a new Player has joined.");
    // The tame is prepared before paying because the ledger records it along with the match id.
    matchInterface.preparePlayerTame(*bet);
    if (!PvpLedger::payBet(id, *matchInterface.playerTame)) {
        // The coins may have changed since the segments were made, so payment can still be turned
        // down. Dropping the tame keeps refreshTames from drawing it and keeps winMatch and
        // refundBet from acting on this match. The red header replaces the success text set above.
        matchInterface.playerTame.reset();
        setHeader("You need at least " + std::to_string(*bet) + " " + coinName + " to enter the PvP arena. Come back when you have more",
                  kit::Color::red());
        return false;
    }
    // Fewer bets may be affordable now. This resets the selection, which does no harm here as the
    // bet was copied at the top. The instructions it writes are replaced when handleTurn ends with
    // refreshTames.
    setUpBetOptions();
    Player::shared().stats->addXp(4);
    AchievementsFacade(this).unlockAchievement(Achievement::pvper);
    return true;
}

void PvpViewController::startNewMatch()
{
    // The match starts from empty details, so nothing from an earlier load is sent with it.
    matchInterface.matchDetails = std::make_shared<MatchDetails>();
    if (!enterMatch(false)) return;
    // Reached only after the bet is paid, so an unpaid match is never passed on to the other
    // player.
    matchInterface.endTurn();
}

// The player who accepts gets the first hit, and it is struck at once without a tap. The attack
// button is therefore left hidden until a later turn enables it.
void PvpViewController::acceptChallenge()
{
    if (!enterMatch(true)) return;
    setAttackEnabled(true);
    setAttackEnabled(false);
    attack();
}

// Acts on the tames that are present: both means a strike, the player's alone means nobody joined
// and the bet goes back, and the other two cases only report an error without moving money or
// ending the match.
void PvpViewController::attack()
{
    // These are references into matchInterface, so the health taken off below is part of the match
    // itself and is seen by refreshTames and finishAttack.
    auto& player = matchInterface.playerTame;
    auto& enemy = matchInterface.enemyTame;
    if (player && enemy) {
        AudioSoundEffectsFacade::shared().playSound("sonavel_gremlin1", false);
        VibrationFacade vibration;
        vibration.vibrateOnce();
        vibration.impactOnce(kit::ImpactStyle::light);
        // Both parts are worked out once, and the same numbers go to the animation, the health and
        // the text, so the three agree.
        const auto base = strikeBaseDamage(player->strength);
        const auto element = strikeElementDamage(player->tameType, enemy->tameType);
        conflictAnimator->animateDamage(base + element, true, false);
        enemy->health -= base + element;
        // A strike of 12 + 5 against a health of 10 gives -7, which is set to 0 so that no
        // negative health is shown. Exactly 0 needs no correction and is a win in finishAttack as
        // well.
        if (enemy->health < 0) {
            enemy->health = 0;
            vibration.vibrateOnce();
        }
        refreshTames();
        // The text for a fight that goes on is shown first; finishAttack replaces it if this
        // strike won.
        showAttackResult(base, element, false);
        finishAttack(base, element);
        return;
    }
    if (player) {
        setHeader("They were too slow to join. You will be refunded your entry fee. Please create another battle.");
        // The match is ended before the refund, and without a win for the player, so winMatch is
        // not involved.
        matchInterface.endMatch(false, true);
        refundBet();
        return;
    }
    if (enemy) {
        AlertFacade::showAlert(*this, "Error KJD475",
                               "Error getting Enemy Tame details. Enemy tame found for player: '" + enemy->playerName +
                                   "'. Player tame not found. Please report using feedback section in 'Camp' tab",
                               "OK");
    } else {
        AlertFacade::showAlert(*this, "Error KJD477",
                               "Error getting any Tame details. Enemy tame not found. Player tame not found. Please report "
                               "using feedback section in 'Camp' tab",
                               "OK");
    }
}

// Needs both tames to be present, which attack() has checked. Below 1 the enemy is beaten and the
// match ends with a prize; otherwise the turn passes to the other player.
void PvpViewController::finishAttack(std::int64_t base, std::int64_t element)
{
    if (matchInterface.enemyTame->health < 1) {
        showAttackResult(base, element, true);
        matchInterface.endMatch(true);
        winMatch();
    } else {
        matchInterface.endTurn();
    }
}

// With 12 base and 5 element damage, wood against water and a bet of 100, a win reads "You dealt
// 12 base damage + 5 element damage (Wood beats Water) & won the fight. You've made 300 Silver
// Coins on your original 100 bet plus 1 Golden Gems!". The prize here is only text: settleWin
// decides what is paid, so a change to the prize must reach the ledger, this line and
// setUpBetOptions.
void PvpViewController::showAttackResult(std::int64_t base, std::int64_t element, bool won)
{
    std::string text = "You dealt " + std::to_string(base) + " base damage";
    if (element > 0) {
        text += " + " + std::to_string(element) + " element damage (" + look(matchInterface.playerTame->tameType).element +
                " beats " + look(matchInterface.enemyTame->tameType).element + ")";
    }
    const auto bet = matchInterface.playerTame->betAmount;
    text += won ? " & won the fight. You've made " + std::to_string(bet * 3) + " " + coinName + " on your original " +
                      std::to_string(bet) + " bet plus 1 " + gemName + "!"
                : ".\nReturn later to see if they have fought back";
    headerLabel->setAttributedText(AttributedStringFacade::iconText(std::string("attackMelee"), text, pvpGreen(), std::nullopt, false));
}

// Several paths lead here, some of them repeatedly for the same match. When the ledger gives no
// rewards the method stops, so the journal entry, the win count and the reported score come only
// with a payout.
void PvpViewController::winMatch()
{
    if (!matchInterface.playerTame || !matchInterface.match) return;
    const auto rewards = PvpLedger::settleWin(matchInterface.match->matchID);
    if (!rewards) return;
    auto& player = Player::shared();
    player.journal->addEntryWithGains("You won the PvP battle!", ActionType::pvp, std::nullopt, *rewards);
    // refreshTames mirrors the enemy's picture, so the scale is put back or the new picture would
    // appear flipped.
    rightImageView->transformScaleX = 1;
    rightImageView->loadImage("rip", kit::ContentMode::scaleAspectFit);
    ItemAnimator animator;
    animator.parentViewController = std::static_pointer_cast<kit::ViewController>(shared_from_this());
    animator.animateItems(*rewards, rightImageView->center(), leftImageView->center());
    player.figures->pvpWinCount += 1;
    GameCenterFacade::shared().reportScore(pvpLeaderboard, player.figures->pvpWinCount);
    AudioSoundEffectsFacade::shared().playSound("sonavel_gems", false);
    VibrationFacade().vibrateOnce();
    // The prize may make higher bets affordable.
    setUpBetOptions();
}

// Works like winMatch, with the ledger deciding whether anything is still owed, but it adds no win
// and reports no score.
void PvpViewController::refundBet()
{
    if (!matchInterface.playerTame || !matchInterface.match) return;
    const auto refund = PvpLedger::settleRefund(matchInterface.match->matchID);
    if (!refund) return;
    Player::shared().journal->addEntryWithGains("They didn't join in time. Entry price refunded.", ActionType::pvp,
                                                std::nullopt, *refund);
    ItemAnimator animator;
    animator.parentViewController = std::static_pointer_cast<kit::ViewController>(shared_from_this());
    animator.animateItems(*refund, rightImageView->center(), leftImageView->center());
    AudioSoundEffectsFacade::shared().playSound("sonavel_neutral", false);
    VibrationFacade().impactOnce(kit::ImpactStyle::light);
    setUpBetOptions();
}

// The given match is loaded first, so that the quit applies to it and not to one loaded before.
// The bet is then closed in the ledger as a loss, with no journal entry or animation.
void PvpViewController::quitMatch(std::shared_ptr<kit::TurnBasedMatch> match)
{
    setHeader("You Quit... They won");
    matchInterface.loadMatch(std::move(match));
    matchInterface.quitMatch();
    if (matchInterface.match) PvpLedger::settleLoss(matchInterface.match->matchID);
}

// Draws each side that is present. A missing side keeps what its labels last showed, since only
// resetLabels clears them.
void PvpViewController::refreshTames()
{
    auto show = [](const TameMatchDetails& side, CustomLabel* name, CustomLabel* tameName, CustomImageView* image,
                   CustomLabel* health, CustomLabel* strength, StatsProgressView* bar, bool mirrored) {
        name->setText(side.playerName);
        tameName->setText(displayName(side.tameType));
        image->loadImage(imageName(side.tameType), kit::ContentMode::scaleAspectFit);
        // The right-hand tame is flipped so that the two face each other; its icons also trail the
        // text instead of leading it.
        image->transformScaleX = mirrored ? -1 : 1;
        image->hidden = false;
        const auto healthText = "Health: " + std::to_string(side.health) + " / " + std::to_string(side.maxHealth);
        const auto strengthText = "Strength: " + std::to_string(side.strength);
        if (mirrored) {
            health->setAttributedText(AttributedStringFacade::textWithTrailingImage(healthText + " ", ColorConfig::black(), "health"));
            strength->setAttributedText(
                AttributedStringFacade::textWithTrailingImage(strengthText + " ", ColorConfig::black(), "attackMelee"));
        } else {
            health->setAttributedText(AttributedStringFacade::iconText(std::string("health"), healthText, std::nullopt, std::nullopt, false));
            strength->setAttributedText(AttributedStringFacade::iconText(std::string("attackMelee"), strengthText, pvpGreen(), std::nullopt, false));
        }
        // The spoken text says "of" where the label shows a slash.
        health->setAccessibilityLabel("Health: " + std::to_string(side.health) + " of " + std::to_string(side.maxHealth));
        strength->setAccessibilityLabel(strengthText);
        // A maximum below 1 shows an empty bar rather than dividing by it.
        const double fraction = side.maxHealth >= 1 ? static_cast<double>(side.health) / static_cast<double>(side.maxHealth) : 0;
        bar->hidden = false;
        // A health of 30 out of 120 gives 0.25, which sets both the length and the colour of the
        // bar.
        bar->setProgress(fraction);
        bar->setAccessibilityLabel("Health");
        bar->progressTintColor = HealthBarColors::color(static_cast<float>(fraction));
    };
    if (const auto& side = matchInterface.playerTame)
        show(*side, leftNameLabel, leftTameNameLabel, leftImageView, leftTameHealthLabel, leftTameStrengthLabel, leftHealthBar, false);
    if (const auto& side = matchInterface.enemyTame)
        show(*side, rightNameLabel, rightTameNameLabel, rightImageView, rightTameHealthLabel, rightTameStrengthLabel,
             rightHealthBar, true);
    showElementBonus();
}

// Looks only at the player's advantage. When the enemy has one, or a side is missing, the line is
// left empty and a screen reader hears that there is no bonus.
void PvpViewController::showElementBonus()
{
    const auto& player = matchInterface.playerTame;
    const auto& enemy = matchInterface.enemyTame;
    if (player && enemy && hasElementAdvantage(player->tameType, enemy->tameType)) {
        const auto& tame = look(player->tameType);
        furtherInfoLabel->setAttributedText(
            AttributedStringFacade::iconText(std::string(tame.elementIcon), tame.bonusText, pvpGreen(), std::nullopt, false));
        furtherInfoLabel->setAccessibilityLabel(std::string(tame.bonusText));
    } else {
        furtherInfoLabel->setText("");
        furtherInfoLabel->setAccessibilityLabel(std::string("No element bonus"));
    }
}

// Keeps the attack and battle buttons opposite: one is on while the other is off. At zero alpha
// and out of accessibility, a disabled attack button is found neither by eye nor by screen reader.
void PvpViewController::setAttackEnabled(bool on)
{
    attackButton->enabled = on;
    attackButton->setIsAccessibilityElement(on);
    attackButton->alpha = on ? 1 : 0;
    findMatchButton->configure(!on, std::nullopt, std::nullopt, false);
}

}
