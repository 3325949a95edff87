#pragma once

namespace kit { class ViewController; }

namespace tarnix {

// The parchment backdrop that almost every page lies on.
class BackgroundImage {
public:
    // Puts the parchment behind everything in the page's view; run while the view loads.
    static void addBackgroundImage(kit::ViewController& page);
};

}
