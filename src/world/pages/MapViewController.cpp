/*
 * Runs the map page: it shows the player's realm as a scrolling grid, lays markers for player,
 * dragon and destination over it, and turns a chosen square into a journey. mapLayout and
 * mapTypeLoaded describe the realm on the grid, currentMapType the player's own;
 * refreshRealmIfNeeded brings them together. A tap passes through didSelectItemAt to
 * selectDestination, which stores the square and its travel status, and startTravel checks both
 * before starting the timer that moves the player and then finishes the journey. Spoken labels
 * come from one cached set of words, so a showing can tell whether the cells are out of date.
 */
#include "world/pages/MapViewController.hpp"

#include "combat/Dragon.hpp"
#include "combat/Enemy.hpp"
#include "core/ActionType.hpp"
#include "core/DayNightFacade.hpp"
#include "core/EventFacade.hpp"
#include "core/NumberFacade.hpp"
#include "core/SaturatingArithmetic.hpp"
#include "core/StatType.hpp"
#include "core/UnlockKeys.hpp"
#include "core/UserDefaultsFacade.hpp"
#include "hub/CustomTabBarViewController.hpp"
#include "hub/LockedViewPresenter.hpp"
#include "hub/PagePresenter.hpp"
#include "items/ClothingItem.hpp"
#include "items/PlayerInventory.hpp"
#include "items/UtilityItem.hpp"
#include "kit/Accessibility.hpp"
#include "kit/BarButtonItem.hpp"
#include "kit/BlurView.hpp"
#include "kit/ImageView.hpp"
#include "kit/LongPressGestureRecognizer.hpp"
#include "kit/NavigationController.hpp"
#include "kit/Resources.hpp"
#include "kit/ReviewPrompt.hpp"
#include "kit/RunLoop.hpp"
#include "kit/Storyboards.hpp"
#include "kit/TabBar.hpp"
#include "kit/UserDefaults.hpp"
#include "kit/WeakRef.hpp"
#include "quests/Hints.hpp"
#include "quests/PlayerJournal.hpp"
#include "state/GameConfig.hpp"
#include "state/Player.hpp"
#include "state/PlayerCustomisation.hpp"
#include "state/Stats.hpp"
#include "ui/AlertFacade.hpp"
#include "ui/AudioSoundEffectsFacade.hpp"
#include "ui/AttributedStringFacade.hpp"
#include "ui/ColorConfig.hpp"
#include "ui/CustomButton.hpp"
#include "ui/CustomImageView.hpp"
#include "ui/CustomLabel.hpp"
#include "ui/FontConfig.hpp"
#include "ui/ThemeConfig.hpp"
#include "ui/TransitionBackgroundImageView.hpp"
#include "ui/VibrationFacade.hpp"
#include "world/MapAutoTraveller.hpp"
#include "world/MapKeyLocation.hpp"
#include "world/MapQueries.hpp"
#include "world/PlayerInfiniteLocation.hpp"
#include "world/PlayerLocation.hpp"
#include "world/ThroneQueries.hpp"
#include "world/pages/MapCollectionViewCell.hpp"
#include "world/pages/MapCustomLayout.hpp"
#include "world/pages/SignificantLocationsViewController.hpp"

#include <fmt/format.h>

#include <algorithm>

