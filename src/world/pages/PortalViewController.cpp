/*
 * Builds a page of three portals and carries out one trip between realms. The realm captured by
 * the constructor decides where the helmet starts and which realms are offered. The segmented
 * control holds only an index, which is turned back into a realm through the same list that filled
 * it. A press changes the player's shared state at once, and the helmet's flight is only a picture
 * of that change. When the flight ends, the helmet view's delegate call brings control back here
 * and the page is popped after a short wait.
 */
#include "world/pages/PortalViewController.hpp"

#include "combat/LastEnemy.hpp"
#include "core/ActionType.hpp"
#include "items/MagicItem.hpp"
#include "items/PlayerInventory.hpp"
#include "kit/Accessibility.hpp"
#include "kit/Animation.hpp"
#include "kit/NavigationController.hpp"
#include "kit/RunLoop.hpp"
#include "kit/SegmentedControl.hpp"
#include "kit/WeakRef.hpp"
#include "quests/PlayerJournal.hpp"
#include "state/Player.hpp"
#include "state/PlayerCustomisation.hpp"
#include "state/PlayerEnviron.hpp"
#include "ui/AudioSoundEffectsFacade.hpp"
#include "ui/BackgroundImage.hpp"
#include "ui/ColorConfig.hpp"
#include "ui/CustomButton.hpp"
#include "ui/CustomImageView.hpp"
#include "ui/CustomLabel.hpp"
#include "ui/FontConfig.hpp"
#include "ui/SpiritGuideFacade.hpp"
#include "ui/ThemeConfig.hpp"
#include "ui/VibrationFacade.hpp"
#include "world/MapQueries.hpp"
#include "world/PlayerLocation.hpp"

#include <string>

