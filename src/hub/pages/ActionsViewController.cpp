#include "hub/pages/ActionsViewController.hpp"

#include "combat/Dragon.hpp"
#include "core/ActKeys.hpp"
#include "core/DeveloperAccess.hpp"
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
#include "online/EventsView.hpp"
#include "online/LevelSectionView.hpp"
#include "online/ShareAppController.hpp"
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

namespace tarnix {
namespace {

constexpr double spiritGuideAnimationTime = 0.25;
constexpr double ambientSoundInterval = 5;
constexpr double taskAreaTop = 35;
constexpr double taskAreaHeight = 70;
constexpr double statusTop = 110;
constexpr double statusHeight = 50;
constexpr double gridTop = 200;
constexpr double trackingHeight = 35;

// A grid item: the action's picture above its name.
std::shared_ptr<kit::CollectionViewCell> makeActionCell()
{
    auto cell = std::make_shared<CustomCollectionViewCell>(kit::FromCoder{});
    auto& content = cell->contentView();
    cell->imageView = content.addNew<CustomImageView>(kit::Rect::make(10, 5, 80, 60));
    cell->label = content.addNew<CustomLabel>(kit::Rect::make(0, 70, 100, 30));
    cell->label->textAlignment = kit::TextAlignment::center;
    return cell;
}

// A stat's icon and bar, side by side in the stats section.
void addStatBar(kit::View& section, double x, CustomImageView*& icon, StatsProgressView*& bar)
{
    icon = section.addNew<CustomImageView>(kit::Rect::make(x, 5, 20, 20));
    bar = section.addNew<StatsProgressView>(kit::Rect::make(x, 30, 30, 6));
}

}

ActionsViewController::ActionsViewController()
{
    setTitle("Actions");
}

ActionsViewController::~ActionsViewController()
{
    for (const auto token : observers) kit::NotificationCenter::defaultCenter().removeObserver(token);
    if (ambientSoundTimer) ambientSoundTimer->invalidate();
}

void ActionsViewController::loadView()
{
    kit::ViewController::loadView();
    auto& page = view();
    const double width = page.bounds().width();
    const double height = page.bounds().height();

    // Added in the order a screen reader reads them: the task, the actions, then the
    // panels around them. Pictures only decorate and are not read.
    parchmentImageView = page.addNew<CustomImageView>(kit::Rect::make(10, taskAreaTop, width - 20, taskAreaHeight));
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

    levelSectionView = page.addNew<LevelSectionView>(kit::Rect::make(10, statusTop, width / 2 - 15, statusHeight));
    statsSectionView = page.addNew<kit::View>(kit::Rect::make(width / 2 + 5, statusTop, width / 2 - 15, statusHeight));
    addStatBar(*statsSectionView, 0, healthImageView, healthProgressView);
    addStatBar(*statsSectionView, 40, staminaImageView, staminaProgressView);
    addStatBar(*statsSectionView, 80, waterImageView, waterProgressView);
    addStatBar(*statsSectionView, 120, foodImageView, foodProgressView);
    gotoStatsButton = statsSectionView->addNew<CustomButton>("Stats", statsSectionView->bounds());
    gotoStatsButton->onTap = [this] {
        if (auto* tabs = dynamic_cast<CustomTabBarViewController*>(tabBarController())) tabs->openCampTab(TabBarViews::stats);
    };

    achievementCrystalCountButton = page.addNew<CustomButton>(kit::Rect::make(10, statusTop + statusHeight + 5, 80, 30));
    achievementCrystalCountButton->hidden = true;
    throneLocationButton = page.addNew<CustomButton>(kit::Rect::make(width - 160, statusTop + statusHeight + 5, 150, 30));

    trackingBackground = page.addNew<kit::View>(kit::Rect::make(0, height - trackingHeight, width, trackingHeight));
    trackingBackground->hidden = true;
    trackingLabel = trackingBackground->addNew<CustomLabel>(kit::Rect::make(10, 0, width - 110, trackingHeight));
    untrackButton = trackingBackground->addNew<CustomButton>(kit::Rect::make(width - 95, 2, 85, trackingHeight - 4));

    eventsView = page.addNew<EventsView>(kit::Rect::make(0, 0, width, eventBannerHeight));
    debugViewButton = page.addNew<CustomButton>("Developer Menu", kit::Rect::make(100, statusTop + statusHeight + 5, 140, 30));
    debugViewButton->onTap = [this] { openDeveloperMenu(); };
    debugViewButton->hidden = true;
}

void ActionsViewController::step(const std::string& name, const std::function<void()>& run)
{
    if (onStep) onStep(name);
    run();
}

void ActionsViewController::observe(const char* notification, void (ActionsViewController::*target)())
{
    observers.push_back(kit::NotificationCenter::defaultCenter().addObserver(notification, [weak = kit::weakRef(this), target] {
        if (auto self = weak.lock()) ((*self).*target)();
    }));
}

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
    step("PlayerInventory.migrateStackedWeapons", [] { Player::shared().inventory->migrateStackedWeapons(); });
    step("PlayerInventory.migrateStackedArmour", [] { Player::shared().inventory->migrateStackedArmour(); });
    step("PlayerInventory.migrateStackedClothing", [] { Player::shared().inventory->migrateStackedClothing(); });
}

