#include "kit/term/Renderer.hpp"

#include "kit/View.hpp"
#include "kit/term/Terminal.hpp"
#include "kit/term/TextSanitizer.hpp"

#include <algorithm>

namespace kit::term {

std::vector<std::string> Renderer::readAll(const Screen& screen) const
{
    std::vector<std::string> lines;
    lines.reserve(screen.items.size() + 1);
    if (screen.kind == ScreenKind::alert) lines.push_back(Terminal::styled("Alert", Style::heading, colour));
    for (std::size_t index = 0; index < screen.items.size(); ++index) lines.push_back(itemLine(screen, index));
    if (screen.items.empty()) lines.emplace_back("Nothing to read on this screen.");
    return lines;
}

std::vector<std::string> Renderer::readChanges(const Screen& before, const Screen& now, const View* focused) const
{
    // Read from the top; a focus the game moved further down is said again at the end.
    const auto readFromTop = [&] {
        auto lines = readAll(now);
        if (const int focus = now.indexOfFocus(focused); focus > 0) {
            lines.push_back("Focus: " + itemLine(now, static_cast<std::size_t>(focus)));
        }
        return lines;
    };
    if (!now.isSameScreen(before)) return readFromTop();

    std::vector<std::size_t> changed;
    for (std::size_t index = 0; index < now.items.size(); ++index) {
        const int was = before.indexOf(now.items[index].view.lock().get());
        if (was != static_cast<int>(index) || before.items[static_cast<std::size_t>(was)].text != now.items[index].text) {
            changed.push_back(index);
        }
    }
    std::vector<std::string> gone;
    for (const auto& item : before.items) {
        auto view = item.view.lock();
        if (!view || now.indexOf(view.get()) < 0) gone.push_back(item.text);
    }
    const std::size_t differences = changed.size() + gone.size();
    if (differences > 1 && differences * 2 > now.items.size()) return readFromTop();

    std::vector<std::string> lines;
    for (const auto& text : gone) lines.push_back("Gone: " + text);
    for (auto index : changed) lines.push_back(itemLine(now, index));
    const int focus = now.indexOfFocus(focused);
    if (focus >= 0 && std::find(changed.begin(), changed.end(), static_cast<std::size_t>(focus)) == changed.end()) {
        lines.push_back("Focus: " + itemLine(now, static_cast<std::size_t>(focus)));
    }
    return lines;
}

std::string Renderer::itemLine(const Screen& screen, std::size_t index) const
{
    const auto& item = screen.items[index];
    const Style style = item.heading ? Style::heading : item.dimmed ? Style::dimmed : Style::plain;
    return std::to_string(index + 1) + ". " + Terminal::styled(item.text, style, colour);
}

std::string Renderer::announcementLine(std::string_view text) const
{
    return Terminal::styled(sanitizedText(text), Style::announcement, colour);
}

}
