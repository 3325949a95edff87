/*
 * Runs a drinking session on a repeating timer. The button starts the timer, each tick either
 * drinks one unit or, once the stored water is above 99, ends the session, and every sip updates
 * the shared player's stat, the visit's total and the bar. The end stops the timer, writes the
 * total to the journal, grants the experience and leaves the page. Sounds and spoken announcements
 * are spaced by tens of water rather than by ticks.
 */
#include "activities/pages/DrinkViewController.hpp"

#include "activities/pages/PageColumn.hpp"
#include "core/ActionType.hpp"
#include "core/StatType.hpp"
#include "kit/Accessibility.hpp"
#include "kit/NavigationController.hpp"
#include "kit/NavigationItem.hpp"
#include "kit/ProgressView.hpp"
#include "kit/RunLoop.hpp"
#include "kit/WeakRef.hpp"
#include "quests/PlayerJournal.hpp"
#include "state/Player.hpp"
#include "state/PlayerCustomisation.hpp"
#include "state/PlayerStat.hpp"
#include "state/Stats.hpp"
#include "ui/AudioSoundEffectsFacade.hpp"
#include "ui/BackgroundImage.hpp"
#include "ui/CustomButton.hpp"
#include "ui/CustomImageView.hpp"
#include "ui/CustomLabel.hpp"
#include "ui/VibrationFacade.hpp"

#include <string>
#include <vector>

namespace tarnix {
namespace {

constexpr double rowHeight = PageColumn::rowHeight;
constexpr const char* boostText = "+ Golden boost is active";

std::string playerName()
{
    return Player::shared().customisation->playerName;
}

void announce(const std::string& text)
{
    kit::Accessibility::post(kit::AccessibilityNotification::announcement, text);
}

}

DrinkViewController::DrinkViewController() = default;

DrinkViewController::~DrinkViewController()
{
    // The run loop may still hold the repeating timer, so it is stopped here rather than left
    // ticking for a page that is gone.
    if (drinkingTimer) drinkingTimer->invalidate();
}

void DrinkViewController::viewDidLoad()
{
    setTitle("Drink water");
    PageColumn column(view().bounds().width());
    auto row = [&column](double height) { return column.next(height); };
    waterStatImageView = view().addNew<CustomImageView>(row(60));
    waterStatProgressView = view().addNew<kit::ProgressView>();
    waterStatProgressView->setFrame(row(8));
    drinkingLabel = view().addNew<CustomLabel>(row(rowHeight));
    boostsLabel = view().addNew<CustomLabel>(row(rowHeight));
    drinkButton = view().addNew<CustomButton>(row(rowHeight));
    drinkButton->onTap = [this] { buttonDrinkWaterPressed(); };
    BackgroundImage::addBackgroundImage(*this);

    // Has to be set before the picture is loaded and before refreshWaterProgress, which both read
    // it.
    waterStat = Player::shared().stats->water;
    drinkingLabel->hidden = true;
    waterStatImageView->loadImage(waterStat->imageName(), kit::ContentMode::scaleAspectFit);
    drinkButton->configure(true, std::string("waterStat"), std::string("Drink water"), false);
    drinkingLabel->setText(playerName() + " is now Drinking");
    navigationItem().setHidesBackButton(true, false);
    showBoostLabel();
    refreshWaterProgress();
}

void DrinkViewController::buttonDrinkWaterPressed()
{
    startDrinking();
}

void DrinkViewController::tryToDrinkSomeMoreWater()
{
    drinkTick();
}

void DrinkViewController::showBoostLabel()
{
    boostsLabel->hidden = true;
    // isDrinkBoosted must be set before the page loads, or the label gets no text. The label stays
    // hidden even when boosted, until startDrinking shows it.
    if (!isDrinkBoosted) return;
    boostsLabel->textColor = kit::Color::rgba(0, 200.0 / 255, 0);
    boostsLabel->setText(boostText);
}

void DrinkViewController::refreshWaterProgress()
{
    waterStatProgressView->progressTintColor = waterStat->colour();
    // Both values are cast because a whole-number division would give 0 for any level below the
    // maximum.
    waterStatProgressView->setProgress(static_cast<double>(waterStat->currentValue()) /
                                       static_cast<double>(waterStat->maximumValue()));
    waterStatProgressView->setAccessibilityLabel(playerName() + "'s Water is:");
}

void DrinkViewController::startDrinking()
{
    drinkButton->hidden = true;
    drinkingLabel->hidden = false;
    // One timer per visit: a second press would otherwise double the drinking speed.
    if (drinkingTimer) return;
    double interval = drinkDelay;
    if (isDrinkBoosted) {
        boostsLabel->hidden = false;
        // With the default delay of 0.1 this gives a sip every 0.025 seconds.
        interval *= 0.25;
    }
    // The weak reference keeps the timer from holding the page alive.
    drinkingTimer = kit::Timer::scheduledTimer(interval, true, [weak = kit::weakRef(this)](kit::Timer&) {
        if (auto self = weak.lock()) self->tryToDrinkSomeMoreWater();
    });
    // Takes the first sip at once instead of after one interval. The timer is stored before this,
    // so that finishDrinking can stop it if the water is already full.
    drinkingTimer->fire();
}

void DrinkViewController::drinkTick()
{
    const auto before = waterStat->storedValue();
    // The tick after the last sip ends the session. Starting at 95, with 1 added per sip, five
    // ticks drink and the sixth finishes with 5 units counted.
    if (before > 99) {
        finishDrinking();
        return;
    }
    drinkOneUnit();
    if (before % 10 == 0) AudioSoundEffectsFacade::shared().playSound("sonavel_drink", false);
    // By ear the bar is read out at each tenth, not at every sip.
    const auto now = waterStat->currentValue();
    // The full bar is left out here because finishDrinking announces the end itself.
    if (now % 10 == 0 && now < waterStat->maximumValue())
        announce(waterStatProgressView->accessibilityLabel() + " " + waterStatProgressView->accessibilityValue());
}

void DrinkViewController::drinkOneUnit()
{
    VibrationFacade().impactOnce(kit::ImpactStyle::light);
    Player::shared().stats->applyStatImpacts({StatImpact{StatType::water, 1}});
    ++waterUnitsDrank;
    refreshWaterProgress();
}

void DrinkViewController::finishDrinking()
{
    VibrationFacade().vibrateOnce();
    AudioSoundEffectsFacade::shared().playSound("sonavel_good", false);
    if (drinkingTimer) drinkingTimer->invalidate();
    const std::vector<StatImpact> gains{StatImpact{StatType::water, waterUnitsDrank}};
    announce(kit::spokenText(PlayerJournal::textWithGains("Drank water", gains, std::nullopt)));
    // The journal gets one line with the visit's total, not one per sip.
    Player::shared().journal->addEntryWithGains("Drank water", ActionType::drink, gains, std::nullopt);
    Player::shared().stats->addXp(1);
    if (auto* stack = navigationController()) stack->popToRootViewController(true);
}

}
