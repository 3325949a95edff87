/*
 * Lists notable squares of one realm and hands the chosen one over as the auto-travel destination.
 * The constructor fixes the player's square and realm, and the heading and the directions in the
 * rows are worked out from them. One method fills sortedLocations and the table callbacks read it,
 * so a change of order takes a load followed by a table reload. The switch's state is stored in
 * the user defaults, and the next visit opens with the same order.
 */
#include "world/pages/SignificantLocationsViewController.hpp"

#include "combat/Dragon.hpp"
#include "core/UserDefaultsFacade.hpp"
#include "kit/Accessibility.hpp"
#include "kit/NavigationController.hpp"
#include "kit/Switch.hpp"
#include "kit/UserDefaults.hpp"
#include "state/Player.hpp"
#include "state/PlayerCustomisation.hpp"
#include "ui/AccessibilityFacade.hpp"
#include "ui/AudioSoundEffectsFacade.hpp"
#include "ui/BackgroundImage.hpp"
#include "ui/CustomLabel.hpp"
#include "ui/CustomTableViewCell.hpp"
#include "core/TextUtilities.hpp"
#include "world/MapEnviron.hpp"
#include "world/MapKeyLocation.hpp"
#include "world/MapQueries.hpp"
#include "world/PlayerLocation.hpp"

#include <fmt/format.h>

