/*
 * Runs a sleep as a countdown on the picker wheel, and also holds the PagePresenter methods that
 * open this page. A sleep starts from the button or from an owned bed; both reach startSleeping,
 * which notes the chosen dreams in fullHoursToSleep and starts a repeating timer. Each tick lowers
 * the wheel by one, and the tick that finds it at zero calls wakeUp. The reward is worked out from
 * fullHoursToSleep, because the wheel itself has been used up by then.
 */
#include "activities/pages/SleepViewController.hpp"

#include "activities/pages/PageColumn.hpp"
#include "activities/RestPayments.hpp"
#include "core/ActionType.hpp"
#include "core/StatType.hpp"
#include "hub/PagePresenter.hpp"
#include "items/PlayerInventory.hpp"
#include "items/SpecialItem.hpp"
#include "kit/Accessibility.hpp"
#include "kit/NavigationController.hpp"
#include "kit/NavigationItem.hpp"
#include "kit/RunLoop.hpp"
#include "kit/Storyboards.hpp"
#include "kit/WeakRef.hpp"
#include "quests/PlayerJournal.hpp"
#include "state/Player.hpp"
#include "state/PlayerStat.hpp"
#include "state/Stats.hpp"
#include "ui/AlertFacade.hpp"
#include "ui/AttributedStringFacade.hpp"
#include "ui/AudioSoundEffectsFacade.hpp"
#include "ui/BackgroundImage.hpp"
#include "ui/CustomButton.hpp"
#include "ui/CustomImageView.hpp"
#include "ui/CustomLabel.hpp"
#include "ui/VibrationFacade.hpp"
#include "world/PlayerLocation.hpp"

#include <algorithm>
#include <vector>