void ActionsViewController::setUpServices()
{
    levellingUpFacade = std::make_unique<LevellingUpFacade>();
    pagePresenter = std::make_unique<PagePresenter>(navigationController());
    barsColorer = std::make_unique<BarsColorer>(tabBarController());
    for (auto* guide : {&spiritGuideIntroClans, &spiritGuideCommunityHelp, &spiritGuideGameIntro, &spiritGuideDragonAttacks,
                        &spiritGuideEnemyAttacks, &spiritGuideQuestComplete, &spiritGuideNoStamina, &spiritGuideLevelUp,
                        &spiritGuideLevelSectionExplained, &spiritGuideReleaseNotes}) {
        *guide = std::make_shared<SpiritGuideFacade>(this);
        (*guide)->animationTime = spiritGuideAnimationTime;
    }
    for (const auto& guide : {spiritGuideGameIntro, spiritGuideQuestComplete, spiritGuideNoStamina, spiritGuideLevelUp}) {
        guide->delegate = this;
    }
    itemAnimator = std::make_unique<ItemAnimator>();
    itemAnimator->parentViewController = kit::weakRef(static_cast<kit::ViewController*>(this));
    itemAnimator->navigationController = kit::weakRef(navigationController());
    tabUnlocks = std::make_unique<TabBarFacade>(this);
    ambientSoundTimer = kit::Timer::scheduledTimer(ambientSoundInterval, true, [weak = kit::weakRef(this)](kit::Timer&) {
        if (auto self = weak.lock()) self->playAmbientSounds();
    });
}

void ActionsViewController::configureView()
{
    if (tabBarController() && navigationController()) NavigationBarFormatter::formatMoreNavigationBar(*tabBarController());
    navigationItem().setBackButtonTitle("");
    if (auto* tabs = tabBarController(); tabs && !tabs->viewControllers().empty()) {
        tabs->viewControllers().front()->tabBarItem().setTitle("Actions");
    }
    parchmentImageView->loadImage("parchment", kit::ContentMode::scaleToFill);
    healthImageView->loadImage("health", kit::ContentMode::scaleAspectFit);
    staminaImageView->loadImage("stamina", kit::ContentMode::scaleAspectFit);
    waterImageView->loadImage("waterStat", kit::ContentMode::scaleAspectFit);
    foodImageView->loadImage("food", kit::ContentMode::scaleAspectFit);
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
    levelSectionView->shouldGroupAccessibilityChildren = true;
    statsSectionView->shouldGroupAccessibilityChildren = true;
    flashingTaskImageView->setIsAccessibilityElement(false);
    flashingTaskImageView->layer.shadowColor = kit::Color::yellow();
    flashingTaskImageView->layer.shadowOpacity = 1;
    flashingTaskImageView->layer.shadowOffset = {2, 2};
}

void ActionsViewController::setUpAchievements()
{
    achievementFacade = std::make_unique<AchievementsFacade>(this);
    observe(newAchievementNotificationKey, &ActionsViewController::updateAchievementCountUi);
    step("refreshAchievementCrystals", [this] { refreshAchievementCrystals(); });
    step("AchievementsFacade.unlockAchievement(installer)",
         [this] { achievementFacade->unlockAchievement(Achievement::installer); });
}

