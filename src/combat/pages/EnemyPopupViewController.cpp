/*
 * Shows one enemy's entry in full or, while it is unknown, as an outline with a hint about where
 * it lives, and lets the player share it. showEnemyPopup creates the page, hands it the enemy
 * through configure and then pushes it, so the enemy is in place when viewWillAppear fills the
 * controls that viewDidLoad laid out. What is shown and what may be shared both follow from the
 * enemy's seen and killed counts. Closing runs from closeButtonPressed through a short delay to
 * finishClosing.
 */
#include "combat/pages/EnemyPopupViewController.hpp"

#include "combat/Enemy.hpp"
#include "core/TextUtilities.hpp"
#include "hub/PagePresenter.hpp"
#include "kit/Animation.hpp"
#include "kit/NavigationController.hpp"
#include "kit/Storyboards.hpp"
#include "kit/WeakRef.hpp"
#include "kit/Window.hpp"
#include "online/ShareAppController.hpp"
#include "online/SocialMediaFacade.hpp"
#include "ui/AttributedStringFacade.hpp"
#include "ui/BackgroundImage.hpp"
#include "ui/CustomButton.hpp"
#include "ui/CustomImageView.hpp"
#include "ui/CustomLabel.hpp"
#include "ui/CustomTextView.hpp"
#include "ui/SpiritGuideFacade.hpp"

#include <string>

