#pragma once
// The map tab's page: the realm the player stands in as a grid of squares, with the player,
// the roaming dragon and the chosen destination marked on it, a heading line over the grid
// with hints and travel texts, and the travel controls under it. The grid shows five
// squares by five, centred on the player, so that a screen reader reads the squares around
// them in one go. Until the player holds the map and has unlocked the page it is covered
// and says how to unlock it.
#include "kit/AttributedString.hpp"
#include "kit/CollectionView.hpp"
#include "kit/ViewController.hpp"
#include "world/Location.hpp"
#include "world/MapEnviron.hpp"
#include "world/MapQueries.hpp"
#include "world/TravelStatus.hpp"
#include "core/EventType.hpp"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace kit {
class BarButtonItem;
class ImageView;
class LongPressGestureRecognizer;
class Timer;
}

namespace tarnix {

class CustomButton;
class CustomImageView;
class CustomLabel;
class LockedViewPresenter;
class MapCustomLayout;
class PagePresenter;
class TransitionBackgroundImageView;

class MapViewController final : public kit::ViewController,
                                public kit::CollectionViewDataSource,
                                public kit::CollectionViewDelegate {
public:
    MapViewController();
    ~MapViewController() override;

    void viewDidLoad() override;
    // The first layout pass loads the player's realm; the kit has no such pass of its own,
    // so the page runs it as it first appears.
    void viewDidLayoutSubviews();
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    // The grid: a row of the realm a section, a square an item.
    int numberOfSections(kit::CollectionView& collection) override;
    int numberOfItemsInSection(kit::CollectionView& collection, int section) override;
    std::shared_ptr<kit::CollectionViewCell> cellForItemAt(kit::CollectionView& collection, kit::IndexPath indexPath) override;
    // A tap: the square's hint in the heading and, when the player may travel, the square
    // becomes the destination. Ignored during a journey.
    void didSelectItemAt(kit::CollectionView& collection, kit::IndexPath indexPath) override;

    // The page's controls.
    void gotoActionsPage();
    void gotoSignificantLocationsPage();
    void recentreMapButtonPressed();
    void travelButtonPressed();
    void autoTravelButtonPressed();
    // Held on the marked square: starts the journey there.
    void holdDownCollectionViewCell(kit::LongPressGestureRecognizer& sender);

    // Selects the tab whose stack starts with the action page; the first tab when none does.
    void showActionsTab();
    void showSignificantLocations();
    // Back on the player's square, and says where that is.
    void recentreMap();
    // The destination goes back under the player, hidden.
    void resetDestinationMarker();
    // No destination, or one on the player's row and column (the realm is not compared).
    bool isDestinationAtPlayer() const;
    kit::AttributedString headingText(bool isTravelAllowed, std::int64_t range) const;
    kit::Color headingTextColor() const;

    // Marks the square, works out whether the player may go there and says so.
    void selectDestination(const Location& location);
    static std::string travelStatusHint(TravelStatus status);

    // A journey to the marked square: refused with an alert when a page is open on the action
    // tab, no square is marked or the marked one is barred; otherwise the player moves at the
    // first tick and arrives one interval later. Nothing starts while a journey runs.
    void startTravel(bool isAutoTravel);
    // One journey toward the chosen key place; the key places page when none is chosen.
    void autoTravel();
    // A player none of whose four neighbours can be reached goes back to the start square.
    void resetStuckPlayer();
    // Seconds between the move and the arrival, by the third clan award and the active event.
    static double travelInterval(bool holdsClanSprint, std::optional<EventType> activeEvent);
    // The stamina a journey of that many squares costs (a negative change).
    static std::int64_t journeyStaminaChange(std::int64_t squares);
    // A tick of the journey timer: the move, then the arrival.
    void playerMovesToDestination(kit::Timer& timer);

    // What a screen reader says for the player's square, the re-centre button and its
    // announcement.
    std::string playerLocationDescription() const;
    // What a screen reader says for a square of the loaded realm.
    std::string squareLabel(std::int64_t row, std::int64_t column) const;
    // The land picture under a square; settled squares take their kingdom's land.
    std::string backgroundImageName(const MapEnviron& environ, const Location& location) const;
    // The picture over a square, for what stands on it; none for bare land.
    static std::optional<std::string> foregroundImageName(MapEnvironType type);

    // Markers over the grid. Placing the player or the dragon also moves one found outside
    // the grid back onto it, for the next time it is placed.
    void placePlayerMarker();
    void placeDragonMarker();
    void placeDestinationMarker(const Location& location);
    // Scrolls the grid to have the view in its middle.
    void centreMapOnView(const kit::View& view);

    // Outlets: owned by the page's view tree.
    kit::CollectionView* collectionView = nullptr;
    kit::View* travelParchmentSectionView = nullptr;
    CustomLabel* travelUpdatesLabel = nullptr;
    CustomButton* travelButton = nullptr;
    CustomButton* autoTravelButton = nullptr;
    CustomButton* reCentreMapButton = nullptr;
    CustomLabel* noBootsWarningLabel = nullptr;
    CustomImageView* parchmentImageView = nullptr;

    MapType mapTypeLoaded = MapType::map1;     // the realm of the squares shown
    bool isAMapLoaded = false;
    CustomButton* significantLocationsButton = nullptr;   // owned by its bar button item; made on demand
    CustomButton* closePageButton = nullptr;              // owned by its bar button item
    std::shared_ptr<LockedViewPresenter> lockedView;      // made anew at each showing
    bool isShowAppReviewPopupWhenLeavingThisPage = false;
    std::unique_ptr<PagePresenter> pagePresenter;
    bool isMapPrimaryAspectsLoaded = false;    // the first layout pass has loaded a realm
    bool isMapSecondaryAspectsLoaded = false;  // the heading and title are set up for it
    bool isTravelAllowed = false;              // the player may choose destinations
    double tileSize;                           // the side of a square, in points
    CustomLabel* headingLabel = nullptr;       // made at the first showing
    static constexpr double mapTitleHeight = 50;
    MapType currentMapType = MapType::map1;    // the player's realm at the last check
    MapLayout mapLayout;                       // the squares of mapTypeLoaded
    TravelStatus markerTravelStatus = TravelStatus::offMap;
    bool isTravelling = false;
    kit::ImageView* playerLocationImageView = nullptr;    // markers: owned by the grid, made when first placed
    CustomImageView* dragonLocationImageView = nullptr;
    CustomImageView* destinationImageView = nullptr;
    std::optional<Location> destinationMarkerLocation;
    std::shared_ptr<kit::Timer> travelTimer;
    std::shared_ptr<MapEnviron> newEnviron;    // the land of the journey's destination
    TransitionBackgroundImageView* transitionBackgroundImageView = nullptr;   // owned by the page's view
    std::int64_t squaresTravelled = 0;
    // The bubble naming a tapped settlement, for sighted play: owned by the grid.
    kit::View* locationDescriptionView = nullptr;
    CustomImageView* locationDescriptionImageView = nullptr;
    CustomLabel* locationDescriptionLabel = nullptr;

    static constexpr const char* storyboardName = "Main";
    static constexpr const char* storyboardIdentifier = "MapViewController";
    static constexpr const char* playerViewsMapKey = "PlayerViewsMapKey";
    // The grid's window, in squares.
    static constexpr int squaresAcross = 5;
    static constexpr int squaresDown = 5;

private:
    void loadMap();
    void loadMapSecondaryAspects(std::int64_t range);
    void setUpClosePageButton();
    void setUpLockedView();
    bool isMapUnlocked() const;
    void setUpTravelControls(bool allowed, bool voiceOver);
    void setUpTravelUpdatesSection();
    void setUpTravelButton();
    void setUpReCentreMapButton();
    void setUpAutoTravelButton();
    void setUpSignificantLocationsButton();
    void setUpHeading(bool allowed, std::int64_t range, double height);
    void refreshHeading(bool allowed, std::int64_t range);
    void setNavigationTitle();
    // Loads the player's realm when another one is shown, or a refresh flag asks for it.
    void refreshRealmIfNeeded();
    void setUpLocationDescription();
    void tintLocationDescription();
    void positionLocationDescription(const Location& location);
    void updateLocationDescription(const Location& location, const MapEnviron& environ);
    void showEnvironHint(const MapEnviron& environ);
    void showDragonHint();
    void showHint(const std::vector<kit::AttributedString>& hints);
    void showPlayerSquareHeading();
    kit::AttributedString playerSquareHeadingText() const;
    void showTravelBlockedAlert(TravelStatus status);
    void showTransitionBackground();
    void startTravelTimer();
    void finishJourney();
    // The square of the loaded layout; a none square off it.
    std::shared_ptr<MapEnviron> squareAt(std::int64_t row, std::int64_t column) const;
    // Puts a marker's centre on a square of the grid.
    void centreMarker(kit::View& marker, std::int64_t row, std::int64_t column) const;

    // What a square's words depend on besides the square itself: worked out once for the
    // grid rather than once a square, and again when any of it has changed.
    struct SquareWords {
        std::uint64_t made = 0;                  // which working out this is
        std::uint64_t settingsChangeCount = 0;   // the dragon's place and the position words are settings
        Location player;
        std::string playerName;
        MapType realmShown = MapType::map1;
        bool travelAllowed = false;
        MapQueries::CoordinateWords coordinates;
        Location dragon;
        // The player's square as said, made when first asked for, and the land it names.
        std::optional<std::string> playerDescription;
        MapEnvironType playerLand = MapEnvironType::none;
    };
    const SquareWords& squareWords() const;
    std::string describePlayerLocation(const SquareWords& words, const MapEnviron& land) const;
    // Whether every square says the same under both, the player's own square aside.
    static bool wordsAgree(const SquareWords& first, const SquareWords& second);
    // Whether every cell in the grid says what it would say with these words.
    bool cellsSayTheSame(const SquareWords& words) const;
    // The grid's cells are made again at its next layout.
    void reloadSquares();

    mutable std::optional<SquareWords> keptSquareWords;
    mutable std::uint64_t squareWordsMade = 0;
    std::optional<SquareWords> cellsWords;   // what the grid's cells were made with
    bool cellsMadeWithOtherWords = false;    // some of them with other words than those
    CustomImageView* parchmentBackgroundImageView = nullptr;   // behind everything, made once
    std::shared_ptr<kit::BarButtonItem> significantLocationsBarItem;   // kept while off the bar
    std::shared_ptr<MapCustomLayout> layout;
};

}
