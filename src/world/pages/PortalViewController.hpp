#pragma once
// The portals page: three portals on parchment, the player's helmet on the portal of the
// realm they are in, a choice of the two other realms and one button. A trip puts the
// player on the chosen realm's landing square (on a new map for The Infinite), writes the
// journal, forgets any unfinished fight, flies the helmet across and leaves the page.
#include "kit/ViewController.hpp"
#include "ui/AnimatingImageView.hpp"
#include "world/Location.hpp"

#include <memory>
#include <vector>

namespace kit { class SegmentedControl; }

namespace tarnix {

class CustomButton;
class CustomImageView;
class CustomLabel;
class SpiritGuideFacade;

class PortalViewController final : public kit::ViewController, public AnimatingImageViewDelegate {
public:
    PortalViewController();   // fixes the realm the player is in

    void viewDidLoad() override;

    // The helmet has landed: the page leaves a moment later.
    void animationFinished() override;

    void segmentedControlSelected();
    void progressButtonPressed();
    // One trip a page: a press while the helmet flies does nothing.
    void travelThroughPortal();

    // The realms the choice offers: the two the player is not in, in realm order.
    std::vector<MapType> destinations() const;
    // The realm a portal trip lands in, and where.
    static Location landingSquare(MapType destination);

    // Outlets: owned by the page's view. Portal 1 is Zozarudad, 2 The Beyond, 3 The Infinite.
    CustomLabel* headerLabel = nullptr;
    CustomButton* progressButton = nullptr;
    AnimatingImageView* playerImageView = nullptr;
    CustomImageView* portal1ImageView = nullptr;
    CustomImageView* portal2ImageView = nullptr;
    CustomImageView* portal3ImageView = nullptr;
    CustomLabel* portal1Label = nullptr;
    CustomLabel* portal2Label = nullptr;
    CustomLabel* portal3Label = nullptr;
    CustomImageView* parchment1ImageView = nullptr;
    CustomImageView* parchment2ImageView = nullptr;
    CustomImageView* parchment3ImageView = nullptr;
    kit::SegmentedControl* destinationSegmentedControl = nullptr;

    bool isPageSetup = false;              // the helmet has been placed
    MapType currentMapType = MapType::map1;   // the player's realm when the page was made
    std::shared_ptr<SpiritGuideFacade> spiritGuideNeedPortablePortal;
    bool hasTravelled = false;             // a trip has been made from this page

    static constexpr const char* storyboardName = "Actions";
    static constexpr const char* storyboardIdentifier = "PortalViewController";

private:
    void setUpPage();
    void updateButton();
    void placeHelmet();
    MapType selectedDestination() const;
    CustomImageView* portalImageView(MapType realm) const;
};

}
