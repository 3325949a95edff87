/*
 * Builds a strip with a helmet picture at the left, the level number beside it and a progress bar
 * along the bottom edge, under one see-through button. The constructor places the subviews,
 * configureAppearance sets the looks that stay the same, and refresh copies the shared player's
 * current values in. Nothing here watches the player, so refresh must be called again after the
 * level, experience, helmet or name changes.
 */
#include "online/pages/LevelSectionView.hpp"

#include "kit/Color.hpp"
#include "kit/ProgressView.hpp"
#include "state/Player.hpp"
#include "state/PlayerCustomisation.hpp"
#include "state/Stats.hpp"
#include "ui/CustomButton.hpp"
#include "ui/CustomImageView.hpp"
#include "ui/CustomLabel.hpp"
#include "ui/FontConfig.hpp"

#include <string>

namespace tarnix {
namespace {

constexpr double levelImageSide = 60;
constexpr double barHeight = 6;

}

LevelSectionView::LevelSectionView(kit::Rect frame)
    : kit::View(frame)
{
    const double width = frame.size.width;
    const double height = frame.size.height;
    levellingImageView = addNew<CustomImageView>(kit::Rect::make(0, 0, levelImageSide, levelImageSide));
    levellingImageView->setIsAccessibilityElement(false);
    levellingProgressView = addNew<kit::ProgressView>();
    // The bar takes the bottom 6 points and the button below stops above it. In a frame 66 high
    // the bar runs from 60 to 66, just under the 60-point picture.
    levellingProgressView->setFrame(kit::Rect::make(0, height - barHeight, width, barHeight));
    // The label fills what the picture leaves, less a gap of 5: a width of 320 gives a label 255
    // wide starting at 65.
    levellingLabel = addNew<CustomLabel>(kit::Rect::make(levelImageSide + 5, 0, width - levelImageSide - 5, levelImageSide));
    // The whole section is the button, laid over the pictures.
    gotoLeaderboardsButton = addNew<CustomButton>(kit::Rect::make(0, 0, width, height - barHeight));
}

void LevelSectionView::configureAppearance()
{
    levellingLabel->font = FontConfig::mediumBoldFont();
    levellingLabel->textColor = kit::Color::yellow();
    // With no shadow, border or fill, the button lets the picture and the level beneath it show
    // through.
    gotoLeaderboardsButton->layer.shadowOpacity = 0;
    gotoLeaderboardsButton->layer.borderWidth = 0;
    gotoLeaderboardsButton->backgroundColor = kit::Color::clear();
    gotoLeaderboardsButton->setAccessibilityTraits(kit::AccessibilityTraits::header | kit::AccessibilityTraits::button);
    levellingProgressView->transformScaleX = 1;
    levellingProgressView->trackTintColor = kit::Color::darkGray();
    levellingProgressView->progressTintColor = kit::Color::yellow();
}

void LevelSectionView::refresh()
{
    const auto& player = Player::shared();
    const auto level = player.stats->level();
    const auto levelText = std::to_string(level);
    levellingLabel->setText(levelText);
    // The button says the level; the number alone would be heard twice.
    levellingLabel->setIsAccessibilityElement(false);
    levellingImageView->loadImage("helmet" + std::to_string(player.customisation->helmetIndex),
                                  kit::ContentMode::scaleAspectFit);
    levellingProgressView->setProgress(player.stats->levelProgress());
    levellingProgressView->setAccessibilityLabel("Your XP progress going from Level " + levelText + " to " +
                                                 std::to_string(level + 1) + " is: ");
    gotoLeaderboardsButton->setAccessibilityLabel(player.customisation->playerName + "'s current Level is " + levelText +
                                                  ". Go to leaderboards.");
}

}
