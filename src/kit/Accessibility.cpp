/*
 * Keeps one process-wide record of what a screen reader was told and builds the words it would
 * speak for an element. Posts of every kind go through record, which stamps them with the run
 * loop's clock, stores them and then calls the listener. The focus is held weakly in the same
 * state; element posts and setFocusedElement move it. The rest is stateless text work:
 * accessibilityDescription passes label, value and hint through spokenText and joins what is left
 * with the trait words.
 */
#include "kit/Accessibility.hpp"

#include "kit/AttributedString.hpp"
#include "kit/Reset.hpp"
#include "kit/RunLoop.hpp"
#include "kit/TextScan.hpp"
#include "kit/Window.hpp"

#include <cstring>
#include <utility>

namespace kit {
namespace {

struct AccessibilityState {
    bool voiceOverRunning = false;
    std::vector<AccessibilityPost> posts;
    std::weak_ptr<View> focused;
    std::function<void(const AccessibilityPost&)> listener;
};

AccessibilityState& accessibilityState()
{
    // Allocated on first use and never deleted, so it can still be reached while other statics are
    // destroyed at exit. The hook assigns defaults in place, which keeps references to the state
    // valid.
    static AccessibilityState* instance = [] {
        auto* made = new AccessibilityState;
        ResetHooks::add("kit.Accessibility", [made] { *made = AccessibilityState{}; });
        return made;
    }();
    return *instance;
}

void record(AccessibilityPost post)
{
    auto& s = accessibilityState();
    post.time = RunLoop::main().now();
    s.posts.push_back(post);
    // The listener is copied first, so it may replace or clear itself while it runs. It gets the
    // local post, since a nested post could reallocate the list.
    if (auto listener = s.listener) listener(post);
}

}

bool Accessibility::isVoiceOverRunning()
{
    return accessibilityState().voiceOverRunning;
}

void Accessibility::setVoiceOverRunning(bool running)
{
    accessibilityState().voiceOverRunning = running;
}

void Accessibility::post(AccessibilityNotification kind, const std::string& text)
{
    record(AccessibilityPost{kind, text, {}, {}, 0});
}

void Accessibility::postCue(const std::string& word, const std::string& text)
{
    record(AccessibilityPost{AccessibilityNotification::announcement, text, word, {}, 0});
}

void Accessibility::post(AccessibilityNotification kind, View* element)
{
    std::weak_ptr<View> weak = element ? element->weak_from_this() : std::weak_ptr<View>();
    // Moved before the post is recorded, so a listener asking for the focused element already sees
    // the new one. A null element leaves the focus where it was.
    if (element && kind != AccessibilityNotification::announcement) accessibilityState().focused = weak;
    record(AccessibilityPost{kind, {}, {}, weak, 0});
}

View* Accessibility::focusedElement()
{
    auto view = accessibilityState().focused.lock();
    // A live view taken out of its window is not reported, but stays stored and is reported again
    // once it is back in one.
    if (!view || !view->window()) return nullptr;
    return view.get();
}

void Accessibility::setFocusedElement(View* element)
{
    accessibilityState().focused = element ? element->weak_from_this() : std::weak_ptr<View>();
}

const std::vector<AccessibilityPost>& Accessibility::posts()
{
    // This is the live list: later posts appear in it and may invalidate iterators into it.
    return accessibilityState().posts;
}

void Accessibility::setListener(std::function<void(const AccessibilityPost&)> listener)
{
    accessibilityState().listener = std::move(listener);
}

void Accessibility::reset()
{
    accessibilityState() = AccessibilityState{};
}

std::string spokenText(std::string text)
{
    // 0xEF is the first byte of the replacement character's three-byte UTF-8 form, so a text
    // without it skips the longer search.
    if (text.find('\xEF') != std::string::npos) {
        for (auto at = text.find(AttributedString::objectReplacementCharacter); at != std::string::npos;
             at = text.find(AttributedString::objectReplacementCharacter)) {
            text.erase(at, 3);
        }
    }
    // A run of blanks becomes its first, none at either end: the spans between runs are
    // moved up whole, found eight bytes at a time, as most texts have few runs or none.
    std::size_t kept = 0;
    std::size_t from = text.find_first_not_of(' ');
    while (from != std::string::npos) {
        const auto pair = findDoubleSpace(text, from);
        // The span keeps the first blank of the pair. In "a  b" the pair is at 1 and end is 2, so
        // "a " is kept; from becomes 3 and "b" moves to offset 2, giving "a b".
        const auto end = pair == std::string::npos ? text.size() : pair + 1;
        if (kept != from) std::memmove(text.data() + kept, text.data() + from, end - from);
        kept += end - from;
        from = pair == std::string::npos ? pair : text.find_first_not_of(' ', end);
    }
    // A blank at the end of the text was kept with its span. Each span starts with a non-blank, so
    // one step back is enough.
    if (kept > 0 && text[kept - 1] == ' ') --kept;
    text.resize(kept);
    return text;
}

std::string accessibilityDescription(const View& element)
{
    std::vector<std::string> parts;
    auto add = [&parts](const std::string& text) {
        std::string spoken = spokenText(text);
        // Texts that are empty once cleaned are left out, so no stray separators appear: label "
        // Play ", no value, the button trait and no hint give "Play, button".
        if (!spoken.empty()) parts.push_back(std::move(spoken));
    };
    add(element.accessibilityLabel());
    add(element.accessibilityValue());
    const auto traits = element.accessibilityTraits();
    // The words are spoken in the order of this table.
    const std::pair<AccessibilityTraits, const char*> words[] = {
        {AccessibilityTraits::header, "heading"},     {AccessibilityTraits::button, "button"},
        {AccessibilityTraits::link, "link"},          {AccessibilityTraits::adjustable, "adjustable"},
        {AccessibilityTraits::textEntry, "text field"}, {AccessibilityTraits::image, "image"},
        {AccessibilityTraits::selected, "selected"},  {AccessibilityTraits::notEnabled, "dimmed"},
    };
    for (const auto& [trait, word] : words) {
        if (hasTrait(traits, trait)) parts.emplace_back(word);
    }
    add(element.accessibilityHint());
    std::string line;
    for (const auto& part : parts) {
        if (!line.empty()) line += ", ";
        line += part;
    }
    return line;
}

}
