#pragma once

namespace kit {
class CollectionView;
class View;
}

namespace tarnix {

// Lets a screen-reader player jump through a long collection a section at a time: a button
// in each section's header (tagged with its section) brings the next section's header to
// the top and focuses it; the last section leads back to the first.
class CollectionViewVoiceOverHelper {
public:
    static void jumpToNextSection(const kit::View& button, kit::CollectionView& collectionView, double delay);
    // Focuses the visible header tagged with the section, while a screen reader runs.
    static void focusHeader(kit::CollectionView& collectionView, int section);
};

}
