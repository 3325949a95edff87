/*
 * Runs one tile of the gathering grid, from its pictures and spoken label to the press that mines
 * it. The constructor fixes the mining time, then builds a background with a button on top.
 * Pressing the button starts a repeating timer whose hits add up time, enlarge the button and,
 * once the mining time is reached, empty the tile and tell the delegate its kind, row and column.
 * The press timer doubles as the sign that mining is under way, and markEmpty also lets the page
 * empty a tile in mid-press. Shallows have a second timer that mirrors the tile now and then.
 */
#include "activities/pages/GatheringPieceView.hpp"

#include "activities/EnvironThemes.hpp"
#include "activities/GatherEnvironGenerator.hpp"
#include "core/RandomInt.hpp"
#include "core/TextUtilities.hpp"
#include "items/PlayerInventory.hpp"
#include "kit/Accessibility.hpp"
#include "kit/EnumTable.hpp"
#include "kit/RunLoop.hpp"
#include "kit/WeakRef.hpp"
#include "state/Player.hpp"
#include "ui/AudioSoundEffectsFacade.hpp"
#include "ui/CustomButton.hpp"
#include "ui/CustomImageView.hpp"
#include "ui/VibrationFacade.hpp"
#include "world/MapEnviron.hpp"
#include "world/MapQueries.hpp"
#include "world/PlayerLocation.hpp"

#include <cctype>
#include <vector>

