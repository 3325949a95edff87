/*
 * Runs a timed exchange of stamina for health and shows its progress on a bar. The button starts a
 * repeating timer, and each tick applies one step, redraws the bar and gives sound, touch and
 * spoken feedback. The tick that finds health already full ends the run: it stops the timer,
 * writes the journal line, adds experience and returns to the root page. The page and its timer
 * hold each other while the run lasts, so the timer has to be invalidated for the page to be
 * released.
 */
#include "activities/pages/WorshipViewController.hpp"

#include "activities/pages/PageColumn.hpp"
#include "core/ActionType.hpp"
#include "core/StatType.hpp"
#include "hub/PagePresenter.hpp"
#include "kit/Accessibility.hpp"
#include "kit/NavigationController.hpp"
#include "kit/ProgressView.hpp"
#include "kit/RunLoop.hpp"
#include "kit/Storyboards.hpp"
#include "quests/PlayerJournal.hpp"
#include "state/Player.hpp"
#include "state/PlayerCustomisation.hpp"
#include "state/PlayerStat.hpp"
#include "state/Stats.hpp"
#include "ui/AttributedStringFacade.hpp"
#include "ui/AudioSoundEffectsFacade.hpp"
#include "ui/BackgroundImage.hpp"
#include "ui/CustomButton.hpp"
#include "ui/CustomImageView.hpp"
#include "ui/CustomLabel.hpp"
#include "ui/FontConfig.hpp"
#include "ui/VibrationFacade.hpp"
#include "world/PlayerLocation.hpp"
#include "world/ThroneQueries.hpp"

#include <string>
#include <vector>