namespace tarnix {
namespace {

// Registration and dequeuing both use this identifier and must agree.
constexpr const char* locationsCellIdentifier = "CellLocation";
constexpr double locationsRowHeight = 80;
constexpr double locationsHeadingHeight = 60;
constexpr double switchRowHeight = 50;
constexpr double locationsFocusDelay = 0.2;

std::shared_ptr<kit::TableViewCell> makeLocationCell()
{
    auto cell = std::make_shared<CustomTableViewCell>();
    // The label leaves 4 free above and below: 72 high in a row of 80. It may wrap, because a
    // row's text holds several sentences.
    cell->mainLabel = cell->contentView().addNew<CustomLabel>(kit::Rect::make(16, 4, 340, locationsRowHeight - 8));
    cell->mainLabel->numberOfLines = 0;
    return cell;
}

std::string locationsSpokenSquare(const Location& square)
{
    return MapQueries::shared().coordinatesText(square.columnIndex, square.rowIndex);
}

std::string placeName(const MapKeyLocation& place)
{
    // A place can have no mapEnviron, as the dragon's row does, and its words are then empty.
    const std::string words =
        place.mapEnviron ? camelCaseToWords(kit::rawValue(place.mapEnviron->mapEnvironType)) : std::string();
    switch (place.locationType) {
    case MapSignificantLocationType::Important:
        // A throne's name goes in front of the land's words; an important place without a throne
        // is called by its words alone.
        return place.throne ? name(*place.throne) + " " + words : words;
    case MapSignificantLocationType::Nearest:
        // The empty case is separate so that the name does not end in a space.
        return words.empty() ? "Closest" : "Closest " + words;
    case MapSignificantLocationType::Dragon:
        return "Dragon";
    }
    return words;
}

}

SignificantLocationsViewController::SignificantLocationsViewController()
{
    const auto& location = *Player::shared().location;
    // mapType is set first because the next line copies it into playerLocation.
    mapType = location.mapType();
    playerLocation = {location.rowIndex, location.columnIndex, mapType};
}

void SignificantLocationsViewController::viewDidLoad()
{
    BackgroundImage::addBackgroundImage(*this);
    setTitle("Key Map Locations");
    const auto bounds = view().bounds();

    headingLabel = view().addNew<CustomLabel>(kit::Rect::make(16, 0, bounds.width() - 32, locationsHeadingHeight));
    headingLabel->numberOfLines = 0;
    headingLabel->setText(Player::shared().customisation->playerName + "'s location is " + locationsSpokenSquare(playerLocation) + ".");

    // On a page 390 wide the text ends at 306 and the switch starts at 314. The switch is 30 high
    // with 10 above and below it in a row of 50.
    switchExplanationLabel =
        view().addNew<CustomLabel>(kit::Rect::make(16, locationsHeadingHeight, bounds.width() - 100, switchRowHeight));
    switchExplanationLabel->numberOfLines = 0;
    switchExplanationLabel->setText("Order destinations by distance or alphabetically");
    orderSwitch = view().addNew<kit::Switch>();
    orderSwitch->setFrame(kit::Rect::make(bounds.width() - 76, locationsHeadingHeight + 10, 60, 30));
    orderSwitch->setAccessibilityLabel("Order by distance");
    orderSwitch->onValueChanged = [this] { orderSwitchWasSelected(); };

    const double tableTop = locationsHeadingHeight + switchRowHeight;
    // The table starts at 110, below heading and switch, and takes the rest of the height.
    tableView = view().addNew<kit::TableView>(kit::Rect::make(0, tableTop, bounds.width(), bounds.height() - tableTop));
    tableView->registerCell(locationsCellIdentifier, makeLocationCell);
    tableView->dataSource = this;
    tableView->delegate = this;

    // Distance is the order used when no choice has been stored. The same value sets the switch
    // and loads the rows, so the two agree from the start.
    const bool byDistance = UserDefaultsFacade::boolValue(orderAutoTravelKey, true);
    orderSwitch->setOn(byDistance);
    loadLocations(byDistance);
}

void SignificantLocationsViewController::viewDidAppear(bool)
{
    AccessibilityFacade::focus(headingLabel, locationsFocusDelay);
}

void SignificantLocationsViewController::viewWillDisappear(bool)
{
    // Asked during the disappearance, the pop runs after it, and only when this page is
    // still on top (it is not when the player went back or chose a row).
    if (auto* navigation = navigationController()) navigation->popViewControllerIfTop(*this, true);
}

int SignificantLocationsViewController::numberOfRowsInSection(kit::TableView&, int)
{
    return static_cast<int>(sortedLocations.size());
}

std::shared_ptr<kit::TableViewCell> SignificantLocationsViewController::cellForRowAt(kit::TableView& table,
                                                                                     kit::IndexPath indexPath)
{
    auto cell = table.dequeueReusableCell<CustomTableViewCell>(locationsCellIdentifier, indexPath);
    // Cells are reused, so the text is written each time. A row outside the vector makes at throw
    // instead of reading past the end.
    cell->mainLabel->setText(rowText(*sortedLocations.at(static_cast<std::size_t>(indexPath.row))));
    return cell;
}

std::optional<double> SignificantLocationsViewController::heightForRowAt(kit::TableView&, kit::IndexPath)
{
    return locationsRowHeight;
}

void SignificantLocationsViewController::didSelectRowAt(kit::TableView& table, kit::IndexPath indexPath)
{
    const auto row = static_cast<std::size_t>(indexPath.row);
    if (indexPath.row < 0 || row >= sortedLocations.size()) return;
    const auto& place = sortedLocations[row];
    // A distance of zero means the player stands on the square, so there is nowhere to travel.
    // Otherwise the destination is stored before the pop, so that it is in place when the page
    // below returns.
    if (place->distanceFromPlayer != 0) {
        Player::shared().temporaryState.autoTravelDestination = place;
        if (auto* navigation = navigationController()) navigation->popViewControllerIfTop(*this, true);
        return;
    }
    // A refused row does not stay selected, so that it is not heard as chosen.
    table.deselectRow(indexPath, true);
    AudioSoundEffectsFacade::shared().playSound("sonavel_bad", false);
    if (kit::Accessibility::isVoiceOverRunning()) {
        kit::Accessibility::post(kit::AccessibilityNotification::announcement,
                                 "Cannot select this location since you are already here");
    }
}

void SignificantLocationsViewController::loadLocations(bool byDistance)
{
    // The switch changes which rows exist as well as their order. Important places and the dragon
    // are in both lists, but the closest squares are added only when ordering by distance. The
    // dragon's square is read anew on each load.
    auto rows = importantLocations(mapType);
    auto dragon = std::make_shared<MapKeyLocation>(Dragon::shared().currentLocation(), nullptr, std::nullopt,
                                                   MapSignificantLocationType::Dragon);
    if (byDistance) {
        for (auto& closest : closestLocations()) rows.push_back(std::move(closest));
        rows.push_back(std::move(dragon));
        // Sorting follows the last push, so the dragon is placed by its distance and does not
        // simply stay at the end.
        orderByDistance(rows);
    } else {
        rows.push_back(std::move(dragon));
        orderAlphabetically(rows);
    }
    sortedLocations = std::move(rows);
}

std::vector<std::shared_ptr<MapKeyLocation>> SignificantLocationsViewController::closestLocations() const
{
    // The qualifier is needed: inside the class the plain name finds this member, which takes no
    // argument, and the call would not compile.
    return tarnix::closestLocations(mapType);
}

void SignificantLocationsViewController::orderSwitchWasSelected()
{
    // The choice is stored first, then the rows are replaced, and only then is the table reloaded,
    // because the reload asks for the new count and texts.
    const bool byDistance = orderSwitch->isOn();
    UserDefaultsFacade::setBool(orderAutoTravelKey, byDistance);
    kit::UserDefaults::standard().synchronize();
    loadLocations(byDistance);
    tableView->reloadData();
}

std::string SignificantLocationsViewController::rowText(const MapKeyLocation& place) const
{
    // This text stays for a distance of zero. A distance of 1 gives "1 square" and 5 gives "5
    // squares", each followed by the direction from playerLocation.
    std::string distance = "You are located here";
    if (place.distanceFromPlayer != 0) {
        distance = fmt::format("{} {} {}", place.distanceFromPlayer, place.distanceFromPlayer == 1 ? "square" : "squares",
                               MapQueries::shared().directionText(playerLocation, place.location));
    }
    return placeName(place) + ". " + distance + ". " + locationsSpokenSquare(place.location)
        + ". Select to set as destination, then select Auto Travel button on Map page";
}

}
