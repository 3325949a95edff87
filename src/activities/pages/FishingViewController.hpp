#pragma once
// The fishing page, a small game on a timer: a raft sails along the top of the sea, four
// fish (one a shark) wait above the sand, and the player casts a line. A hooked fish is
// reeled up to the raft and landed as food; the sand catches nothing and sends the player
// back; the shark starts a fight. With a screen reader the fish keep still and a cue tells
// the size of each fish the raft passes over.
#include "activities/FishingCatch.hpp"
#include "kit/Haptics.hpp"
#include "kit/ViewController.hpp"
#include "ui/AnimatingImageView.hpp"
#include "world/MapType.hpp"

#include <cstdint>
#include <memory>
#include <vector>

namespace kit {
class Storyboards;
class Timer;
}

namespace tarnix {

class AchievementsFacade;
class CustomButton;
class CustomLabel;
class ItemAnimator;
class TransportItem;

// What the fishing page may ask of the page that opened it: the action page's achievements,
// through which a landing wins "fisher".
class FishingViewControllerDelegate {
public:
    virtual ~FishingViewControllerDelegate() = default;
    virtual AchievementsFacade* fishingAchievementsFacade() { return nullptr; }
};

enum class FishingStage { sailing, droppingLine, reelingInFish, voiceoverLooting };

// One fish of a cast; the shark is index 0.
class FishImageView final : public BouncingImageView {
public:
    using BouncingImageView::BouncingImageView;
    std::int64_t size = 20;
    bool isShark = false;
    std::int64_t index = 0;
    bool isSwimming = true;
    std::int64_t originalDepth = 0;   // its starting y
};

class FishingViewController final : public kit::ViewController, public AnimatingImageViewDelegate {
public:
    FishingViewController();
    ~FishingViewController() override;   // invalidates movementTimer

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void animationFinished() override {}

    void proceedButtonPressed();
    void moveAStep();   // one tick

    std::int64_t raftSpeed = 3;          // points the raft moves per tick
    std::int64_t fishSpeedMax = FishingCatch::fishSpeedMax;
    std::int64_t fishSpeedMin = 1;
    std::int64_t minFishSize = 30;
    std::int64_t maxFishSize = FishingCatch::maxFishSize;
    std::int64_t averageFishSize = 45;
    std::weak_ptr<FishingViewControllerDelegate> delegate;   // the page that opened it

    CustomLabel* headerLabel = nullptr;   // outlets: owned by the page's view
    CustomButton* proceedButton = nullptr;
    kit::View* seaView = nullptr;
    kit::View* sandView = nullptr;
    std::shared_ptr<kit::Timer> movementTimer;
    kit::View* lineView = nullptr;
    std::vector<std::shared_ptr<FishImageView>> fishes;   // the four fish of the cast
    std::shared_ptr<FishImageView> fishCaught;
    double borderSize = 10.0;             // kept from the screen's left and right edges
    kit::View* hookView = nullptr;
    BouncingImageView* hookImageView = nullptr;
    BouncingImageView* baitImageView = nullptr;
    BouncingImageView* raftImageView = nullptr;
    std::unique_ptr<AchievementsFacade> achievementFacade;
    bool isGemCaught = false;
    bool isTameCaught = false;
    bool isEnchantmentCaught = false;
    FishingEventFlags events;             // read from the active event at each new cast
    bool isVoiceOverOn = false;           // fixed when the page is made
    // The fish that last gave a cue. It starts below every index, so that the shark is
    // heard on the first pass too: a player by ear has no other way to know it is there.
    std::int64_t lastFishSeenIndex = -1;
    bool isCriticalCastActive = false;
    FishingStage fishingStage = FishingStage::sailing;
    std::int64_t ticksSinceFishCaught = 0;
    MapType mapType = MapType::map1;
    std::shared_ptr<TransportItem> bestRaftOwned;

    static constexpr const char* storyboardName = "Actions";
    static constexpr const char* storyboardIdentifier = "FishingViewController";

private:
    void setUpBestRaft();
    void setUpStaticPage();
    void startNewCast();
    void applyColours();
    void addRaft();
    void addLine();
    void addHook();
    void addFish();
    void startMovementTimer();
    void sailAStep();
    void swimFish();
    void announceFishBelow();
    void castLine();
    void dropLineAStep();
    // The line hangs from the raft's centre and the hook at its end, under the raft.
    void setLineLength(double length);
    void hookFish(FishImageView& fish);
    void reelInAStep();
    void landCatch();
    void animateCatch(const std::vector<std::shared_ptr<Item>>& catchList);
    void lineReachedSand();
    void showNothingCaughtAlert();
    void haptic(kit::ImpactStyle style) const;
    double screenWidth() const;
    double seaTop() const;
    double sandTop() const;

    std::unique_ptr<ItemAnimator> itemAnimator;
};

void registerFishingPages(kit::Storyboards& storyboards);

}