namespace tarnix {
namespace {

constexpr double sleepRowHeight = PageColumn::rowHeight;

std::int64_t stamina()
{
    return Player::shared().stats->stamina->currentValue();
}

std::int64_t maximumStamina()
{
    return Player::shared().stats->stamina->maximumValue();
}

// Matches Page and classes derived from it, since the cast looks at the object's real type. An
// empty pointer in the stack counts as no match.
template <class Page>
bool isOnStack(const kit::NavigationController& stack)
{
    const auto& pages = stack.viewControllers();
    return std::any_of(pages.begin(), pages.end(),
                       [](const auto& page) { return dynamic_cast<Page*>(page.get()) != nullptr; });
}

// The flag is set before the page is handed over, because setUpSleepPage reads it while the view
// loads to decide about the back button.
std::shared_ptr<kit::ViewController> makeSleepPage(bool isJustSavedLocation)
{
    auto scene = kit::Storyboard(SleepViewController::storyboardName).instantiate(SleepViewController::storyboardIdentifier);
    // Anything else registered under the name (a stand-in) opens as it is.
    if (auto page = std::dynamic_pointer_cast<SleepViewController>(scene)) page->isJustSavedLocation = isJustSavedLocation;
    return scene;
}

void goodCue()
{
    AudioSoundEffectsFacade::shared().playSound("sonavel_good", false);
    VibrationFacade().vibrateOnce();
}

}

void PagePresenter::showSleep()
{
    // One sleeping page at a time: a repeated request is dropped while one is anywhere on the
    // stack, not just on top.
    if (auto stack = navigationController.lock(); stack && isOnStack<SleepViewController>(*stack)) return;
    push([] { return makeSleepPage(false); });
}

void PagePresenter::showSleepAfterSavingLocation()
{
    push([] { return makeSleepPage(true); });
}

SleepViewController::SleepViewController()
    : isVoiceOverOn(kit::Accessibility::isVoiceOverRunning())
{
}

SleepViewController::~SleepViewController()
{
    if (sleepTimer) sleepTimer->invalidate();
}

std::string SleepViewController::dreamsTitle(int row)
{
    return std::to_string(row) + (row == 1 ? " dream" : " dreams");
}

void SleepViewController::viewDidLoad()
{
    PageColumn column(view().bounds().width());
    // Each call takes the next free strip, so the order of these calls is the order on screen.
    // From the 16 point margin the rows start at 16, 112, 240, 336 and 504, with 8 points between
    // them.
    auto row = [&column](double height) { return column.next(height); };
    titleLabel = view().addNew<CustomLabel>(row(2 * sleepRowHeight));
    titleLabel->numberOfLines = 0;
    sleepImageView = view().addNew<CustomImageView>(row(120));
    sleepingBonusLabel = view().addNew<CustomLabel>(row(2 * sleepRowHeight));
    sleepingBonusLabel->numberOfLines = 0;
    pickerView = view().addNew<kit::PickerView>(row(160));
    pickerView->setAccessibilityLabel("Dreams");
    pickerView->dataSource = this;
    pickerView->delegate = this;
    sleepButton = view().addNew<CustomButton>(row(sleepRowHeight));
    sleepButton->configure(true, std::string("sleep"), std::string("Sleep"), false);
    sleepButton->onTap = [this] { sleepButtonPressed(); };
    setUpSleepPage();
}

void SleepViewController::viewDidAppear(bool animated)
{
    kit::ViewController::viewDidAppear(animated);
    // The bed acts once the page is on screen, so its alert or its sleep has a page to show on.
    if (isBedChecked) return;
    isBedChecked = true;
    if (Player::shared().inventory->ownsItem("bed")) sleepInBed();
}

void SleepViewController::setUpSleepPage()
{
    setTitle("Sleep");
    BackgroundImage::addBackgroundImage(*this);
    if (isJustSavedLocation) navigationItem().setHidesBackButton(true, false);
    // One dream is worth a tenth of 100 plus the bonus, as a whole number: no bonus gives 10, a
    // bonus of 20 gives 12. sleepInBed divides by this, so it has to be set before the page
    // appears.
    staminaGainedPerUnitSlept = (100 + StaminaStat::staminaBonus()) / 10;
    titleLabel->setText("Sleep regenerates Stamina.\nMore Dreams replenish more stamina");
    sleepImageView->loadImage("sleep", kit::ContentMode::scaleAspectFit);
    // The wheel starts without a dream chosen, so the button stays away until dreamsSelected sees
    // a row of 1 or more. With VoiceOver on it stays in place throughout.
    if (!isVoiceOverOn) sleepButton->hidden = true;
    // Both flags must be set before the two updates below, which read them to choose what to show.
    isSleepingBagOwned = Player::shared().inventory->ownsItem("sleepingBag");
    isZeroStamina = stamina() < 1;
    updateSleepImage();
    updateSleepingBonusLabel();
}

void SleepViewController::sleepInBed()
{
    // Never more than 10 with the game's stamina items; the clamp keeps a damaged save on the wheel.
    const auto dreams = std::clamp<std::int64_t>((maximumStamina() - stamina()) / staminaGainedPerUnitSlept, 0, 10);
    // The wheel must be moved before startSleeping, which takes the number of dreams from it and
    // not from the value worked out here.
    pickerView->selectRow(static_cast<int>(dreams), 0, false);
    fullHoursToSleep = dreams;
    if (dreams != 0) {
        startSleeping();
        return;
    }
    AlertFacade::showAlert(*this, "No dreams selected.",
                           "Select more dreams to sleep on the picker. Then re-select the Sleep button", "OK");
}

void SleepViewController::updateSleepImage()
{
    // Hidden under the same two conditions that give the bonus label a line, so at setup either
    // the picture or the label shows, not both.
    sleepImageView->hidden = stamina() <= 0 || isSleepingBagOwned;
}

void SleepViewController::updateSleepingBonusLabel()
{
    kit::AttributedString text("");
    if (isSleepingBagOwned) {
        text.append(AttributedStringFacade::iconText("sleepingBag", "Sleeping bag bonus (faster sleep)\n",
                                                     kit::Color::rgba(0, 200.0 / 255, 0), std::nullopt, false));
    }
    if (isZeroStamina) {
        text.append(AttributedStringFacade::iconText("stamina", "Stamina fully empty (slower sleep)\n",
                                                     kit::Color::systemRed(), std::nullopt, false));
    }
    // A bag and an empty stamina can both apply, giving two lines. With neither, the text is empty
    // and the label is hidden.
    sleepingBonusLabel->setAttributedText(text);
    sleepingBonusLabel->hidden = text.string().empty();
}

void SleepViewController::dreamsSelected(int row)
{
    if (isPlayerSleeping) return;
    if (!isVoiceOverOn) sleepButton->hidden = row < 1;
    // Each dream counts as 10%, so row 3 reads +30%. With a bonus of 20 that is 3 * 12 = 36
    // points, 30% of 120.
    sleepButton->configure(true, std::string("sleep"), "Sleep (+" + std::to_string(row * 10) + "% stamina)", false);
}

void SleepViewController::sleepButtonPressed()
{
    requestSleep();
}

void SleepViewController::requestSleep()
{
    // A second press while asleep would start the dreams over.
    if (sleepTimer) return;
    fullHoursToSleep = pickerView->selectedRow(0);
    if (fullHoursToSleep == 0) {
        AlertFacade::showAlert(*this, "No dreams selected.",
                               "Select more dreams to sleep on the picker. Then re-select the Sleep button", "OK");
        return;
    }
    startSleeping();
}

void SleepViewController::startSleeping()
{
    titleLabel->setAttributedText(AttributedStringFacade::iconText("sleep", "You are sleeping", std::nullopt, std::nullopt, false));
    pickerView->userInteractionEnabled = false;
    if (!isVoiceOverOn) sleepButton->hidden = true;
    navigationItem().setHidesBackButton(true, false);
    // Taken now because the wheel serves as the countdown from here on and would read 0 by the
    // time wakeUp needs the number.
    fullHoursToSleep = pickerView->selectedRow(0);

    double interval = 0.2;
    // After an inn payment neither the bag nor an empty stamina matters. Otherwise a dream takes
    // 0.75 seconds, or 1.5 with empty stamina, and a bag halves that to 0.375 or 0.75.
    if (!isJustSavedLocation) {
        interval = stamina() < 1 ? 1.5 : 0.75;
        if (isSleepingBagOwned) interval /= 2;
    }
    // The timer holds the page weakly, so a tick that comes after the page is gone does nothing.
    sleepTimer = kit::Timer::scheduledTimer(interval, true, [weak = kit::weakRef(this)](kit::Timer&) {
        if (auto self = weak.lock()) self->sleptAnotherHour();
    });
    pickerView->setIsAccessibilityElement(false);
    if (kit::Accessibility::isVoiceOverRunning())
        kit::Accessibility::post(kit::AccessibilityNotification::screenChanged, titleLabel);
    // Takes the first dream straight away instead of after one interval. The timer is stored
    // before this, since wakeUp stops it through the member.
    sleepTimer->fire();
}

void SleepViewController::sleptAnotherHour()
{
    // The wheel's row is the only counter. Three dreams take four ticks: rows 3, 2 and 1 each play
    // a sound and step down, and the fourth tick finds 0 and wakes the player.
    const int dreamsLeft = pickerView->selectedRow(0);
    if (dreamsLeft <= 0) {
        wakeUp();
        return;
    }
    AudioSoundEffectsFacade::shared().playSound(dreamsLeft % 2 == 1 ? "sonavel_sleep1" : "sonavel_sleep2", false);
    VibrationFacade().impactOnce(kit::ImpactStyle::light);
    // The last dream changes the title one tick before wakeUp runs, so "Awake!" is on screen for
    // an interval before the page closes.
    if (dreamsLeft == 1) {
        titleLabel->setAttributedText(kit::AttributedString("Awake!"));
        if (kit::Accessibility::isVoiceOverRunning())
            kit::Accessibility::post(kit::AccessibilityNotification::announcement, "Awake!");
    } else if (kit::Accessibility::isVoiceOverRunning()) {
        // The wheel is out of reach while asleep, so the dreams left are said as they pass.
        kit::Accessibility::post(kit::AccessibilityNotification::announcement, dreamsTitle(dreamsLeft - 1) + " left");
    }
    pickerView->selectRow(dreamsLeft - 1, 0, true);
}

void SleepViewController::wakeUp()
{
    // Stopped first, so no later tick can find the wheel at zero and grant the stamina again.
    if (sleepTimer) sleepTimer->invalidate();
    goodCue();
    // The whole gain comes in one impact: 6 dreams at 10 each give 60. The same list feeds the
    // spoken text and the journal, so both report what was applied.
    const std::vector<StatImpact> gains{StatImpact{StatType::stamina, staminaGainedPerUnitSlept * fullHoursToSleep}};
    Player::shared().stats->applyStatImpacts(gains);
    const auto dreams = std::to_string(fullHoursToSleep);
    // Ordinary sleep is journalled as an inn stay too, as the journal has always shown it.
    std::string comment = "Slept through " + dreams + " dreams";
    std::optional<std::vector<std::shared_ptr<Item>>> items;
    if (isJustSavedLocation) {
        comment = "Saved location & slept through " + dreams + " dreams";
        // Worked out again with the inn's own price rule for the player's map, then negated so
        // that a price of 100 is listed as -100 coins.
        const auto price = RestPayments::innCoinCost(Player::shared().location->mapIndex);
        // Only shows the payment in the journal; the inn page took the coins.
        items = std::vector<std::shared_ptr<Item>>{std::make_shared<SpecialItem>(SpecialItemType::coin, -price)};
    }
    kit::Accessibility::post(kit::AccessibilityNotification::announcement,
                             kit::spokenText(PlayerJournal::textWithGains(comment, gains, items)));
    Player::shared().journal->addEntryWithGains(comment, ActionType::inn, gains, items);
    if (!isXpBeenGranted) {
        isXpBeenGranted = true;
        Player::shared().stats->addXp(2);
    }
    pickerView->userInteractionEnabled = true;
    goodCue();
    // Comes last because it takes this page off the stack, while the steps above still use its
    // members. After an inn stay it removes the inn page beneath as well.
    if (auto* stack = navigationController()) stack->popToRootViewController(true);
}

}
