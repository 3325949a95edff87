#pragma once
// One tile of the gathering grid: the ground's picture with, in front, a button showing what
// grows or lies there. Held, a 0.1 s timer mines it (with the clan gather award one tap is
// enough); once the mining time is used up the tile tells its page. Bare ground has nothing
// to gather; shallows mirror themselves every few seconds like moving water.
#include "kit/View.hpp"
#include "world/GatherHuntEnvironType.hpp"

#include <memory>
#include <string>

namespace kit { class Timer; }

namespace tarnix {

class CustomButton;
class CustomImageView;

class GatheringPieceViewDelegate {
public:
    virtual ~GatheringPieceViewDelegate() = default;
    // The player has finished mining this tile.
    virtual void tileManuallyGathered(GatherHuntEnvironType kind, std::int64_t row, std::int64_t column) = 0;
};

class GatheringPieceView final : public kit::View {
public:
    GatheringPieceView(GatherHuntEnvironType gatherHuntEnviron, std::int64_t row, std::int64_t column, kit::Rect frame);
    ~GatheringPieceView() override;      // invalidates both timers

    // The farmable kinds: everything but bare ground.
    static bool isFarmableKind(GatherHuntEnvironType kind);

    void tilePressStarted();
    void tilePressStopped();
    void hitBlock();
    void flipImage();

    // The previously gathered tile: the ground's picture, nothing in front.
    void showDepleted();
    void showGatheredMark();
    // Nothing left to gather; a press under way stops, so the tile is never mined again.
    void markEmpty();
    bool isMining() const;

    GatheringPieceViewDelegate* delegate = nullptr;   // the page, which owns the grid
    bool isFarmable = true;
    CustomImageView* backgroundImageView = nullptr;   // outlets: owned by this view
    CustomButton* foregroundImageButton = nullptr;
    GatherHuntEnvironType gatherHuntEnviron = GatherHuntEnvironType::grass;
    std::shared_ptr<kit::Timer> flipTimer;
    bool isAFlipper = false;
    bool isFlipped = false;
    bool isFlipping = false;
    std::string backgroundImageName;
    std::shared_ptr<kit::Timer> pressedTimer;
    double timeBeingMined = 0;
    double timeBetweenEachHit = 0.1;
    double timeToBeMined = 0;
    double defaultTileSize = 20.0;
    double finalImageEnlargment = 3.0;
    std::int64_t row = 0;
    std::int64_t column = 0;
    bool isClanGatherSkillActive = false;   // one tap mines the tile to the end
    std::int64_t hitsJustReceived = 0;      // ticks of the current press
    std::int64_t lastSoundIndexPlayed = 0;  // the last quarter mark that sounded, 0 to 3

    // Shallows only; the page starts it once it holds the tile.
    void startFlipping();
    void stopFlipping();

private:
    void setUp();
    void updateTimeToBeMined();
    bool isSuitedToEnviron() const;
    void buildViews(bool isClanSkillOwned);
    void chooseBackgroundImageName();
    void buildForegroundButton();
    void hit();
    void growImage();
    void hitHaptic() const;
    void finishMining();
    void resetImageSize();
    void stopPressedTimer();
    void setGatherAreaTouches(bool enabled);
    std::string coordinates() const;
};

}