namespace tarnix {
namespace {

constexpr double portalGuideAnimationTime = 0.25;
// The flight starts 0.2 after the press and takes 0.75, so the helmet lands at about 0.95. With
// leaveDelay added, the page asks to be popped at about 1.15.
constexpr double portalFlightDuration = 0.75;
constexpr double portalFlightDelay = 0.2;
constexpr double leaveDelay = 0.2;
constexpr double vibrationSeconds = 2;
constexpr const char* header = "The Portals in the list allow travel between different Mapped Realms";

// Portals stand side by side, each on its parchment, under the header.
constexpr double portalHeaderHeight = 80;
// The parchments start portalMargin higher, at 102, which leaves a gap of 22 under the header.
constexpr double portalTop = 110;
constexpr double portalMargin = 8;

}

// The realm is read once, so the player's location must exist before the page is made. A trip
// changes that location but not currentMapType, so the list of destinations still matches the
// segments while the helmet flies.
PortalViewController::PortalViewController()
    : currentMapType(Player::shared().location->mapType())
{
}

void PortalViewController::viewDidLoad()
{
    spiritGuideNeedPortablePortal = std::make_shared<SpiritGuideFacade>(this);
    spiritGuideNeedPortablePortal->animationTime = portalGuideAnimationTime;
    setUpPage();
}

std::vector<MapType> PortalViewController::destinations() const
{
    // The position in this list is the segment index, so the order must stay the same between
    // calls. For a player in map2 the list is map1, mapInfinite, and index 1 means mapInfinite.
    std::vector<MapType> realms;
    for (const auto realm : kit::allCases<MapType>()) {
        if (realm != currentMapType) realms.push_back(realm);
    }
    return realms;
}

Location PortalViewController::landingSquare(MapType destination)
{
    // The values are row, column and realm, so map2 is entered at row 39, column 18. The infinite
    // realm leaves the switch and takes the return below, which also gives every path a value.
    switch (destination) {
    case MapType::map1: return {25, 25, MapType::map1};
    case MapType::map2: return {39, 18, MapType::map2};
    case MapType::mapInfinite: break;
    }
    return {4, 4, MapType::mapInfinite};
}

void PortalViewController::setUpPage()
{
    BackgroundImage::addBackgroundImage(*this);
    setTitle("Portal");
    auto& page = view();
    const auto bounds = page.bounds();
    // On a page 390 wide a column is 130 and a portal 114 square. The parchment is then 180 high,
    // from 102 to 282, and holds the name label, which runs from 232 to 272. The choice starts at
    // 304.
    const double column = bounds.width() / 3;
    const double portalSide = column - 2 * portalMargin;

    headerLabel = page.addNew<CustomLabel>(kit::Rect::make(16, 0, bounds.width() - 32, portalHeaderHeight));
    headerLabel->numberOfLines = 0;
    headerLabel->setText(header);
    // Sighted players see the current realm from the helmet's place, so the spoken header has to
    // name it.
    headerLabel->setAccessibilityLabel("Currently in " + realmName(currentMapType) + ". " + header);

    // Parchments first, so that the portals, their names and the helmet lie on them.
    const auto parchment = [&](int index) {
        auto* image = page.addNew<CustomImageView>(
            kit::Rect::make(column * index, portalTop - portalMargin, column, portalSide + 50 + 2 * portalMargin));
        image->loadImage("parchment", kit::ContentMode::scaleToFill);
        return image;
    };
    parchment1ImageView = parchment(0);
    parchment2ImageView = parchment(1);
    parchment3ImageView = parchment(2);
    // Only the second and third parchments are tinted. Their names are white, while the name on
    // the first is black, so a change of tint should be checked against the label colour.
    parchment2ImageView->tintImage(ThemeConfig::parchmentTintColor(MapType::map2, Player::shared().customisation->bannerColor));
    parchment3ImageView->tintImage(ThemeConfig::parchmentTintColor(MapType::mapInfinite, Player::shared().customisation->bannerColor));

    const auto portal = [&](int index) {
        auto* image = page.addNew<CustomImageView>(kit::Rect::make(column * index + portalMargin, portalTop, portalSide, portalSide));
        image->loadImage("portal", kit::ContentMode::scaleAspectFit);
        // Half transparent, so the parchment shows through the portal.
        image->alpha = 0.5;
        return image;
    };
    portal1ImageView = portal(0);
    portal2ImageView = portal(1);
    portal3ImageView = portal(2);

    // The names are on the picture only; the screen reader hears the realm in the header
    // and the choice.
    const auto portalLabel = [&](int index, const std::string& text, kit::Color color) {
        auto* label = page.addNew<CustomLabel>(kit::Rect::make(column * index, portalTop + portalSide + 8, column, 40));
        label->font = FontConfig::boldFont();
        label->textAlignment = kit::TextAlignment::center;
        label->setText(text);
        label->textColor = color;
        label->setIsAccessibilityElement(false);
        return label;
    };
    portal1Label = portalLabel(0, realmName(MapType::map1), ColorConfig::black());
    portal2Label = portalLabel(1, realmName(MapType::map2), ColorConfig::white());
    portal3Label = portalLabel(2, realmName(MapType::mapInfinite), ColorConfig::white());

    playerImageView = page.addNew<AnimatingImageView>();
    // shared_from_this works only when a shared_ptr already owns the page, so this cannot move
    // into the constructor. The cast then reaches the delegate base of the same object.
    playerImageView->delegate = std::dynamic_pointer_cast<AnimatingImageViewDelegate>(shared_from_this());
    playerImageView->loadImage("helmet" + std::to_string(Player::shared().customisation->helmetIndex),
                               kit::ContentMode::scaleAspectFit);
    // Must follow the creation of the portals and the helmet, because it reads their frames and
    // centres.
    placeHelmet();

    const double choiceTop = portalTop + portalSide + 80;
    destinationSegmentedControl = page.addNew<kit::SegmentedControl>();
    destinationSegmentedControl->setFrame(kit::Rect::make(16, choiceTop, bounds.width() - 32, 32));
    destinationSegmentedControl->setAccessibilityLabel("Destination");
    destinationSegmentedControl->onValueChanged = [this] { segmentedControlSelected(); };
    progressButton = page.addNew<CustomButton>(kit::Rect::make(16, choiceTop + 48, bounds.width() - 32, 50));
    progressButton->onTap = [this] { progressButtonPressed(); };

    // Starting from an empty control keeps segment index and list position equal.
    destinationSegmentedControl->removeAllSegments();
    const auto realms = destinations();
    for (std::size_t index = 0; index < realms.size(); ++index) {
        destinationSegmentedControl->insertSegment(realmName(realms[index]), static_cast<int>(index), false);
    }
    // The selection is set before updateButton, which reads it. The button is updated by a direct
    // call so that it has its title before the player touches the control.
    destinationSegmentedControl->setSelectedSegmentIndex(0);
    updateButton();
    destinationSegmentedControl->selectedSegmentTintColor = kit::Color::lightGray();
}

void PortalViewController::placeHelmet()
{
    // Nothing here lays the page out again, so the helmet is placed once, when the page is set up.
    if (isPageSetup) return;
    isPageSetup = true;
    // Half a portal's width: 57 for a portal of 114. The frame is set first to give the size, and
    // the centre after it, since setting the frame moves the view back to the corner.
    const double side = portal1ImageView->frame().size.width / 2;
    playerImageView->setFrame(kit::Rect::make(0, 0, side, side));
    // Portals and helmet are children of the same view, so a portal's centre can be used for the
    // helmet without conversion.
    playerImageView->setCenter(portalImageView(currentMapType)->center());
}

CustomImageView* PortalViewController::portalImageView(MapType realm) const
{
    switch (realm) {
    case MapType::map1: return portal1ImageView;
    case MapType::map2: return portal2ImageView;
    case MapType::mapInfinite: break;
    }
    return portal3ImageView;
}

MapType PortalViewController::selectedDestination() const
{
    // An index outside the list, such as a negative one, falls back to the first destination. The
    // call to front needs a list that is not empty, which holds because only the current realm is
    // left out.
    const auto realms = destinations();
    const int selected = destinationSegmentedControl->selectedSegmentIndex();
    if (selected < 0 || static_cast<std::size_t>(selected) >= realms.size()) return realms.front();
    return realms[static_cast<std::size_t>(selected)];
}

void PortalViewController::updateButton()
{
    // Runs at set-up and after each change of the choice, so the button names the realm that a
    // press will use.
    const std::string title = "Use Portal to " + realmName(selectedDestination());
    progressButton->configure(true, "portal", title, false);
    progressButton->setAccessibilityLabel(title);
}

void PortalViewController::segmentedControlSelected()
{
    updateButton();
}

void PortalViewController::progressButtonPressed()
{
    travelThroughPortal();
}

void PortalViewController::travelThroughPortal()
{
    // Without this guard a second press would write another journal entry and, for the infinite
    // realm, generate another map.
    if (hasTravelled) return;
    auto& player = Player::shared();
    const MapType destination = selectedDestination();
    // Only the infinite realm needs the item, and it is checked, not taken away. The refusal
    // returns before hasTravelled is set and before any state changes, so the player can still
    // pick the other realm.
    if (destination == MapType::mapInfinite && !player.inventory->ownsItem("portablePortal")) {
        SpiritGuideInfo info;
        info.summaryText = "The " + displayName(MagicItemType::portablePortal) + " magic item is needed to travel to "
            + realmName(MapType::mapInfinite) + " map.\n\nYou should create one in the Magic section.";
        spiritGuideNeedPortablePortal->show(std::move(info));
        AudioSoundEffectsFacade::shared().playSound("sonavel_bad", false);
        return;
    }
    hasTravelled = true;

    const kit::Point target = portalImageView(destination)->center();
    kit::animate(
        portalFlightDuration, portalFlightDelay, kit::AnimationCurve::easeIn, [this, target] { playerImageView->setCenter(target); },
        [weak = kit::weakRef(playerImageView)](bool) {
            // The helmet may be gone when the flight ends, for example if the player has left the
            // page, so it is held weakly and looked up again here.
            if (auto helmet = weak.lock()) helmet->finishAnimation(false);
        });

    auto& location = *player.location;
    // The map is generated before the player is placed, so the landing square and the lookup for
    // the announcement belong to the new map.
    if (destination == MapType::mapInfinite) location.infiniteLocation->generateMap(std::nullopt);
    const Location landing = landingSquare(destination);
    location.rowIndex = landing.rowIndex;
    location.columnIndex = landing.columnIndex;
    location.mapIndex = mapIndex(destination);
    player.journal->addEntry("Travelled to " + realmName(destination), ActionType::portals);
    // The fight's index and health and the gather map's flag and grid are left over from the old
    // realm, so they are cleared as part of the move.
    player.environ->lastEnemy->currentEnemyIndex = 0;
    player.environ->lastEnemy->currentEnemyHealth = 0;
    location.isGatherMapLimited = false;
    location.gatherMapGrid.reset();
    VibrationFacade().vibrate(vibrationSeconds);
    AudioSoundEffectsFacade::shared().playSound("sonavel_portal", true);

    // Said at once, so that a player who cannot see the flight knows where they are.
    if (kit::Accessibility::isVoiceOverRunning()) {
        // The two queries take the square in opposite orders: mapEnviron wants row then column,
        // coordinatesText column then row. For map2 that is 39, 18 and then 18, 39.
        auto& queries = MapQueries::shared();
        kit::Accessibility::post(kit::AccessibilityNotification::announcement,
                                 "Travelled to " + realmName(destination) + ". "
                                     + queries.mapEnviron(destination, landing.rowIndex, landing.columnIndex)->displayName()
                                     + ", " + queries.coordinatesText(landing.columnIndex, landing.rowIndex) + ".");
    }
}

void PortalViewController::animationFinished()
{
    // The player may leave during the delay. The weak reference covers a page that is gone, and
    // the pop does nothing to another page that has come on top.
    kit::dispatchMainAfter(leaveDelay, [weak = kit::weakRef(this)] {
        auto self = weak.lock();
        if (!self) return;
        if (auto* navigation = self->navigationController()) navigation->popViewControllerIfTop(*self, true);
    });
}

}
