/*
 * Runs the game's main page: the next task, a grid of the actions now available, and panels for
 * level, stats, crystals and a tracked item. The state is in Player::shared(), loaded in
 * viewDidLoad before the other steps read it. At each showing viewWillAppear works through a fixed
 * list of named steps that turn changes made elsewhere into rewards, attacks, messages and fresh
 * panels. Messages go out as Spirit Guide panels, and their answers come back to
 * spiritGuideActionPressed or spiritGuideClosed, told apart by narrationType. Network answers
 * arrive later and refresh the parts they touch.
 */
#include "hub/pages/ActionsViewController.hpp"

#include "combat/Dragon.hpp"
#include "combat/Enemy.hpp"
#include "combat/EnemyGenerator.hpp"
#include "combat/LastEnemy.hpp"
#include "state/PlayerEnviron.hpp"
#include "items/PotionItem.hpp"
#include "kit/Date.hpp"
#include "state/EnemyEncountersStore.hpp"
#include "hub/AreaSounds.hpp"
#include "items/LootGenerator.hpp"
#include "items/MountItem.hpp"
#include "kit/Animation.hpp"
#include "items/ResourceRequirements.hpp"
#include "items/SpecialItem.hpp"
#include "items/StoryItem.hpp"
#include "core/RandomInt.hpp"
#include "kit/BarButtonItem.hpp"
#include "kit/GameNetworkViewController.hpp"
#include "kit/NavigationItem.hpp"
#include "online/AppInfo.hpp"
#include "online/SharedTaskSituation.hpp"
#include "online/SupportController.hpp"
#include "quests/PlayerJournal.hpp"
#include "quests/PlayerQuests.hpp"
#include "ui/AccessibilityFacade.hpp"
#include "ui/AudioAmbientSoundEffectsFacade.hpp"
#include "ui/AudioMusicFacade.hpp"
#include "ui/AudioSoundEffectsFacade.hpp"
#include "ui/VibrationFacade.hpp"
#include "world/ThroneQueries.hpp"
#include "core/ActKeys.hpp"
#include "core/DeveloperAccess.hpp"
#include "hub/ReleaseNotes.hpp"
#include "core/UnlockKeys.hpp"
#include "core/UserDefaultsFacade.hpp"
#include "hub/CustomTabBarViewController.hpp"
#include "hub/NavigationBarFormatter.hpp"
#include "items/PlayerInventory.hpp"
#include "kit/Accessibility.hpp"
#include "kit/Application.hpp"
#include "kit/CollectionViewFlowLayout.hpp"
#include "kit/Log.hpp"
#include "kit/NavigationController.hpp"
#include "kit/RunLoop.hpp"
#include "kit/Storyboards.hpp"
#include "kit/TabBarController.hpp"
#include "kit/WeakRef.hpp"
#include "online/AnalyticsFacade.hpp"
#include "online/pages/EventsView.hpp"
#include "online/pages/LevelSectionView.hpp"
#include "online/ShareAppController.hpp"
#include "quests/StoryScrolls.hpp"
#include "state/LevellingUpFacade.hpp"
#include "state/Player.hpp"
#include "state/PlayerCustomisation.hpp"
#include "state/PlayerSavedLocation.hpp"
#include "state/PlayerStorage.hpp"
#include "state/Stats.hpp"
#include "state/pages/ThirstHungerController.hpp"
#include "ui/BarsColorer.hpp"
#include "ui/CustomButton.hpp"
#include "ui/CustomCollectionViewCell.hpp"
#include "ui/CustomImageView.hpp"
#include "ui/CustomLabel.hpp"
#include "ui/AttributedStringFacade.hpp"
#include "core/DayNightFacade.hpp"
#include "ui/FontConfig.hpp"
#include "ui/ItemAnimator.hpp"
#include "ui/ScrollingBackgroundImageView.hpp"
#include "ui/StatsProgressView.hpp"
#include "core/TextUtilities.hpp"
#include "ui/ThemeColor.hpp"
#include "ui/ThemeConfig.hpp"
#include "world/MapQueries.hpp"
#include "world/PlayerLocation.hpp"

#include <algorithm>
#include <string>
#include <utility>

