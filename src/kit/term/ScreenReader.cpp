#include "kit/term/ScreenReader.hpp"

#include "kit/Accessibility.hpp"
#include "kit/AccessibilityWalker.hpp"
#include "kit/AlertController.hpp"
#include "kit/NavigationController.hpp"
#include "kit/TabBarController.hpp"
#include "kit/Window.hpp"
#include "kit/term/TextSanitizer.hpp"

namespace kit::term {
namespace {

bool isBackButton(const View& view)
{
    auto* bar = dynamic_cast<NavigationBar*>(view.superview());
    return bar && &view == &bar->backButton();
}

// A tab's 1-based number when the view is a button of a tab bar.
int tabNumber(const View& view)
{
    auto* bar = dynamic_cast<TabBar*>(view.superview());
    if (!bar) return 0;
    const auto buttons = bar->buttons();
    for (std::size_t index = 0; index < buttons.size(); ++index) {
        if (buttons[index] == &view) return static_cast<int>(index) + 1;
    }
    return 0;
}

// The same object by ownership, so that a page freed and another made at its address
// count as different; two empty references are the same.
template <class T>
bool same(const std::weak_ptr<T>& a, const std::weak_ptr<T>& b)
{
    return !a.owner_before(b) && !b.owner_before(a);
}

// One item an element, in reading order.
void readItems(View& root, Screen& screen)
{
    for (View* element : accessibleElements(root)) {
        ScreenItem item;
        item.view = element->weak_from_this();
        item.backButton = isBackButton(*element);
        item.tab = tabNumber(*element);
        const auto traits = element->accessibilityTraits();
        item.heading = hasTrait(traits, AccessibilityTraits::header);
        item.dimmed = hasTrait(traits, AccessibilityTraits::notEnabled);
        std::string text = accessibilityDescription(*element);
        // The bar's back button carries the title of the page it returns to; say where it goes.
        if (item.backButton && element->accessibilityLabel() != "Back") text = "Back to " + text;
        item.text = sanitizedText(text);
        if (item.text.empty()) {
            // An empty text, as a screen reader skips it; something to use is still named.
            if (!element->onTapGesture && !element->onLongPress) continue;
            item.text = "Unlabelled";
        }
        screen.items.push_back(std::move(item));
    }
}

}

bool Screen::isSameScreen(const Screen& other) const
{
    return kind == other.kind && same(scope, other.scope) && same(page, other.page);
}

int Screen::indexOf(const View* view) const
{
    if (!view) return -1;
    for (std::size_t index = 0; index < items.size(); ++index) {
        if (items[index].view.lock().get() == view) return static_cast<int>(index);
    }
    return -1;
}

int Screen::indexOfFocus(const View* view) const
{
    if (const int own = indexOf(view); own >= 0 || !view) return own;
    for (std::size_t index = 0; index < items.size(); ++index) {
        auto item = items[index].view.lock();
        if (item && item->isDescendant(*view)) return static_cast<int>(index);
    }
    return -1;
}

ViewController* ScreenReader::visiblePage(Window& window)
{
    ViewController* page = window.topPresentedViewController();
    while (page) {
        if (auto* tabs = dynamic_cast<TabBarController*>(page)) {
            if (!tabs->selectedViewController()) break;
            page = tabs->selectedViewController();
        } else if (auto* navigation = dynamic_cast<NavigationController*>(page)) {
            if (!navigation->topViewController()) break;
            page = navigation->topViewController();
        } else {
            break;
        }
    }
    return page;
}

Screen ScreenReader::read(Window* window)
{
    Screen screen;
    if (!window) return screen;
    View& scope = accessibilityScope(*window);
    ViewController* page = visiblePage(*window);
    if (page) screen.page = page->weak_from_this();
    if (&scope != window) {
        screen.scope = scope.weak_from_this();
        auto* alert = dynamic_cast<AlertController*>(window->topPresentedViewController());
        screen.kind = alert && alert->viewIfLoaded() == &scope ? ScreenKind::alert : ScreenKind::panel;
    }
    readItems(*window, screen);
    return screen;
}

Screen ScreenReader::readPanel(View& panel)
{
    Screen screen;
    screen.kind = ScreenKind::panel;
    screen.scope = panel.weak_from_this();
    readItems(panel, screen);
    return screen;
}

}
