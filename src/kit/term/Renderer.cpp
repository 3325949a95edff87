/*
 * Turns a Screen into the lines a player hears: whole, in parts, or only what changed since an
 * earlier reading. Whole and part readings advance through readNext, which reads a run of list
 * rows together where ListReading can and otherwise reads one item; changeLines walks the items
 * itself, guided by a ScreenDiff. ListTries carries what is known of the current run from one step
 * to the next, so each walk needs its own, moving forward. Parts are index ranges into the screen
 * they were made from and mean nothing for another.
 */
#include "kit/term/Renderer.hpp"

#include "kit/Accessibility.hpp"
#include "kit/View.hpp"
#include "kit/term/ListReading.hpp"
#include "kit/term/ScreenDiff.hpp"
#include "kit/term/Terminal.hpp"
#include "kit/term/TextSanitizer.hpp"

#include <algorithm>
#include <cctype>

namespace kit::term {
namespace {

// A part's letter after its row's number: 4a, 4b. Rows never hold more controls than letters.
constexpr std::string_view partLetters = "abcdefghijklmnopqrstuvwxyz";

// Only the last four letters are compared, in either case, so "Homepage" counts. The size check
// keeps the start of that comparison inside the name.
bool endsWithPage(const std::string& name)
{
    constexpr std::string_view page = "page";
    if (name.size() < page.size()) return false;
    return std::equal(page.begin(), page.end(), name.end() - static_cast<std::ptrdiff_t>(page.size()),
                      [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
}

void appendLines(std::vector<std::string>& lines, std::vector<std::string> more)
{
    lines.insert(lines.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
}

// Counts runs of characters other than spaces, so "4. Oak hut" is three words. Each line starts
// afresh: a word ending one line and a word opening the next are two.
std::size_t wordsIn(const std::vector<std::string>& lines)
{
    std::size_t count = 0;
    for (const auto& line : lines) {
        bool inWord = false;
        for (const char c : line) {
            const bool space = c == ' ';
            if (!space && !inWord) ++count;
            inWord = !space;
        }
    }
    return count;
}

// A heading's own words, without its state, value or hint, up to a comma that starts more.
std::string headingName(const ScreenItem& item)
{
    // A label "Tools, 3 new" gives "Tools"; without a comma the whole label is kept. Only an item
    // without a label falls back to its text, which loses ", heading" only at its very end.
    if (!item.label.empty()) return item.label.substr(0, item.label.find(", "));
    constexpr std::string_view word = ", heading";
    std::string name = item.text;
    if (const auto at = name.rfind(word); at != std::string::npos && at + word.size() == name.size()) name.erase(at);
    return name;
}

}

std::string Renderer::nameLine(const Screen& screen)
{
    const auto& name = screen.name;
    switch (screen.kind) {
    case ScreenKind::panel:
        return {};
    case ScreenKind::alert:
        return name.empty() ? "Alert" : "Alert: " + name;
    case ScreenKind::page:
        break;
    }
    // Has to come before name.back(), which needs at least one character.
    if (name.empty()) return {};
    if (std::string_view(".!?").find(name.back()) != std::string_view::npos) return name;
    // "Actions Homepage." rather than "Actions Homepage page."
    return endsWithPage(name) ? name + "." : name + " page.";
}

std::vector<std::string> Renderer::nameLines(const Screen& screen) const
{
    const auto name = nameLine(screen);
    if (name.empty()) return {};
    return Terminal::styledLines(name, Style::heading, colour);
}

std::vector<std::string> Renderer::readAll(const Screen& screen) const
{
    auto lines = nameLines(screen);
    appendLines(lines, readItems(screen, 0, screen.items.size()));
    if (screen.items.empty()) lines.emplace_back("Nothing to read on this screen.");
    return lines;
}

// One ListTries serves the whole stretch, and readNext returns the index after what it read, so a
// list read together is stepped over at once.
std::vector<std::string> Renderer::readItems(const Screen& screen, std::size_t first, std::size_t end) const
{
    std::vector<std::string> lines;
    ListTries tries;
    for (auto index = first; index < end;) index = readNext(screen, index, end, lines, tries);
    return lines;
}

// A new run clears the failures and possible starts of the last one. An item outside any run gives
// a runEnd equal to its own index, so worthTrying refuses it and the next index looks again. The
// run is cut at `end` so that a part never reads rows of the part after it.
void Renderer::ListTries::reach(const Screen& screen, std::size_t index, std::size_t end)
{
    // Within a run the rows after a start share its end, so it is looked for once a run.
    if (index < runEnd) return;
    *this = {index, std::min(ListReading::runEnd(screen, index), end), {}, 0};
}

// With fewestRows at 4, a run [10, 16) can be tried from 10, 11 and 12, but not from 13, where
// three rows are left. The first test keeps the unsigned subtraction from wrapping, and `possible`
// counts from the run's first row, so start 12 looks at its flag 2.
bool Renderer::ListTries::worthTrying(std::size_t index) const
{
    // Too few rows left to share anything: read would find nothing.
    return index < runEnd && runEnd - index >= ListReading::fewestRows && failures < listStartsTried &&
           (possible.empty() || possible[index - first]);
}

void Renderer::ListTries::failed(const Screen& screen)
{
    ++failures;
    // Worked out only after a first failure: a list that reads well from its first row never pays
    // for it.
    if (possible.empty()) possible = ListReading::possibleStarts(screen, first, runEnd);
}

// Appends either the rest of a run or a single item, and returns an index beyond `index`, which is
// what ends the callers' loops. When a run cannot be read from here, this row is read alone and
// the next row becomes the next start, so one odd row at the top does not spoil the list below it.
std::size_t Renderer::readNext(const Screen& screen, std::size_t index, std::size_t end, std::vector<std::string>& lines,
                               ListTries& tries) const
{
    tries.reach(screen, index, end);
    if (tries.worthTrying(index)) {
        if (const auto texts = ListReading::read(screen, index, tries.runEnd); !texts.empty()) {
            for (const auto& text : texts) appendLines(lines, Terminal::styledLines(text, Style::plain, colour));
            return tries.runEnd;
        }
        tries.failed(screen);
    }
    appendLines(lines, itemLines(screen, index));
    return index + 1;
}

bool Renderer::readsLongerThan(const Screen& screen, std::size_t words) const
{
    // Read as readAll reads, only as far as the answer: a long page is not read whole to
    // learn that it is long.
    std::size_t read = wordsIn(nameLines(screen));
    std::vector<std::string> lines;
    ListTries tries;
    for (std::size_t index = 0; index < screen.items.size() && read <= words;) {
        // Emptied each time because `read` already holds the earlier words; `tries` must live on,
        // or the run would be looked for again at each row.
        lines.clear();
        index = readNext(screen, index, screen.items.size(), lines, tries);
        read += wordsIn(lines);
    }
    return read > words;
}

// Gives no parts for a screen of at most openingWords, which callers take to mean that it is read
// whole. Items before the first of several headings belong to no part; readOpening reads them
// itself.
std::vector<PagePart> Renderer::partsOf(const Screen& screen) const
{
    if (!readsLongerThan(screen, openingWords)) return {};
    std::vector<PagePart> parts;
    // Items one after another into parts of at most partWords, a list's rows kept together
    // where they fit; the first part takes `name`, the ones after it say where they start.
    const auto addStretch = [&](std::string name, std::size_t first, std::size_t end) {
        std::size_t from = first;
        std::size_t words = 0;
        for (auto index = first; index < end;) {
            // runEnd returns `index` itself for an item that is not in a run, so the maximum makes
            // sure of moving on by at least one.
            auto next = std::min(std::max(index + 1, ListReading::runEnd(screen, index)), end);
            auto more = wordsIn(readItems(screen, index, next));
            // A list too long for one part is taken a row at a time. The rows left are measured
            // again at each step, so its tail is kept together once it fits.
            if (more > partWords && next > index + 1) {
                next = index + 1;
                more = wordsIn(itemLines(screen, index));
            }
            // Were partWords 100, pieces of 60, 30 and 40 words would give parts of 90 and 40. The
            // test on `from` prevents an empty part: a single item longer than partWords gets a
            // part to itself.
            if (index > from && words + more > partWords) {
                parts.push_back({name, from, index});
                const auto& item = screen.items[index];
                name = item.number > 0 ? "from item " + std::to_string(item.number) : headingName(item);
                from = index;
                words = 0;
            }
            words += more;
            index = next;
        }
        if (from < end) parts.push_back({name, from, end});
    };
    std::vector<std::size_t> headings;
    for (std::size_t index = 0; index < screen.items.size(); ++index) {
        if (screen.items[index].heading) headings.push_back(index);
    }
    // One heading would make only one part, so such a page is divided by length instead.
    if (headings.size() < 2) {
        addStretch("from the top", 0, screen.items.size());
        return parts;
    }
    // A page in sections has a part for each: part 2 is the second section, as the strip of
    // their names and the headings say, however long it is.
    for (std::size_t at = 0; at < headings.size(); ++at) {
        // Headings at 2 and 7 among 12 items give the parts [2, 7) and [7, 12).
        const auto end = at + 1 < headings.size() ? headings[at + 1] : screen.items.size();
        parts.push_back({headingName(screen.items[headings[at]]), headings[at], end});
    }
    return parts;
}

std::vector<std::string> Renderer::readOpening(const Screen& screen) const
{
    return readOpening(screen, readAll(screen));
}

// `all` must be what readAll gives for this same screen, since it is handed back as it is when
// short.
std::vector<std::string> Renderer::readOpening(const Screen& screen, std::vector<std::string> all) const
{
    // A short screen, most of them, is read whole: no need to read it again for its parts.
    if (wordsIn(all) <= openingWords) return all;
    const auto parts = partsOf(screen);
    // parts.front() below needs at least one part.
    if (parts.empty()) return all;
    auto lines = nameLines(screen);
    // What stands before the first section; a page divided by length starts its first part at 0,
    // so nothing is added.
    appendLines(lines, readItems(screen, 0, parts.front().first));
    // A strip of the sections' names before them says the parts already.
    std::string before;
    // Joined with spaces so that a name broken over two lines can still be found.
    for (const auto& line : lines) before += spokenText(line) + " ";
    // Only parts that begin with a heading have to be found by name; the others do not call for
    // the list.
    const bool named = std::all_of(parts.begin(), parts.end(), [&](const PagePart& part) {
        return !screen.items[part.first].heading || before.find(part.name) != std::string::npos;
    });
    if (!named) {
        std::string names;
        for (std::size_t number = 1; number <= parts.size(); ++number) {
            names += (number > 1 ? ", " : "") + std::to_string(number) + " " + parts[number - 1].name;
        }
        appendLines(lines, Terminal::styledLines("Parts: " + names + ".", Style::plain, colour));
    }
    // Read without its title because the closing line below already says which part it is.
    auto first = readPart(screen, parts, 1, false);
    // The first part is added only if it fits with the lines so far; the closing line is not
    // counted. With three parts, that line starts "Part 1 of 3; p for the next" if it fits, else
    // "3 parts; p for the first".
    const bool fits = wordsIn(lines) + wordsIn(first) <= openingWords;
    if (fits) appendLines(lines, std::move(first));
    const auto count = std::to_string(parts.size());
    std::string more = fits ? "Part 1 of " + count + "; p for the next" : count + " parts; p for the first";
    if (!named) more += ", p and a number for that one";
    appendLines(lines, Terminal::styledLines(more + ", r for all.", Style::plain, colour));
    return lines;
}

// Numbers count from 1, and one out of range reads as nothing. A part that opens with a heading
// gets no title even when asked, as the heading is read first anyway.
std::vector<std::string> Renderer::readPart(const Screen& screen, const std::vector<PagePart>& parts, std::size_t number,
                                           bool titled) const
{
    if (number == 0 || number > parts.size()) return {};
    const auto& part = parts[number - 1];
    std::vector<std::string> lines;
    if (titled && !screen.items[part.first].heading) {
        appendLines(lines, Terminal::styledLines("Part " + std::to_string(number) + " of " + std::to_string(parts.size()) + ", " +
                                                part.name + ".",
                                            Style::plain, colour));
    }
    appendLines(lines, readItems(screen, part.first, part.end));
    return lines;
}

// A heading that begins a part reads that whole part; anything else, including a heading on a
// screen too short for parts, reads as one item after "Focus: ". Parts are worked out only for
// headings because measuring them means reading the screen. `index` must be a valid item.
std::vector<std::string> Renderer::readFocus(const Screen& screen, std::size_t index) const
{
    const auto parts = screen.items[index].heading ? partsOf(screen) : std::vector<PagePart>();
    if (const auto number = partBeginningAt(parts, index)) return readPart(screen, parts, number);
    return itemLines(screen, index, "Focus: ");
}

// Since parts count from 1, 0 is free to mean that none begins here.
std::size_t Renderer::partBeginningAt(const std::vector<PagePart>& parts, std::size_t index)
{
    for (std::size_t number = 1; number <= parts.size(); ++number) {
        if (parts[number - 1].first == index) return number;
    }
    return 0;
}

// A page with another name is opened as new. Otherwise its name is followed by what changed, or,
// when nothing did, by the focused item and a reminder of how to hear the rest.
std::vector<std::string> Renderer::readReturn(const Screen& heard, const Screen& now, int focus) const
{
    if (now.name != heard.name) return readOpening(now);
    auto lines = nameLines(now);
    auto changes = changeLines(heard, now, ScreenDiff(heard, now));
    if (!changes.empty()) {
        appendLines(lines, std::move(changes));
        return lines;
    }
    // The sign is tested before the cast, which would turn a negative focus into a huge index.
    if (focus >= 0 && static_cast<std::size_t>(focus) < now.items.size()) {
        appendLines(lines, itemLines(now, static_cast<std::size_t>(focus)));
    }
    lines.emplace_back("r reads the whole page.");
    return lines;
}

std::vector<std::string> Renderer::readChanges(const Screen& before, const Screen& now, const View* focused,
                                              std::vector<std::string>* opening) const
{
    // Read from the top; a focus the game moved further down is said again at the end.
    const auto readFromTop = [&] {
        auto lines = readOpening(now);
        // Copied before the focus is added, so the caller gets the opening alone. It is left
        // untouched when only changes are read.
        if (opening) *opening = lines;
        if (const int focus = now.indexOfFocus(focused); focus > 0) {
            appendLines(lines, readFocus(now, static_cast<std::size_t>(focus)));
        }
        return lines;
    };
    // A page that changed its name ("Travelling" while a journey runs) reads as another.
    if (!now.isSameScreen(before) || now.name != before.name) return readFromTop();
    const ScreenDiff diff(before, now);
    // Everything went and something else came: another screen in all but name.
    if (diff.nothingContinues() && !before.items.empty() && !now.items.empty()) return readFromTop();

    auto lines = changeLines(before, now, diff);
    const int focus = now.indexOfFocus(focused);
    // A focused item that changed has just been read among the changes, so only an unchanged one
    // is added.
    if (focus >= 0 && !diff.changed(static_cast<std::size_t>(focus))) {
        appendLines(lines, readFocus(now, static_cast<std::size_t>(focus)));
    }
    return lines;
}

// What went, then what is new or reads differently, in reading order.
std::vector<std::string> Renderer::changeLines(const Screen& before, const Screen& now, const ScreenDiff& diff) const
{
    std::vector<std::string> lines;
    // These indexes belong to the earlier screen, so the text must come from `before`.
    for (const auto index : diff.gone()) {
        appendLines(lines, Terminal::styledLines("Gone: " + itemText(before, index), Style::plain, colour));
    }
    // A control back after a while has its number back, which the player knows already.
    const int highest = before.highestNumber();
    ListTries tries;
    for (std::size_t index = 0; index < now.items.size();) {
        // Many rows of one list or grid changed (the map moved): their shared words once.
        tries.reach(now, index, now.items.size());
        if (tries.worthTrying(index)) {
            std::vector<bool> said;
            std::size_t changes = 0;
            // The flags start at `index`, not at the run's first row, because read matches them to
            // the rows it is given.
            for (auto row = index; row < tries.runEnd; ++row) {
                said.push_back(diff.changed(row));
                changes += diff.changed(row) ? 1 : 0;
            }
            // Fewer changes are read one by one below, and that does not count as a failed try.
            if (changes >= ListReading::fewestRows) {
                if (const auto texts = ListReading::read(now, index, tries.runEnd, said); !texts.empty()) {
                    for (const auto& text : texts) appendLines(lines, Terminal::styledLines(text, Style::plain, colour));
                    // Steps over the unchanged rows too, which the flags have kept silent.
                    index = tries.runEnd;
                    continue;
                }
                tries.failed(now);
            }
        }
        if (diff.changed(index)) {
            const int number = now.items[index].number;
            // If the highest number before was 9, an unmatched item numbered 12 is "New: ", while
            // one returning as 4 is read without the prefix.
            const bool isNew = diff.earlier(index) < 0 && (number == 0 || number > highest);
            appendLines(lines, itemLines(now, index, isNew ? "New: " : ""));
        }
        ++index;
    }
    return lines;
}

// Two tabs read as "Tabs: 1 Map; 2 Tools, selected; t and a number."
std::vector<std::string> Renderer::readTabs(const Screen& screen) const
{
    if (screen.tabs.empty()) return {};
    std::string line = "Tabs: ";
    for (std::size_t index = 0; index < screen.tabs.size(); ++index) {
        const auto& tab = screen.tabs[index];
        line += std::to_string(index + 1) + " " + tab.text + (tab.selected ? ", selected; " : "; ");
    }
    line += "t and a number.";
    return Terminal::styledLines(line, Style::plain, colour);
}

// Tabs are compared by position and by text alone, so one that merely becomes selected is not
// announced. When their count differs, positions no longer match and the whole strip is read.
std::vector<std::string> Renderer::readTabChanges(const std::vector<ScreenTab>& before, const Screen& now) const
{
    if (before.empty() || now.tabs.empty()) return {};
    if (before.size() != now.tabs.size()) return readTabs(now);
    std::string changed;
    for (std::size_t index = 0; index < now.tabs.size(); ++index) {
        if (before[index].text == now.tabs[index].text) continue;
        changed += (changed.empty() ? "" : "; ") + std::to_string(index + 1) + " " + now.tabs[index].text;
    }
    if (changed.empty()) return {};
    return Terminal::styledLines("Tabs: " + changed + ".", Style::plain, colour);
}

// A row numbered 4 with two controls reads "4. Oak hut: 4a Build, 4b Sell". Letters stop at z,
// which keeps the index within partLetters.
std::string Renderer::itemText(const Screen& screen, std::size_t index)
{
    const auto& item = screen.items[index];
    const auto number = std::to_string(item.number);
    std::string text = item.number > 0 ? number + ". " + item.text : item.text;
    const auto parts = std::min(item.parts.size(), partLetters.size());
    for (std::size_t part = 0; part < parts; ++part) {
        text += (part == 0 ? ": " : ", ") + number + partLetters[part] + " " + item.parts[part].text;
    }
    return text;
}

std::vector<std::string> Renderer::itemLines(const Screen& screen, std::size_t index, std::string_view prefix) const
{
    const auto& item = screen.items[index];
    // An item that is both a heading and dimmed is styled as a heading.
    const Style style = item.heading ? Style::heading : item.dimmed ? Style::dimmed : Style::plain;
    return Terminal::styledLines(std::string(prefix) + itemText(screen, index), style, colour);
}

std::vector<std::string> Renderer::announcementLines(std::string_view text) const
{
    const auto safe = sanitizedText(text);
    // Tested after sanitizing, which may leave nothing of a text that was not empty.
    if (safe.empty()) return {};
    return Terminal::styledLines(safe, Style::announcement, colour);
}

}
