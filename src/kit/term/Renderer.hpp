#pragma once
// Turns what the screen reader read into the lines the player hears. A player should not
// hear old text again: after a command only what changed is read, unless another page or
// panel came up, which is read from its top (a long one in parts); a page heard before is
// named with what changed since. Every line is under 80 characters (longer texts go on
// over more lines) and carries its style from its first character.
#include "kit/term/ScreenReader.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace kit::term {

class ScreenDiff;

// A part of a long screen: a section from its heading, or a stretch of items.
struct PagePart {
    std::string name;           // the heading's words, or where the stretch starts
    std::size_t first = 0;      // its items: [first, end)
    std::size_t end = 0;
};

class Renderer {
public:
    // A screen longer than this many words opens in parts, unless the player asks for all of it.
    static constexpr std::size_t openingWords = 300;
    // The most words a part without a heading holds, and a section before it is cut in two.
    static constexpr std::size_t partWords = 250;

    explicit Renderer(bool colour = false) : colour(colour) {}

    // How the screen is named on arrival: "Camp page.", "Actions Homepage.", "Alert: Leave?";
    // empty for a panel or a page without a title.
    static std::string nameLine(const Screen& screen);
    // The name line as printed: styled and broken to measure; nothing when there is none.
    std::vector<std::string> nameLines(const Screen& screen) const;
    // The whole screen: its name, then one line an element, with a number when it does
    // something; the rows of a list or grid by what differs (ListReading).
    std::vector<std::string> readAll(const Screen& screen) const;
    // The items [first, end) as readAll reads them.
    std::vector<std::string> readItems(const Screen& screen, std::size_t first, std::size_t end) const;
    // The parts of a screen too long to hear at once: the sections its headings begin (a
    // section too long itself in stretches), else stretches of items. The items before the
    // first part are always read on arrival. None for a screen short enough.
    std::vector<PagePart> partsOf(const Screen& screen) const;
    // How a screen is read on arrival: whole when it is short; else its name, what comes
    // before its first part, the parts' names (unless those items named them already), the
    // first part as far as it fits, and how to hear the rest.
    std::vector<std::string> readOpening(const Screen& screen) const;
    // The same from the screen as readAll read it, which a short screen's opening is.
    std::vector<std::string> readOpening(const Screen& screen, std::vector<std::string> all) const;
    // One part, from its heading, or titled with its place when it has none; `number`
    // counts from 1.
    std::vector<std::string> readPart(const Screen& screen, const std::vector<PagePart>& parts, std::size_t number,
                                      bool titled = true) const;
    // The item a focus moved to, or, on a screen in parts, the part its heading begins.
    std::vector<std::string> readFocus(const Screen& screen, std::size_t index) const;
    // The number of the part that begins with the item at `index`, or 0.
    static std::size_t partBeginningAt(const std::vector<PagePart>& parts, std::size_t index);
    // Back on a page last heard as `heard`: its name, then what changed since; when nothing
    // did, the item at `focus` (an index, or -1 for none) and how to hear the rest.
    std::vector<std::string> readReturn(const Screen& heard, const Screen& now, int focus) const;
    // What a player who heard `before` needs of `now`: the whole screen when another page
    // or panel came up (then the focused element, unless it is the first) or when nothing
    // of it is left; else exactly the items gone ("Gone: 3. Fish"), then the new ("New: 4.
    // Hunt") and changed ones in reading order, then the focused element when the focus
    // moved to one not read already. `focused` is the element a post moved the focus to.
    // When the screen was read from its top, `opening` receives how it opens (readOpening).
    std::vector<std::string> readChanges(const Screen& before, const Screen& now, const View* focused,
                                         std::vector<std::string>* opening = nullptr) const;
    // The tabs on one line: "Tabs: 1 Actions, selected; 2 Craft; t and a number."
    std::vector<std::string> readTabs(const Screen& screen) const;
    // The tabs whose title or badge differ from what was heard, or nothing.
    std::vector<std::string> readTabChanges(const std::vector<ScreenTab>& before, const Screen& now) const;

    // An item as one text, before it is broken into lines: "4. Grassland Melody: 4a Play, 4b Stop".
    static std::string itemText(const Screen& screen, std::size_t index);
    std::vector<std::string> itemLines(const Screen& screen, std::size_t index, std::string_view prefix = {}) const;
    std::vector<std::string> announcementLines(std::string_view text) const;

private:
    // Reads the item at `index` (with the rest of its run when a list reads by what differs,
    // up to `end`) into `lines`; returns the index after what it read.
    // `tries` carries over from one call to the next, so that a long list that does not read
    // by what differs costs its length, not its length squared.
    // A run is read from at most this many of its possible starts: rows that share words
    // come early in any list, and a long one that does not read so is read row by row.
    static constexpr std::size_t listStartsTried = 32;
    struct ListTries {
        std::size_t first = 0;
        std::size_t runEnd = 0;
        std::vector<bool> possible;     // ListReading::possibleStarts of the run, once a start failed
        std::size_t failures = 0;
        // Begins the run at `index` when `index` is past the last one.
        void reach(const Screen& screen, std::size_t index, std::size_t end);
        bool worthTrying(std::size_t index) const;
        // Most runs read from their first row, so the other starts are weighed only after it.
        void failed(const Screen& screen);
    };
    std::size_t readNext(const Screen& screen, std::size_t index, std::size_t end, std::vector<std::string>& lines,
                         ListTries& tries) const;
    // Whether readAll would say more than `words` words.
    bool readsLongerThan(const Screen& screen, std::size_t words) const;
    std::vector<std::string> changeLines(const Screen& before, const Screen& now, const ScreenDiff& diff) const;

    bool colour;
};

}
