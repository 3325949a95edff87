#pragma once
// The level section of the action page: the player's level, helmet and progress to the
// next level. A screen reader hears the progress bar, then the button, which says the level
// and leads to the leaderboards; the page answers the button.
#include "kit/View.hpp"

namespace kit { class ProgressView; }

namespace tarnix {

class CustomButton;
class CustomImageView;
class CustomLabel;

class LevelSectionView : public kit::View {
public:
    explicit LevelSectionView(kit::Rect frame = {});

    // Styles the section once, when the page loads.
    virtual void configureAppearance();
    // Shows the player's level and experience now.
    virtual void refresh();

    // Outlets, owned by this view.
    CustomImageView* levellingImageView = nullptr;
    kit::ProgressView* levellingProgressView = nullptr;
    CustomLabel* levellingLabel = nullptr;
    CustomButton* gotoLeaderboardsButton = nullptr;
};

}
