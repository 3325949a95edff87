#pragma once
// The key places page: the important squares of the player's realm, the closest square of
// every other kind of land and the roaming dragon, each with its distance, direction and
// spoken coordinates. Choosing one makes it the auto-travel destination of the map page.
// The list is made when the page loads and again when the order changes; the player cannot
// move while it is open.
#include "kit/TableView.hpp"
#include "kit/ViewController.hpp"
#include "world/Location.hpp"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kit { class Switch; }

namespace tarnix {

class CustomLabel;
class MapKeyLocation;

class SignificantLocationsViewController final : public kit::ViewController,
                                                 public kit::TableViewDataSource,
                                                 public kit::TableViewDelegate {
public:
    SignificantLocationsViewController();   // fixes the player's square and realm

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    // Leaves the map tab on the map page, whatever takes the player away.
    void viewWillDisappear(bool animated) override;

    int numberOfRowsInSection(kit::TableView& table, int section) override;
    std::shared_ptr<kit::TableViewCell> cellForRowAt(kit::TableView& table, kit::IndexPath indexPath) override;
    std::optional<double> heightForRowAt(kit::TableView& table, kit::IndexPath indexPath) override;
    void didSelectRowAt(kit::TableView& table, kit::IndexPath indexPath) override;

    // Rebuilds the rows; the table is not reloaded.
    void loadLocations(bool byDistance);
    // The closest square of each ordinary kind of land in the page's realm.
    std::vector<std::shared_ptr<MapKeyLocation>> closestLocations() const;
    void orderSwitchWasSelected();
    // What a row says.
    std::string rowText(const MapKeyLocation& place) const;

    CustomLabel* headingLabel = nullptr;             // outlets: owned by the page's view
    kit::Switch* orderSwitch = nullptr;              // on: nearest first; off: by name
    CustomLabel* switchExplanationLabel = nullptr;
    kit::TableView* tableView = nullptr;
    const std::string orderAutoTravelKey = "orderAutoTravelLocationsByNearestKey";
    std::vector<std::shared_ptr<MapKeyLocation>> sortedLocations;   // the rows, in order
    Location playerLocation;                         // as it was when the page was made
    MapType mapType = MapType::map1;

    static constexpr const char* storyboardName = "Main";
    static constexpr const char* storyboardIdentifier = "SignificantLocationsViewController";
};

}