void ActionsViewController::viewWillAppear(bool animated)
{
    kit::ViewController::viewWillAppear(animated);
    if (kit::Accessibility::isVoiceOverRunning()) {
        step("focusTask", [this] { kit::Accessibility::post(kit::AccessibilityNotification::screenChanged, taskParchmentLabel); });
    }
    step("EventsView.refresh", [this] { eventsView->refresh(); });
    step("playAreaMusic", [this] { playAreaMusic(); });
    step("setBackgroundImage", [this] { setBackgroundImage(); });
    step("restartBackground", [this] { restartBackground(); });
    step("applyDayNightLook", [this] { applyDayNightLook(); });
    step("clearIconBadge", [] { kit::Application::shared().applicationIconBadgeNumber = 0; });
    if (Player::shared().temporaryState.isJustFinishedJourney) finishJourney();
    step("checkLevelUp", [this] { checkLevelUp(); });
    step("checkNoStamina", [this] { checkNoStamina(); });
    step("TabBarFacade.updateTabUnlocks", [this] { tabUnlocks->updateTabUnlocks(); });
    step("checkQuestCompleted", [this] { checkQuestCompleted(); });
    step("loadLeaderboards", [this] { loadLeaderboards(); });
    step("checkRandomEncounter", [this] { checkRandomEncounter(); });
    step("reportSupportersScore", [this] { reportSupportersScore(); });
    step("refreshTrackingPanel", [this] { refreshTrackingPanel(); });
    step("refreshAchievementCrystals", [this] { refreshAchievementCrystals(); });
    step("refreshThroneButton", [this] { refreshThroneButton(); });
    // Hidden from players; a developer's debug build may show it.
    step("hideDebugButton", [this] { debugViewButton->hidden = !isDeveloperMenuAvailable(); });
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
    step("refreshActionOptions", [this] { refreshActionOptions(); });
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
    const bool usedMount = temporaryState.isJustUsedMount;
    const bool travelledSeas = temporaryState.isJustTravelledTheSeas;
    temporaryState.isJustFinishedJourney = false;
    step("Dragon.move", [] { Dragon::shared().move(); });
    step("unlockJourneyAchievements", [&] { unlockJourneyAchievements(usedMount, travelledSeas); });
}

void ActionsViewController::restartBackground()
{
    if (!backgroundImageView) return;
    backgroundImageView->layer.removeAllAnimations();
    const auto frame = backgroundImageView->frame();
    backgroundImageView->setFrame(kit::Rect::make(0, 0, frame.width(), frame.height()));
    backgroundImageView->isImageTravellingLeft = true;
    backgroundImageView->startAnimation();
}

void ActionsViewController::viewDidAppear(bool animated)
{
    kit::ViewController::viewDidAppear(animated);
    if (isPageJustLoaded) {
        isPageJustLoaded = false;
    } else {
        step("PlayerStorage.save", [] { PlayerStorage::save(); });
    }
    step("flashScrollIndicators", [this] { collectionView->flashScrollIndicators(); });
    step("showGameIntroOnce", [this] { showGameIntroOnce(); });
    step("TabBarFacade.checkMagicUnlock", [this] { tabUnlocks->checkMagicUnlock(); });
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
    if (tabBarController() && barsColorer) barsColorer->colourBars(std::nullopt);
}

void ActionsViewController::willEnterForeground()
{
    applyDayNightLook();
    kit::Application::shared().applicationIconBadgeNumber = 0;
    if (eventsView) eventsView->refresh();
}

void ActionsViewController::resetMostRecentlyAnnouncedTask()
{
    mostRecentlyAnnouncedTask.clear();
    showNextTask();
}

void ActionsViewController::logDeepLink(DeepLink link)
{
    kit::Console::print("deepLink what should I do: " + std::string(kit::rawValue(link)));
}

void ActionsViewController::applyDayNightLook()
{
    if (barsColorer) barsColorer->colourBars(std::nullopt);
    setPageTitle();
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
    if (!backgroundImageView) {
        auto made = std::make_shared<ScrollingBackgroundImageView>(page);
        backgroundImageView = made.get();
        page.addSubview(std::move(made));
        page.sendSubviewToBack(backgroundImageView);
    }
    const auto& location = *Player::shared().location;
    const auto environ = MapQueries::shared().mapEnviron(location.mapType(), location.rowIndex, location.columnIndex);
    backgroundImageView->loadImage(std::string(kit::rawValue(environ->mapEnvironType)) + "_background",
                                   kit::ContentMode::scaleAspectFill);
}

void ActionsViewController::refreshActionOptions()
{
    currentActionOptions = actionGenerator.availableActions();
    collectionView->reloadData();
    if (Dragon::shared().isAttacking) showDragonAttack();
}

int ActionsViewController::numberOfItemsInSection(kit::CollectionView&, int)
{
    return currentActionOptions ? static_cast<int>(currentActionOptions->size()) : 0;
}