namespace tarnix {
namespace {

constexpr double spiritGuideAnimationTime = 0.25;

// The picture that flashes beside a task of the first steps; later tasks have none.
std::optional<std::string> flashingTaskImageName(Task task)
{
    // The switch has no default, so a compiler that warns about unhandled enum values will point
    // here when a Task is added. Task::other leaves the switch and gets no picture, which
    // showNextTask takes as the sign to hide the image.
    switch (task) {
    case Task::basicPickaxe: return "pickaxe";
    case Task::eatFood: return "berry";
    case Task::drink: return "water";
    case Task::gather: return "gather";
    case Task::map: return "map";
    case Task::mount: return "landMount1";
    case Task::woodenBoots: return "boots";
    case Task::woodenBow: return "bow";
    case Task::other: break;
    }
    return std::nullopt;
}
// Seconds between two tries, not between two sounds: playAmbientSounds lets about one try in six
// through, so a sound is heard about every 30 seconds on average.
constexpr double ambientSoundInterval = 5;
// The rows are stacked by hand and must not overlap. The task area ends at 35 + 70 = 105, the
// status row runs from 110 to 160, the row of buttons below it from 165 to 195, and the grid
// starts at 200. A change to one of these heights has to be carried into the tops that follow.
constexpr double taskAreaTop = 35;
constexpr double taskAreaHeight = 70;
constexpr double statusTop = 110;
constexpr double statusHeight = 50;
constexpr double gridTop = 200;
constexpr double trackingHeight = 35;

// A grid item: the action's picture above its name.
std::shared_ptr<kit::CollectionViewCell> makeActionCell()
{
    // Laid out for a cell 100 points wide: the picture leaves 10 points on either side and ends at
    // 65, and the name takes the strip from 70 to 100. The layout's own item size comes from
    // sizeForItemAt and is not read here.
    auto cell = std::make_shared<CustomCollectionViewCell>(kit::FromCoder{});
    auto& content = cell->contentView();
    cell->imageView = content.addNew<CustomImageView>(kit::Rect::make(10, 5, 80, 60));
    cell->label = content.addNew<CustomLabel>(kit::Rect::make(0, 70, 100, 30));
    cell->label->textAlignment = kit::TextAlignment::center;
    return cell;
}

// A stat's icon and bar, side by side in the stats section; the bar says which stat it shows.
void addStatBar(kit::View& section, double x, const char* stat, CustomImageView*& icon, StatsProgressView*& bar)
{
    // The icon and bar pointers are references to the page's members, so this call both creates
    // the views and fills the members that configureView and refreshScoresAndBars use later. The
    // section owns the views.
    icon = section.addNew<CustomImageView>(kit::Rect::make(x, 5, 20, 20));
    bar = section.addNew<StatsProgressView>(kit::Rect::make(x, 30, 30, 6));
    bar->setAccessibilityLabel(stat);
}

// How full a stat is, in its colour; its icon flashes while the stat is low.
void fillBar(StatsProgressView& bar, CustomImageView& icon, std::int64_t value, std::int64_t maximum, bool isLow,
             kit::Color tint)
{
    // A maximum of zero or less gives an empty bar instead of a division by zero. With 10 crystals
    // the health maximum is 130, so a health of 65 fills the bar to 0.5.
    bar.setProgress(maximum > 0 ? static_cast<double>(value) / static_cast<double>(maximum) : 0);
    bar.progressTintColor = tint;
    icon.setFlashing(isLow, false);
}

// Crystals are held as one stacked item whose count is the number owned, and no such item means
// zero. The button, the health bar and the match with the network all count through here, so they
// agree.
std::int64_t crystalCount()
{
    const auto crystals = Player::shared().inventory->firstOwnedItem("achievement");
    return crystals ? crystals->count() : 0;
}

}

ActionsViewController::ActionsViewController()
{
    setTitle("Actions");
}

// The notification center and the repeating timer live on after the page. Their closures hold the
// page weakly, so a late call would do nothing, but without this clean-up the entries would pile
// up with each page made.
ActionsViewController::~ActionsViewController()
{
    for (const auto token : observers) kit::NotificationCenter::defaultCenter().removeObserver(token);
    if (ambientSoundTimer) ambientSoundTimer->invalidate();
}

// Creates the views with plain frames and wires their taps; pictures, colours and labels follow in
// configureView. Several panels start hidden and are shown by their refresh methods once there is
// something to show. The frames are worked out once from the bounds at this moment, and nothing
// here adapts them to a later change of size.
void ActionsViewController::loadView()
{
    kit::ViewController::loadView();
    auto& page = view();
    const double width = page.bounds().width();
    const double height = page.bounds().height();

    // Added in the order a screen reader reads them: the task, the actions, then the
    // panels around them. Pictures only decorate and are not read.
    parchmentImageView = page.addNew<CustomImageView>(kit::Rect::make(10, taskAreaTop, width - 20, taskAreaHeight));
    // The text is 90 points narrower than the page, so it ends at width - 70 and leaves room for
    // the flashing picture, which starts at width - 60. Zero lines means no limit, as a task may
    // wrap.
    taskParchmentLabel = page.addNew<CustomLabel>(kit::Rect::make(20, taskAreaTop + 5, width - 90, taskAreaHeight - 10));
    taskParchmentLabel->numberOfLines = 0;
    flashingTaskImageView = page.addNew<CustomImageView>(kit::Rect::make(width - 60, taskAreaTop + 15, 40, 40));
    flashingTaskImageView->hidden = true;

    collectionView = page.addNew<kit::CollectionView>(kit::Rect::make(0, gridTop, width, height - gridTop),
                                                      std::make_shared<kit::CollectionViewFlowLayout>());
    collectionView->registerCell(cellIdentifier, makeActionCell);
    collectionView->dataSource = this;
    collectionView->delegate = this;
    collectionView->backgroundColor = kit::Color::clear();

    // The page is halved with a gap of 10 points: at a width of 400 the level section spans 10 to
    // 195 and the stats section 205 to 390.
    levelSectionView = page.addNew<LevelSectionView>(kit::Rect::make(10, statusTop, width / 2 - 15, statusHeight));
    levelSectionView->gotoLeaderboardsButton->onTap = [this] { buttonLevelSectionPressed(); };
    statsSectionView = page.addNew<kit::View>(kit::Rect::make(width / 2 + 5, statusTop, width / 2 - 15, statusHeight));
    addStatBar(*statsSectionView, 0, "Health", healthImageView, healthProgressView);
    addStatBar(*statsSectionView, 40, "Stamina", staminaImageView, staminaProgressView);
    addStatBar(*statsSectionView, 80, "Water", waterImageView, waterProgressView);
    addStatBar(*statsSectionView, 120, "Food", foodImageView, foodProgressView);
    // Added after the icons and bars and given the whole bounds of the section, so that a tap
    // anywhere on the stats reaches this button.
    gotoStatsButton = statsSectionView->addNew<CustomButton>("Stats", statsSectionView->bounds());
    gotoStatsButton->onTap = [this] { buttonStatsSectionPressed(); };

    achievementCrystalCountButton = page.addNew<CustomButton>(kit::Rect::make(10, statusTop + statusHeight + 5, 80, 30));
    achievementCrystalCountButton->hidden = true;
    achievementCrystalCountButton->onTap = [this] { achievementProgressButtonPressed(); };
    throneLocationButton = page.addNew<CustomButton>(kit::Rect::make(width - 160, statusTop + statusHeight + 5, 150, 30));
    throneLocationButton->onTap = [this] { throneLocationButtonPressed(); };

    // The strip lies over the lower end of the grid instead of shortening it. The space it takes
    // is kept in distanceAtBottomOfActionsCollectionViewConstraint, which must change together
    // with its hidden flag.
    trackingBackground = page.addNew<kit::View>(kit::Rect::make(0, height - trackingHeight, width, trackingHeight));
    trackingBackground->hidden = true;
    trackingLabel = trackingBackground->addNew<CustomLabel>(kit::Rect::make(10, 0, width - 110, trackingHeight));
    untrackButton = trackingBackground->addNew<CustomButton>(kit::Rect::make(width - 95, 2, 85, trackingHeight - 4));
    untrackButton->onTap = [this] { untrackItem(); };

    eventsView = page.addNew<EventsView>(kit::Rect::make(0, 0, width, eventBannerHeight));
    debugViewButton = page.addNew<CustomButton>("Developer Menu", kit::Rect::make(100, statusTop + statusHeight + 5, 140, 30));
    debugViewButton->onTap = [this] { openDeveloperMenu(); };
    debugViewButton->hidden = true;
}

// Hands the name to onStep before the work is done, so a listener sees the order of the steps even
// when one of them fails half-way. The work runs at once on the same call stack, which is why the
// callers' lambdas may capture local variables by reference.
void ActionsViewController::step(const std::string& name, const std::function<void()>& run)
{
    if (onStep) onStep(name);
    run();
}

// Ties a notification to a member function without keeping the page alive: the center holds the
// closure, and the closure holds only a weak reference. The token is kept so that the destructor
// can take the observer away again.
void ActionsViewController::observe(const char* notification, void (ActionsViewController::*target)())
{
    observers.push_back(kit::NotificationCenter::defaultCenter().addObserver(notification, [weak = kit::weakRef(this), target] {
        if (auto self = weak.lock()) ((*self).*target)();
    }));
}

// Runs once for each page, before its first viewWillAppear. The load comes first, because the
// later steps read or change the player: an experience point added before it would go to the state
// that the load is about to fill. The services follow, since the achievements and the steps of
// viewWillAppear rely on them.
void ActionsViewController::viewDidLoad()
{
    kit::ViewController::viewDidLoad();
    step("PlayerStorage.load", [] { PlayerStorage::load(); });
    step("setUpServices", [this] { setUpServices(); });
    step("configureView", [this] { configureView(); });
    step("setUpAchievements", [this] { setUpAchievements(); });
    // Once a start of the game: one experience point for coming back.
    step("Stats.addXp", [] { Player::shared().stats->addXp(1); });
    step("observeWillEnterForeground", [this] {
        observe(kit::Application::willEnterForegroundNotification, &ActionsViewController::willEnterForeground);
    });
    step("LevelSectionView.configureAppearance", [this] { levelSectionView->configureAppearance(); });
    step("setCampTabTitle", [this] {
        if (auto* tabs = dynamic_cast<CustomTabBarViewController*>(tabBarController())) tabs->setCampTabTitle("Camp");
    });
    step("taskHeading", [this] { taskParchmentLabel->setAccessibilityTraits(kit::AccessibilityTraits::header); });
    step("observeResetMostRecentlyAnnouncedTask", [this] {
        observe(resetMostRecentlyAnnouncedTaskNotification, &ActionsViewController::resetMostRecentlyAnnouncedTask);
    });
    // The three migrations change the inventory that was just loaded, and they run before the
    // first showing counts items for the tasks, the tab unlocks and the tracking panel.
    step("PlayerInventory.migrateStackedWeapons", [] { Player::shared().inventory->migrateStackedWeapons(); });
    step("PlayerInventory.migrateStackedArmour", [] { Player::shared().inventory->migrateStackedArmour(); });
    step("PlayerInventory.migrateStackedClothing", [] { Player::shared().inventory->migrateStackedClothing(); });
}

// Makes the helpers that the rest of the page uses, mostly without testing them for null. The
// presenter and the animator take the navigation controller as it is now, so the page must already
// be in its stack when its view loads.
void ActionsViewController::setUpServices()
{
    levellingUpFacade = std::make_unique<LevellingUpFacade>();
    pagePresenter = std::make_unique<PagePresenter>(navigationController());
    barsColorer = std::make_unique<BarsColorer>(tabBarController());
    // The loop goes over the addresses of the members, so that each assignment changes the member
    // itself and not a copy of its pointer.
    for (auto* guide : {&spiritGuideIntroClans, &spiritGuideCommunityHelp, &spiritGuideGameIntro, &spiritGuideDragonAttacks,
                        &spiritGuideEnemyAttacks, &spiritGuideQuestComplete, &spiritGuideNoStamina, &spiritGuideLevelUp,
                        &spiritGuideLevelSectionExplained, &spiritGuideReleaseNotes}) {
        *guide = std::make_shared<SpiritGuideFacade>(this);
        (*guide)->animationTime = spiritGuideAnimationTime;
    }
    // These four answer to the page from the start. Other guides are given their delegate in the
    // method that shows them, and a guide without one, such as the dragon's, simply closes without
    // calling back.
    for (const auto& guide : {spiritGuideGameIntro, spiritGuideQuestComplete, spiritGuideNoStamina, spiritGuideLevelUp}) {
        guide->delegate = this;
    }
    itemAnimator = std::make_unique<ItemAnimator>();
    itemAnimator->parentViewController = kit::weakRef(static_cast<kit::ViewController*>(this));
    itemAnimator->navigationController = kit::weakRef(navigationController());
    tabUnlocks = std::make_unique<TabBarFacade>(this);
    // The run loop keeps a repeating timer, so a strong reference in its closure would keep the
    // page alive and the destructor that stops the timer would never run.
    ambientSoundTimer = kit::Timer::scheduledTimer(ambientSoundInterval, true, [weak = kit::weakRef(this)](kit::Timer&) {
        if (auto self = weak.lock()) self->playAmbientSounds();
    });
}

void ActionsViewController::configureView()
{
    if (tabBarController() && navigationController()) NavigationBarFormatter::formatMoreNavigationBar(*tabBarController());
    navigationItem().setBackButtonTitle("");
    // An empty tab bar has no front element, and front() on an empty vector is undefined, so both
    // the bar and its tabs are tested.
    if (auto* tabs = tabBarController(); tabs && !tabs->viewControllers().empty()) {
        tabs->viewControllers().front()->tabBarItem().setTitle("Actions");
    }
    parchmentImageView->loadImage("parchment", kit::ContentMode::scaleToFill);
    healthImageView->loadImage("health", kit::ContentMode::scaleAspectFit);
    staminaImageView->loadImage("stamina", kit::ContentMode::scaleAspectFit);
    waterImageView->loadImage("waterStat", kit::ContentMode::scaleAspectFit);
    foodImageView->loadImage("food", kit::ContentMode::scaleAspectFit);
    // These two buttons read as plain text on the background: no border, shadow or fill. Their
    // titles grow with the count and the kingdom's name, so the text may shrink to fit the fixed
    // width.
    for (auto* button : {achievementCrystalCountButton, throneLocationButton}) {
        button->titleShrinksToFit = true;
        button->layer.shadowOpacity = 0;
        button->layer.borderWidth = 0;
        button->backgroundColor = kit::Color::clear();
    }
    trackingBackground->alpha = 0.75;
    addHelpButton();
    addSettingsButton();
    // The kingdom is read with the next task; its button would say it twice.
    throneLocationButton->setIsAccessibilityElement(false);
    // Lets a screen reader go through one section to its end before it enters the next, although
    // the two lie side by side.
    levelSectionView->shouldGroupAccessibilityChildren = true;
    statsSectionView->shouldGroupAccessibilityChildren = true;
    flashingTaskImageView->setIsAccessibilityElement(false);
    flashingTaskImageView->layer.shadowColor = kit::Color::yellow();
    flashingTaskImageView->layer.shadowOpacity = 1;
    flashingTaskImageView->layer.shadowOffset = {2, 2};
}

// The observer is registered before the installer achievement is asked for, so that a notification
// sent during that call already finds the page listening.
void ActionsViewController::setUpAchievements()
{
    achievementFacade = std::make_unique<AchievementsFacade>(this);
    observe(newAchievementNotificationKey, &ActionsViewController::updateAchievementCountUi);
    step("refreshAchievementCrystals", [this] { refreshAchievementCrystals(); });
    step("AchievementsFacade.unlockAchievement(installer)",
         [this] { achievementFacade->unlockAchievement(Achievement::installer); });
}

// The order of the steps carries meaning. Events that change the player, such as a finished
// journey, a level reward or a tab unlock, come before the steps that draw the panels and choose
// the next task, so these show the new state in the same showing. The steps run at every return to
// the page, so each has to guard against doing its work twice.
void ActionsViewController::viewWillAppear(bool animated)
{
    kit::ViewController::viewWillAppear(animated);
    if (kit::Accessibility::isVoiceOverRunning()) {
        // Focus is moved to the task only for VoiceOver. The label still holds the text of the
        // last showing here, and showNextTask renews it further down.
        step("focusTask", [this] { kit::Accessibility::post(kit::AccessibilityNotification::screenChanged, taskParchmentLabel); });
    }
    step("EventsView.refresh", [this] { eventsView->refresh(); });
    // The music reads the crafting flag before updateTabUnlocks may set it below, so the showing
    // that unlocks crafting still plays the earlier music and the next one changes it.
    step("playAreaMusic", [this] { playAreaMusic(); });
    step("setBackgroundImage", [this] { setBackgroundImage(); });
    step("restartBackground", [this] { restartBackground(); });
    step("applyDayNightLook", [this] { applyDayNightLook(); });
    step("clearIconBadge", [] { kit::Application::shared().applicationIconBadgeNumber = 0; });
    if (Player::shared().temporaryState.isJustFinishedJourney) finishJourney();
    // Comes before the stamina check, because a level reward replenishes the stats and the message
    // about being too tired would then be out of place.
    step("checkLevelUp", [this] { checkLevelUp(); });
    step("checkNoStamina", [this] { checkNoStamina(); });
    step("TabBarFacade.updateTabUnlocks", [this] { tabUnlocks->updateTabUnlocks(); });
    step("checkQuestCompleted", [this] { checkQuestCompleted(); });
    step("loadLeaderboards", [this] { loadLeaderboards(); });
    step("checkRandomEncounter", [this] { checkRandomEncounter(); });
    step("reportSupportersScore", [this] { reportSupportersScore(); });
    // From here to the end the steps mostly draw: they come after the checks above, which may have
    // changed the inventory or the stats.
    step("refreshTrackingPanel", [this] { refreshTrackingPanel(); });
    step("refreshAchievementCrystals", [this] { refreshAchievementCrystals(); });
    step("refreshThroneButton", [this] { refreshThroneButton(); });
    // Hidden from players; a developer's debug build may show it.
    step("hideDebugButton", [this] { debugViewButton->hidden = !isDeveloperMenuAvailable(); });
    // The check needs both controllers to lead the player elsewhere, so a page shown outside the
    // stack or the tabs leaves it out.
    step("ThirstHungerController.checkThirstAndHunger", [this] {
        if (navigationController() && tabBarController()) {
            ThirstHungerController::checkThirstAndHunger(*navigationController(), *tabBarController());
        }
    });
    step("refreshScoresAndBars", [this] { refreshScoresAndBars(); });
    step("showNextTask", [this] { showNextTask(); });
    step("tintParchment", [this] {
        parchmentImageView->tintImage(ThemeConfig::parchmentTintColor(Player::shared().location->mapType(), Player::shared().customisation->bannerColor));
    });
    step("LevelSectionView.refresh", [this] { levelSectionView->refresh(); });
    step("grantStartScroll", [this] { grantStartScroll(); });
    step("pageBackground", [this] { view().backgroundColor = themeColor(); });
    // applyDayNightLook has filled the grid once already. It is filled again because steps in
    // between, such as a level reward or the start scroll, may change which actions are on offer.
    step("refreshActionOptions", [this] { refreshActionOptions(); });
    // Comes after updateTabUnlocks, so the kingdom button and the stats appear in the very showing
    // that unlocks crafting. Until then a new player sees a simpler page.
    step("showStatusPanels", [this] {
        const bool craftUnlocked = UserDefaultsFacade::hasValue(craftTabUnlockedKey);
        throneLocationButton->hidden = !craftUnlocked;
        statsSectionView->hidden = !craftUnlocked;
    });
}

// After a journey the dragon moves first, then the journey's achievements are won.
void ActionsViewController::finishJourney()
{
    auto& temporaryState = Player::shared().temporaryState;
    // Both flags are copied before the dragon moves, so the achievements rest on the journey as it
    // ended, whatever the steps in between do to the shared state.
    const bool usedMount = temporaryState.isJustUsedMount;
    const bool travelledSeas = temporaryState.isJustTravelledTheSeas;
    // Cleared before the work starts, so one journey is not rewarded again at the next showing.
    temporaryState.isJustFinishedJourney = false;
    step("Dragon.move", [] { Dragon::shared().move(); });
    step("unlockJourneyAchievements", [&] { unlockJourneyAchievements(usedMount, travelledSeas); });
}

void ActionsViewController::restartBackground()
{
    if (!backgroundImageView) return;
    // A scroll still under way is dropped first; otherwise it would go on moving the image away
    // from the origin set below. The image then starts at the left edge, with its size kept, and
    // the direction flag is set to match that position.
    backgroundImageView->layer.removeAllAnimations();
    const auto frame = backgroundImageView->frame();
    backgroundImageView->setFrame(kit::Rect::make(0, 0, frame.width(), frame.height()));
    backgroundImageView->isImageTravellingLeft = true;
    backgroundImageView->startAnimation();
}

// Holds what should wait until the page is on screen: saving, the intro, the shrine check, the
// usage report and the release notes. A panel shown from here is presented by a page that is
// already visible.
void ActionsViewController::viewDidAppear(bool animated)
{
    kit::ViewController::viewDidAppear(animated);
    // The first showing follows directly on the load, so there is nothing from other pages to
    // store yet. Each later one means that the player has come back from somewhere, and the save
    // keeps what was gained there.
    if (isPageJustLoaded) {
        isPageJustLoaded = false;
    } else {
        step("PlayerStorage.save", [] { PlayerStorage::save(); });
    }
    step("flashScrollIndicators", [this] { collectionView->flashScrollIndicators(); });
    step("showGameIntroOnce", [this] { showGameIntroOnce(); });
    step("TabBarFacade.checkMagicUnlock", [this] { tabUnlocks->checkMagicUnlock(); });
    // Reads the task details that showNextTask stored during viewWillAppear of the same showing.
    step("reportUsage", [this] { reportUsage(); });
    step("checkReleaseNotes", [this] { checkReleaseNotes(); });
    // The next gathering page lays out a new grid.
    step("clearGatherGrid", [] { Player::shared().location->gatherMapGrid.reset(); });
    if (kit::Accessibility::isVoiceOverRunning()) {
        step("announceHomepage",
             [] { kit::Accessibility::post(kit::AccessibilityNotification::announcement, "Actions Homepage."); });
    }
}

void ActionsViewController::viewWillDisappear(bool animated)
{
    kit::ViewController::viewWillDisappear(animated);
    // The bars belong to the tab and navigation controllers and stay on screen with the next page,
    // so their colours are set again on leaving. A page that goes away before its services exist
    // has no colorer, hence the test.
    if (tabBarController() && barsColorer) barsColorer->colourBars(std::nullopt);
}

// A return from the background does not call viewWillAppear, so the parts that depend on the clock
// are renewed here: the day or night look, the icon badge and the events banner. Rewards and
// random attacks are left to a real showing of the page.
void ActionsViewController::willEnterForeground()
{
    applyDayNightLook();
    kit::Application::shared().applicationIconBadgeNumber = 0;
    if (eventsView) eventsView->refresh();
}

void ActionsViewController::resetMostRecentlyAnnouncedTask()
{
    // An empty name differs from that of any named task, so showNextTask takes the present task
    // for new and lets the parchment grow again.
    mostRecentlyAnnouncedTask.clear();
    showNextTask();
}

// Prints the raw value of the link to the console and opens nothing itself.
void ActionsViewController::logDeepLink(DeepLink link)
{
    kit::Console::print("deepLink what should I do: " + std::string(kit::rawValue(link)));
}

// Renews everything that differs between day and night. It is called from viewWillAppear, on a
// return to the foreground and when leaderboard scores arrive, so it has to give the same result
// however often it runs.
void ActionsViewController::applyDayNightLook()
{
    if (barsColorer) barsColorer->colourBars(std::nullopt);
    setPageTitle();
    // Loads the untinted picture again before the theme is laid over it below. Without this the
    // day or night theme would be applied on top of an image that already carries one. The call
    // also makes the image view on first use, which the next line depends on.
    setBackgroundImage();
    if (const auto& image = backgroundImageView->shownImage()) {
        backgroundImageView->showImage(DayNightFacade().themedImage(*image), backgroundImageView->contentMode);
    }
    eventsView->applyDayNightColours();
    refreshActionOptions();
}

void ActionsViewController::setPageTitle()
{
    // The tab says "Actions"; the page is titled as the game titles it, by day or night.
    navigationItem().setTitle(DayNightFacade().isNight() ? "Vandry Quest (Night)" : "Vandry Quest");
    navigationItem().setTitleAccessibilityLabel("Actions Homepage");
}

void ActionsViewController::setBackgroundImage()
{
    auto& page = view();
    // Made on first use and then kept. The page takes ownership through addSubview and the member
    // is only a plain pointer to it. It is sent to the back because it is added after the panels
    // and would otherwise cover them.
    if (!backgroundImageView) {
        auto made = std::make_shared<ScrollingBackgroundImageView>(page);
        backgroundImageView = made.get();
        page.addSubview(std::move(made));
        page.sendSubviewToBack(backgroundImageView);
    }
    const auto& location = *Player::shared().location;
    const auto environ = MapQueries::shared().mapEnviron(location.mapType(), location.rowIndex, location.columnIndex);
    // The picture's name is built from the kind of square: the raw value "shrine" gives
    // "shrine_background". A new kind of square therefore needs a picture named in the same way.
    backgroundImageView->loadImage(std::string(kit::rawValue(environ->mapEnvironType)) + "_background",
                                   kit::ContentMode::scaleAspectFill);
}

// Takes the list of actions and reloads the grid in one go. The two belong together: the cells and
// performAction look up currentActionOptions by row, so a list changed without a reload would make
// a tap start a different action from the one shown.
void ActionsViewController::refreshActionOptions()
{
    currentActionOptions = actionGenerator.availableActions();
    collectionView->reloadData();
    // The dragon is looked at with every refresh of the grid, so its message can also come up on a
    // return to the foreground or when scores arrive, not just when the page is shown.
    if (Dragon::shared().isAttacking) showDragonAttack();
}

int ActionsViewController::numberOfItemsInSection(kit::CollectionView&, int)
{
    // Before the first refresh there is no list, and a count of zero keeps the grid from asking
    // for cells.
    return currentActionOptions ? static_cast<int>(currentActionOptions->size()) : 0;
}

std::shared_ptr<kit::CollectionViewCell> ActionsViewController::cellForItemAt(kit::CollectionView& collection,
                                                                              kit::IndexPath indexPath)
{
    auto cell = collection.dequeueReusableCell<CustomCollectionViewCell>(cellIdentifier, indexPath);
    // Counts on the row being below the number given by numberOfItemsInSection; at() throws for a
    // row beyond the list and does not read past it.
    const auto action = currentActionOptions->at(static_cast<std::size_t>(indexPath.item()));
    const std::string name(kit::rawValue(action));
    cell->label->setText(camelCaseToWords(name));
    cell->label->textColor = kit::Color::white();
    std::string imageName = name;
    if (action == ActionType::inn) {
        // Only the row and column are compared: the saved place of any realm counts.
        const auto saved = PlayerSavedLocation::loadLocation();
        // A match swaps in a picture that tells the player this inn is the saved place. The action
        // and its name stay the same.
        const auto& location = *Player::shared().location;
        if (location.rowIndex == saved.rowIndex && location.columnIndex == saved.columnIndex) imageName = "innSaved";
    }
    cell->imageView->loadImage(imageName, kit::ContentMode::scaleAspectFit);
    cell->backgroundColor = themeColor();
    // Cells are reused, so everything that can differ between actions is set on each pass. Masking
    // is turned off because a masked layer would cut off its own shadow.
    cell->layer.shadowOpacity = 0.75;
    cell->layer.shadowOffset = {2, 2};
    cell->layer.masksToBounds = false;
    return cell;
}

void ActionsViewController::didSelectItemAt(kit::CollectionView&, kit::IndexPath indexPath)
{
    performAction(indexPath.item());
}

std::optional<kit::Size> ActionsViewController::sizeForItemAt(kit::CollectionView&, kit::CollectionViewLayout&,
                                                             kit::IndexPath)
{
    // Three to a row: the insets and the two gaps take 40 points, and one point spare keeps
    // the third from wrapping.
    const double side = (view().bounds().width() - 40) / itemsPerRow - 1;
    // At a page width of 400 the side is (400 - 40) / 3 - 1 = 119, and three cells with their gaps
    // and insets take 3 * 119 + 40 = 397 points. Cells are square, so the row height follows from
    // the same number.
    return kit::Size{side, side};
}

std::optional<kit::EdgeInsets> ActionsViewController::insetForSectionAt(kit::CollectionView&, kit::CollectionViewLayout&,
                                                                       int)
{
    return sectionInsets;
}

std::optional<double> ActionsViewController::minimumLineSpacingForSectionAt(kit::CollectionView&,
                                                                           kit::CollectionViewLayout&, int)
{
    return sectionInsets.left;
}

// The one place where an action in the grid becomes a page. Simple pages are pushed by their
// storyboard names, pages that need data or a choice go through the presenter, and travelling
// selects another tab. The switch has no default, so a compiler that warns about unhandled enum
// values will point here when an action is added.
void ActionsViewController::performAction(int row)
{
    // A tap can only mean something for the list now held, so a row outside it, or a tap before
    // the first refresh, is dropped.
    if (!currentActionOptions || row < 0 || row >= static_cast<int>(currentActionOptions->size())) return;
    using A = ActionType;
    auto& presenter = *pagePresenter;
    switch (currentActionOptions->at(static_cast<std::size_t>(row))) {
    case A::academia: pushScene("Actions", "MatchGameViewController"); break;
    case A::vazuzaravInfo: pushScene("Actions", "VazuzaravInfoViewController"); break;
    case A::alchemy: presenter.showSwap(A::alchemy); break;
    // The scores are there only once the network has answered. Until then the page opens with an
    // empty list, so it has to cope with one.
    case A::aristocracy: presenter.showAristocrat(richestGameCenterScores.value_or(std::vector<kit::LeaderboardEntry>{})); break;
    case A::bossFight: presenter.showBossFight(); break;
    case A::clans: presenter.showClans(friendsScoreDetails, thisPlayersScoreDetails); break;
    case A::coinMarket: pushScene("Actions", "MarketChoiceViewController"); break;
    case A::community: PagePresenter::openCommunityPage(); break;
    case A::craft: break;
    case A::dragon: presenter.showDragonFight(); break;
    case A::drink: pushScene("Actions", "DrinkViewController"); break;
    case A::enchanting: pushScene("Actions", "EnchantingViewController"); break;
    case A::fishing: openFishing(); break;
    case A::gather: presenter.showGathering(); break;
    case A::gift: presenter.showGift(false); break;
    case A::goldenGift: presenter.showGift(true); break;
    case A::gemShop: presenter.showShop(ShopSection::generalPacks, std::nullopt); break;
    case A::gods: presenter.showGods(highestLevelGameCenterScores.value_or(std::vector<kit::LeaderboardEntry>{})); break;
    case A::hints: openHints(); break;
    case A::homeUpgrades: presenter.showSwap(A::homeUpgrades); break;
    case A::hunt: presenter.showHuntLocations(); break;
    case A::inn: pushScene("Actions", "InnViewController"); break;
    case A::library: pushScene("Actions", "LibraryViewController"); break;
    case A::magic: pushScene("More", "MagicViewController", false); break;
    case A::marina: presenter.showSwap(A::marina); break;
    case A::mounts: presenter.showSwap(A::mounts); break;
    case A::musicRoom: openMusicRoom(); break;
    case A::personalization: pushScene("More", "CustomisationViewController"); break;
    case A::portals: pushScene("Actions", "PortalViewController"); break;
    case A::pvp: pushScene("Actions", "PvpViewController"); break;
    case A::activeQuests: pushScene("Quests", "ActiveQuestsViewController"); break;
    case A::dailyQuest: presenter.showQuests(QuestCategory::daily); break;
    case A::regularQuest: presenter.showQuests(QuestCategory::regular); break;
    case A::searchArea: pushScene("Actions", "SearchAreaViewController"); break;
    case A::share: pushScene("Actions", "ShareAppViewController"); break;
    case A::rollForRiches: presenter.showDiceGame(); break;
    case A::sleep: presenter.showSleep(); break;
    case A::supporters: pushScene("Actions", "SupportersViewController"); break;
    case A::vandryBook: pushScene("More", "EnemiesKilledViewController"); break;
    case A::travel: selectTabShowing(TabBarViews::map); break;
    case A::worship: presenter.showWorship(); break;
    }
}

// Takes the navigation stack from the presenter, which holds it weakly. When the stack is gone, or
// the services have not been made yet, the call does nothing. The names must match the storyboards
// exactly, as they are looked up as text.
void ActionsViewController::pushScene(const char* storyboard, const char* identifier, bool animated)
{
    auto stack = pagePresenter ? pagePresenter->navigationController.lock() : nullptr;
    if (stack) stack->pushViewController(kit::Storyboard(storyboard).instantiate(identifier), animated);
}

void ActionsViewController::selectTabShowing(TabBarViews tab)
{
    if (auto* tabs = dynamic_cast<CustomTabBarViewController*>(tabBarController())) tabs->setSelectedIndex(tabs->tabIndex(tab));
}

void ActionsViewController::openFishing()
{
    auto stack = pagePresenter ? pagePresenter->navigationController.lock() : nullptr;
    if (!stack) return;
    auto fishing = kit::Storyboard(FishingViewController::storyboardName)
                       .instantiate<FishingViewController>(FishingViewController::storyboardIdentifier);
    // shared_from_this needs the page to be held by a shared pointer, which is also why this
    // cannot be done in the constructor. The delegate is set before the push, so the fishing page
    // has it by the time its view loads.
    fishing->delegate = std::dynamic_pointer_cast<FishingViewControllerDelegate>(shared_from_this());
    stack->pushViewController(fishing, true);
}

void ActionsViewController::openHints()
{
    pushScene("Actions", "HintsViewController");
}

void ActionsViewController::openMusicRoom()
{
    pushScene("Actions", "MusicRoomViewController");
}

void ActionsViewController::openDeveloperMenu()
{
    auto menu = kit::Storyboard("Main").instantiate("DebugViewController");
    // Both styles are read when the page is presented, so they have to be set before the call to
    // present.
    menu->modalTransitionStyle = kit::ModalTransitionStyle::crossDissolve;
    menu->modalPresentationStyle = kit::ModalPresentationStyle::fullScreen;
    present(menu, true);
}

void ActionsViewController::updateAchievementCountUi()
{
    refreshAchievementCrystals();
}

// Compares the present level with the one remembered at the last visit, so a level gained on any
// page is rewarded on the return here. The remembered value is part of the stats, not of the page.
void ActionsViewController::checkLevelUp()
{
    auto& stats = *Player::shared().stats;
    const auto level = stats.level();
    // A first visit only remembers the level; one reward covers every level gained since.
    if (!stats.levelAtLastActionPageVisit) {
        stats.levelAtLastActionPageVisit = level;
        return;
    }
    // With level 8 remembered, a level of 8 ends here and a level of 11 goes on to a single reward
    // for level 11. A lower level than the remembered one is not rewarded and not remembered
    // either.
    if (*stats.levelAtLastActionPageVisit >= level) return;
    // Remembered before the reward is given, so nothing the reward sets off can lead to a second
    // one for the same level.
    stats.levelAtLastActionPageVisit = level;
    rewardLevelUp(level);
}

void ActionsViewController::unlockJourneyAchievements(bool usedMount, bool travelledSeas)
{
    if (usedMount) achievementFacade->unlockAchievement(Achievement::rider);
    achievementFacade->unlockAchievement(Achievement::traveller);
    if (travelledSeas) achievementFacade->unlockAchievement(Achievement::sailor);
}

// Asks for the next task and spreads it over the page: the label, its spoken text, the reminders,
// the flashing picture and the stored details. It runs at each showing, so it compares the task's
// name with the last one announced and lets the parchment grow only for a new task.
void ActionsViewController::showNextTask()
{
    auto& player = Player::shared();
    const auto& location = *player.location;
    auto details = std::make_shared<TaskDetails>(taskGenerator.nextTask(sharedTaskSituation()));
    // Shared through the temporary state so that other code can read the same task without asking
    // for it again; reportUsage does so once the page has appeared.
    player.temporaryState.nextTaskDetails = details;
    const bool isNew = details->taskName != mostRecentlyAnnouncedTask;
    if (isNew) mostRecentlyAnnouncedTask = details->taskName;

    kit::AttributedString text;
    // Goes through the table of mounts until one is found in the inventory. Owning any mount ends
    // the "What next?" lead-in on screen, as by then the player knows what the parchment is for;
    // the spoken text keeps it.
    const bool ownsMount = std::any_of(mountItemTypeTable.begin(), mountItemTypeTable.end(),
                                       [&player](const auto& row) { return player.inventory->ownsItem(row.rawValue); });
    if (!ownsMount) text.append(AttributedStringFacade::styledText("What next?  ", FontConfig::boldFont(), kit::Color::yellow()));
    text.append(details->taskAttributedString);
    taskParchmentLabel->setAttributedText(text);
    const auto taskText = details->taskAttributedString.string();
    // Takes the plain text without the lead-in, since a reminder is read away from the page.
    localNotificationFacade.scheduleReminders(taskText, kit::Date::now());

    const auto environ = MapQueries::shared().mapEnviron(location.mapType(), location.rowIndex, location.columnIndex);
    // Mind the order of the arguments: throneType takes the column before the row, while
    // mapEnviron in the line above takes the row before the column. Both are plain indices, so the
    // compiler would not notice a swap.
    const auto kingdom = name(ThroneQueries::throneType(location.mapType(), location.columnIndex, location.rowIndex));
    // The spoken label stands in for the whole top of the page, so it also tells the name, level,
    // square, kingdom and night. The button for the kingdom is left out of the spoken page for
    // this reason. A square without an environment gives an empty name, not a failure.
    taskParchmentLabel->setAccessibilityLabel(
        "Vandry Quest's " + player.customisation->playerName + " (Level " + std::to_string(player.stats->level()) +
        ") is in " + (environ ? environ->displayName() : std::string()) + " within " + kingdom + " Throne" +
        (DayNightFacade().isNight() ? " at night" : "") + ". What next? " + taskText);

    // An earlier task may have left the picture flashing, so the other branch has to stop the
    // flashing as well as hide the image.
    if (const auto image = flashingTaskImageName(details->task)) {
        flashingTaskImageView->loadImage(*image, kit::ContentMode::scaleAspectFit);
        flashingTaskImageView->hidden = false;
        flashingTaskImageView->setFlashing(true, true);
    } else {
        flashingTaskImageView->setFlashing(false, true);
        flashingTaskImageView->hidden = true;
    }
    // Comes last, because the growth reads the label's frame, and the text should be the new one
    // when it starts.
    if (isNew) animateTaskParchment();
}

// Sends two events, gems owned and the current task, unless analytics are excluded for this
// player. The gem count goes out as a range and not as an exact number, and owning no gems is
// reported as a count of zero.
void ActionsViewController::reportUsage()
{
    if (AnalyticsFacade::analyticsExcluded()) return;
    const auto gems = Player::shared().inventory->firstOwnedItem("gem");
    AnalyticsFacade::logEvent("ZV_gems_owned", "gemCount", AnalyticsFacade::gemCountRange(gems ? gems->count() : 0));
    if (const auto& details = Player::shared().temporaryState.nextTaskDetails) {
        AnalyticsFacade::logEvent("ZV_task_progress", "task", details->taskName);
    }
}

// Runs at each showing without a condition of its own, so whether the scroll is still due is
// decided in StoryScrolls.
void ActionsViewController::grantStartScroll()
{
    auto& player = Player::shared();
    StoryScrolls::giveStartScroll(*player.inventory, *player.location);
}

// Gives everything that belongs to a new level: the message, the badges, the items, full stats, a
// sound, a journal entry and the achievements. It does not check whether the level was rewarded
// before; checkLevelUp has done so and has already remembered the level.
void ActionsViewController::rewardLevelUp(std::int64_t level)
{
    auto& player = Player::shared();
    // The rewards are drawn once and the same list is used for the message, the animation, the
    // inventory and the journal. Drawing them again could promise one thing and give another.
    const auto rewards = LootGenerator(*player.inventory).levelUpReward(level);

    const auto message = levellingUpFacade->levelUpText(level, rewards);
    // A level can open something on other tabs, and the text of the message decides which ones, so
    // badge and wording stay in step.
    for (const auto tab : message.tabsToBadge) tabUnlocks->markTabUnlocked(tab);
    SpiritGuideInfo info;
    info.summaryAttrString = message.text;
    // Every fifth level is worth telling friends about.
    if (level % 5 == 0) {
        // Level 25 gets the button, since 25 % 5 is 0, while level 26 gets a plain message. The
        // narration type set here is what makes spiritGuideActionPressed share the level when the
        // button is pressed.
        info.actionButtonTitle = "Share this";
        info.actionButtonImageName = "share";
        info.narrationType = SpiritMessageType::shareLevelUp;
        spiritGuideLevelUp->delegate = this;
    } else {
        info.narrationType = SpiritMessageType::generic;
    }
    spiritGuideLevelUp->show(std::move(info));

    const auto& pageBounds = view().bounds();
    // The items fly from the middle of the grid to a point 40 points below the page and 30 %
    // across it, towards the tab bar.
    itemAnimator->animateItems(rewards, collectionView->frame().center(),
                               kit::Point{0.3 * pageBounds.width(), pageBounds.height() + 40});
    // The animation above is only for show; this is where the items are really gained.
    for (const auto& reward : rewards) player.inventory->addItem(reward, reward->count());
    player.stats->replenishAll();
    // Called after the stats are replenished so that the bars show the new values at once. In the
    // same viewWillAppear it runs a second time further down.
    refreshScoresAndBars();

    // Looks for a gem among the rewards to choose the richer sound and the longer vibration. An
    // empty entry in the list is passed over.
    const bool hasGem = std::any_of(rewards.begin(), rewards.end(),
                                    [](const auto& reward) { return reward && reward->itemId == "gem"; });
    if (hasGem) {
        AudioSoundEffectsFacade::shared().playSound("sonavel_gems", false);
        VibrationFacade().vibrate(2);
    } else {
        AudioSoundEffectsFacade::shared().playSound("sonavel_good", false);
        VibrationFacade().vibrateOnce();
    }
    player.journal->addEntryWithGains("You reached Level " + std::to_string(level) + "!", ActionType::vazuzaravInfo,
                                      std::nullopt, rewards);

    // Every level achievement reached is asked for; only its first win counts.
    const std::pair<std::int64_t, Achievement> levelAchievements[] = {
        {24, Achievement::leveller25},   {49, Achievement::leveller50},   {99, Achievement::leveller100},
        {149, Achievement::leveller150}, {249, Achievement::leveller250}, {499, Achievement::leveller500},
    };
    for (const auto& [above, achievement] : levelAchievements) {
        // At level 50 the tests against 24 and 49 both hold, so two achievements are asked for.
        // This also makes up for one that was missed when several levels were gained at once, such
        // as from 24 to 26.
        if (level > above) achievementFacade->unlockAchievement(achievement);
    }
}

// The message comes at every showing for as long as stamina is at zero. Its type is generic, so
// closing it starts nothing but the growth of the parchment.
void ActionsViewController::checkNoStamina()
{
    auto& player = Player::shared();
    if (player.stats->stamina->currentValue() > 0) return;
    SpiritGuideInfo info;
    info.summaryText = player.customisation->playerName +
                       " ran out of stamina.  You are too tired to do anything here but sleep";
    info.narrationType = SpiritMessageType::generic;
    spiritGuideNoStamina->show(std::move(info));
}

// Shows the first completed quest and remembers it in questToComplete; the reward waits until the
// player closes the message. With several quests completed, the others stay in the list and come
// up at later showings, one at a time.
void ActionsViewController::checkQuestCompleted()
{
    const auto& quests = *Player::shared().quests;
    if (!quests.hasCompletedQuest()) return;
    const auto completed = quests.completedQuests();
    if (completed.empty()) return;
    questToComplete = completed.front();
    // The quest is counted when its reward is given, so that showing the message again
    // while the player has not yet closed it does not count it twice.

    const auto& quest = *questToComplete;
    // Pictures exist for levels 1 to 3, so level 2 gives "questLevel2". For any other level the
    // error text stands in as the icon's name, which makes the bad level easy to spot, and the
    // message is shown all the same.
    std::string icon = "KJD Error 165 - Quest level unknown";
    if (quest.level >= 1 && quest.level <= 3) icon = "questLevel" + std::to_string(quest.level);
    auto summary = AttributedStringFacade::iconText(
        icon, "Quest Completed!\n\nCongratulations you completed the quest: " + quest.headerText().string() + ".\n\n",
        std::nullopt, std::nullopt, false);
    summary += AttributedStringFacade::colouredText("You won:\n", std::nullopt, false);
    for (const auto& item : quest.rewardItems) {
        if (!item) continue;
        // An item of more than 100 % quality is told by its quality and any other by its number: a
        // quality of 120 reads "120%", while 30 coins of ordinary quality read "30".
        const auto amount = item->quality > 100 ? std::to_string(item->quality) + "%" : std::to_string(item->count());
        summary += AttributedStringFacade::iconText(item->imageName(), item->displayName() + ": " + amount + ".\n",
                                                    std::nullopt, std::nullopt, false);
    }
    SpiritGuideInfo info;
    info.summaryAttrString = std::move(summary);
    info.closeButtonNonDefaultTitle = "Collect reward";
    info.closeButtonNonDefaultImageName = "smallGood";
    // This type is what leads the closing of the panel to collectQuestReward; with another type
    // the reward would not be paid.
    info.narrationType = SpiritMessageType::questCompleted;
    spiritGuideQuestComplete->delegate = this;
    spiritGuideQuestComplete->show(std::move(info));
}

void ActionsViewController::showGameIntroOnce()
{
    if (UserDefaultsFacade::hasValue(playerReadVazuzaravIntroKey)) return;
    showGameIntro();
    // Stored as soon as the intro has been put up, so it is not shown a second time even if the
    // game is left before the panel is closed. The release notes do it the other way round and
    // wait for the closing.
    UserDefaultsFacade::setBool(playerReadVazuzaravIntroKey, true);
}

void ActionsViewController::showGameIntro()
{
    SpiritGuideInfo info;
    info.summaryText = "Welcome " + Player::shared().customisation->playerName +
                       "!\n\nAs your Spirit Guide, I provide essential info.\n\nThe Settings button toggles sounds. "
                       "'Learn more' about your Goal using the button on the next line.";
    info.moreInfoText = StoryItem(StoryItemType::story1, 1).storyText();
    info.closeButtonNonDefaultTitle = "Start gathering food";
    info.closeButtonNonDefaultImageName = "gather";
    info.narrationType = SpiritMessageType::generic;
    spiritGuideGameIntro->show(std::move(info));
}

// Tells a returning player once about each version. The flag is stored under a key of its own for
// each version, so an update brings the message back without any old flag having to be cleared.
void ActionsViewController::checkReleaseNotes()
{
    const auto version = appVersionString();
    // For version 5.25 the key is "5.25NotesSeenKey". spiritGuideClosed builds the same key when
    // the panel is closed, so the two have to be changed together.
    const auto key = version + "NotesSeenKey";
    if (UserDefaultsFacade::hasValue(key)) return;
    // A new player has nothing to compare the release with.
    if (Player::shared().stats->xp < 6) {
        // A player with 5 experience points or fewer is marked as having seen the notes, so the
        // message does not turn up later in the same version once a sixth point is earned.
        UserDefaultsFacade::setBool(key, true);
        return;
    }
    SpiritGuideInfo info;
    info.summaryText = "Release version " + version + " is now installed!\n\nDetails of this release can be found under 'Learn more'.";
    // Relies on the newest release being the first in the list.
    info.moreInfoText = ReleaseNotes::allNotes().front();
    info.narrationType = SpiritMessageType::releaseNotes;
    spiritGuideReleaseNotes->delegate = this;
    spiritGuideReleaseNotes->show(std::move(info));
}

// Called when the friends' scores arrive and not at each showing, so the message waits for the
// network. The flag comes first as the cheap test that ends most calls for a player who has clans
// already.
void ActionsViewController::checkClansUnlock()
{
    if (UserDefaultsFacade::hasValue(playerHasUnlockedClansKey)) return;
    if (Player::shared().stats->xp < clansExperience) return;
    // Stored before the message is shown, so a second answer from the network does not bring it up
    // again.
    UserDefaultsFacade::setBool(playerHasUnlockedClansKey, true);
    SpiritGuideInfo info;
    info.summaryText = "Congratulations " + Player::shared().customisation->playerName + "!\n\nYou have reached " +
                       std::to_string(clansExperience) +
                       " Experience XP points & unlocked 'Clans'. Clans give you some of the best benefits in the "
                       "game.\n\nYou may have noticed the 'Clans' action on this page. Visit it to find out more.";
    info.narrationType = SpiritMessageType::generic;
    spiritGuideIntroClans->show(std::move(info));
}

void ActionsViewController::showCommunityHelp()
{
    SpiritGuideInfo info;
    info.summaryText = "If you get stuck, please use our Community Help button on the next line.\n\nWe regularly monitor the "
                       "community group for questions asked. Be sure to join the group, since we also announce early "
                       "release updates, events & giveaways here too.";
    info.actionButtonTitle = "Community Help";
    info.actionButtonImageName = "community";
    info.narrationType = SpiritMessageType::communityHelp;
    spiritGuideCommunityHelp->delegate = this;
    spiritGuideCommunityHelp->show(std::move(info));
}

// Explains levels first and offers the leaderboards as the panel's action, so a tap on the level
// section does not go straight to the network's page.
void ActionsViewController::showLevelSectionGuide()
{
    SpiritGuideInfo info;
    info.summaryText = "You are currently Level " + std::to_string(Player::shared().stats->level()) +
                       "\n\nIncreasing Levels earns you rewards. You increase levels using experience (XP).\n\n"
                       "Actions you perform earn you XP (Gathering, Fighting, Fishing, etc)";
    info.actionButtonTitle = "Level Leaderboards";
    info.actionButtonImageName = "gameCenter";
    info.narrationType = SpiritMessageType::viewLeaderboards;
    spiritGuideLevelSectionExplained->delegate = this;
    spiritGuideLevelSectionExplained->show(std::move(info));
}

// One handler serves the action buttons of several guides, and the type stored in the info when
// the panel was made tells which one was pressed. An info without a type is treated as generic and
// only lets the parchment grow.
void ActionsViewController::spiritGuideActionPressed(const SpiritGuideInfo& info)
{
    switch (info.narrationType.value_or(SpiritMessageType::generic)) {
    case SpiritMessageType::viewLeaderboards:
        // Tested when the button is pressed and not when the panel is shown, since the player may
        // sign in or out in between.
        if (GameCenterFacade::shared().isUsingGameCenter) {
            present(std::make_shared<kit::GameNetworkViewController>(kit::GameNetwork::shared(),
                                                                     kit::GameNetworkViewState::leaderboards),
                    true);
        } else {
            GameCenterFacade::showNotAvailableAlert(*this);
        }
        break;
    case SpiritMessageType::shareLevelUp:
        // Made at the first share and then kept by the page, so that it is still there after this
        // call has returned.
        if (!shareAppController) shareAppController = std::make_unique<ShareAppController>();
        shareAppController->shareApp("I just made level " + std::to_string(Player::shared().stats->level()) + " on Vandry Quest");
        break;
    case SpiritMessageType::communityHelp: PagePresenter::openCommunityPage(); break;
    default: break;
    }
    animateTaskParchment();
}

// Closing a panel is what sets off its consequence: the release notes count as read, the quest is
// paid, or the fight begins. A handler here must therefore not be moved to the showing of the
// panel, or it would run before the player has read the message.
void ActionsViewController::spiritGuideClosed(const SpiritGuideInfo& info)
{
    switch (info.narrationType.value_or(SpiritMessageType::generic)) {
    case SpiritMessageType::releaseNotes: UserDefaultsFacade::setBool(appVersionString() + "NotesSeenKey", true); break;
    case SpiritMessageType::questCompleted: collectQuestReward(); break;
    case SpiritMessageType::enemyAttack:
        // Cleared before the fight opens, since the attack is no longer waiting once the player
        // has answered it.
        Player::shared().temporaryState.isEnemyTryingToAttack = false;
        if (randomAttackingEnemy && pagePresenter) pagePresenter->showEnemyFight(randomAttackingEnemy, false, {});
        break;
    default: break;
    }
    animateTaskParchment();
}

// Pays the quest that checkQuestCompleted remembered, then renews the grid and brings a screen
// reader back to the task. Without a remembered quest it does nothing.
void ActionsViewController::collectQuestReward()
{
    if (!questToComplete) return;
    // A quest is paid once: a second message left up for a quest already paid (shown while
    // the first was sliding away) pays nothing.
    const auto quest = std::exchange(questToComplete, nullptr);
    // completeQuest has the last word: when it refuses the quest, there is no animation, sound or
    // vibration that would claim a reward.
    if (!Player::shared().quests->completeQuest(quest)) return;
    const auto& pageBounds = view().bounds();
    itemAnimator->animateItems(quest->rewardItems, collectionView->frame().center(),
                               kit::Point{0.3 * pageBounds.width(), pageBounds.height() + 40});
    AudioSoundEffectsFacade::shared().playSound("sonavel_pop", false);
    VibrationFacade().vibrate(1);
    refreshActionOptions();
    // The panel that held the focus is going away, so the focus is set on the task, with a value
    // of 1.0 passed along for the timing.
    AccessibilityFacade::focus(taskParchmentLabel, 1.0);
}

// Sends the scores to the leaderboards and fills the four bars. It is called at each showing and
// after a level reward, and it only reads the player, so calling it twice changes nothing in the
// game.
void ActionsViewController::refreshScoresAndBars()
{
    auto& player = Player::shared();
    const auto level = Player::shared().stats->level();
    // Beyond any level play can reach: a damaged save reports nothing.
    if (level > 20000) return;

    auto& gateway = GameCenterFacade::shared();
    gateway.reportScore(levelsLeaderboard, level);
    gateway.reportScore(xpLeaderboard, player.stats->xp);
    // Counts whole half-hours of play: 5400 seconds give 5400 / 60 / 30 = 3, and what is left over
    // is cut off by the cast.
    gateway.reportScore(hourGlassLeaderboard,
                                  static_cast<std::int64_t>(player.journal->secondsPlaying / 60 / 30));
    const auto coins = player.inventory->firstOwnedItem("coin");
    gateway.reportScore(coinsLeaderboard, coins ? coins->count() : 0);

    // Asks for the running matches. When they arrive in liveMatchesFound, a match waiting for this
    // player replaces the task on the parchment.
    gateway.loadMatches();

    const auto& stats = *player.stats;
    const auto health = stats.health->currentValue();
    // The maximum grows by 3 for each crystal, so 10 crystals make it 130. The limit for the
    // warning does not grow with it: the icon flashes from 25 downwards whatever the maximum is.
    fillBar(*healthProgressView, *healthImageView, health, 3 * crystalCount() + 100, health < 26, kit::Color::green());
    const auto stamina = stats.stamina->currentValue();
    // The bonus raises the maximum in the same way, while the warning stays fixed at 10 or less.
    // Water and food always run from 0 to 100 and warn only when empty.
    fillBar(*staminaProgressView, *staminaImageView, stamina, 100 + StaminaStat::staminaBonus(), stamina < 11,
            kit::Color::orange());
    const auto water = stats.water->currentValue();
    fillBar(*waterProgressView, *waterImageView, water, 100, water < 1, kit::Color::blue());
    const auto food = stats.food->currentValue();
    fillBar(*foodProgressView, *foodImageView, food, 100, food < 1, kit::Color::darkGray());

    gotoStatsButton->setAccessibilityLabel("Go to Player stats page.");
}

// Shows the count on the button, or hides the button while there is nothing to count. It is called
// at each showing, on the notification of a new achievement and after the crystals have been
// matched with the network.
void ActionsViewController::refreshAchievementCrystals()
{
    const auto count = crystalCount();
    if (count < 1) {
        achievementCrystalCountButton->hidden = true;
        return;
    }
    achievementCrystalCountButton->hidden = false;
    achievementCrystalCountButton->setAttributedTitle(AttributedStringFacade::textWithTrailingImage(
        std::to_string(count), ThemeConfig::textColor(Player::shared().location->mapType()), "achievement"));
    achievementCrystalCountButton->setAccessibilityLabel("Unlocked " + std::to_string(count) +
                                                         " Achievement Crystals. Go to Leaderboard");
}

void ActionsViewController::refreshThroneButton()
{
    const auto& location = *Player::shared().location;
    // Column before row here as well, as throneType expects.
    const auto kingdom = name(ThroneQueries::throneType(location.mapType(), location.columnIndex, location.rowIndex));
    throneLocationButton->setAttributedTitle(AttributedStringFacade::iconText(
        "map", kingdom + " Throne", ThemeConfig::textColor(location.mapType()), std::nullopt, false));
    throneLocationButton->setAccessibilityLabel("Located in " + kingdom + " Throne");
}

// Compares what the tracked item needs with what the player owns and lists only what is missing,
// once as coloured text with pictures and once as a sentence for a screen reader. The panel needs
// both the tracking pad and an item to track; when either is missing, it is hidden. It is worked
// out anew at each showing, as gathering and crafting happen on other pages.
void ActionsViewController::refreshTrackingPanel()
{
    auto& player = Player::shared();
    const auto& inventory = *player.inventory;
    const auto tracked = inventory.trackedItem;
    if (!inventory.ownsItem("trackingPad") || !tracked) {
        hideTrackingPanel();
        return;
    }
    untrackButton->configure(false, std::nullopt, "Untrack", false);
    untrackButton->setAccessibilityLabel("Stop tracking " + tracked->displayName());
    trackingBackground->hidden = false;
    // Set together with the hidden flag above; hideTrackingPanel puts both back.
    distanceAtBottomOfActionsCollectionViewConstraint = trackingHeight;
    trackingLabel->textColor = kit::Color::gray();

    auto text = AttributedStringFacade::iconText(tracked->imageName(), ": ", std::nullopt, std::nullopt, false);
    std::string spoken = "Tracking " + tracked->displayName() + ". You still need: ";
    bool isMissingSomething = false;
    const auto required = ResourceRequirements::requiredResources(*tracked);
    for (std::size_t index = 0; index < required.size(); ++index) {
        const auto& need = *required[index];
        std::int64_t owned = 0;
        // Stackable items sit in one entry that carries a count, so the first entry tells the
        // whole amount. Other items have one entry each, so the entries themselves have to be
        // counted; reading the count of the first would report one however many are owned.
        if (need.isStackable()) {
            const auto entry = inventory.firstOwnedItem(need.itemId);
            owned = entry ? entry->count() : 0;
        } else {
            owned = std::count_if(inventory.items.begin(), inventory.items.end(),
                                  [&](const auto& item) { return item && item->itemId == need.itemId; });
        }
        // With 5 needed and 3 owned, the text shows a red 2 with the picture. A need that is met
        // adds nothing to either text.
        if (owned < need.count()) {
            const auto missing = std::to_string(need.count() - owned);
            isMissingSomething = true;
            text += AttributedStringFacade::textWithTrailingImage(missing, kit::Color::red(), need.imageName());
            spoken += " " + missing + " " + need.displayName() + ". ";
        }
        // A gap goes between entries but not after the last one. It is added for a need that is
        // met as well, since the loop does not know yet whether another will follow.
        if (index + 1 < required.size()) text += kit::AttributedString(" ");
    }
    // Also reached when the item needs nothing at all, as the loop then finds nothing missing. The
    // spoken text is replaced and not extended, because its opening already says that something is
    // still needed.
    if (!isMissingSomething) {
        text += AttributedStringFacade::iconText("smallGood", "Enough resources", player.customisation->bannerColor,
                                                 std::nullopt, false);
        spoken = "Well done! You own enough resources to get " + withIndefiniteArticle(tracked->displayName());
    }
    trackingLabel->setAttributedText(text);
    trackingLabel->setAccessibilityLabel(spoken);
}

void ActionsViewController::untrackItem()
{
    // Clears the player's choice itself, so the panel stays away at later showings until another
    // item is tracked.
    Player::shared().inventory->trackedItem = nullptr;
    hideTrackingPanel();
}

void ActionsViewController::hideTrackingPanel()
{
    trackingBackground->hidden = true;
    distanceAtBottomOfActionsCollectionViewConstraint = 0;
}

void ActionsViewController::addHelpButton()
{
    navigationItem().setRightBarButtonItem(std::make_shared<kit::BarButtonItem>(
        "Help", std::nullopt, kit::BarButtonItemStyle::done, [weak = kit::weakRef(this)] {
            // The page owns the navigation item, which owns the button and its closure. A strong
            // reference to the page in here would close a circle, and none of them would ever be
            // released.
            if (auto self = weak.lock()) self->showCommunityHelp();
        }));
}

void ActionsViewController::addSettingsButton()
{
    // A custom button is wrapped in the bar item because the bar should show a picture without
    // border or shadow. The picture has no words, so the label names it for a screen reader.
    auto button = std::make_shared<CustomButton>();
    button->configure(false, "sound", std::nullopt, false);
    button->setAccessibilityLabel("Settings");
    button->backgroundColor = kit::Color::clear();
    button->layer.borderWidth = 0;
    button->layer.shadowOpacity = 0;
    button->onTap = [weak = kit::weakRef(this)] {
        if (auto self = weak.lock()) self->openSettings();
    };
    navigationItem().setLeftBarButtonItem(std::make_shared<kit::BarButtonItem>(button));
}

void ActionsViewController::openSettings()
{
    pushScene("More", "SettingsViewController");
}

void ActionsViewController::achievementProgressButtonPressed()
{
    GameCenterFacade::shared().showLeaderboard("AchievementsLeaderboard", *this, kit::LeaderboardPlayerScope::global,
                                               kit::LeaderboardTimeScope::allTime);
}

void ActionsViewController::throneLocationButtonPressed()
{
    selectTabShowing(TabBarViews::map);
}

void ActionsViewController::mapLocationButtonPressed()
{
    selectTabShowing(TabBarViews::map);
}

void ActionsViewController::helmetButtonPressed()
{
    selectTabShowing(TabBarViews::inventory);
}

void ActionsViewController::buttonStatsSectionPressed()
{
    if (auto* tabs = dynamic_cast<CustomTabBarViewController*>(tabBarController())) tabs->openCampTab(TabBarViews::stats);
}

void ActionsViewController::buttonLevelSectionPressed()
{
    showLevelSectionGuide();
}

std::shared_ptr<GameCenterFacadeDelegate> ActionsViewController::asNetworkDelegate()
{
    // Needs the page to be held by a shared pointer. If the page did not implement the interface,
    // the cast would give null.
    return std::dynamic_pointer_cast<GameCenterFacadeDelegate>(shared_from_this());
}

// Asks for the scores of the week, 10 for coins and 20 for levels. The answers come later and one
// by one in receivedTopLeaderboardScores, which tells them apart by the same names.
void ActionsViewController::loadLeaderboards()
{
    auto& gateway = GameCenterFacade::shared();
    // Set before the test for the network, so a player who signs in later can still be reported to
    // this page through gameCenterLoggedInAndReady.
    gateway.delegate = asNetworkDelegate();
    if (!gateway.isUsingGameCenter) return;
    gateway.loadTopScores("CoinsLeaderboard", 10, kit::LeaderboardTimeScope::week);
    gateway.loadTopScores("LevelsLeaderboard", 20, kit::LeaderboardTimeScope::week);
}

void ActionsViewController::receivedTopLeaderboardScores(const std::string& leaderboardId,
                                                         const std::vector<kit::LeaderboardEntry>& scores)
{
    // These names must be spelt as in loadLeaderboards. An answer for another leaderboard is
    // ignored and leaves the page as it was.
    if (leaderboardId == "CoinsLeaderboard") {
        richestGameCenterScores = scores;
    } else if (leaderboardId == "LevelsLeaderboard") {
        highestLevelGameCenterScores = scores;
    } else {
        return;
    }
    // Set before the look is renewed, because that also asks actionGenerator for the actions
    // again, and the list should already reflect the working network.
    actionGenerator.isGameCenterActive = true;
    applyDayNightLook();
    kit::Application::shared().applicationIconBadgeNumber = 0;
}

// Repeats the request for the top scores, which the showing of the page skipped if the player was
// not signed in yet, and then asks for the friends' scores and the achievements.
void ActionsViewController::gameCenterLoggedInAndReady()
{
    loadLeaderboards();
    auto& gateway = GameCenterFacade::shared();
    gateway.delegate = asNetworkDelegate();
    if (gateway.isUsingGameCenter) gateway.loadFriendsScores("XpLeaderboard");
    gateway.loadAchievements();
}

void ActionsViewController::knownPlayersGameInfo(const std::vector<kit::LeaderboardEntry>& friendsScores,
                                                 const kit::NetworkPlayer& thisPlayersDetails)
{
    friendsScoreDetails = friendsScores;
    thisPlayersScoreDetails = thisPlayersDetails;
    // The scores are stored first, so the clans page opened from the grid has them by the time the
    // message points the player to it.
    checkClansUnlock();
}

void ActionsViewController::gameCenterAchievementsReceived()
{
    syncAchievementCrystals();
}

// Brings the crystals in the inventory into line with the number of achievements the network
// knows, makes sure that the installer achievement is reported, and sends the number to its
// leaderboard. Without a known number the crystals are left alone and no score is sent.
void ActionsViewController::syncAchievementCrystals()
{
    auto& gateway = GameCenterFacade::shared();
    auto& inventory = *Player::shared().inventory;
    if (const auto known = gateway.gameCenterAchievementCount) {
        const auto owned = crystalCount();
        // With 7 known and 4 owned, 3 crystals are added. The button is renewed at once, since
        // this answer comes while the page may already be on screen.
        if (owned < *known) {
            inventory.addItem(std::make_shared<SpecialItem>(SpecialItemType::achievement, *known - owned), *known - owned);
            refreshAchievementCrystals();
        }
        // A network that knows of no achievement yet takes nothing away.
        if (*known >= 1 && crystalCount() > *known) {
            // With 5 known and 8 owned, 3 are taken away. The count is read again and not taken
            // from above, as crystals may just have been added.
            const auto surplus = crystalCount() - *known;
            inventory.removeItem(std::make_shared<SpecialItem>(SpecialItemType::achievement, surplus), surplus);
        }
    }
    const auto& achievements = gateway.gameCenterAchievements;
    const bool hasInstaller = achievements && std::any_of(achievements->begin(), achievements->end(), [](const auto& won) {
        return won.identifier == kit::rawValue(Achievement::installer);
    });
    // A list that has not arrived counts the same as a list without the achievement, so in doubt
    // it is reported again, with 100 as its percentage.
    if (!hasInstaller) {
        kit::GameNetwork::shared().reportAchievements({{std::string(kit::rawValue(Achievement::installer)), 100}},
                                                      &GameCenterFacade::logAchievementReportError);
    }
    if (const auto known = gateway.gameCenterAchievementCount) gateway.reportScore(achievementsLeaderboard, *known);
}

void ActionsViewController::liveMatchesFound(const std::vector<std::shared_ptr<kit::TurnBasedMatch>>& matches)
{
    showPvpTurnNotice(matches);
}

// Puts the notice in the place of the task, both on screen and spoken. It lasts until showNextTask
// writes the label again, at the latest with the next showing. The stored task details are not
// touched.
void ActionsViewController::showPvpTurnNotice(const std::vector<std::shared_ptr<kit::TurnBasedMatch>>& matches)
{
    const auto& me = kit::GameNetwork::shared().localPlayer().teamPlayerId;
    // One match in which it is this player's turn is enough. A match without a current
    // participant, or with an opponent's place still open and so without a player, does not count.
    const bool isMyTurn = std::any_of(matches.begin(), matches.end(), [&](const auto& match) {
        const auto* current = match ? match->currentParticipant() : nullptr;
        return current && current->player && current->player->teamPlayerId == me;
    });
    if (!isMyTurn) return;
    const std::string notice = "Its your Turn on a PvP match";
    taskParchmentLabel->setAttributedText(
        AttributedStringFacade::iconText("pvp", notice, std::nullopt, FontConfig::boldFont(), false));
    taskParchmentLabel->setAccessibilityLabel(notice);
    taskParchmentLabel->textColor = ThemeConfig::textColor(Player::shared().location->mapType());
}

void ActionsViewController::reportSupportersScore()
{
    const auto score = SupportController::supporterScore();
    // A score of zero is not sent, so players who have not given support do not appear on the
    // leaderboard through this call.
    if (score > 0) GameCenterFacade::shared().reportScore(supportersLeaderboard, score);
}

void ActionsViewController::playAmbientSounds()
{
    // One time in six, so that the place is heard now and then, never all the time.
    if (randomInt(6) != 0) return;
    AudioAmbientSoundEffectsFacade::shared().playAmbientSound(chooseAmbientSound());
}

std::string ActionsViewController::chooseAmbientSound() const
{
    // The sounds depend on the square and on the time of day. The list must not be empty, as at()
    // would throw for an index into an empty list.
    const auto sounds = AreaSounds::ambientSounds(squareEnvironment(), DayNightFacade().isNight());
    return sounds.at(static_cast<std::size_t>(randomInt(static_cast<std::int64_t>(sounds.size()))));
}

// Chooses the song from three things: whether crafting is unlocked, the kind of square, and the
// biome of the kingdom.
void ActionsViewController::playAreaMusic()
{
    const auto& location = *Player::shared().location;
    const auto kingdom = ThroneQueries::throneType(location.mapType(), location.columnIndex, location.rowIndex);
    // Only a place with a generated layout has something to point to; elsewhere the pointer is
    // null and the biome has to follow from the kingdom alone. It points into the player's
    // location, so it must not be kept beyond this call.
    const auto* generated = location.infiniteLocation && location.infiniteLocation->mapLayout
                                ? &*location.infiniteLocation->mapLayout
                                : nullptr;
    const auto biome = AreaSounds::biome(kingdom, generated);
    AudioMusicFacade::shared().playSong(
        AreaSounds::areaMusic(UserDefaultsFacade::hasValue(craftTabUnlockedKey), squareEnvironment(), biome));
}

MapEnvironType ActionsViewController::squareEnvironment()
{
    const auto& location = *Player::shared().location;
    const auto environ = MapQueries::shared().mapEnviron(location.mapType(), location.rowIndex, location.columnIndex);
    // A square without an environment becomes none. isSafeFromAttacks lists none among the
    // sheltered squares, so no attack starts in a place that has no enemy to offer.
    return environ ? environ->mapEnvironType : MapEnvironType::none;
}

// MARK: - Random attacks and the dragon

namespace {

// The sheltered squares are named one by one and the default lets attacks happen, so a new kind of
// square is open to attack until it is added here.
bool isSafeFromAttacks(MapEnvironType environType)
{
    switch (environType) {
    case MapEnvironType::farm:
    case MapEnvironType::home:
    case MapEnvironType::membersArea:
    case MapEnvironType::portal:
    case MapEnvironType::seaport:
    case MapEnvironType::shrine:
    case MapEnvironType::university:
    case MapEnvironType::none: return true;
    default: return false;
    }
}

}

// Decides at each showing whether an enemy turns up. pageVisitsSinceLastFight keeps attacks apart:
// it grows by one at a showing without an attack and returns to zero with one, so after an attack
// at least six quiet showings follow before an ordinary roll can succeed. Sheltered squares, the
// start location and an unfinished fight rule out an attack but still count as a quiet showing.
void ActionsViewController::checkRandomEncounter()
{
    auto& player = Player::shared();
    // A working invisibility potion keeps enemies away, and the showing is not counted.
    if (const auto potion = player.inventory->potionOfType(PotionItemType::potion3);
        potion && potion->potionExpiry >= 5 && potion->potionExpiry >= kit::Date::now().secondsSince1970) {
        return;
    }
    const auto environType = squareEnvironment();
    const auto& lastEnemy = *player.environ->lastEnemy;
    // Both values must be other than zero: an enemy was met, and it still has health left. Such a
    // fight is to be finished before another enemy comes.
    const bool isUnfinishedFight = lastEnemy.currentEnemyIndex != 0 && lastEnemy.currentEnemyHealth != 0;
    if (!isSafeFromAttacks(environType) && !player.location->isAtStartLocation() && !isUnfinishedFight) {
        bool isForced = false;
        if (player.temporaryState.isJustClearedGatherArea) {
            // The flag is used up by this one roll. It is read only where an attack is possible,
            // so on a sheltered square it stays set for a later showing.
            player.temporaryState.isJustClearedGatherArea = false;
            isForced = randomInt(5) == 0;
        }
        const bool isRolled = randomInt(15) == 0;
        // Clearing a gathering area gives one chance in five without regard to the count of
        // showings. The ordinary roll is one in fifteen. On a bridge both rolls apply once the
        // count is above 5, which together makes 1/15 + 14/15 * 1/3 = 17/45, or about 38 %.
        if ((pageVisitsSinceLastFight > 5 && isRolled) || isForced || isBridgeAmbush(environType)) {
            startRandomAttack();
            pageVisitsSinceLastFight = 0;
            return;
        }
    }
    pageVisitsSinceLastFight += 1;
}

// Keeps to the same count as the ordinary roll, so crossing a bridge soon after an attack brings
// no second one. The random number is drawn last, only when the other two conditions hold.
bool ActionsViewController::isBridgeAmbush(MapEnvironType environType)
{
    return kit::rawValue(environType) == std::string_view("bridge") && pageVisitsSinceLastFight > 5 && randomInt(3) == 0;
}

// Picks an enemy for the square and announces it. The fight does not start here: the enemy is kept
// in randomAttackingEnemy, and spiritGuideClosed opens the fight with it once the player closes
// the message.
void ActionsViewController::startRandomAttack()
{
    auto& player = Player::shared();
    player.temporaryState.isEnemyTryingToAttack = true;
    const auto& location = *player.location;
    const auto square = MapQueries::shared().mapEnviron(location.mapType(), location.rowIndex, location.columnIndex);
    if (!square) return;
    randomAttackingEnemy = EnemyGenerator::shared().mapEnemy(*square, location.mapType());
    if (!randomAttackingEnemy) return;
    // Runs before the encounter is fetched, so that the killed count read below already includes
    // what older saves stored elsewhere.
    randomAttackingEnemy->migrateLegacyEncounterCounts();
    const auto* encounter = EnemyEncountersStore::fetchOrCreateEncounter(randomAttackingEnemy->enemyId);
    SpiritGuideInfo info;
    // The wording differs for an enemy that the player has defeated before, which is what
    // killedCount > 0 tells.
    info.summaryText = randomAttackingEnemy->enemyDescriptor.encounterText(encounter->killedCount > 0, randomAttackingEnemy->level,
                                                                           randomAttackingEnemy->family) +
                       "\n\nIt looks ready to attack.";
    info.closeButtonNonDefaultTitle = "Fight!";
    info.closeButtonNonDefaultImageName = "fight";
    info.narrationType = SpiritMessageType::enemyAttack;
    spiritGuideEnemyAttacks->delegate = this;
    spiritGuideEnemyAttacks->show(std::move(info));
}

// The closing button only takes the message away, since its type is generic. The fight is reached
// through the dragon action in the grid.
void ActionsViewController::showDragonAttack()
{
    AudioSoundEffectsFacade::shared().playSound("sonavel_bad", false);
    SpiritGuideInfo info;
    info.summaryText = "A Dragon Attacks!\n\nA Dragon that roams the Map got too close. You must engage in battle.";
    info.closeButtonNonDefaultTitle = "OK";
    info.closeButtonNonDefaultImageName = std::string(kit::rawValue(EnemyType::dragon));
    info.narrationType = SpiritMessageType::generic;
    spiritGuideDragonAttacks->show(std::move(info));
}

// The parchment grows from a point at its centre to its full size, to draw the eye.
void ActionsViewController::animateTaskParchment()
{
    // Centre and size are read before the frame is set to nothing, as they could not be recovered
    // from an empty frame. Setting the frame also moves the label to the corner of the page, so
    // the centre is put back both before the growth and at its end.
    const auto centre = taskParchmentLabel->center();
    const auto size = taskParchmentLabel->frame().size;
    taskParchmentLabel->setFrame(kit::Rect::make(0, 0, 0, 0));
    taskParchmentLabel->setCenter(centre);
    isTaskParchmentGrowing = true;
    // The closure of the growth needs only the label and the two saved values. The one that runs
    // at the end touches the page, which may be gone by then, so it holds the page weakly.
    kit::animate(
        1.0, 0.25, kit::AnimationCurve::linear,
        [label = taskParchmentLabel, centre, size] {
            label->setFrame(kit::Rect::make(0, 0, size.width, size.height));
            label->setCenter(centre);
        },
        [weak = kit::weakRef(this)](bool) {
            if (auto self = weak.lock()) self->isTaskParchmentGrowing = false;
        });
}

}