namespace tarnix {
namespace {

using G = GatherHuntEnvironType;
using M = MapEnvironType;

// The kind as a screen reader should say it: "snowy shrub", not one run-together word.
std::string spokenKind(G kind)
{
    auto words = camelCaseToWords(kit::rawValue(kind));
    // The cast to unsigned char is needed because tolower is undefined for negative values, which
    // a plain char can hold.
    for (auto& letter : words) letter = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
    return words;
}

// The lands a kind grows on, where it is mined faster.
std::vector<M> homeLands(G kind)
{
    // Kinds missing here, such as the bare grounds, get an empty list and so never earn the
    // home-land time cut in updateTimeToBeMined.
    switch (kind) {
    case G::rocks: return {M::mountain, M::snowMountain, M::desertMountain};
    case G::shrub: return {M::shrubbery};
    case G::trees: return {M::forest};
    case G::shallows: return {M::lake};
    case G::snowyShrub: return {M::snowShrubbery};
    case G::snowyTrees: return {M::snowForest};
    case G::desertShrub: return {M::desertShrubbery};
    case G::cacti: return {M::desertForest};
    case G::burntShrub: return {M::lavaShrubbery};
    case G::burntTrees: return {M::lavaForest};
    case G::obsidianRocks: return {M::lavaFlats};
    case G::neverShrub: return {M::videvazuzShrubbery};
    case G::glowingTrees: return {M::videvazuzForest};
    case G::upperRocks: return {M::videvazuzMountain};
    default: return {};
    }
}

std::string groundPicture()
{
    // Takes the ground from where the player stands, not from the tile's kind, so the player's
    // location must be set before a rocks tile is built or showDepleted is called.
    return std::string(kit::rawValue(GatherEnvironGenerator::groundOf(*Player::shared().location).environment));
}

}

GatheringPieceView::GatheringPieceView(GatherHuntEnvironType gatherHuntEnviron, std::int64_t row, std::int64_t column,
                                       kit::Rect frame)
    : kit::View(frame), gatherHuntEnviron(gatherHuntEnviron), row(row), column(column)
{
    // setUp has to come before buildViews: the button's hold duration is worked out from
    // timeToBeMined, and the label's wording depends on the clan skill flag.
    setUp();
    buildViews(isClanGatherSkillActive);
    // Flipping starts once the tile is owned (startFlipping), since its timer holds it weakly.
    isAFlipper = gatherHuntEnviron == G::shallows;
}

GatheringPieceView::~GatheringPieceView()
{
    // The timer callbacks hold the tile weakly, so a late tick would do nothing; invalidating ends
    // the ticking itself.
    if (pressedTimer) pressedTimer->invalidate();
    if (flipTimer) flipTimer->invalidate();
}

bool GatheringPieceView::isFarmableKind(GatherHuntEnvironType kind)
{
    // Works by exclusion: a kind added to the enum counts as something to gather unless it is
    // listed here.
    return kind != G::grass && kind != G::snow && kind != G::sand && kind != G::gravel && kind != G::neverField;
}

void GatheringPieceView::setUp()
{
    isClanGatherSkillActive = Player::shared().inventory->ownsItem("clanSkill2");
    defaultTileSize = frame().width();
    updateTimeToBeMined();
}

void GatheringPieceView::updateTimeToBeMined()
{
    // A limited map takes a flat 2.0 seconds, whatever the player owns. Elsewhere the cuts add up:
    // 2.5 less 0.5 for the cart and 1.0 for a home land leaves 1.0 second.
    if (Player::shared().location->isGatherMapLimited) {
        timeToBeMined = 2.0;
    } else {
        timeToBeMined = 2.5;
        if (Player::shared().inventory->ownsItem("gatheringCart")) timeToBeMined -= 0.5;
        if (isSuitedToEnviron()) timeToBeMined -= 1.0;
    }
}

bool GatheringPieceView::isSuitedToEnviron() const
{
    const auto& location = *Player::shared().location;
    // Looks up the map square the player is on; the tile's own row and column are places in the
    // gathering grid and play no part. With no square found, the tile simply counts as unsuited.
    const auto square = MapQueries::shared().mapEnviron(location.mapType(), location.rowIndex, location.columnIndex);
    if (!square) return false;
    for (const auto land : homeLands(gatherHuntEnviron)) {
        if (kit::rawValue(land) == kit::rawValue(square->mapEnvironType)) return true;
    }
    return false;
}

void GatheringPieceView::buildViews(bool isClanSkillOwned)
{
    chooseBackgroundImageName();
    backgroundImageView = addNew<CustomImageView>(bounds());
    if (!backgroundImageName.empty()) backgroundImageView->loadImage(backgroundImageName, kit::ContentMode::scaleAspectFit);
    backgroundImageView->layer.shadowOpacity = 0;
    buildForegroundButton();
    if (isFarmableKind(gatherHuntEnviron)) {
        const auto kind = spokenKind(gatherHuntEnviron);
        // With the clan skill a tap is enough, because tilePressStopped then ignores the release,
        // so the label drops the instruction to hold.
        foregroundImageButton->setAccessibilityLabel(isClanSkillOwned
                                                         ? kind + " " + " at " + coordinates() + "."
                                                         : "Hold " + kind + " " + "to gather " + " at " + coordinates() + ".");
    } else {
        markEmpty();
    }
}

void GatheringPieceView::chooseBackgroundImageName()
{
    switch (gatherHuntEnviron) {
    case G::rocks: backgroundImageName = groundPicture(); break;
    case G::grass: case G::shrub: case G::trees: case G::shallows: backgroundImageName = "grassland"; break;
    case G::snow: case G::snowyShrub: case G::snowyTrees: backgroundImageName = "snowField"; break;
    case G::sand: case G::desertShrub: case G::cacti: backgroundImageName = "desert"; break;
    case G::gravel: case G::burntShrub: case G::burntTrees: case G::obsidianRocks: backgroundImageName = "lavaFlats"; break;
    case G::neverField: case G::neverShrub: case G::glowingTrees: case G::upperRocks:
        backgroundImageName = "neverdoraland";
        break;
    default: backgroundImageName.clear(); break;   // streams and bridges show only their theme picture
    }
}

void GatheringPieceView::buildForegroundButton()
{
    foregroundImageButton = addNew<CustomButton>(bounds());
    foregroundImageButton->layer.borderWidth = 0;
    foregroundImageButton->backgroundColor = kit::Color::clear();
    foregroundImageButton->layer.cornerRadius = 0;
    foregroundImageButton->layer.shadowOpacity = 0.75;
    foregroundImageButton->clipsToBounds = false;
    foregroundImageButton->exclusiveTouch = true;
    foregroundImageButton->onTouchDown = [this] { tilePressStarted(); };
    foregroundImageButton->onTap = [this] { tilePressStopped(); };
    // A finger that slides off the tile must end the press too, or the timer would go on mining
    // and the area would stay closed to touches.
    foregroundImageButton->onTouchUpOutside = [this] { tilePressStopped(); };
    if (const auto picture = EnvironThemes::themeImageName(gatherHuntEnviron)) foregroundImageButton->setImageName(*picture);
    bringSubviewToFront(foregroundImageButton);
    // A player held by the front end keeps the tile down until it is mined.
    foregroundImageButton->holdDuration = timeToBeMined + timeBetweenEachHit;
    // Only a first value: buildViews replaces it with the spoken form, either directly or through
    // markEmpty.
    foregroundImageButton->setAccessibilityLabel(std::string(kit::rawValue(gatherHuntEnviron)));
    resetImageSize();
}

std::string GatheringPieceView::coordinates() const
{
    return MapQueries::shared().coordinatesText(column, row);
}

void GatheringPieceView::setGatherAreaTouches(bool enabled)
{
    if (delegate && superview()) superview()->userInteractionEnabled = enabled;
}

void GatheringPieceView::tilePressStarted()
{
    if (!isFarmable) return;
    // Closes the whole area to new touches during the press, so that a second tile is not started
    // alongside this one.
    setGatherAreaTouches(false);
    timeBeingMined = 0;
    // The button grows past the tile's edges while mining, and neighbours later in the view order
    // would cover it.
    if (auto* area = superview()) area->bringSubviewToFront(this);
    hitsJustReceived = 0;
    // A timer still running from an earlier press is reused, but the time and hit counts above
    // have already gone back to zero, so mining starts over.
    if (!pressedTimer) {
        pressedTimer = kit::Timer::scheduledTimer(timeBetweenEachHit, true, [weak = kit::weakRef(this)](kit::Timer&) {
            if (auto self = weak.lock()) self->hitBlock();
        });
    }
    // Firing by hand gives the first hit at once instead of one interval after the touch.
    pressedTimer->fire();
}

void GatheringPieceView::tilePressStopped()
{
    if (isClanGatherSkillActive) return;
    setGatherAreaTouches(true);
    stopPressedTimer();
    resetImageSize();
}

void GatheringPieceView::hitBlock()
{
    hit();
}

bool GatheringPieceView::isMining() const
{
    return pressedTimer != nullptr;
}

void GatheringPieceView::hit()
{
    // A tile the page's wave collected while it was held has nothing left to mine.
    if (!isFarmable) {
        stopPressedTimer();
        return;
    }
    // Sound and haptic come at the start and after each quarter of T: for 2.0 seconds, at 0 and
    // then at the first hits past 0.5, 1.0 and 1.5. Checking the last index played keeps each mark
    // to one hit and in order.
    const double T = timeToBeMined;
    auto mark = [this](std::int64_t index) {
        AudioSoundEffectsFacade::shared().playSound("sonavel_swoosh", false);
        hitHaptic();
        lastSoundIndexPlayed = index;
    };
    if (hitsJustReceived == 0) {
        mark(0);
    } else if (timeBeingMined > 0.25 * T && lastSoundIndexPlayed == 0) {
        mark(1);
    } else if (timeBeingMined > 0.5 * T && lastSoundIndexPlayed == 1) {
        mark(2);
    } else if (timeBeingMined > 0.75 * T && lastSoundIndexPlayed == 2) {
        mark(3);
        if (kit::Accessibility::isVoiceOverRunning())
            kit::Accessibility::post(kit::AccessibilityNotification::screenChanged, foregroundImageButton);
    }
    ++hitsJustReceived;
    // The immediate first hit counts as a full interval. If hits were 0.5 apart and T were 2.0,
    // the fourth hit, 1.5 seconds after the touch, would finish the tile.
    timeBeingMined += timeBetweenEachHit;
    growImage();
    if (timeBeingMined >= T) {
        // The timer must be gone before finishMining, since markEmpty takes a live timer to mean
        // the tile was emptied from outside during a press.
        stopPressedTimer();
        finishMining();
    }
}

void GatheringPieceView::hitHaptic() const
{
    // The opening mark falls at time zero and is therefore light, while the marks past half and
    // three quarters use the full vibration.
    if (timeBeingMined < timeToBeMined / 3) {
        VibrationFacade().impactOnce(kit::ImpactStyle::light);
    } else {
        VibrationFacade().vibrateOnce();
    }
}

void GatheringPieceView::growImage()
{
    const double a = defaultTileSize;
    // Grows in step with the time mined. With a width of 40 and an enlargement of 0.5, the side
    // gains up to 19 points, so it is 49.5 at half time and 59 at the end.
    const double side = a + (a * finalImageEnlargment - 1) * (timeBeingMined / timeToBeMined);
    const auto centre = backgroundImageView->frame().center();
    foregroundImageButton->setFrame(kit::Rect::make(centre.x - side / 2, centre.y - side / 2, side, side));
}

void GatheringPieceView::resetImageSize()
{
    const auto size = frame().size;
    const auto centre = backgroundImageView->frame().center();
    // Centres on the background, which keeps its place while the button grows, so the button
    // returns exactly over it.
    foregroundImageButton->setFrame(kit::Rect::make(centre.x - size.width / 2, centre.y - size.height / 2, size.width, size.height));
}

void GatheringPieceView::finishMining()
{
    auto keep = weak_from_this().lock();   // the page may rebuild its grid in the call
    showGatheredMark();
    // The tile is marked empty before the delegate hears of it, so whatever the page does in
    // response already finds it unfarmable.
    markEmpty();
    if (delegate) delegate->tileManuallyGathered(gatherHuntEnviron, row, column);
    stopPressedTimer();
    resetImageSize();
}

void GatheringPieceView::stopPressedTimer()
{
    if (!pressedTimer) return;
    pressedTimer->invalidate();
    // Clearing the pointer matters as much as stopping the timer: isMining and the next press both
    // go by whether it is null.
    pressedTimer.reset();
}

void GatheringPieceView::showGatheredMark()
{
    // Shallows just lose their picture, leaving the bare background; other kinds show the mark
    // instead.
    foregroundImageButton->setImageName(gatherHuntEnviron == G::shallows ? std::nullopt
                                                                         : std::optional<std::string>("smallGood"));
}

void GatheringPieceView::markEmpty()
{
    isFarmable = false;
    if (pressedTimer) {
        // Collected by the wave while held: the press ends here and the tile is not mined twice.
        stopPressedTimer();
        resetImageSize();
    }
    foregroundImageButton->userInteractionEnabled = false;
    foregroundImageButton->setAccessibilityLabel("Nothing left to gather from this " + spokenKind(gatherHuntEnviron) +
                                                 " square at " + coordinates() + ".");
}

void GatheringPieceView::showDepleted()
{
    backgroundImageView->loadImage(groundPicture(), kit::ContentMode::scaleAspectFit);
    foregroundImageButton->setImageName(std::nullopt);
}

void GatheringPieceView::startFlipping()
{
    // The flag prevents a second timer if the page calls this twice, and kinds other than shallows
    // never flip.
    if (!isAFlipper || isFlipping) return;
    isFlipping = true;
    // A random part is added to five seconds, so 1200 gives 6.2. Each tile keeps its own interval,
    // which lets neighbouring tiles drift out of step.
    const double interval = 5.0 + static_cast<double>(randomInt(5000)) / 1000.0;
    flipTimer = kit::Timer::scheduledTimer(interval, true, [weak = kit::weakRef(this)](kit::Timer&) {
        if (auto self = weak.lock()) self->flipImage();
    });
    flipTimer->fire();
}

void GatheringPieceView::stopFlipping()
{
    // Leaves the tile mirrored or not, as it was; a later startFlipping draws a new interval and
    // carries on from there.
    isFlipping = false;
    if (flipTimer) flipTimer->invalidate();
    flipTimer.reset();
}

void GatheringPieceView::flipImage()
{
    // The scale is set outright, not multiplied, so isFlipped has to remember which side is
    // showing: the first flip gives -1, the next gives 1 again.
    transformScaleX = isFlipped ? 1 : -1;
    isFlipped = !isFlipped;
}

}
