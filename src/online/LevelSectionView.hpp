#pragma once
// The level section of the action page: the player's level, helmet and experience bar; the
// page answers its button.
//
// FIXME: empty until the level section is built; it says nothing to a screen reader.
#include "kit/View.hpp"

namespace tarnix {

class LevelSectionView : public kit::View {
public:
    using kit::View::View;

    // Styles the section once, when the page loads.
    void configureAppearance() {}
    // Shows the player's level and experience now.
    void refresh() {}
};

}
