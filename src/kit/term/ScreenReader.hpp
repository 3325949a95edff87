#pragma once
// Reads the key window as a screen reader does and keeps what it read: the alert or modal
// panel on top, else the page (its name, back and bar buttons, the page's elements in
// reading order), and the tabs apart. Each element becomes one line of text, already safe
// to print; an element with nothing to say is left out, as a screen reader leaves out an
// empty label, unless it can be used.
//
// Only what does something when used gets a number. The elements inside one list row that
// holds controls (a track's name with its Play and Stop) make one item, whose controls are
// its lettered parts (4a, 4b); a row with a single control is used by its number.
#include "kit/Geometry.hpp"
#include "kit/IndexPath.hpp"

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

// One control of a list row read as one line, used as 4a, 4b and so on.
struct ScreenPart {
    std::weak_ptr<View> view;
    std::string text;
};

struct ScreenItem {
    std::weak_ptr<View> view;       // the element, or the list row whose elements make the line
    std::weak_ptr<View> target;     // what the item's number uses; none when it does nothing itself
    std::string text;               // label, value, state words and hint; a row's texts
    std::string label;              // the label alone, which names a section its heading begins
    int number = 0;                 // what the player types, from 1; 0 for what does nothing
    bool heading = false;
    bool dimmed = false;
    bool backButton = false;
    std::vector<ScreenPart> parts;  // a row's controls, when it holds more than one
    std::weak_ptr<View> list;       // the list the item stands in (a row, a header); none for other items
    bool listPlaces = false;        // the list puts each row at a place of its own (a map's squares)
    bool isRow = false;             // it is one of the list's rows,
    IndexPath place;                // and this one
    std::weak_ptr<View> container;  // what holds the item and its like: its list, or the view around its parent
    Point origin;                   // where it stands on the screen, which tells a grid's rows
};

struct ScreenTab {
    std::weak_ptr<View> view;
    std::string text;               // the title, and the badge when there is one
    bool selected = false;
};

struct Screen {
    ScreenKind kind = ScreenKind::page;
    std::weak_ptr<View> scope;                  // the modal view read, when one is up
    std::weak_ptr<ViewController> page;         // the page on top
    std::string name;                           // the page's or the alert's title; may be empty
    std::vector<ScreenItem> items;
    std::vector<ScreenTab> tabs;                // the tabs, while they can be reached

    // Whether the other reading shows the same page or panel (its elements may differ).
    bool isSameScreen(const Screen& other) const;
    // Whether the other reading of the same screen says exactly the same, item by item, in the
    // same lists and places: all that is read of one is read of the other, though a list may
    // have made its rows' views anew.
    bool readsTheSame(const Screen& other) const;
    // The 0-based index of the item for this view (a row's part counts as its row), or -1.
    int indexOf(const View* view) const;
    // Where a focus moved to the view lands: its own item, else, for a container such as a
    // section's header, the first item inside it, as a screen reader does; or -1.
    int indexOfFocus(const View* view) const;
    // The item the player means by this number, or none.
    const ScreenItem* numbered(int number) const;
    // Its index, or -1.
    int indexOfNumber(int number) const;
    // The highest number given (numbers may leave gaps).
    int highestNumber() const;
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
    // What a screen reader calls the page: the title's spoken label, else its title.
    static std::string pageName(const ViewController& page);
    // Every page the window holds: in tabs, in navigation stacks and presented.
    static std::vector<ViewController*> allPages(Window& window);
};

}