namespace tarnix {
namespace {

constexpr double popupMargin = 20;
constexpr double lineHeight = 30;
constexpr double popupPictureHeight = 150;
constexpr double popupButtonHeight = 44;

std::string rarityWords(const Enemy& enemy)
{
    return camelCaseToWords(kit::rawValue(enemy.rarity()));
}

}

EnemyPopupViewController::EnemyPopupViewController() = default;
EnemyPopupViewController::~EnemyPopupViewController() = default;

void EnemyPopupViewController::viewDidLoad()
{
    BackgroundImage::addBackgroundImage(*this);
    const auto width = view().bounds().width() - 2 * popupMargin;
    double top = popupMargin;
    // Gives out one row per call and moves the cursor down by the row's height plus 5, so the
    // order of the calls is the layout. The picture starts at 20, the seen count at 20 + 150 + 5 =
    // 175 and the killed count at 210.
    const auto nextLine = [&](double height) {
        const auto frame = kit::Rect::make(popupMargin, top, width, height);
        top += height + 5;
        return frame;
    };
    // Added in reading order; the picture is described by the text below it, so it is not read.
    enemyImageView = view().addNew<CustomImageView>(nextLine(popupPictureHeight));
    seenCountLabel = view().addNew<CustomLabel>(nextLine(lineHeight));
    killedCountLabel = view().addNew<CustomLabel>(nextLine(lineHeight));
    rarityLabel = view().addNew<CustomLabel>(nextLine(lineHeight));
    enemyDescriptionTextView = view().addNew<CustomTextView>(nextLine(200));
    enemyDescriptionTextView->isEditable = false;
    shareButton = view().addNew<CustomButton>(nextLine(popupButtonHeight));
    closeButton = view().addNew<CustomButton>(nextLine(popupButtonHeight));
    shareButton->onTap = [this] { shareEnemy(); };
    closeButton->onTap = [this] { closeButtonPressed(); };
}

void EnemyPopupViewController::viewWillAppear(bool)
{
    // Runs again each time the page reappears, so counts that changed while it was covered are
    // read afresh.
    if (enemy) updateView(*enemy);
}

void EnemyPopupViewController::configure(std::shared_ptr<Enemy> shownEnemy)
{
    enemy = std::move(shownEnemy);
    // The guide and the share controller exist only after configure has run, which is why
    // shareEnemy tests both before use.
    cannotShareEnemySpiritGuide = std::make_shared<SpiritGuideFacade>(this);
    cannotShareEnemySpiritGuide->animationTime = 0.25;
    shareAppController = std::make_shared<ShareAppController>(std::make_shared<SocialMediaFacade>(this));
}

bool EnemyPopupViewController::isEnemyKnown(const Enemy& shown) const
{
    const auto counts = shownEncounterCounts(shown);
    // A kill without a recorded sighting is enough: killed 1 and seen 0 counts as known.
    return counts.killed > 0 || counts.seen > 0;
}

void EnemyPopupViewController::updateView(const Enemy& shown)
{
    const auto counts = shownEncounterCounts(shown);
    const bool isKnown = isEnemyKnown(shown);
    if (isKnown) {
        if (auto image = shown.image()) enemyImageView->showImage(*image, kit::ContentMode::scaleAspectFit);
        // An enemy that was seen but not yet beaten gets a full-strength purple shadow; after the
        // first kill the shadow drops to 0.75.
        if (counts.killed < 1) {
            enemyImageView->layer.shadowColor = kit::Color::purple();
            enemyImageView->layer.shadowOpacity = 1;
        } else {
            enemyImageView->layer.shadowOpacity = 0.75;
        }
        enemyImageView->layer.shadowOffset = {2, 2};
        setTitle("The " + shown.displayName);
    } else {
        enemyImageView->loadImage("iconOutline", kit::ContentMode::scaleAspectFit);
        setTitle("Unknown Enemy");
        enemyImageView->layer.shadowOpacity = 0;
        enemyImageView->layer.shadowOffset = {0, 0};
    }
    seenCountLabel->setText("Seen: " + std::to_string(counts.seen));
    killedCountLabel->setText("Defeated: " + std::to_string(counts.killed));
    rarityLabel->setText(rarityWords(shown));
    // An unknown enemy's looks stay secret, and the player gets a hint about its habitat on its
    // own map instead.
    enemyDescriptionTextView->setText(isKnown ? shown.enemyDescriptor.appearanceText()
                                              : shown.enemyDescriptor.habitatText(shown.mapType));
    closeButton->configure(false, std::string("smallClose"), std::string("Close Enemy Details Pop-up"), false);
    shareButton->configure(counts.seen > 0, std::string("share"), std::string("Share"), false);
    // Hiding follows isKnown while sharing needs a sighting. With killed 1 and seen 0 the button
    // is visible, and a tap on it brings up shareEnemy's explanation.
    shareButton->hidden = !isKnown;
    shareButton->setAccessibilityLabel(isKnown ? "Share your progress with this " + shown.displayName + " with others."
                                               : std::string());
}

void EnemyPopupViewController::shareEnemy()
{
    if (!enemy) return;
    const auto counts = shownEncounterCounts(*enemy);
    if (counts.seen < 1) {
        SpiritGuideInfo info;
        info.summaryAttrString =
            AttributedStringFacade::iconText("share", "Cannot share enemy details until they have been seen.", std::nullopt,
                                             std::nullopt, false);
        if (cannotShareEnemySpiritGuide) cannotShareEnemySpiritGuide->show(std::move(info));
        return;
    }
    if (shareAppController) {
        shareAppController->shareApp("Playing Vandry Quest. " + enemy->displayName + ", seen: " + std::to_string(counts.seen) +
                                     ", defeated: " + std::to_string(counts.killed) + ". Rarity: " + rarityWords(*enemy));
    }
}

void EnemyPopupViewController::closeButtonPressed()
{
    // The close is animated; the pop-up leaves its stack once the animation is done.
    kit::animate(0.25, [] {}, [weak = kit::weakRef(this)](bool) {
        // The page is held weakly during the delay, so if it is gone by then nobody is told and
        // nothing is popped.
        if (auto self = weak.lock()) self->finishClosing();
    });
}

void EnemyPopupViewController::finishClosing()
{
    if (auto listener = delegate.lock()) listener->enemyPopupClosed(*this);
    // Pops only while this page is on top; otherwise the pop would take away a page that was
    // opened above it.
    if (auto* stack = navigationController(); stack && stack->topViewController() == this) stack->popViewController(true);
}

void showEnemyPopup(std::weak_ptr<EnemyPopupViewControllerDelegate> delegate, std::shared_ptr<Enemy> enemy,
                    const PagePresenter& pagePresenter)
{
    const auto stack = pagePresenter.navigationController.lock();
    if (!stack) return;
    auto popup = kit::Storyboard(EnemyPopupViewController::storyboardName)
                     .instantiate<EnemyPopupViewController>(EnemyPopupViewController::storyboardIdentifier);
    // Has to come before the push, because viewWillAppear skips filling the page when no enemy is
    // set.
    popup->configure(std::move(enemy));
    popup->delegate = std::move(delegate);
    stack->pushViewController(popup, true);
}

}
