#include "kit/term/Renderer.hpp"

#include "kit/View.hpp"
#include "kit/term/Terminal.hpp"
#include "kit/term/TextSanitizer.hpp"

#include <algorithm>
#include <cctype>

namespace kit::term {
namespace {

// A part's letter after its row's number: 4a, 4b. Rows never hold more controls than letters.
constexpr std::string_view partLetters = "abcdefghijklmnopqrstuvwxyz";

bool endsWithPage(const std::string& name)
{
    constexpr std::string_view page = "page";
    if (name.size() < page.size()) return false;
    return std::equal(page.begin(), page.end(), name.end() - static_cast<std::ptrdiff_t>(page.size()),
                      [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
}

// The item whose own view is this one, not a part of it.
int itemWithView(const Screen& screen, const View* view)
{
    if (!view) return -1;
    for (std::size_t index = 0; index < screen.items.size(); ++index) {
        if (screen.items[index].view.lock().get() == view) return static_cast<int>(index);
    }
    return -1;
}

// Two items that read the same but for their numbers.
bool readsAlike(const ScreenItem& a, const ScreenItem& b)
{
    return a.text == b.text && std::equal(a.parts.begin(), a.parts.end(), b.parts.begin(), b.parts.end(),
                                          [](const auto& x, const auto& y) { return x.text == y.text; });
}

void appendLines(std::vector<std::string>& lines, std::vector<std::string> more)
{
    lines.insert(lines.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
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
    for (std::size_t index = 0; index < screen.items.size(); ++index) appendLines(lines, itemLines(screen, index));
    if (screen.items.empty()) lines.emplace_back("Nothing to read on this screen.");
    return lines;
}

std::vector<std::string> Renderer::readReturn(const Screen& screen, int focus, bool changed) const
{
    auto lines = nameLines(screen);
    if (focus >= 0 && static_cast<std::size_t>(focus) < screen.items.size()) {
        appendLines(lines, itemLines(screen, static_cast<std::size_t>(focus)));
    }
    lines.emplace_back(changed ? "Changed since; r reads the whole page." : "r reads the whole page.");
    return lines;
}

std::vector<std::string> Renderer::readChanges(const Screen& before, const Screen& now, const View* focused) const
{
    // Read from the top; a focus the game moved further down is said again at the end.
    const auto readFromTop = [&] {
        auto lines = readAll(now);
        if (const int focus = now.indexOfFocus(focused); focus > 0) {
            appendLines(lines, itemLines(now, static_cast<std::size_t>(focus), "Focus: "));
        }
        return lines;
    };
    if (!now.isSameScreen(before)) return readFromTop();

    // An item whose only change is its number is read again, but it does not make the page
    // "mostly changed": a button that went should not make the rest of the page heard again.
    std::vector<std::size_t> changed;
    std::size_t renumbered = 0;
    for (std::size_t index = 0; index < now.items.size(); ++index) {
        const int was = itemWithView(before, now.items[index].view.lock().get());
        if (was >= 0 && itemText(before, static_cast<std::size_t>(was)) == itemText(now, index)) continue;
        changed.push_back(index);
        if (was >= 0 && readsAlike(before.items[static_cast<std::size_t>(was)], now.items[index])) ++renumbered;
    }
    std::vector<std::string> gone;
    for (const auto& item : before.items) {
        auto view = item.view.lock();
        if (!view || itemWithView(now, view.get()) < 0) gone.push_back(item.text);
    }
    const int focus = now.indexOfFocus(focused);
    const bool focusChanged =
        focus >= 0 && std::find(changed.begin(), changed.end(), static_cast<std::size_t>(focus)) != changed.end();
    // When the game moves the focus to what changed, that is what to hear, not the page again.
    const std::size_t differences = changed.size() - renumbered + gone.size();
    if (!focusChanged && differences > 1 && differences * 2 > now.items.size()) return readFromTop();

    std::vector<std::string> lines;
    for (const auto& text : gone) appendLines(lines, Terminal::styledLines("Gone: " + text, Style::plain, colour));
    for (auto index : changed) appendLines(lines, itemLines(now, index));
    if (focus >= 0 && !focusChanged) {
        appendLines(lines, itemLines(now, static_cast<std::size_t>(focus), "Focus: "));
    }
    return lines;
}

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
    const Style style = item.heading ? Style::heading : item.dimmed ? Style::dimmed : Style::plain;
    return Terminal::styledLines(std::string(prefix) + itemText(screen, index), style, colour);
}

std::vector<std::string> Renderer::announcementLines(std::string_view text) const
{
    const auto safe = sanitizedText(text);
    if (safe.empty()) return {};
    return Terminal::styledLines(safe, Style::announcement, colour);
}

}