namespace tarnix {
namespace {

constexpr double worshipRowHeight = PageColumn::rowHeight;

std::string worshipPlayerName()
{
    return Player::shared().customisation->playerName;
}

}

void PagePresenter::showWorship()
{
    // The throne is set before the scene is handed back, because setUpWorshipPage reads it once,
    // when the view loads, to build the description.
    push([] {
        auto scene = kit::Storyboard(WorshipViewController::storyboardName).instantiate(WorshipViewController::storyboardIdentifier);
        // Anything else registered under the name (a stand-in) opens as it is.
        if (auto page = std::dynamic_pointer_cast<WorshipViewController>(scene))
            page->currentThroneType = Player::shared().location->currentThrone();
        return scene;
    });
}

WorshipViewController::WorshipViewController() = default;

WorshipViewController::~WorshipViewController()
{
    if (worshipTimer) worshipTimer->invalidate();
}

void WorshipViewController::viewDidLoad()
{
    PageColumn column(view().bounds().width());
    // Each call takes the next strip of the column, so the order of the calls below is the order
    // from top to bottom.
    auto row = [&column](double height) { return column.next(height); };
    descriptionLabel = view().addNew<CustomLabel>(row(3 * worshipRowHeight));
    descriptionLabel->numberOfLines = 0;
    healthStatImageView = view().addNew<CustomImageView>(row(60));
    healthStatProgressView = view().addNew<kit::ProgressView>();
    healthStatProgressView->setFrame(row(8));
    worshipLabel = view().addNew<CustomLabel>(row(worshipRowHeight));
    worshipButton = view().addNew<CustomButton>(row(worshipRowHeight));
    worshipButton->onTap = [this] { buttonWorshipPressed(); };
    setUpWorshipPage();
}

void WorshipViewController::setUpWorshipPage()
{
    setTitle("Worship");
    BackgroundImage::addBackgroundImage(*this);
    descriptionLabel->setAttributedText(AttributedStringFacade::iconText(
        "worship",
        "Worshipping here at " + name(currentThroneType) +
            " uses Stamina, but pleases the Gods. In return they provide Health benefits",
        std::nullopt, FontConfig::boldFont(), false));
    // Has to be set before refreshHealthProgress, which reads the stat without a null check.
    healthStat = Player::shared().stats->health;
    worshipLabel->hidden = true;
    healthStatImageView->loadImage(healthStat->imageName(), kit::ContentMode::scaleAspectFit);
    worshipButton->configure(true, std::string("health"), std::string("Worship the Gods"), false);
    refreshHealthProgress();
}

void WorshipViewController::refreshHealthProgress()
{
    // The casts keep the division from dropping the fraction. With a maximum of 100, a health of
    // 50 gives 0.5 and the stat's own colour, 30 gives 0.3 and orange, and 24 gives 0.24 and red.
    const float fraction = static_cast<float>(healthStat->currentValue()) / static_cast<float>(healthStat->maximumValue());
    if (fraction >= 0.5f) healthStatProgressView->progressTintColor = healthStat->colour();
    else if (fraction >= 0.25f) healthStatProgressView->progressTintColor = kit::Color::systemOrange();
    else healthStatProgressView->progressTintColor = kit::Color::systemRed();
    healthStatProgressView->setProgress(fraction);
    healthStatProgressView->setAccessibilityLabel(worshipPlayerName() + "'s Health is:");
}

void WorshipViewController::buttonWorshipPressed()
{
    startWorshipping();
}

void WorshipViewController::tryToIncreaseHealthFurther()
{
    worshipTick();
}

void WorshipViewController::startWorshipping()
{
    worshipButton->hidden = true;
    worshipLabel->hidden = false;
    worshipLabel->setText(worshipPlayerName() + " is now Worshipping the Gods");
    // One timer a page: a second call while worship runs reuses it instead of doubling the rate.
    if (!worshipTimer) {
        // The timer holds the page, so worship goes on unseen when the player leaves.
        worshipTimer = kit::Timer::scheduledTimer(
            healthIncreaseDelay, true,
            [self = std::static_pointer_cast<WorshipViewController>(shared_from_this())](kit::Timer&) {
                self->tryToIncreaseHealthFurther();
            });
    }
    // The button that was just pressed is now hidden, so VoiceOver is pointed at the label that
    // took its place.
    if (kit::Accessibility::isVoiceOverRunning())
        kit::Accessibility::post(kit::AccessibilityNotification::screenChanged, worshipLabel);
    // Runs the first tick at once rather than after healthIncreaseDelay. If health is already
    // full, this same tick finishes the worship.
    worshipTimer->fire();
}

void WorshipViewController::worshipTick()
{
    const auto before = healthStat->currentValue();
    // The end is noticed one tick after health fills up. From 98 of 100, the first tick gives 99,
    // the second 100, and the third comes here and finishes.
    if (before >= healthStat->maximumValue()) {
        finishWorshipping();
        return;
    }
    VibrationFacade().impactOnce(kit::ImpactStyle::light);
    Player::shared().stats->applyStatImpacts({StatImpact{StatType::health, 1}, StatImpact{StatType::stamina, -1}});
    // Counts ticks that applied the exchange; finishWorshipping reports this number as both the
    // health gained and the stamina spent.
    ++healthUnitsGained;
    refreshHealthProgress();
    // Tests the value before the step, while the announcement below tests the value after it.
    // Going from 87 to 100 one point at a time, the sound plays at 90 and 95, and the bar is read
    // out at 90 only, since the maximum is left to the closing announcement.
    if (before % 5 == 0) AudioSoundEffectsFacade::shared().playSound("sonavel_neutral", false);
    // By ear the bar is read out at each tenth, not at every point.
    const auto now = healthStat->currentValue();
    if (now % 10 == 0 && now < healthStat->maximumValue())
        kit::Accessibility::post(kit::AccessibilityNotification::announcement,
                                 healthStatProgressView->accessibilityLabel() + " " +
                                     healthStatProgressView->accessibilityValue());
}

void WorshipViewController::finishWorshipping()
{
    VibrationFacade().vibrateOnce();
    AudioSoundEffectsFacade::shared().playSound("sonavel_good", false);
    // Invalidating drops the timer's hold on the page; the running tick keeps it to the end.
    worshipTimer->invalidate();
    auto& journal = *Player::shared().journal;
    std::string said;
    // Zero means that health was full at the first tick, so there are no gains to list. The
    // experience below is added in both cases.
    if (healthUnitsGained > 0) {
        const std::vector<StatImpact> gains{StatImpact{StatType::health, healthUnitsGained},
                                            StatImpact{StatType::stamina, -healthUnitsGained}};
        journal.addEntryWithGains("Worshipped to receive full Health", ActionType::worship, gains, std::nullopt);
        said = PlayerJournal::textWithGains("Worshipped to receive full Health", gains, std::nullopt);
    } else {
        said = "Worshipped, but already at full Health";
        journal.addEntry(said, ActionType::worship);
    }
    kit::Accessibility::post(kit::AccessibilityNotification::announcement, kit::spokenText(said));
    Player::shared().stats->addXp(2);
    // Worship can end on a page that is in no navigation stack any more; then there is nothing to
    // pop.
    if (auto* stack = navigationController()) stack->popToRootViewController(true);
}

}