std::shared_ptr<kit::CollectionViewCell> ActionsViewController::cellForItemAt(kit::CollectionView& collection,
                                                                              kit::IndexPath indexPath)
{
    auto cell = collection.dequeueReusableCell<CustomCollectionViewCell>(cellIdentifier, indexPath);
    const auto action = currentActionOptions->at(static_cast<std::size_t>(indexPath.item()));
    const std::string name(kit::rawValue(action));
    cell->label->setText(camelCaseToWords(name));
    cell->label->textColor = kit::Color::white();
    std::string imageName = name;
    if (action == ActionType::inn) {
        // Only the row and column are compared: the saved place of any realm counts.
        const auto saved = PlayerSavedLocation::loadLocation();
        const auto& location = *Player::shared().location;
        if (location.rowIndex == saved.rowIndex && location.columnIndex == saved.columnIndex) imageName = "innSaved";
    }
    cell->imageView->loadImage(imageName, kit::ContentMode::scaleAspectFit);
    cell->backgroundColor = themeColor();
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

void ActionsViewController::performAction(int row)
{
    if (!currentActionOptions || row < 0 || row >= static_cast<int>(currentActionOptions->size())) return;
    using A = ActionType;
    auto& presenter = *pagePresenter;
    switch (currentActionOptions->at(static_cast<std::size_t>(row))) {
    case A::academia: pushScene("Actions", "MatchGameViewController"); break;
    case A::vazuzaravInfo: pushScene("Actions", "VazuzaravInfoViewController"); break;
    case A::alchemy: presenter.showSwap(A::alchemy); break;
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
    case A::gemShop: presenter.showShop(std::nullopt, 0); break;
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
    menu->modalTransitionStyle = kit::ModalTransitionStyle::crossDissolve;
    menu->modalPresentationStyle = kit::ModalPresentationStyle::fullScreen;
    present(menu, true);
}

void ActionsViewController::updateAchievementCountUi()
{
    refreshAchievementCrystals();
}

void ActionsViewController::checkLevelUp()
{
    auto& stats = *Player::shared().stats;
    const auto level = stats.level();
    // A first visit only remembers the level; one reward covers every level gained since.
    if (!stats.levelAtLastActionPageVisit) {
        stats.levelAtLastActionPageVisit = level;
        return;
    }
    if (*stats.levelAtLastActionPageVisit >= level) return;
    stats.levelAtLastActionPageVisit = level;
    rewardLevelUp(level);
}

void ActionsViewController::unlockJourneyAchievements(bool usedMount, bool travelledSeas)
{
    if (usedMount) achievementFacade->unlockAchievement(Achievement::rider);
    achievementFacade->unlockAchievement(Achievement::traveller);
    if (travelledSeas) achievementFacade->unlockAchievement(Achievement::sailor);
}

void ActionsViewController::showNextTask()
{
    auto& player = Player::shared();
    const TaskSituation situation{player.customisation->playerName, player.stats->food->currentValue(),
                                  player.stats->water->currentValue(), player.inventory.get(),
                                  player.location->mapType()};
    auto details = std::make_shared<TaskDetails>(taskGenerator.nextTask(situation));
    player.temporaryState.nextTaskDetails = details;
    if (details->taskName != mostRecentlyAnnouncedTask) mostRecentlyAnnouncedTask = details->taskName;
    kit::AttributedString text;
    const bool ownsMount = std::any_of(player.inventory->items.begin(), player.inventory->items.end(), [](const auto& item) {
        return item && item->family() == ItemFamily::mounts;
    });
    if (!ownsMount) text.append(AttributedStringFacade::styledText("What next?  ", FontConfig::boldFont(), kit::Color::yellow()));
    text.append(details->taskAttributedString);
    taskParchmentLabel->setAttributedText(text);
    localNotificationFacade.scheduleReminders(details->taskAttributedString.string(), kit::Date::now());
}

void ActionsViewController::reportUsage()
{
    if (AnalyticsFacade::analyticsExcluded()) return;
    const auto gems = Player::shared().inventory->firstOwnedItem("gem");
    AnalyticsFacade::logEvent("ZV_gems_owned", "gemCount", AnalyticsFacade::gemCountRange(gems ? gems->count() : 0));
    if (const auto& details = Player::shared().temporaryState.nextTaskDetails) {
        AnalyticsFacade::logEvent("ZV_task_progress", "task", details->taskName);
    }
}

// FIXME: the checks and panels below do the least until the parts of the game they belong
// to are built: the messages, rewards and status panels, the attacks, the game network,
// the reminders and the sounds of the place.

void ActionsViewController::rewardLevelUp(std::int64_t) {}
void ActionsViewController::checkNoStamina() {}
void ActionsViewController::checkQuestCompleted() {}
void ActionsViewController::showGameIntroOnce() {}
void ActionsViewController::checkReleaseNotes() {}
void ActionsViewController::checkRandomEncounter() {}
void ActionsViewController::showDragonAttack() {}
void ActionsViewController::grantStartScroll() {}
void ActionsViewController::refreshTrackingPanel() {}
void ActionsViewController::refreshAchievementCrystals() {}
void ActionsViewController::refreshThroneButton() {}
void ActionsViewController::refreshScoresAndBars() {}
void ActionsViewController::addHelpButton() {}
void ActionsViewController::addSettingsButton() {}
void ActionsViewController::loadLeaderboards() {}
void ActionsViewController::reportSupportersScore() {}
void ActionsViewController::playAreaMusic() {}
void ActionsViewController::playAmbientSounds() {}
void ActionsViewController::spiritGuideActionPressed(const SpiritGuideInfo&) {}
void ActionsViewController::spiritGuideClosed(const SpiritGuideInfo&) {}
void ActionsViewController::gameCenterLoggedInAndReady() {}

}
