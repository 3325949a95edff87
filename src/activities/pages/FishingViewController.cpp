/*
 * Plays the fishing game as a small state machine stepped by a repeating timer. While sailing the
 * raft moves; castLine switches to dropping, where the hook sinks until it meets a fish or the
 * sand; a fish switches to reeling in, and landing it pays out the catch. A shark starts a fight
 * instead, and the sand ends the cast with an alert that leads off the page. startNewCast rebuilds
 * raft, line and fish for every cast, so its order matters. With VoiceOver on, the fish stand
 * still, the raft's passes are announced, and the page waits after a catch.
 */
#include "activities/pages/FishingViewController.hpp"

#include "activities/pages/PageColumn.hpp"
#include "combat/CriticalCalculator.hpp"
#include "combat/Enemy.hpp"
#include "core/DayNightFacade.hpp"
#include "core/EventFacade.hpp"
#include "core/NumberFacade.hpp"
#include "core/RandomInt.hpp"
#include "hub/PagePresenter.hpp"
#include "items/FoodItem.hpp"
#include "items/PlayerInventory.hpp"
#include "items/TransportItem.hpp"
#include "kit/Accessibility.hpp"
#include "kit/AlertController.hpp"
#include "kit/NavigationController.hpp"
#include "kit/RunLoop.hpp"
#include "kit/Storyboards.hpp"
#include "kit/WeakRef.hpp"
#include "kit/Window.hpp"
#include "online/AchievementsFacade.hpp"
#include "state/Player.hpp"
#include "ui/AttributedStringFacade.hpp"
#include "ui/AudioMusicFacade.hpp"
#include "ui/AudioSoundEffectsFacade.hpp"
#include "ui/BackgroundImage.hpp"
#include "ui/CustomButton.hpp"
#include "ui/CustomLabel.hpp"
#include "ui/FontConfig.hpp"
#include "ui/ItemAnimator.hpp"
#include "ui/VibrationFacade.hpp"
#include "world/PlayerLocation.hpp"

#include <cmath>
#include <string>

