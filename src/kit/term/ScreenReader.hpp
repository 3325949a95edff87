#pragma once
// Reads the key window as a screen reader does and keeps what it read: the alert or modal
// panel on top, else the page (navigation title, back and bar buttons, the page's
// elements in reading order), then the tabs with their badges. Each element becomes one
// line of text, already safe to print; an element with nothing to say is left out, as a
// screen reader leaves out an empty label, unless it can be tapped.
#include <memory>
#include <string>
#include <vector>

namespace kit {
class View;
class ViewController;
class Window;
}

namespace kit::term {

enum class ScreenKind { page, alert, panel };

struct ScreenItem {
    std::weak_ptr<View> view;
    std::string text;           // label, value, trait words and hint
    bool heading = false;
    bool dimmed = false;
    bool backButton = false;
    int tab = 0;                // 1-based tab number for a tab bar button, else 0
};

struct Screen {
    ScreenKind kind = ScreenKind::page;
    std::weak_ptr<View> scope;                  // the modal view read, when one is up
    std::weak_ptr<ViewController> page;         // the page on top
    std::vector<ScreenItem> items;

    // Whether the other reading shows the same page or panel (its elements may differ).
    bool isSameScreen(const Screen& other) const;
    // The 0-based index of the item for this view, or -1.
    int indexOf(const View* view) const;
    // Where a focus moved to the view lands: its own item, else, for a container such as a
    // section's header, the first item inside it, as a screen reader does; or -1.
    int indexOfFocus(const View* view) const;
};

class ScreenReader {
public:
    // An empty page screen when there is no window.
    static Screen read(Window* window);
    // A panel the front end shows itself, outside any window, such as an open share sheet.
    static Screen readPanel(View& panel);
    // The page the player sees: the top presented page, then down through the selected
    // tab and the top of a navigation stack.
    static ViewController* visiblePage(Window& window);
};

}