namespace tarnix {
namespace {

constexpr const char* mapCellIdentifier = "Cell";
constexpr double longPressSeconds = 1.0;
constexpr double mapMargin = 16;
constexpr double mapGap = 10;
constexpr double controlHeight = 50;
constexpr double travelSectionHeight = 60;
constexpr const char* recentreAdvice = "If you like, use re-center map button to re-center on your current location.";

using M = MapEnvironType;

// The grid's section count is asked for here afresh, while squareAt reads the page's own mapLayout
// taken in loadMap. After a realm's squares change, loadMap has to run so that the two agree
// again.
const MapLayout& realmLayout(MapType realm)
{
    return MapQueries::shared().layoutOf(realm);
}

// Hands out the player's stored location itself, not a copy: an assignment through it moves the
// player. The pointer is followed without a test, so the location must exist before the page is
// used.
PlayerLocation& mapPlayerLocation()
{
    return *Player::shared().location;
}

// A copy of the player's place at this moment, fit for comparing with locationsEqual. It does not
// follow later moves, so playerMovesToDestination asks again at every tick.
Location mapPlayerSquare()
{
    const auto& location = mapPlayerLocation();
    return {location.rowIndex, location.columnIndex, location.mapType()};
}

// Takes the row first, as Location does, while coordinatesText wants the column first. The swap is
// made here so that callers need not remember it.
std::string spokenSquare(std::int64_t row, std::int64_t column)
{
    return MapQueries::shared().coordinatesText(column, row);
}

std::string mapItemName()
{
    return UtilityItem(UtilityItemType::map, 1).displayName();
}

kit::Color bannerColor()
{
    return Player::shared().customisation->bannerColor;
}

// Outside the grid on any side: a negative row or column only comes from a damaged save.
bool isOutside(const Location& square, const MapLayout& layout)
{
    // The empty test has to come first, because front() on an empty layout is undefined. The sizes
    // are cast to signed numbers so that a negative index is compared as negative. The width is
    // that of the first row; with 50 rows, row 49 is inside and row 50 is outside.
    return layout.empty() || square.rowIndex < 0 || square.columnIndex < 0
        || square.rowIndex >= static_cast<std::int64_t>(layout.size())
        || square.columnIndex >= static_cast<std::int64_t>(layout.front().size());
}

// The land a settlement of The Infinite stands on: the first land of its own biome met in
// the player's generated map.
std::string infiniteLandName()
{
    // Squares are read along each row from the top, and the first kind named in the switch ends
    // the search; the others are passed over. A map beginning forest, lake, snowField gives
    // "snowField". With no generated map, or no matching square, the answer is "neverdoraland".
    // The player's infiniteLocation must be set, as it is followed without a test.
    const auto& layout = mapPlayerLocation().infiniteLocation->mapLayout;
    if (!layout) return "neverdoraland";
    for (const auto& row : *layout) {
        for (const auto& square : row) {
            if (!square) continue;
            switch (square->mapEnvironType) {
            case M::desert: return "desert";
            case M::grassland: return "grassland";
            case M::lavaFlats: return "lavaFlats";
            case M::videvazuzOcean: return "neverdoraland";
            case M::snowField: return "snowField";
            default: break;
            }
        }
    }
    return "neverdoraland";
}

// The first realm's sand boss, whom the portal waits for.
std::string sandLordName()
{
    return Enemy(EnemyType::sandLord, MapType::map1, false).displayName;
}

// The button is returned as a shared pointer because the bar item made from it becomes its owner.
// Callers that want to change the button later keep a bare pointer, which holds good as long as
// that bar item lives.
std::shared_ptr<CustomButton> makeBarButton(const std::string& imageName)
{
    auto button = std::make_shared<CustomButton>();
    button->configure(false, imageName, std::nullopt, false);
    button->backgroundColor = kit::Color::clear();
    button->layer.borderWidth = 0;
    button->layer.shadowOpacity = 0;
    return button;
}

}

// The side of a square is read once, before the view loads, because viewDidLoad sizes the grid's
// window and its cells from it.
MapViewController::MapViewController()
    : tileSize(MapQueries::shared().mapCellSize)
{
    // The tab keeps this title; the navigation bar names the realm.
    setTitle("Map");
}

MapViewController::~MapViewController() = default;

// Lays the views out from the top down, with y carrying the next free height: title space, grid,
// parchment strip, then the controls. The heading is not made here; setUpHeading adds it later
// into the space left above the grid.
void MapViewController::viewDidLoad()
{
    auto& page = view();
    const auto bounds = page.bounds();
    const double gridWidth = tileSize * squaresAcross;
    const double gridHeight = tileSize * squaresDown;
    const double gridTop = mapTitleHeight + mapGap;

    // The page keeps its own hold on the layout as well as giving it to the grid, since loadMap
    // must reach dataSourceDidUpdate on it.
    layout = std::make_shared<MapCustomLayout>();
    collectionView = page.addNew<kit::CollectionView>(
        kit::Rect::make((bounds.width() - gridWidth) / 2, gridTop, gridWidth, gridHeight), layout);
    collectionView->backgroundColor = kit::Color::clear();
    // 2,500 squares: only those in the grid's window are cells.
    collectionView->exposesAllCells = false;
    // The cell factory takes a copy of the side instead of the page, so making a cell does not
    // depend on the page object.
    collectionView->registerCell(mapCellIdentifier, [side = tileSize] {
        auto cell = std::make_shared<MapCollectionViewCell>();
        cell->backgroundImageView->setFrame(kit::Rect::make(0, 0, side, side));
        cell->foregroundImageView->setFrame(kit::Rect::make(0, 0, side, side));
        return cell;
    });
    collectionView->dataSource = this;
    collectionView->delegate = this;

    double y = gridTop + gridHeight + mapGap;
    travelParchmentSectionView = page.addNew<kit::View>(kit::Rect::make(mapMargin, y, bounds.width() - 2 * mapMargin, travelSectionHeight));
    // The strip stays hidden until startTravel shows it for a journey.
    travelParchmentSectionView->hidden = true;
    parchmentImageView = travelParchmentSectionView->addNew<CustomImageView>(travelParchmentSectionView->bounds());
    travelUpdatesLabel = travelParchmentSectionView->addNew<CustomLabel>(
        kit::Rect::make(mapGap, 0, travelParchmentSectionView->bounds().width() - 2 * mapGap, travelSectionHeight));
    travelUpdatesLabel->numberOfLines = 0;
    y += travelSectionHeight + mapGap;

    // The warning stands where the travel buttons would.
    noBootsWarningLabel = page.addNew<CustomLabel>(kit::Rect::make(mapMargin, y, bounds.width() - 2 * mapMargin, controlHeight));
    noBootsWarningLabel->numberOfLines = 0;
    noBootsWarningLabel->textAlignment = kit::TextAlignment::center;
    const auto button = [&](double top) {
        return page.addNew<CustomButton>(kit::Rect::make(mapMargin, top, bounds.width() - 2 * mapMargin, controlHeight));
    };
    travelButton = button(y);
    travelButton->onTap = [this] { travelButtonPressed(); };
    autoTravelButton = button(y + controlHeight + mapGap);
    autoTravelButton->onTap = [this] { autoTravelButtonPressed(); };
    // The three buttons are one control and one gap apart: with 50 and 10 they start at y, y + 60
    // and y + 120.
    reCentreMapButton = button(y + 2 * (controlHeight + mapGap));
    reCentreMapButton->onTap = [this] { recentreMapButtonPressed(); };

    pagePresenter = std::make_unique<PagePresenter>(navigationController());
    currentMapType = mapPlayerLocation().mapType();
    setUpClosePageButton();
    auto press = std::make_shared<kit::LongPressGestureRecognizer>(
        [this](kit::LongPressGestureRecognizer& sender) { holdDownCollectionViewCell(sender); });
    press->minimumPressDuration = longPressSeconds;
    collectionView->addGestureRecognizer(std::move(press));
    // This is read once, when the view loads. The travel controls and announcements ask again when
    // they run, so they follow a screen reader switched on later, while the scroll bars do not.
    if (kit::Accessibility::isVoiceOverRunning()) {
        collectionView->showsVerticalScrollIndicator = false;
        collectionView->showsHorizontalScrollIndicator = false;
    }
}

// Loads the grid at the first layout pass, when the page has its views, and returns at once on
// later passes. The flag is raised before loadMap so that a layout pass set off by the loading
// cannot load again. viewDidAppear also calls this, so the squares are in place before the markers
// are.
void MapViewController::viewDidLayoutSubviews()
{
    if (isMapPrimaryAspectsLoaded) return;
    isMapPrimaryAspectsLoaded = true;
    loadMap();
    // The squares just loaded are the current ones, so a redraw asked for before the page
    // was first shown has been done; left set, it would redraw again at the next showing and
    // forget an auto-travel place chosen meanwhile.
    auto& state = Player::shared().temporaryState;
    state.isInfiniteMapRefreshNeeded = false;
    state.isAtlantisOrHiveMapSectionRefreshNeeded = false;
}

// Puts the player's present realm on the grid. mapLayout and mapTypeLoaded must both be set before
// the reload, because the data source methods answer from them while cells are being made.
void MapViewController::loadMap()
{
    currentMapType = mapPlayerLocation().mapType();
    mapLayout = realmLayout(currentMapType);
    // Made at the first load and kept for later realms. Index 0 puts it beneath the grid and the
    // controls that viewDidLoad has already added.
    if (!parchmentBackgroundImageView) {
        const auto frame = view().frame();
        auto background = std::make_shared<CustomImageView>(kit::Rect::make(frame.origin.x, 0, frame.width(), frame.height()));
        background->loadImage("parchment_background", kit::ContentMode::scaleToFill);
        parchmentBackgroundImageView = static_cast<CustomImageView*>(view().insertSubview(std::move(background), 0));
    }
    mapTypeLoaded = currentMapType;
    isAMapLoaded = true;
    // Without this the layout would keep the row lengths of the realm shown before, and its frames
    // would not fit the new squares.
    layout->dataSourceDidUpdate = true;
    reloadSquares();
}

// The order matters here. Whether travel is allowed and which realm is on the grid are both part
// of the words the labels are made from, so they are settled before the words are compared with
// those of the cells.
void MapViewController::viewWillAppear(bool)
{
    auto& location = mapPlayerLocation();
    currentMapType = location.mapType();
    // Boots allow travel from anywhere. Without them a player on grassland stays put, and on other
    // land may move unless standing on the start square. So a player who has no boots but stands
    // in a desert away from the start can still walk on.
    if (Player::shared().inventory->ownsBoots()) {
        isTravelAllowed = true;
    } else if (location.currentMapEnviron()->mapEnvironType == M::grassland) {
        isTravelAllowed = false;
    } else {
        isTravelAllowed = !location.isAtStartLocation();
    }
    // finishJourney leaves this flag set and just changes tab, so taps and travel buttons stay
    // dead after arrival. Showing the page again is what makes a new journey possible.
    isTravelling = false;
    refreshRealmIfNeeded();
    resetDestinationMarker();
    // Cells that would say what they said stay: making them again is most of a showing. The
    // player's square is described first, as the comparison needs its words.
    playerLocationDescription();
    if (!cellsSayTheSame(squareWords())) reloadSquares();

    setUpLockedView();
    const bool isUnlocked = isMapUnlocked();
    if (!isUnlocked) {
        lockedView->showBlur();
        lockedView->showLockedAlert();
    }
    if (lockedView->hideBlurBackgroundView) lockedView->hideBlurBackgroundView->hidden = isUnlocked;

    // The flag is raised at the first showing with the map unlocked, and the stored key keeps
    // later showings from raising it. viewWillDisappear then asks for a review as the player
    // leaves, not while the map is in use.
    isShowAppReviewPopupWhenLeavingThisPage = false;
    if (isUnlocked && !UserDefaultsFacade::hasValue(playerViewsMapKey)) {
        UserDefaultsFacade::setBool(playerViewsMapKey, true);
        kit::UserDefaults::standard().synchronize();
        isShowAppReviewPopupWhenLeavingThisPage = true;
    }

    noBootsWarningLabel->textColor = currentMapType != MapType::map1 ? ColorConfig::white() : ColorConfig::black();
    noBootsWarningLabel->backgroundColor = kit::Color::clear();
    setUpTravelControls(isTravelAllowed, kit::Accessibility::isVoiceOverRunning());
    // startTravel switches the tab bar off for the journey. It is switched on again here, in
    // viewWillDisappear and in finishJourney, so that leaving or reopening the page also restores
    // it.
    if (auto* tabs = tabBarController()) tabs->tabBar().userInteractionEnabled = true;
}

// Reloads the grid when the player is in another realm than the one shown, or when one of the two
// refresh flags asks for it although the realm is the same. Before the first layout pass it does
// nothing, since viewDidLayoutSubviews will load the squares itself.
void MapViewController::refreshRealmIfNeeded()
{
    auto& state = Player::shared().temporaryState;
    if (!isMapPrimaryAspectsLoaded
        || !(mapTypeLoaded != currentMapType || !isAMapLoaded || state.isInfiniteMapRefreshNeeded
             || state.isAtlantisOrHiveMapSectionRefreshNeeded)) {
        return;
    }
    layout->dataSourceDidUpdate = true;
    // loadMap changes the squares but not the navigation title. Lowering this flag makes
    // viewDidAppear run loadMapSecondaryAspects again, which names the new realm.
    isMapSecondaryAspectsLoaded = false;
    loadMap();
    if (headingLabel) headingLabel->backgroundColor = ThemeConfig::headingBackgroundColor(currentMapType, bannerColor());
    // The auto-travel target was chosen on the old squares, so it is dropped with them. The
    // refresh flags are lowered as well, or every later showing would reload the map and lose a
    // newly chosen target.
    state.autoTravelDestination.reset();
    state.isInfiniteMapRefreshNeeded = false;
    state.isAtlantisOrHiveMapSectionRefreshNeeded = false;
    state.matchGameOptions.reset();
    state.matchGameAnswer.reset();
}

// Finishes the showing with what needs loaded squares: the heading, the markers and the check for
// a player who cannot move. resetStuckPlayer comes after the markers because it may change realm
// and then places them again itself.
void MapViewController::viewDidAppear(bool)
{
    viewDidLayoutSubviews();
    const std::int64_t range = MapQueries::shared().travelRange();
    if (!isMapSecondaryAspectsLoaded) {
        // The heading and the description are built in a later turn of the main loop, after the
        // page has appeared. The page may be gone by then, so the task holds it weakly and does
        // nothing if it is.
        kit::dispatchMainAsync([weak = kit::weakRef(this), range] {
            if (auto self = weak.lock()) self->loadMapSecondaryAspects(range);
        });
    }
    // At the very first showing there is no heading yet and this returns at once; setUpHeading
    // writes the same text when the deferred task runs. At later showings it replaces a hint left
    // in the heading by an earlier tap.
    refreshHeading(isTravelAllowed, range);
    // Both markers are brought to the front as they are placed, so the order decides which one
    // lies on top: when player and dragon share a square, the dragon is seen.
    placePlayerMarker();
    placeDragonMarker();
    collectionView->flashScrollIndicators();
    resetStuckPlayer();
    if (kit::Accessibility::isVoiceOverRunning()) {
        kit::Accessibility::post(kit::AccessibilityNotification::announcement, "Map page.");
    }
}

// startTravelTimer puts words such as "Travelling" in the navigation bar, so the realm's name is
// put back here. Travel is barred while the page is away, and viewWillAppear decides it anew.
void MapViewController::viewWillDisappear(bool)
{
    if (isShowAppReviewPopupWhenLeavingThisPage) kit::ReviewPrompt::requestReview();
    isTravelAllowed = false;
    setNavigationTitle();
    if (auto* tabs = tabBarController()) tabs->tabBar().userInteractionEnabled = true;
}

// Runs after the first showing and again after a change of realm. The heading and description
// views are made once, so a second run renews the heading's text and colour and leaves the
// description view as it is.
void MapViewController::loadMapSecondaryAspects(std::int64_t range)
{
    setUpHeading(isTravelAllowed, range, mapTitleHeight);
    placeDragonMarker();
    setUpLocationDescription();
    setNavigationTitle();
    isMapSecondaryAspectsLoaded = true;
}

// Names the realm on the grid, not the one the player is in, so it should be called after loadMap
// has set mapTypeLoaded.
void MapViewController::setNavigationTitle()
{
    navigationItem().setTitle(realmName(mapTypeLoaded) + " Map");
}

// The bar item owns the button. The bare pointer is kept because playerMovesToDestination hides
// the button during a journey and setUpTravelControls brings it back.
void MapViewController::setUpClosePageButton()
{
    if (closePageButton) return;
    auto button = makeBarButton("backButton");
    button->setAccessibilityLabel("Return to Actions Homepage");
    button->onTap = [this] { gotoActionsPage(); };
    closePageButton = button.get();
    navigationItem().setLeftBarButtonItem(std::make_shared<kit::BarButtonItem>(std::move(button)));
}

void MapViewController::setUpLockedView()
{
    // A cover left by the last showing goes with its presenter.
    if (lockedView && lockedView->hideBlurBackgroundView) lockedView->hideBlurBackgroundView->removeFromSuperview();
    const auto name = mapItemName();
    lockedView = std::make_shared<LockedViewPresenter>(name + " not unlocked",
                                                       "In the craft tab, unlock & craft a " + name + " to access this page",
                                                       this, tabBarController());
}

// Both conditions are needed: with the map in the inventory but no stored unlock setting, the page
// stays covered.
bool MapViewController::isMapUnlocked() const
{
    return Player::shared().inventory->ownsItem("map") && UserDefaultsFacade::hasValue(mapTabUnlockedKey);
}

// Shows either the travel buttons or the boots warning, which share the same space. The views are
// kept from one showing to the next, so both branches set buttons and warning outright and do not
// rely on the earlier state. Auto-travel and the key places button appear just for screen reader
// users.
void MapViewController::setUpTravelControls(bool allowed, bool voiceOver)
{
    closePageButton->hidden = false;
    if (headingLabel) headingLabel->hidden = false;
    if (allowed) {
        // Dimming does not disable the button. A tap still reaches startTravel, which tells the
        // player in an alert why no journey can begin; selectDestination sets full strength once
        // an allowed square is marked.
        travelButton->alpha = 0.5;
        setUpTravelUpdatesSection();
        setUpTravelButton();
        setUpReCentreMapButton();
        noBootsWarningLabel->hidden = true;
        if (voiceOver) {
            setUpSignificantLocationsButton();
            setUpAutoTravelButton();
        } else {
            navigationItem().setRightBarButtonItems({});
            autoTravelButton->hidden = true;
        }
        return;
    }
    travelUpdatesLabel->hidden = true;
    travelButton->hidden = true;
    reCentreMapButton->hidden = true;
    autoTravelButton->hidden = true;
    navigationItem().setRightBarButtonItems({});
    noBootsWarningLabel->hidden = false;
    const auto boots = ClothingItem(ClothingItemType::boots, 1).displayName();
    noBootsWarningLabel->setAttributedText(
        AttributedStringFacade::iconText("boots", "Craft some " + boots + " to travel", std::nullopt, FontConfig::boldFont(), false));
}

// Clears the words of the last journey and hides the strip again. The colours depend on the realm,
// so they are set at each call and not once in viewDidLoad.
void MapViewController::setUpTravelUpdatesSection()
{
    travelUpdatesLabel->setText("");
    parchmentImageView->loadImage("parchment", kit::ContentMode::scaleToFill);
    parchmentImageView->tintImage(ThemeConfig::parchmentTintColor(currentMapType, bannerColor()));
    travelUpdatesLabel->textColor = ThemeConfig::textColor(currentMapType);
    travelParchmentSectionView->hidden = true;
}

void MapViewController::setUpTravelButton()
{
    travelButton->configure(true, std::string("destinationMarker"), std::string("Travel to Marker"), false);
    travelButton->setAccessibilityLabel(
        "Manually travel to investigated square. Select a square on the map to investigate it first.");
    travelButton->hidden = false;
}

void MapViewController::setUpReCentreMapButton()
{
    const auto& customisation = *Player::shared().customisation;
    reCentreMapButton->configure(false, "helmet" + std::to_string(customisation.helmetIndex), std::string("Re-center map"),
                                 false);
    reCentreMapButton->setAccessibilityLabel("Re-center the map with " + customisation.playerName
                                             + "'s location in the middle. " + playerLocationDescription());
    reCentreMapButton->hidden = false;
}

// Without a target the button invites the player to set one, and autoTravel then opens the list of
// places. With a target it names the place and the distance, choosing singular or plural: 1 gives
// "1 square away", 3 gives "3 squares away". A target that is not the dragon and has no land
// attached gives an empty name.
void MapViewController::setUpAutoTravelButton()
{
    autoTravelButton->hidden = false;
    const auto& destination = Player::shared().temporaryState.autoTravelDestination;
    if (!destination) {
        const std::string title = "Set an Auto-Travel location.";
        autoTravelButton->configure(true, std::string("boots"), title, false);
        autoTravelButton->setAccessibilityLabel(title + " This resets when changing maps or leaving the game for a while.");
        return;
    }
    std::string name = "Dragon";
    if (destination->locationType != MapSignificantLocationType::Dragon) {
        name = destination->mapEnviron ? destination->mapEnviron->displayName() : std::string();
    }
    const std::int64_t distance = destination->currentDistanceFromPlayer();
    const auto title = fmt::format("Auto-Travel closer to {} {} {} away.", name, distance, distance == 1 ? "square" : "squares");
    autoTravelButton->configure(true, std::string("boots"), title, false);
    autoTravelButton->setAccessibilityLabel(title);
}

// The bar item is held by the page as well as by the navigation bar. setUpTravelControls can empty
// the bar, and without this hold the button would go with it and the bare pointer would dangle.
void MapViewController::setUpSignificantLocationsButton()
{
    if (!significantLocationsButton) {
        auto button = makeBarButton("map");
        button->onTap = [this] { gotoSignificantLocationsPage(); };
        significantLocationsButton = button.get();
        significantLocationsBarItem = std::make_shared<kit::BarButtonItem>(std::move(button));
    }
    significantLocationsButton->setAccessibilityLabel(
        Player::shared().temporaryState.autoTravelDestination
            ? "Change current auto-travel location."
            : "Set auto-travel location or view key places on the map.");
    navigationItem().setRightBarButtonItem(significantLocationsBarItem);
}

void MapViewController::setUpHeading(bool allowed, std::int64_t range, double height)
{
    if (!headingLabel) {
        auto label = std::make_shared<CustomLabel>(kit::Rect::make(0, 0, view().bounds().width(), height));
        // The heading lies over nothing, so its place among the page's views only decides
        // when a screen reader reads it: before the grid.
        const auto& views = view().subviews();
        // The heading is inserted at the grid's own index, which pushes the grid one place back.
        // If the grid were not among the views, the index would equal their count and the heading
        // would go to the end.
        const auto grid = std::find_if(views.begin(), views.end(), [this](const auto& at) { return at.get() == collectionView; });
        headingLabel = static_cast<CustomLabel*>(
            view().insertSubview(std::move(label), static_cast<std::size_t>(grid - views.begin())));
        headingLabel->setAccessibilityTraits(kit::AccessibilityTraits::header);
    }
    headingLabel->font = FontConfig::boldFont();
    headingLabel->textAlignment = kit::TextAlignment::center;
    headingLabel->adjustsFontSizeToFitWidth = true;
    headingLabel->minimumScaleFactor = 0.2;
    headingLabel->numberOfLines = 2;
    headingLabel->setAttributedText(headingText(allowed, range));
    headingLabel->backgroundColor = ThemeConfig::headingBackgroundColor(mapPlayerLocation().mapType(), bannerColor());
}

// Changes text and colours of an existing heading; making one is left to setUpHeading. The text
// colour has to follow the realm because the banner behind it does.
void MapViewController::refreshHeading(bool allowed, std::int64_t range)
{
    if (!headingLabel) return;
    headingLabel->backgroundColor = ThemeConfig::headingBackgroundColor(currentMapType, bannerColor());
    headingLabel->textColor = currentMapType != MapType::map1 ? ColorConfig::white() : ColorConfig::black();
    headingLabel->setAttributedText(headingText(allowed, range));
}

// A range below 2 is written as "Travel 1 square in any direction.", so 0 reads the same as 1,
// while 3 gives "Travel 3 squares in any direction." When travel is not allowed, the heading
// offers hints instead.
kit::AttributedString MapViewController::headingText(bool allowed, std::int64_t range) const
{
    std::string text = "Select a location for hints.";
    if (allowed) text = fmt::format("Travel {} in any direction.", range < 2 ? "1 square" : fmt::format("{} squares", range));
    return AttributedStringFacade::iconText("map", text, headingTextColor(), std::nullopt, false);
}

kit::Color MapViewController::headingTextColor() const
{
    return mapPlayerLocation().mapType() != MapType::map1 ? ColorConfig::white() : ColorConfig::black();
}

int MapViewController::numberOfSections(kit::CollectionView&)
{
    return static_cast<int>(realmLayout(mapTypeLoaded).size());
}

// The same count is given for all rows, even when a row of the map is shorter. squareAt answers
// for the missing squares with the kind none, so a cell can still be made.
int MapViewController::numberOfItemsInSection(kit::CollectionView&, int)
{
    return static_cast<int>(MapQueries::shared().columnCount(mapTypeLoaded));
}

std::shared_ptr<kit::CollectionViewCell> MapViewController::cellForItemAt(kit::CollectionView& collection,
                                                                          kit::IndexPath indexPath)
{
    auto cell = collection.dequeueReusableCell<MapCollectionViewCell>(mapCellIdentifier, indexPath);
    const std::int64_t row = indexPath.section;
    const std::int64_t column = indexPath.item();
    const auto square = squareAt(row, column);
    // Cells are reused, so a square with nothing standing on it has to clear the picture.
    // Otherwise a plain field could show the castle of the square this cell served before.
    if (const auto foreground = foregroundImageName(square->mapEnvironType)) {
        cell->foregroundImageView->loadImage(*foreground, kit::ContentMode::scaleAspectFit);
    } else {
        cell->foregroundImageView->clearImage();
    }
    cell->backgroundImageView->loadImage(backgroundImageName(*square, {row, column, mapTypeLoaded}),
                                         kit::ContentMode::scaleAspectFit);
    auto label = squareLabel(row, column);
    // What the cell was made with, to tell at the next showing whether it would say anything new.
    const auto& words = squareWords();
    // The first cell after a reload starts the record. After that the number made tells cheaply
    // whether the words were built anew: cells made with set 4 meet set 5, and if both say the
    // same just the number moves on to 5. If they differ, say because the dragon moved, the grid
    // holds mixed labels and the next showing reloads it.
    if (!cellsWords) {
        cellsWords = words;
    } else if (cellsWords->made != words.made) {
        if (!wordsAgree(*cellsWords, words)) cellsMadeWithOtherWords = true;
        cellsWords->made = words.made;
    }
    // The player's own label is kept apart, because it also names the land there, which wordsAgree
    // does not compare. Two different texts for it since the last reload count as mixed labels
    // too.
    if (locationsEqual({row, column, mapTypeLoaded}, words.player)) {
        if (cellsWords->playerDescription && *cellsWords->playerDescription != label) cellsMadeWithOtherWords = true;
        cellsWords->playerDescription = label;
    }
    cell->setAccessibilityLabel(std::move(label));
    return cell;
}

// Gives a hint for the tapped square and, when it can be a destination, marks it. The player's own
// square and the dragon's are answered first and return early, so a tap on either leaves the
// marked destination alone. autoTravel calls selectDestination directly and can therefore still
// choose the dragon's square.
void MapViewController::didSelectItemAt(kit::CollectionView& collection, kit::IndexPath indexPath)
{
    // A square is looked at, not kept chosen.
    collection.deselectItem(indexPath, false);
    if (isTravelling) return;
    auto& player = Player::shared();
    // Too tired, or attacked: the action tab is where to deal with it; the hint still shows.
    if (player.stats->stamina->currentValue() < 1 || player.temporaryState.isEnemyTryingToAttack) showActionsTab();
    const std::int64_t row = indexPath.section;
    const std::int64_t column = indexPath.item();
    const Location location{row, column, mapTypeLoaded};
    const auto environ = squareAt(row, column);
    // The general hint is written first and may be replaced further down: by the words for the
    // player's square, by a dragon hint, or by the reason a destination is refused.
    showEnvironHint(*environ);
    const bool voiceOver = kit::Accessibility::isVoiceOverRunning();
    if (locationsEqual(location, mapPlayerSquare())) {
        showPlayerSquareHeading();
        return;
    }
    const Location dragon = Dragon::shared().currentLocation();
    if (locationsEqual(location, dragon)) {
        showDragonHint();
        if (voiceOver) {
            kit::Accessibility::post(kit::AccessibilityNotification::announcement,
                                     "Dragon is located here at " + spokenSquare(dragon.rowIndex, dragon.columnIndex) + ".");
        }
        return;
    }
    // The floating parchment is for those who see the map. Screen reader users hear the same facts
    // in the square's label and the announcements.
    if (!voiceOver) {
        tintLocationDescription();
        positionLocationDescription(location);
        updateLocationDescription(location, *environ);
    }
    // Without travel the tap was for the hint alone, so the screen reader is sent to the heading,
    // where the hint now stands.
    if (!isTravelAllowed) {
        if (voiceOver) kit::Accessibility::post(kit::AccessibilityNotification::screenChanged, headingLabel);
        return;
    }
    selectDestination(location);
}

void MapViewController::showEnvironHint(const MapEnviron& environ)
{
    Hints hints;
    hints.textColor = currentMapType != MapType::map1 ? ColorConfig::white() : ColorConfig::black();
    showHint(hints.environHints(environ).hints);
}

void MapViewController::showDragonHint()
{
    Hints hints;
    hints.textColor = currentMapType != MapType::map1 ? ColorConfig::white() : ColorConfig::black();
    showHint(hints.dragonHints().hints);
}

// A hint other than the one showing, when the group has another: at most ten draws.
void MapViewController::showHint(const std::vector<kit::AttributedString>& hints)
{
    // An empty group must stop here, since the draw below would otherwise run from 0 to -1. Before
    // the heading is built there is nowhere to show a hint.
    if (!headingLabel || hints.empty()) return;
    headingLabel->font = FontConfig::standardFont();
    const std::string shown = headingLabel->text();
    std::size_t picked = 0;
    // With a single hint all ten draws give the one already shown, and it stays. With two hints
    // drawn evenly, the chance of ten repeats is 1 in 1,024, so a tap nearly always brings new
    // words without a loop that could run on forever.
    for (int draw = 0; draw < 10; ++draw) {
        picked = static_cast<std::size_t>(NumberFacade::randomInt(0, static_cast<std::int64_t>(hints.size()) - 1));
        if (hints[picked].string() != shown) break;
    }
    headingLabel->setAttributedText(hints[picked]);
}

void MapViewController::showPlayerSquareHeading()
{
    if (!headingLabel) return;
    if (Player::shared().inventory->ownsBoots()) {
        headingLabel->setAttributedText(playerSquareHeadingText());
    } else {
        headingLabel->setAttributedText(
            AttributedStringFacade::iconText("travel", "Craft boots to travel", headingTextColor(), std::nullopt, false));
    }
    // showHint sets the standard font, and didSelectItemAt runs it before this method, so the bold
    // font has to be set again.
    headingLabel->font = FontConfig::boldFont();
    if (kit::Accessibility::isVoiceOverRunning()) {
        kit::Accessibility::post(kit::AccessibilityNotification::announcement, playerLocationDescription());
    }
}

kit::AttributedString MapViewController::playerSquareHeadingText() const
{
    const auto& customisation = *Player::shared().customisation;
    const std::string text = customisation.playerName == "Vazuzaravr" ? "This is You" : "This is " + customisation.playerName;
    return AttributedStringFacade::iconText("helmet" + std::to_string(customisation.helmetIndex), text, headingTextColor(),
                                            std::nullopt, false);
}

void MapViewController::setUpLocationDescription()
{
    if (locationDescriptionView) return;
    // The description is a child of the grid, so it scrolls with the squares and is placed in
    // their coordinates. It starts hidden, and updateLocationDescription shows it for key places.
    locationDescriptionView = collectionView->addNew<kit::View>(kit::Rect::make(0, -20, 200, tileSize + 20));
    const auto frame = locationDescriptionView->frame();
    locationDescriptionImageView = locationDescriptionView->addNew<CustomImageView>(frame);
    locationDescriptionImageView->loadImage("parchment", kit::ContentMode::scaleAspectFit);
    locationDescriptionImageView->contentMode = kit::ContentMode::scaleToFill;
    locationDescriptionLabel = locationDescriptionView->addNew<CustomLabel>(kit::Rect::make(10, -20, 180, tileSize + 20));
    locationDescriptionLabel->textAlignment = kit::TextAlignment::center;
    locationDescriptionLabel->font = FontConfig::boldFont();
    locationDescriptionLabel->adjustsFontSizeToFitWidth = true;
    locationDescriptionLabel->minimumScaleFactor = 0.2;
    locationDescriptionView->hidden = true;
}

void MapViewController::tintLocationDescription()
{
    // A tap can come before the deferred setup has run, so the views are made here if need be. The
    // two calls that follow in didSelectItemAt use these views without a test and depend on this
    // one having come first.
    setUpLocationDescription();
    locationDescriptionImageView->tintImage(ThemeConfig::parchmentTintColor(currentMapType, bannerColor()));
    locationDescriptionLabel->textColor = ThemeConfig::textColor(currentMapType);
}

// Puts the description one row above the square so that it does not cover it. With squares of side
// 60, row 3 and column 4 give x = 240 and y = 120. A square in row 0 gives y = -60, above the
// first row.
void MapViewController::positionLocationDescription(const Location& location)
{
    auto frame = locationDescriptionView->frame();
    frame.origin = {tileSize * static_cast<double>(location.columnIndex), tileSize * static_cast<double>(location.rowIndex - 1)};
    locationDescriptionView->setFrame(frame);
}

void MapViewController::updateLocationDescription(const Location& location, const MapEnviron& environ)
{
    if (!isKeyPlaceKind(environ.mapEnvironType)) {
        locationDescriptionView->hidden = true;
        return;
    }
    locationDescriptionLabel->setText(name(ThroneQueries::throneType(currentMapType, location.columnIndex, location.rowIndex))
                                      + " " + environ.displayName());
    locationDescriptionView->hidden = false;
}

// Marks a square and stores whether it can be reached. A refused square keeps its marker, with
// another picture, and the reason stays in markerTravelStatus so that startTravel can explain it
// in an alert. autoTravel uses the same path, which is why this must run before startTravel.
void MapViewController::selectDestination(const Location& location)
{
    placeDestinationMarker(location);
    destinationImageView->hidden = false;
    markerTravelStatus = MapQueries::shared().travelStatus(location);
    const auto square = MapQueries::shared().mapEnviron(currentMapType, location.rowIndex, location.columnIndex);
    std::string place;
    if (isKeyPlaceKind(square->mapEnvironType)) {
        place = name(ThroneQueries::throneType(currentMapType, location.columnIndex, location.rowIndex));
    }
    place += " " + square->displayName();
    const bool voiceOver = kit::Accessibility::isVoiceOverRunning();
    if (markerTravelStatus != TravelStatus::allowed) {
        const std::string hint = travelStatusHint(markerTravelStatus);
        VibrationFacade().impactOnce(kit::ImpactStyle::light);
        AudioSoundEffectsFacade::shared().playSound("sonavel_bad", false);
        destinationImageView->loadImage("bad", kit::ContentMode::scaleAspectFit);
        if (headingLabel) {
            // The edge of the map is told in plain black with the standard font. The other
            // refusals, most of which the player can do something about, are bold and red.
            const bool offMap = markerTravelStatus == TravelStatus::offMap;
            headingLabel->setAttributedText(AttributedStringFacade::iconText(
                "bad", hint, offMap ? ColorConfig::black() : kit::Color::red(), std::nullopt, false));
            headingLabel->font = offMap ? FontConfig::standardFont() : FontConfig::boldFont();
        }
        travelButton->alpha = 0.5;
        if (voiceOver) {
            kit::Accessibility::post(kit::AccessibilityNotification::announcement,
                                     "Selecting invalid travel destination " + place + ". " + hint
                                         + ". You can re-center the map on " + Player::shared().customisation->playerName
                                         + "'s current location using the re-center map button in the list.");
        }
        return;
    }
    VibrationFacade().vibrateOnce();
    AudioSoundEffectsFacade::shared().playSound("sonavel_neutral", false);
    destinationImageView->loadImage("destinationMarker", kit::ContentMode::scaleAspectFit);
    travelButton->alpha = 1;
    travelButton->setAccessibilityLabel("Travel to selected " + place + " at "
                                        + spokenSquare(location.rowIndex, location.columnIndex) + ".");
    if (voiceOver) {
        kit::Accessibility::post(kit::AccessibilityNotification::announcement,
                                 "Selecting allowed travel destination: " + place
                                     + ". Use travel button or hold down to move here.");
    }
}

// The same statuses are worded again in showTravelBlockedAlert, so a new one needs a text in both.
// There is no default case, which lets a compiler that checks switches point out a status left
// out; the last return is for a value outside the list.
std::string MapViewController::travelStatusHint(TravelStatus status)
{
    switch (status) {
    case TravelStatus::allowed: return "You can travel here";
    case TravelStatus::desertBlocked: return "Desert travel needs a magic cold source.";
    case TravelStatus::outOfRange:
        return "Destination too far for a single journey. Buy Mounts at Farms to travel further each turn";
    case TravelStatus::offMap: return "You cannot travel off the map beyond this Realm";
    case TravelStatus::portalBlocked: return "Kill " + sandLordName() + " to access the Portal to Another Realm";
    case TravelStatus::seaBlocked: return "You need Sea Transport (available at Ports) to travel on the Ocean";
    case TravelStatus::snowBlocked: return "Snow Biome needs a magic heat source. Magic section is within the 'Camp' tab";
    case TravelStatus::lavaBlocked: return "The Lava heat is too great. You can only fly over it.";
    }
    return {};
}

// Gives a square object for every position, with the kind none where the map has no square, so
// callers follow the result without a test. Negative indexes are ruled out before the casts, since
// -1 as an unsigned size would be huge.
std::shared_ptr<MapEnviron> MapViewController::squareAt(std::int64_t row, std::int64_t column) const
{
    // A generated map from a damaged save may have short rows; the grid counts the first.
    if (row >= 0 && column >= 0 && row < static_cast<std::int64_t>(mapLayout.size())) {
        const auto& squares = mapLayout[static_cast<std::size_t>(row)];
        if (column < static_cast<std::int64_t>(squares.size()) && squares[static_cast<std::size_t>(column)]) {
            return squares[static_cast<std::size_t>(column)];
        }
    }
    return std::make_shared<MapEnviron>(M::none);
}

// The order of the tests decides what is spoken. The player's square comes first, so a player in a
// corner hears their own description and not the corner's. The two corners come next, and the
// remaining squares get their kingdom, land, coordinates and a word on what selecting does.
std::string MapViewController::squareLabel(std::int64_t row, std::int64_t column) const
{
    const auto& words = squareWords();
    const Location square{row, column, mapTypeLoaded};
    if (locationsEqual(square, words.player)) return playerLocationDescription();
    if (row == 0 && column == 0) {
        return std::string("You have re-centered the map on the top left square of the entire map. ") + recentreAdvice;
    }
    // Indexes start at 0, so on a map of 50 by 50 the last square is row 49, column 49, and both
    // sums reach 50.
    if (column + 1 == MapQueries::shared().columnCount(mapTypeLoaded) && row + 1 == static_cast<std::int64_t>(mapLayout.size())) {
        return std::string("You have re-centered the map on the bottom right square of the entire map. ") + recentreAdvice;
    }
    const auto environ = squareAt(row, column);
    std::string label;
    if (locationsEqual(words.dragon, square)) label = "Dragon located at ";
    // Settlements are named with their kingdom.
    if (isKeyPlaceKind(environ->mapEnvironType)) label += name(ThroneQueries::throneType(mapTypeLoaded, column, row));
    label += " " + environ->displayName() + " at " + spokenSquare(row, column) + ".";
    label += words.travelAllowed ? " Select to re-center map here before confirming travel"
                                 : " Select to show hint about each environment in the heading";
    return label;
}

// Builds the player's long description on first need and keeps it with the words it was made from.
// The land is compared too, because it can change while the player stands still. The reference and
// keptSquareWords are the same object, so the text stored here is the one returned.
std::string MapViewController::playerLocationDescription() const
{
    const auto& words = squareWords();
    const auto land = MapQueries::shared().mapEnviron(words.player.mapType, words.player.rowIndex, words.player.columnIndex);
    if (!words.playerDescription || words.playerLand != land->mapEnvironType) {
        keptSquareWords->playerDescription = describePlayerLocation(words, *land);
        keptSquareWords->playerLand = land->mapEnvironType;
    }
    return *words.playerDescription;
}

std::string MapViewController::describePlayerLocation(const SquareWords& words, const MapEnviron& land) const
{
    const auto& player = words.player;
    std::string realmWords;
    // The realm is named just outside the first one; there the words stay empty.
    if (words.realmShown != MapType::map1) realmWords = "within " + realmName(words.realmShown);
    return fmt::format("{}'s current location is {} in {} {} at {}. Dragon is {} squares away, at {}.", words.playerName,
                       land.displayName(), name(ThroneQueries::throneType(player.mapType, player.columnIndex, player.rowIndex)),
                       realmWords, spokenSquare(player.rowIndex, player.columnIndex), squaresBetween(words.dragon, player),
                       spokenSquare(words.dragon.rowIndex, words.dragon.columnIndex));
}

// Gathers what the labels are made of once and hands out the kept set until something changes, so
// filling the grid does not look everything up for every cell. The dragon's place and the
// coordinate words are not compared: a change to them is noticed through the settings' change
// count or along with one of the compared values. The reference is to the kept set, which the next
// rebuild overwrites.
const MapViewController::SquareWords& MapViewController::squareWords() const
{
    // Taken before anything is read: a change made while reading is seen at the next call.
    const auto changeCount = kit::UserDefaults::changeCount();
    const auto player = mapPlayerSquare();
    const auto& playerName = Player::shared().customisation->playerName;
    if (keptSquareWords && keptSquareWords->settingsChangeCount == changeCount && locationsEqual(keptSquareWords->player, player)
        && keptSquareWords->playerName == playerName && keptSquareWords->realmShown == mapTypeLoaded
        && keptSquareWords->travelAllowed == isTravelAllowed) {
        return *keptSquareWords;
    }
    SquareWords words;
    // The number grows with each rebuild, so cellForItemAt can tell by one comparison whether it
    // has met this set before.
    words.made = ++squareWordsMade;
    words.settingsChangeCount = changeCount;
    words.player = player;
    words.playerName = playerName;
    words.realmShown = mapTypeLoaded;
    words.travelAllowed = isTravelAllowed;
    words.coordinates = MapQueries::shared().coordinateWords();
    words.dragon = Dragon::shared().currentLocation();
    keptSquareWords = std::move(words);
    return *keptSquareWords;
}

// Compares what the labels say and leaves out the bookkeeping: the number, the change count and
// the player's description. A setting that has nothing to do with the map therefore makes the
// words anew but does not force the cells to be remade.
bool MapViewController::wordsAgree(const SquareWords& first, const SquareWords& second)
{
    return locationsEqual(first.player, second.player) && first.playerName == second.playerName
        && first.realmShown == second.realmShown && first.travelAllowed == second.travelAllowed
        && first.coordinates.speaksAlike(second.coordinates) && locationsEqual(first.dragon, second.dragon);
}

// playerLocationDescription must have run on these words first, as viewWillAppear does, or their
// description would be empty and seem to differ. If the cells' record has no description, no cell
// was made for the player's square since the last reload, and there is nothing to compare.
bool MapViewController::cellsSayTheSame(const SquareWords& words) const
{
    if (!cellsWords || cellsMadeWithOtherWords || !wordsAgree(*cellsWords, words)) return false;
    // The player's square names the land under them, which only its own words hold.
    return !cellsWords->playerDescription || cellsWords->playerDescription == words.playerDescription;
}

// The record is cleared before the reload because the cells made by it start the new record.
// Calling reloadData directly would leave the old record in place and could make fresh cells count
// as mixed.
void MapViewController::reloadSquares()
{
    cellsWords.reset();
    cellsMadeWithOtherWords = false;
    collectionView->reloadData();
}

// Chooses the land drawn behind a square; foregroundImageName chooses what stands on it. A
// snowForest gets "snowField" here and its own picture in front, while a mountain is a whole
// picture by itself and has nothing in front.
std::string MapViewController::backgroundImageName(const MapEnviron& environ, const Location& location) const
{
    switch (environ.mapEnvironType) {
    case M::atlantis:
    case M::bridge:
    case M::seaport:
        return "ocean";
    case M::desert:
    case M::desertForest:
    case M::desertShrubbery:
        return "desert";
    case M::desertMountain:
    case M::lake:
    case M::lava:
    case M::mountain:
    case M::videvazuzMountain:
    case M::videvazuzOcean:
    case M::ocean:
    case M::snowMountain:
    case M::volcano:
        return std::string(kit::rawValue(environ.mapEnvironType));
    case M::forest:
    case M::grassland:
    case M::shrubbery:
        return "grassland";
    case M::lavaFlats:
    case M::lavaShrubbery:
    case M::lavaForest:
        return "lavaFlats";
    case M::videvazuzForest:
    case M::neverdoraland:
    case M::videvazuzShrubbery:
        return "neverdoraland";
    case M::snowField:
    case M::snowForest:
    case M::snowShrubbery:
        return "snowField";
    case M::none:
        return "error: .none is not a valid background";
    case M::castle:
    case M::dragonHive:
    case M::farm:
    case M::home:
    case M::membersArea:
    case M::portal:
    case M::shrine:
    case M::university:
    case M::village:
        break;
    }
    // A settlement's kind does not tell its land, so its throne does: a farm under throne d stands
    // on "snowField", one under e on "desert". Throne z falls through to infiniteLandName, which
    // needs the player's infiniteLocation to be set.
    switch (ThroneQueries::throneType(location.mapType, location.columnIndex, location.rowIndex)) {
    case ThroneType::a:
    case ThroneType::b:
    case ThroneType::c:
    case ThroneType::f:
        return "grassland";
    case ThroneType::d:
    case ThroneType::g:
        return "snowField";
    case ThroneType::e:
    case ThroneType::h:
        return "desert";
    case ThroneType::i:
        return "lavaFlats";
    case ThroneType::z:
        break;
    }
    return infiniteLandName();
}

// Gives no name for kinds whose background already shows the whole square, such as lakes,
// mountains and open land. cellForItemAt then clears the front picture.
std::optional<std::string> MapViewController::foregroundImageName(MapEnvironType type)
{
    switch (type) {
    case M::atlantis:
    case M::bridge:
    case M::castle:
    case M::desertForest:
    case M::desertShrubbery:
    case M::dragonHive:
    case M::farm:
    case M::forest:
    case M::home:
    case M::lavaShrubbery:
    case M::lavaForest:
    case M::membersArea:
    case M::videvazuzForest:
    case M::videvazuzShrubbery:
    case M::portal:
    case M::seaport:
    case M::shrine:
    case M::shrubbery:
    case M::snowForest:
    case M::snowShrubbery:
    case M::university:
    case M::village:
        return std::string(kit::rawValue(type));
    default:
        return std::nullopt;
    }
}

// Sets the size first and then moves the marker so that its middle lies on the middle of the
// square, in the grid's own coordinates. With side 60, row 2 and column 3 give the centre x = 180
// + 30 = 210 and y = 120 + 30 = 150.
void MapViewController::centreMarker(kit::View& marker, std::int64_t row, std::int64_t column) const
{
    const double cell = MapQueries::shared().mapCellSize;
    marker.setFrame(kit::Rect::make(0, 0, cell, cell));
    marker.setCenter({cell * static_cast<double>(column) + tileSize / 2, tileSize * static_cast<double>(row) + tileSize / 2});
}

void MapViewController::placePlayerMarker()
{
    // The marker is made once, as a child of the grid, and scrolls with the squares. Later calls
    // move the same view and renew the helmet picture, which the player may have changed.
    if (!playerLocationImageView) {
        playerLocationImageView = collectionView->addNew<kit::ImageView>();
    }
    collectionView->bringSubviewToFront(playerLocationImageView);
    auto& location = mapPlayerLocation();
    playerLocationImageView->setImageNamed("helmet" + std::to_string(Player::shared().customisation->helmetIndex));
    centreMarker(*playerLocationImageView, location.rowIndex, location.columnIndex);
    if (mapLayout.size() > 5 && isOutside(mapPlayerSquare(), mapLayout)) {
        location.rowIndex = startLocation.rowIndex;
        location.columnIndex = startLocation.columnIndex;
        location.mapIndex = mapIndex(startLocation.mapType);
        location.infiniteLocation = std::make_shared<PlayerInfiniteLocation>();
    }
    centreMapOnView(*playerLocationImageView);
}

void MapViewController::placeDragonMarker()
{
    const Location dragon = Dragon::shared().currentLocation();
    if (!dragonLocationImageView) {
        dragonLocationImageView = collectionView->addNew<CustomImageView>();
        dragonLocationImageView->loadImage("dragonMap", kit::ContentMode::scaleAspectFit);
        // A horizontal scale of -1 mirrors the picture left to right.
        dragonLocationImageView->transformScaleX = -1;
        dragonLocationImageView->setAccessibilityLabel("Dragon");
    }
    collectionView->bringSubviewToFront(dragonLocationImageView);
    if (mapLayout.size() > 5 && isOutside(dragon, mapLayout)) {
        auto& queries = MapQueries::shared();
        const MapType realm = mapPlayerLocation().mapType();
        Dragon::shared().saveLocation({static_cast<std::int64_t>(realmLayout(realm).size()) - 3, queries.columnCount(realm) - 3,
                                       currentMapType});
    }
    centreMarker(*dragonLocationImageView, dragon.rowIndex, dragon.columnIndex);
}

void MapViewController::placeDestinationMarker(const Location& location)
{
    // This is the square the travel button and the long press act on, so it is stored together
    // with the marker's move.
    destinationMarkerLocation = location;
    if (!destinationImageView) {
        destinationImageView = collectionView->addNew<CustomImageView>();
        destinationImageView->setAccessibilityLabel("Player's destination");
        destinationImageView->alpha = 0.7;
    }
    collectionView->bringSubviewToFront(destinationImageView);
    // The picture is loaded at each call because selectDestination may have left the "bad" one on
    // the marker for the square chosen before.
    destinationImageView->loadImage("destinationMarker", kit::ContentMode::scaleAspectFit);
    centreMarker(*destinationImageView, location.rowIndex, location.columnIndex);
    destinationImageView->hidden = false;
    centreMapOnView(*destinationImageView);
}

// Scrolls so that the marker's middle lies in the middle of the grid's window. With side 60, a
// window 300 wide and a marker at x = 600, the offset is 600 - 150 + 30 = 480, which puts the
// marker's centre, 630, at 150 in the window. A marker in the first column gives -120, which is
// passed on as it is.
void MapViewController::centreMapOnView(const kit::View& marker)
{
    const double cell = MapQueries::shared().mapCellSize;
    const auto frame = marker.frame();
    const auto grid = collectionView->frame();
    collectionView->setContentOffset(
        {frame.origin.x - grid.width() / 2 + cell / 2, frame.origin.y - grid.height() / 2 + cell / 2}, true);
}

void MapViewController::gotoActionsPage()
{
    showActionsTab();
}

void MapViewController::gotoSignificantLocationsPage()
{
    // The page cannot be left during a journey.
    if (isTravelling) return;
    showSignificantLocations();
}

void MapViewController::recentreMapButtonPressed()
{
    recentreMap();
}

void MapViewController::travelButtonPressed()
{
    startTravel(false);
}

void MapViewController::autoTravelButtonPressed()
{
    autoTravel();
}

// Holding the marked square starts the journey, so a destination is tapped first and then held.
// The press reports several states as it goes on, and acting on began alone keeps one press from
// starting twice. A hold on another square does nothing.
void MapViewController::holdDownCollectionViewCell(kit::LongPressGestureRecognizer& sender)
{
    if (sender.state() != kit::LongPressGestureRecognizer::State::began) return;
    const auto indexPath = collectionView->indexPathForItem(sender.location(collectionView));
    if (!indexPath || !destinationMarkerLocation) return;
    if (indexPath->section == destinationMarkerLocation->rowIndex && indexPath->item() == destinationMarkerLocation->columnIndex) {
        startTravel(false);
    }
}

// If the page does not sit in the game's own tab bar, the cast gives null and the call does
// nothing.
void MapViewController::showActionsTab()
{
    if (auto* tabs = dynamic_cast<CustomTabBarViewController*>(tabBarController())) {
        tabs->setSelectedIndex(tabs->tabIndex(TabBarViews::action));
    }
}

void MapViewController::showSignificantLocations()
{
    auto page = kit::Storyboard(SignificantLocationsViewController::storyboardName)
                    .instantiate(SignificantLocationsViewController::storyboardIdentifier);
    // The presenter does not keep the navigation controller alive, so it is locked for the push,
    // and nothing is shown if it has gone.
    if (auto navigation = pagePresenter->navigationController.lock()) navigation->pushViewController(std::move(page), true);
}

// Also drops the marked destination, so pressing travel afterwards asks the player to select a
// square.
void MapViewController::recentreMap()
{
    resetDestinationMarker();
    if (playerLocationImageView) centreMapOnView(*playerLocationImageView);
    if (kit::Accessibility::isVoiceOverRunning()) {
        kit::Accessibility::post(kit::AccessibilityNotification::announcement, playerLocationDescription());
    }
}

// Having no destination is written as a destination on the player's own square, which
// isDestinationAtPlayer recognises. The stored travel status is left as it was; startTravel tests
// the place first and does not get as far as that status.
void MapViewController::resetDestinationMarker()
{
    const auto& location = mapPlayerLocation();
    destinationMarkerLocation = Location{location.rowIndex, location.columnIndex, currentMapType};
    if (destinationImageView) destinationImageView->hidden = true;
}

// A missing destination counts as being at the player. Just row and column are compared;
// startTravel tests the realm next, before it looks at the status.
bool MapViewController::isDestinationAtPlayer() const
{
    const auto& location = mapPlayerLocation();
    return !destinationMarkerLocation
        || (destinationMarkerLocation->rowIndex == location.rowIndex
            && destinationMarkerLocation->columnIndex == location.columnIndex);
}

// Checks in turn for unfinished activities, a real destination, the right realm and the status
// stored when the square was selected. isTravelling is raised after the last check, so a refusal
// leaves the page as usable as before.
void MapViewController::startTravel(bool isAutoTravel)
{
    // One journey at a time: a second start would move the player twice and arrive twice.
    if (isTravelling) return;
    auto* tabs = dynamic_cast<CustomTabBarViewController*>(tabBarController());
    if (tabs && !tabs->isFirstTabAtRoot()) {
        AlertFacade::showAlert(*this, "Actions still outstanding",
                               "Please close all current activities on the Actions Homepage tab, before trying to travel",
                               "OK");
        return;
    }
    if (isDestinationAtPlayer()) {
        AlertFacade::showAlert(*this, "Select a location to travel to",
                               "Please select an allowed nearby location on the map before trying to travel there", "OK");
        return;
    }
    // Only a portal leads to another realm: a square marked on a realm the player has left
    // is beyond this one.
    if (destinationMarkerLocation->mapType != mapPlayerLocation().mapType()) {
        showTravelBlockedAlert(TravelStatus::offMap);
        return;
    }
    if (markerTravelStatus != TravelStatus::allowed) {
        showTravelBlockedAlert(markerTravelStatus);
        return;
    }
    isTravelling = true;
    // Changing tabs during the journey would take the page away before finishJourney has run.
    if (tabs) tabs->tabBar().userInteractionEnabled = false;
    showTransitionBackground();
    travelParchmentSectionView->hidden = false;
    // The timer's first tick runs inside this call, so the player's stored place has already
    // changed when it returns. The picture and the strip are therefore shown beforehand.
    startTravelTimer();
    if (!isAutoTravel && kit::Accessibility::isVoiceOverRunning()) {
        kit::Accessibility::post(kit::AccessibilityNotification::announcement, "You are currently travelling");
    }
}

void MapViewController::showTravelBlockedAlert(TravelStatus status)
{
    std::string title;
    std::string message;
    switch (status) {
    // An allowed status has nothing to explain, so no alert is shown.
    case TravelStatus::allowed: return;
    case TravelStatus::desertBlocked:
        title = "You need magical cooling";
        message = "Create a magic cold source to travel in the Desert Biomes";
        break;
    case TravelStatus::outOfRange:
        title = "Marker too far from Player";
        message = "Select a nearer location. Upgrade mounts at farms to travel further each turn.";
        break;
    case TravelStatus::offMap:
        title = "Cannot travel off map";
        message = "You cannot travel beyond this Realm";
        break;
    case TravelStatus::portalBlocked:
        title = "Cannot penetrate the Portal";
        message = "Kill the " + sandLordName() + " to access the Portal to Another Realm";
        break;
    case TravelStatus::seaBlocked:
        title = "You need ocean transport";
        message = "To travel by sea you need to visit a Port";
        break;
    case TravelStatus::snowBlocked:
        title = "You need magical warmth";
        message = "Create a magic heat source to travel in the Snow Biomes. Magic section is within the 'Camp' tab";
        break;
    case TravelStatus::lavaBlocked:
        title = "Cannot travel on Lava";
        message = "The heat around Lava is too great to travel through it. You can only fly over it.";
        break;
    }
    AlertFacade::showAlert(*this, title, message, "OK");
}

// Covers the page with a picture of the land being left; playerMovesToDestination replaces it with
// that of the destination. The view is made once and afterwards shown and hidden.
void MapViewController::showTransitionBackground()
{
    const std::string name = std::string(kit::rawValue(mapPlayerLocation().currentMapEnviron()->mapEnvironType)) + "_background";
    if (!transitionBackgroundImageView) {
        const auto frame = view().frame();
        auto picture = std::make_shared<TransitionBackgroundImageView>(frame);
        picture->setFrame(kit::Rect::make(0, 0, frame.height(), frame.height()));
        picture->singleAnimationDuration = 1.0;
        // A picture of the landscape: nothing for a screen reader.
        picture->setIsAccessibilityElement(false);
        transitionBackgroundImageView = static_cast<TransitionBackgroundImageView*>(view().addSubview(std::move(picture)));
        // The picture goes to the front first and the strip after it. The other way round, the
        // travel words would be hidden behind the landscape.
        view().bringSubviewToFront(transitionBackgroundImageView);
        view().bringSubviewToFront(travelParchmentSectionView);
    }
    transitionBackgroundImageView->hidden = false;
    transitionBackgroundImageView->loadImage(name, kit::ContentMode::scaleAspectFill);
}

// Gives the time between ticks, which is how long a journey lasts. The plain interval is 4, or 2
// with the clan's sprint; fast travel makes these 2 and 1. The sleigh divides by 3, giving about
// 1.33 and 0.67. One event is active at a time, so the two do not add up.
double MapViewController::travelInterval(bool holdsClanSprint, std::optional<EventType> activeEvent)
{
    const bool fast = activeEvent == EventType::fastTravel;
    double interval = holdsClanSprint ? (fast ? 1 : 2) : (fast ? 2 : 4);
    if (activeEvent == EventType::christmasGiftsSleigh) interval /= 3;
    return interval;
}

// The product is capped instead of overflowing on an enormous distance. If staminaCost leaves -5
// unchanged, 3 squares cost -15, and -3 for an owner of "bootsB". The division drops fractions
// towards zero, so the discount can round a small cost down but not turn it into a gain.
std::int64_t MapViewController::journeyStaminaChange(std::int64_t squares)
{
    std::int64_t change = saturatingProduct(GameConfig::staminaCost(-5), squares);
    if (Player::shared().inventory->ownsItem("bootsB")) change /= 5;
    return change;
}

void MapViewController::startTravelTimer()
{
    // The distance has to be measured before the first tick moves the player; afterwards it would
    // be 0 and finishJourney would charge no stamina for the trip.
    squaresTravelled = squaresBetween(mapPlayerSquare(), *destinationMarkerLocation);
    navigationItem().setHidesBackButton(true, false);
    if (headingLabel) headingLabel->hidden = true;
    std::string title = "Travelling";
    std::optional<EventType> event;
    if (const auto active = EventFacade().activeEvent()) {
        event = active->eventType;
        if (*event == EventType::fastTravel) title = "Travelling: Event active!";
        if (*event == EventType::christmasGiftsSleigh) title = "Travelling in Santa's Sleigh!";
    }
    navigationItem().setTitle(title);
    const double interval = travelInterval(Player::shared().inventory->ownsItem("clanSkill3"), event);
    // A timer left from an earlier journey must never tick into this one.
    if (travelTimer) travelTimer->invalidate();
    // The timer repeats and may outlast the page, so it holds the page weakly and stops itself
    // once the page is gone.
    travelTimer = kit::Timer::scheduledTimer(interval, true, [weak = kit::weakRef(this)](kit::Timer& timer) {
        auto self = weak.lock();
        if (!self) {
            timer.invalidate();
            return;
        }
        self->playerMovesToDestination(timer);
    });
    // Keeps the page while the first tick may take it off the screen.
    const auto timer = travelTimer;
    // Firing at once makes the first tick move the player without waiting; the regular tick one
    // interval later finds them at the destination and ends the journey. The local copy also keeps
    // the timer alive if a tick clears travelTimer.
    timer->fire();
}

// A journey takes two ticks. The first finds the player elsewhere, writes the destination straight
// into the stored location however far it is, and shows picture and words. The second finds the
// two equal, stops the timer and calls finishJourney. The equality test therefore stands before
// the move, or the words would have no time to be read.
void MapViewController::playerMovesToDestination(kit::Timer& timer)
{
    travelUpdatesLabel->hidden = false;
    if (closePageButton) closePageButton->hidden = true;
    auto& location = mapPlayerLocation();
    if (!destinationMarkerLocation) {
        timer.invalidate();
        return;
    }
    if (locationsEqual(mapPlayerSquare(), *destinationMarkerLocation)) {
        if (destinationImageView) destinationImageView->hidden = true;
        travelButton->alpha = 0.5;
        // The timer that ticked, which may no longer be the page's.
        timer.invalidate();
        // The page's hold is dropped just when it is on this very timer, so a newer one is not
        // lost.
        if (travelTimer.get() == &timer) travelTimer.reset();
        finishJourney();
        return;
    }
    const Location destination = *destinationMarkerLocation;
    location.rowIndex = destination.rowIndex;
    location.columnIndex = destination.columnIndex;
    location.mapIndex = mapIndex(destination.mapType);
    // Kept for finishJourney, which names this land in the journal.
    newEnviron = MapQueries::shared().mapEnviron(destination.mapType, destination.rowIndex, destination.columnIndex);
    const std::string picture = std::string(kit::rawValue(newEnviron->mapEnvironType)) + "_background";
    if (transitionBackgroundImageView) {
        // Some lands may have no picture of their own; then the one of the square left behind
        // stays. The day or night look is applied below to whichever picture is showing.
        if (kit::Resources::shared().contains(picture + ".jpg")) {
            transitionBackgroundImageView->loadImage(picture, kit::ContentMode::scaleAspectFill);
        }
        if (const auto& shown = transitionBackgroundImageView->shownImage()) {
            transitionBackgroundImageView->showImage(DayNightFacade().themedImage(*shown), kit::ContentMode::scaleAspectFill);
        }
    }
    const bool sprint = Player::shared().inventory->ownsItem("clanSkill3");
    const std::string words = (sprint ? "Clan sprinting to " : "Travelling to ") + newEnviron->displayName() + "...";
    travelUpdatesLabel->setAttributedText(
        AttributedStringFacade::iconText(sprint ? "clanSkill3" : "map", words, std::nullopt, FontConfig::boldFont(), false));
    VibrationFacade().vibrateOnce();
}

// Settles the journey once the player's place is stored: marker, stamina, journal, experience,
// then the notes for other pages. It closes by changing tab and leaves isTravelling set, so
// nothing can be started here until the page is shown again.
void MapViewController::finishJourney()
{
    auto& player = Player::shared();
    placePlayerMarker();
    // The same value is applied to the stats and written in the journal, so the entry agrees with
    // what was charged.
    const StatImpact stamina{StatType::stamina, journeyStaminaChange(squaresTravelled)};
    player.stats->applyStatImpacts({stamina});
    const auto arrivedAt = newEnviron ? newEnviron : mapPlayerLocation().currentMapEnviron();
    player.journal->addEntryWithGains("Travelled to the " + arrivedAt->displayName(), ActionType::travel,
                                      std::vector<StatImpact>{stamina}, std::nullopt);
    player.stats->addXp(2);
    auto& state = player.temporaryState;
    // These notes are set before the tab changes, so a page shown by that change already finds
    // them.
    state.isJustFinishedJourney = true;
    state.isJustUsedMount = MapQueries::shared().isTravellingMounted();
    // Judged by the square arrived on: crossing water and ending on land does not set it.
    state.isJustTravelledTheSeas = mapPlayerLocation().currentMapEnviron()->mapEnvironType == M::ocean;
    if (transitionBackgroundImageView) transitionBackgroundImageView->hidden = true;
    travelParchmentSectionView->hidden = true;
    if (auto* tabs = tabBarController()) tabs->tabBar().userInteractionEnabled = true;
    showActionsTab();
}

// Makes one leg towards the target for each press. The target stays stored between legs, so
// pressing again continues the way. Without a target the page for choosing one is opened instead.
void MapViewController::autoTravel()
{
    if (isTravelling) return;
    auto& state = Player::shared().temporaryState;
    // A copy, so that target still holds the place after the stored one is cleared below.
    const auto target = state.autoTravelDestination;
    if (!target) {
        showSignificantLocations();
        return;
    }
    MapAutoTraveller traveller;
    // nextSquare may change this status as it looks for a way; it is read afterwards to explain
    // why no step was possible.
    traveller.lastNotedTravelStatus = TravelStatus::allowed;
    traveller.mapType = mapTypeLoaded;
    const Location next = traveller.nextSquare(target->location);
    const bool isDragon = target->locationType == MapSignificantLocationType::Dragon;
    const std::string name = isDragon ? "Dragon." : (target->mapEnviron ? target->mapEnviron->displayName() : "destination.");
    const bool voiceOver = kit::Accessibility::isVoiceOverRunning();
    auto& sounds = AudioSoundEffectsFacade::shared();
    // The outcome is read from the square returned: the target itself makes this the last leg, the
    // player's own square means no way onward, and anything else is a step on the way.
    if (locationsEqual(next, target->location)) {
        selectDestination(next);
        startTravel(true);
        sounds.playSound("sonavel_veryGood", true);
        VibrationFacade().vibrateOnce();
        if (voiceOver) kit::Accessibility::post(kit::AccessibilityNotification::announcement, "Reached " + name);
        state.autoTravelDestination.reset();
        return;
    }
    if (locationsEqual(next, mapPlayerSquare())) {
        sounds.playSound("sonavel_bad", true);
        AlertFacade::showAlert(*this, "Cannot auto-travel any further", travelStatusHint(traveller.lastNotedTravelStatus), "OK");
        return;
    }
    sounds.playSound("sonavel_neutral", false);
    VibrationFacade().impactOnce(kit::ImpactStyle::light);
    if (voiceOver) kit::Accessibility::post(kit::AccessibilityNotification::announcement, "Travelling towards " + name);
    // The marker and its status have to be set first, because startTravel takes its destination
    // and permission from them.
    selectDestination(next);
    startTravel(true);
}

// Looks at the four squares beside the player, not the diagonals, and returns as soon as one can
// be entered. A neighbour past the edge, such as row -1, is passed on like the others and left for
// travelStatus to judge. If none is allowed, the player is sent back to the start square with a
// fresh infinite location.
void MapViewController::resetStuckPlayer()
{
    const auto& location = mapPlayerLocation();
    const std::int64_t row = location.rowIndex;
    const std::int64_t column = location.columnIndex;
    const Location neighbours[] = {{row - 1, column, mapTypeLoaded},
                                   {row + 1, column, mapTypeLoaded},
                                   {row, column + 1, mapTypeLoaded},
                                   {row, column - 1, mapTypeLoaded}};
    auto& queries = MapQueries::shared();
    const std::int64_t range = queries.travelRange();
    for (const auto& neighbour : neighbours) {
        if (queries.travelStatus(neighbour, range) == TravelStatus::allowed) return;
    }
    auto& stored = mapPlayerLocation();
    stored.rowIndex = startLocation.rowIndex;
    stored.columnIndex = startLocation.columnIndex;
    stored.mapIndex = mapIndex(startLocation.mapType);
    stored.infiniteLocation = std::make_shared<PlayerInfiniteLocation>();
    // The old destination may lie in the realm just left. Marking the start square, where the
    // player now is, means that no destination is chosen.
    destinationMarkerLocation = startLocation;
    // The start square may lie in another realm: show it now, not at the next showing,
    // so that no square of the old realm can be chosen from the new place.
    currentMapType = stored.mapType();
    refreshRealmIfNeeded();
    // refreshRealmIfNeeded lowers this flag when it reloads, but viewDidAppear has already tested
    // it for this showing. The title is therefore set here instead of waiting for another showing.
    if (!isMapSecondaryAspectsLoaded) {
        setNavigationTitle();
        isMapSecondaryAspectsLoaded = true;
    }
    // Needed even when the realm stays the same and refreshRealmIfNeeded did nothing: the labels
    // of the square left and the start square have both changed. The markers are then placed
    // again, as viewDidAppear had put them down for the old position.
    reloadSquares();
    placePlayerMarker();
    placeDragonMarker();
    AlertFacade::showAlert(*this, "Player cannot move",
                           "Your player could not move so we have reset their location to the start of your Vazuzarav. "
                           "Please report this if you have time",
                           "OK");
}

}