namespace tarnix {
namespace {

// Where the page's strips sit; the rules compute everything else from them.
constexpr double headerHeight = 88;
// Sea and sand meet at 600. The raft, the fishes' depths and the end of a cast are all worked out
// from the two strips' frames.
constexpr double seaTopY = 120;
constexpr double sandTopY = 600;
constexpr double sandHeight = 60;

void playSound(const std::string& name)
{
    AudioSoundEffectsFacade::shared().playSound(name, false);
}

void announceFishing(const std::string& text)
{
    kit::Accessibility::post(kit::AccessibilityNotification::announcement, text);
}

// Moves the picture one step its way and mirrors it to face that way.
void moveBouncingImageView(BouncingImageView& view, std::int64_t speed)
{
    // Speed is a distance per tick and carries no sign; the direction comes from isMovingRight
    // alone.
    auto frame = view.frame();
    frame.origin.x += static_cast<double>(view.isMovingRight ? speed : -speed);
    view.setFrame(frame);
    view.transformScaleX = view.isMovingRight ? 1 : -1;
}

// The parent view owns the new view and the pointer returned here is only borrowed. Decorations
// are taken out of the accessibility tree, leaving the header and the button to a screen reader.
template <class T>
T* addDecoration(kit::View& parent, kit::Rect frame)
{
    auto* made = parent.addNew<T>(frame);
    made->setIsAccessibilityElement(false);
    return made;
}

// Takes the pointer by reference to clear it: once the view has left its parent, the old address
// may point at nothing.
void remove(kit::View*& view)
{
    if (view) view->removeFromSuperview();
    view = nullptr;
}

// A pointer to a derived view cannot bind to a reference to a kit::View pointer, so the picture
// types need this template.
template <class T>
void remove(T*& view)
{
    if (view) view->removeFromSuperview();
    view = nullptr;
}

}

// VoiceOver is sampled here, and the tick length, the hook test and the stages follow this one
// value.
FishingViewController::FishingViewController()
    : isVoiceOverOn(kit::Accessibility::isVoiceOverRunning()),
      bestRaftOwned(std::make_shared<TransportItem>(TransportItemType::raft, 1))
{
}

FishingViewController::~FishingViewController()
{
    if (movementTimer) movementTimer->invalidate();
}

void FishingViewController::viewDidLoad()
{
    // Comes first because the header text set in setUpStaticPage names the raft, and the music
    // chosen on appearing depends on the mapType read here.
    setUpBestRaft();
    // The midpoint of the size range separates the fish announced as big from those announced as
    // small.
    averageFishSize = (maxFishSize + minFishSize) / 2;
    achievementFacade = std::make_unique<AchievementsFacade>(this);
    itemAnimator = std::make_unique<ItemAnimator>();
    itemAnimator->parentViewController = kit::weakRef(static_cast<kit::ViewController*>(this));
    itemAnimator->navigationController = kit::weakRef(navigationController());

    const auto width = view().bounds().width();
    const auto margin = PageColumn::margin;
    headerLabel = view().addNew<CustomLabel>(kit::Rect::make(margin, margin, width - 2 * margin, headerHeight));
    seaView = addDecoration<kit::View>(view(), kit::Rect::make(0, seaTopY, width, sandTopY - seaTopY));
    sandView = addDecoration<kit::View>(view(), kit::Rect::make(0, sandTopY, width, sandHeight));
    proceedButton = view().addNew<CustomButton>(
        kit::Rect::make(margin, sandTopY + sandHeight + margin, width - 2 * margin, PageColumn::rowHeight));
    proceedButton->onTap = [this] { proceedButtonPressed(); };
    setUpStaticPage();
}

void FishingViewController::viewWillAppear(bool /*animated*/)
{
    // Coming back to the page, for example after a shark fight, starts from a clean cast instead
    // of resuming the old one.
    startNewCast();
    AudioMusicFacade::shared().playSong(mapType == MapType::mapInfinite ? "sonavel_ambient6" : "sonavel_sea");
}

void FishingViewController::viewWillDisappear(bool /*animated*/)
{
    // Nothing moves or makes a sound while another page is on top; viewWillAppear starts a new
    // timer.
    if (movementTimer) movementTimer->invalidate();
    movementTimer = nullptr;
}

void FishingViewController::proceedButtonPressed()
{
    // One button does three jobs: it casts while sailing, and in the other stages it drops the
    // current cast and begins again, which serves both "Give up" and "Fish again".
    if (fishingStage == FishingStage::sailing) castLine();
    else startNewCast();
}

double FishingViewController::screenWidth() const
{
    return kit::mainScreenBounds().width();
}

double FishingViewController::seaTop() const
{
    return seaView->frame().origin.y;
}

double FishingViewController::sandTop() const
{
    return sandView->frame().origin.y;
}

void FishingViewController::haptic(kit::ImpactStyle style) const
{
    VibrationFacade().impactOnce(style);
}

void FishingViewController::setUpBestRaft()
{
    mapType = Player::shared().location->mapType();
    const auto& inventory = *Player::shared().inventory;
    auto best = TransportItemType::raft;
    // The better raft is asked for first, so a player who owns both raftC and raftB sails raftC.
    // With neither, the plain raft is used without asking the inventory.
    if (inventory.ownsItem("raftC")) best = TransportItemType::raftC;
    else if (inventory.ownsItem("raftB")) best = TransportItemType::raftB;
    bestRaftOwned = std::make_shared<TransportItem>(best, 1);
}

void FishingViewController::setUpStaticPage()
{
    BackgroundImage::addBackgroundImage(*this);
    headerLabel->setAttributedText(
        AttributedStringFacade::iconText("fishing", "Cast a line to catch a fish", std::nullopt, FontConfig::boldFont(), false));
    headerLabel->setAccessibilityLabel(
        "You're Fishing. Your " + bestRaftOwned->displayName() +
        " is moving. When it is directly above a fish you will hear sounds. Bigger fish have more positive sounds. "
        "Sharks have big splash sound. Select 'Cast line' button in the list to then hook a fish directly below "
        "your raft");
}

void FishingViewController::startNewCast()
{
    fishingStage = FishingStage::sailing;
    isGemCaught = isTameCaught = isEnchantmentCaught = false;
    lastFishSeenIndex = -1;
    isCriticalCastActive = false;
    ticksSinceFishCaught = 0;
    fishCaught = nullptr;

    // The bait and the hook picture live inside the hook view, so they go first.
    remove(lineView);
    remove(baitImageView);
    // Only cleared, since the picture leaves with its parent hookView in the next step.
    hookImageView = nullptr;
    remove(hookView);
    remove(raftImageView);

    // Read again for each cast, so an event that starts or ends during a visit counts from the
    // next cast. If both are live, the title names the fishing event.
    events.apply(EventFacade().activeEvent());
    if (events.isFishingEvent()) setTitle("Fishing Event active!");
    else if (events.isEnchantsEvent()) setTitle("Enchants Event active!");
    else setTitle("Fishing");

    proceedButton->configure(true, std::nullopt, std::string("Cast line"), false);
    proceedButton->setAccessibilityLabel("Cast line");

    startMovementTimer();
    // The raft comes before the line because the hook takes its size from it, and the colours come
    // last because addLine paints the line black, which applyColours changes to gray at night.
    addRaft();
    addLine();
    addFish();
    applyColours();
}

void FishingViewController::startMovementTimer()
{
    if (movementTimer) movementTimer->invalidate();
    // VoiceOver ticks half as often, but its line drops 20 per tick instead of 3. The weak
    // reference lets the page go while the timer is still scheduled.
    movementTimer = kit::Timer::scheduledTimer(isVoiceOverOn ? 0.1 : 0.05, true, [weak = kit::weakRef(this)](kit::Timer&) {
        if (auto self = weak.lock()) self->moveAStep();
    });
    // Fired at once, before this cast's raft and fish are added: it moves nothing of the new cast.
    movementTimer->fire();
}

void FishingViewController::addRaft()
{
    // With the sea at 120 the raft's top is at 88 and its bottom at 128, so it dips 8 into the
    // water.
    raftImageView = addDecoration<BouncingImageView>(view(), kit::Rect::make(borderSize, seaTop() - 32, 40, 40));
    raftImageView->loadImage(bestRaftOwned->itemId, kit::ContentMode::scaleAspectFit);
    raftImageView->speed = raftSpeed;
    raftImageView->isMovingRight = true;
}

void FishingViewController::addLine()
{
    lineView = addDecoration<kit::View>(view(), kit::Rect::make(0, 0, 1, 1));
    lineView->backgroundColor = kit::Color::black();
    addHook();
}

void FishingViewController::addHook()
{
    const auto size = raftImageView ? raftImageView->frame().size : kit::Size{10, 10};
    hookView = addDecoration<kit::View>(view(), kit::Rect::make(0, 0, size.width, size.height));
    hookImageView = addDecoration<BouncingImageView>(*hookView, kit::Rect::make(0, 0, size.width, size.height));
    hookImageView->loadImage("hook", kit::ContentMode::scaleAspectFit);
    // The bait is two thirds of the hook and centred on it: on a 40 wide hook it is about 26.7
    // wide, inset by about 6.7.
    const auto baitWidth = size.width / 1.5;
    const auto baitHeight = size.height / 1.5;
    baitImageView = addDecoration<BouncingImageView>(
        *hookView, kit::Rect::make((size.width - baitWidth) / 2, (size.height - baitHeight) / 2, baitWidth, baitHeight));
    baitImageView->loadImage(FoodItem(FoodItemType::meat, 1).imageName(), kit::ContentMode::scaleAspectFit);
    hookView->hidden = true;
    // The line starts at the raft's centre, and would be drawn over the raft if it stayed in
    // front.
    if (raftImageView) view().bringSubviewToFront(raftImageView);
}

void FishingViewController::addFish()
{
    for (const auto& fish : fishes) fish->removeFromSuperview();
    fishes.clear();
    const auto border = static_cast<std::int64_t>(borderSize);
    for (std::int64_t index = 0; index < 4; ++index) {
        auto size = NumberFacade::randomInt(minFishSize, maxFishSize);
        // Index 0 is the shark, one in every cast and of the largest size.
        if (index == 0) size = maxFishSize;
        // The fish's own size is taken off the right limit, because x is its left edge and the
        // whole picture has to fit inside the border.
        const auto x = NumberFacade::randomInt(border, static_cast<std::int64_t>(screenWidth() - borderSize) - size);
        // With the page's strips this range is 170 to 550, which keeps fish clear of the raft.
        const auto y = NumberFacade::randomInt(static_cast<std::int64_t>(seaTop() + 50), static_cast<std::int64_t>(sandTop() - 50));
        // The list takes its own share of the fish besides the parent's, so the fish outlives a
        // change of parent when it is hooked.
        auto fish = std::static_pointer_cast<FishImageView>(
            addDecoration<FishImageView>(view(), kit::Rect::make(static_cast<double>(x), static_cast<double>(y),
                                                                 static_cast<double>(size), static_cast<double>(size)))
                ->shared_from_this());
        // Kept apart from the frame, which counts from the hook once the fish hangs there.
        fish->originalDepth = y;
        fish->isShark = index == 0;
        fish->size = size;
        fish->index = index;
        fish->loadImage(fish->isShark ? "shark" : "fishing", kit::ContentMode::scaleAspectFit);
        fish->isMovingRight = randomInt(2) == 0;
        fish->speed = NumberFacade::randomInt(fishSpeedMin, fishSpeedMax);
        fishes.push_back(fish);
    }
}

void FishingViewController::applyColours()
{
    if (DayNightFacade().isNight()) {
        seaView->backgroundColor = kit::Color::rgba(0, 0, 128.0 / 255);
        sandView->backgroundColor = kit::Color::brown();
        if (lineView) lineView->backgroundColor = kit::Color::gray();
        return;
    }
    seaView->backgroundColor = kit::Color::rgba(84.0 / 255, 130.0 / 255, 1);
    sandView->backgroundColor = kit::Color::rgba(1, 179.0 / 255, 71.0 / 255);
}

void FishingViewController::moveAStep()
{
    switch (fishingStage) {
    case FishingStage::reelingInFish:
        // Bubbles play on the first reeling tick and on each fifteenth after it: 0, 15, 30 and so
        // on.
        if (ticksSinceFishCaught % 15 == 0) {
            playSound("sonavel_fishingBubbles");
            haptic(kit::ImpactStyle::heavy);
        }
        // Counted up before the step, because landing the fish may start a new cast that sets the
        // counter back to 0.
        ++ticksSinceFishCaught;
        reelInAStep();
        break;
    case FishingStage::droppingLine: {
        dropLineAStep();
        // Once the hook is on the sand the cast is over, and one tick hooks one fish at most.
        if (!hookView || !movementTimer) break;
        const auto hook = hookView->frame();
        for (const auto& fish : fishes) {
            // By sight the hook's centre must be inside the fish; with VoiceOver any overlap will
            // do. A hook from 100 to 140 has its centre at 120, so a fish ending at 119 is caught
            // only under the second test.
            const auto hooked = isVoiceOverOn ? fish->frame().intersects(hook) : fish->frame().contains(hook.center());
            if (!hooked) continue;
            hookFish(*fish);
            break;
        }
        break;
    }
    case FishingStage::sailing: sailAStep(); break;
    case FishingStage::voiceoverLooting: break;
    }
    // Standing fish are what make the announcements useful: a line dropped at the cue falls where
    // the fish still is.
    if (isVoiceOverOn) announceFishBelow();
    else swimFish();
}

void FishingViewController::sailAStep()
{
    if (!raftImageView) return;
    moveBouncingImageView(*raftImageView, raftImageView->speed);
    const auto frame = raftImageView->frame();
    if (frame.origin.x >= borderSize && frame.maxX() <= screenWidth() - borderSize) return;
    // With VoiceOver the raft jumps back to the left border, so fish are passed from left to right
    // on every run.
    if (isVoiceOverOn) {
        raftImageView->setFrame(kit::Rect::make(borderSize, frame.origin.y, frame.size.width, frame.size.height));
        raftImageView->isMovingRight = true;
    } else {
        raftImageView->isMovingRight = !raftImageView->isMovingRight;
    }
}

void FishingViewController::swimFish()
{
    for (const auto& fish : fishes) {
        // A hooked fish is placed relative to the hook, and swimming would carry it off the line.
        if (!fish->isSwimming) continue;
        moveBouncingImageView(*fish, fish->speed);
        const auto frame = fish->frame();
        // Turning happens after the step that crosses the border. The next step has the same
        // length, so it brings the fish back inside and it does not turn again at once.
        if (frame.origin.x < borderSize || frame.maxX() > screenWidth() - borderSize) fish->isMovingRight = !fish->isMovingRight;
    }
}

void FishingViewController::announceFishBelow()
{
    if (!raftImageView) return;
    for (const auto& fish : fishes) {
        const auto distance = static_cast<std::int64_t>(std::fabs(fish->frame().origin.x - raftImageView->frame().origin.x));
        // Left edges are compared, with the fish's speed as tolerance. For a fish at 100 with
        // speed 4, a raft at 97 is announced; at 101 it is still near enough, but
        // lastFishSeenIndex keeps it silent until another fish has been announced.
        if (distance > fish->speed || fish->index == lastFishSeenIndex) continue;
        // The terminal speaks what the sound and the vibration tell a player who hears them.
        // The moment to cast, or not to: a screen reader says one word at once.
        if (fish->isShark) {
            haptic(kit::ImpactStyle::light);
            playSound("sonavel_shark");
            kit::Accessibility::postCue("Shark", "Shark below");
        } else if (fish->size > averageFishSize) {
            VibrationFacade().vibrateOnce();
            playSound("sonavel_good");
            kit::Accessibility::postCue("Big", "Big fish below");
        } else {
            haptic(kit::ImpactStyle::heavy);
            playSound("sonavel_neutral");
            kit::Accessibility::postCue("Small", "Small fish below");
        }
        lastFishSeenIndex = fish->index;
    }
}

void FishingViewController::castLine()
{
    // Only the stage changes here; the next timer tick begins to lower the hook. The raft stands
    // still from now on, because it moves only while sailing.
    fishingStage = FishingStage::droppingLine;
    if (!isVoiceOverOn) {
        proceedButton->configure(false, std::string("fishing"), std::string("Give up"), false);
        proceedButton->setAccessibilityLabel("Give up");
    }
    static constexpr const char* plops[] = {"sonavel_plop1", "sonavel_plop2", "sonavel_plop3"};
    playSound(plops[randomInt(3)]);
    haptic(kit::ImpactStyle::heavy);
}

void FishingViewController::dropLineAStep()
{
    if (!hookView || !lineView || !raftImageView) return;
    hookView->hidden = false;
    // The line starts 1 long. With the raft's centre at 108 and a 40 high hook, the sand at 600 is
    // reached once the length passes 452: 151 ticks of 3, about 7.5 seconds, or 23 ticks of 20
    // with VoiceOver.
    setLineLength(lineView->frame().size.height + (isVoiceOverOn ? 20.0 : 3.0));
    if (hookView->frame().intersects(sandView->frame())) lineReachedSand();
}

void FishingViewController::setLineLength(double length)
{
    // The line hangs from the raft's centre and the hook's top sits at its lower end: a centre at
    // 108 and a length of 4 put the hook at 112. Callers check raft, line and hook for null first.
    const auto raft = raftImageView->frame();
    lineView->setFrame(kit::Rect::make(raft.center().x, raft.center().y, 1, length));
    const auto hookSize = hookView->frame().size;
    hookView->setFrame(kit::Rect::make(raft.center().x - raft.size.width / 2, raft.center().y + length, hookSize.width, hookSize.height));
}

void FishingViewController::hookFish(FishImageView& fish)
{
    if (fish.isShark) {
        // Leaves the dropping stage at once, so that a further tick cannot hook the shark again
        // and open a second fight.
        fishingStage = FishingStage::sailing;
        announceFishing("A shark took the bait!");
        auto shark = std::make_shared<Enemy>(EnemyType::shark, Player::shared().location->mapType(), false);
        PagePresenter(navigationController()).showEnemyFight(shark, false, {});
        return;
    }
    fishingStage = FishingStage::reelingInFish;
    fish.isSwimming = false;
    fishCaught = std::static_pointer_cast<FishImageView>(fish.shared_from_this());
    // The size is read before the move, and the frame is set after it, because from then on the
    // position counts from the hook's corner.
    const auto size = fish.frame().size;
    hookView->addSubview(fish.shared_from_this());
    fish.setFrame(kit::Rect::make(0, 0, size.width, size.height));
    remove(baitImageView);
    announceFishing("A fish is on the hook, reeling in");
    // Rolled once, when the fish bites, and kept for landCatch, so the picture shown while reeling
    // agrees with the count paid out.
    isCriticalCastActive = CriticalCalculator::isCriticalHit(CriticalActivity::fishing);
    if (!isCriticalCastActive) return;
    AudioSoundEffectsFacade::shared().playSound("sonavel_critical", true);
    VibrationFacade().vibrate(2);
    fish.loadImage("critical", kit::ContentMode::scaleAspectFit);
}

void FishingViewController::reelInAStep()
{
    if (!hookView || !raftImageView || !lineView) return;
    setLineLength(lineView->frame().size.height - 5);
    // The raft's bottom is 20 below its centre, so hook and raft meet when the line is shorter
    // than 20. A fish hooked at length 304 takes 57 ticks of 5, ending at 19.
    if (!hookView->frame().intersects(raftImageView->frame())) return;
    // Has to run before startNewCast, which removes the hook view that the catch animation starts
    // from and forgets the caught fish.
    landCatch();
    // With VoiceOver the page rests in its own stage until the button is pressed, leaving time to
    // hear the result.
    if (isVoiceOverOn) fishingStage = FishingStage::voiceoverLooting;
    else startNewCast();
}

void FishingViewController::landCatch()
{
    // Without a fish nothing is paid out, and clearing fishCaught below keeps one fish from being
    // paid twice.
    if (!fishCaught) return;
    // The opener is held weakly and may be gone; the catch goes on without the achievement.
    if (auto opener = delegate.lock()) {
        if (auto* achievements = opener->fishingAchievementsFacade()) achievements->unlockAchievement(Achievement::fisher);
    }
    // Copied out first, because fishCaught is released just below and the count still needs these
    // values.
    const LandedFish landed{fishCaught->originalDepth, fishCaught->size, fishCaught->speed};
    fishCaught->removeFromSuperview();
    fishCaught = nullptr;
    remove(baitImageView);

    const auto count = FishingCatch::fishCount(landed, sandTop(), events, isCriticalCastActive);
    // Rolled once and handed to both the list and the landing, so the header, the animation and
    // the flags tell of the same find.
    const auto rare = FishingCatch::rareCatch(events);
    isEnchantmentCaught = rare.isEnchantmentCaught;
    isGemCaught = rare.isGemCaught;
    isTameCaught = rare.isTameCaught;
    const auto catchList = FishingCatch::catchList(count, mapType, rare);
    animateCatch(catchList);
    const auto header = FishingCatch::landCatch(catchList, rare);
    headerLabel->setAttributedText(AttributedStringFacade::iconText("fishing", header, std::nullopt, FontConfig::boldFont(), false));

    // This label lasts only in the VoiceOver stage; otherwise reelInAStep starts the next cast
    // straight away and sets "Cast line" again.
    proceedButton->configure(true, std::string("fishing"), std::string("Fish again"), false);
    proceedButton->setAccessibilityLabel("Fish again");
    if (kit::Accessibility::isVoiceOverRunning())
        kit::Accessibility::post(kit::AccessibilityNotification::screenChanged, headerLabel);
}

// Registers a factory rather than a page, so every call of it builds a new controller with fresh
// state.
void registerFishingPages(kit::Storyboards& storyboards)
{
    storyboards.registerScene(FishingViewController::storyboardName, FishingViewController::storyboardIdentifier,
                              [] { return std::make_shared<FishingViewController>(); });
}

void FishingViewController::animateCatch(const std::vector<std::shared_ptr<Item>>& catchList)
{
    const auto bounds = view().bounds();
    // The items fly from the hook to a point 40 below the bottom edge, three tenths across: x is
    // 112.5 in a view 375 wide.
    itemAnimator->animateItems(catchList, hookView ? hookView->center() : bounds.center(),
                               kit::Point{bounds.width() / 10 * 3, bounds.height() + 40});
}

void FishingViewController::lineReachedSand()
{
    // Stopped before the alert goes up, so the hook does not sink further and bring up a second
    // alert.
    if (movementTimer) movementTimer->invalidate();
    movementTimer = nullptr;
    showNothingCaughtAlert();
    playSound("sonavel_bad");
    FishingCatch::failedCast();
}

void FishingViewController::showNothingCaughtAlert()
{
    auto alert = std::make_shared<kit::AlertController>(
        "Didn't catch any fish",
        "The hook failed to get close enough to catch any fish. You will now be returned to the Actions Homepage.");
    // The alert's action holds the page weakly, and does nothing if the page has gone by the time
    // it is pressed.
    alert->addAction({"OK", kit::AlertActionStyle::defaultStyle, [weak = kit::weakRef(static_cast<kit::ViewController*>(this))] {
                          auto self = weak.lock();
                          if (!self) return;
                          if (auto* stack = self->navigationController()) stack->popViewControllerIfTop(*self, true);
                      }});
    present(alert, true);
}

}
