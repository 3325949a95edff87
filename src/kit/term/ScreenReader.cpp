#include "kit/term/ScreenReader.hpp"

#include "kit/Accessibility.hpp"
#include "kit/AccessibilityWalker.hpp"
#include "kit/AlertController.hpp"
#include "kit/CollectionView.hpp"
#include "kit/Control.hpp"
#include "kit/ListCell.hpp"
#include "kit/NavigationController.hpp"
#include "kit/TabBarController.hpp"
#include "kit/TableView.hpp"
#include "kit/Window.hpp"
#include "kit/term/TextSanitizer.hpp"

namespace kit::term {
namespace {

bool isBackButton(const View& view)
{
    auto* bar = dynamic_cast<NavigationBar*>(view.superview());
    return bar && &view == &bar->backButton();
}

bool isNavigationTitle(const View& view)
{
    auto* bar = dynamic_cast<NavigationBar*>(view.superview());
    return bar && &view == &bar->titleLabel();
}

bool isTab(const View& view)
{
    return dynamic_cast<TabBar*>(view.superview()) != nullptr;
}

// The same object by ownership, so that a page freed and another made at its address
// count as different; two empty references are the same.
template <class T>
bool same(const std::weak_ptr<T>& a, const std::weak_ptr<T>& b)
{
    return !a.owner_before(b) && !b.owner_before(a);
}

std::string joined(const std::vector<std::string>& parts, const char* separator)
{
    std::string text;
    for (const auto& part : parts) {
        if (part.empty()) continue;
        if (!text.empty()) text += separator;
        text += part;
    }
    return text;
}

// What a screen reader says of an element, without the role words that a number already
// implies (button, link): label, value, state and kind words, hint.
std::string spokenDescription(const View& element)
{
    std::vector<std::string> parts{spokenText(element.accessibilityLabel()), spokenText(element.accessibilityValue())};
    const auto traits = element.accessibilityTraits();
    const std::pair<AccessibilityTraits, const char*> words[] = {
        {AccessibilityTraits::header, "heading"},       {AccessibilityTraits::adjustable, "adjustable"},
        {AccessibilityTraits::textEntry, "text field"}, {AccessibilityTraits::image, "image"},
        {AccessibilityTraits::selected, "selected"},    {AccessibilityTraits::notEnabled, "dimmed"},
    };
    for (const auto& [trait, word] : words) {
        if (hasTrait(traits, trait)) parts.emplace_back(word);
    }
    parts.push_back(spokenText(element.accessibilityHint()));
    return sanitizedText(joined(parts, ", "));
}

// Whether activating a list row selects it: the list lets the player select, or the row
// has a tap of its own.
bool rowIsSelectable(const ListCell& row)
{
    if (row.onTapGesture) return true;
    for (const View* at = row.superview(); at; at = at->superview()) {
        if (auto* table = dynamic_cast<const TableView*>(at)) return table->allowsSelection;
        if (auto* grid = dynamic_cast<const CollectionView*>(at)) return grid->allowsSelection && grid->userInteractionEnabled;
    }
    return false;
}

// Whether using the element does something: a control, a gesture, a trait that says it
// can be pressed, adjusted or typed into, or a row that can be selected.
bool isUsable(const View& view)
{
    if (dynamic_cast<const Control*>(&view)) return true;
    if (view.onTapGesture || view.onLongPress || !view.gestureRecognizers().empty()) return true;
    constexpr auto operable = AccessibilityTraits::button | AccessibilityTraits::link | AccessibilityTraits::adjustable |
                              AccessibilityTraits::textEntry;
    if ((view.accessibilityTraits() & operable) != AccessibilityTraits::none) return true;
    if (auto* row = dynamic_cast<const ListCell*>(&view)) return rowIsSelectable(*row);
    return false;
}

// The list row an element is inside, not counting the element itself.
ListCell* rowAround(const View& element)
{
    for (View* at = element.superview(); at; at = at->superview()) {
        if (auto* row = dynamic_cast<ListCell*>(at)) return row;
    }
    return nullptr;
}

void addElement(View& element, Screen& screen)
{
    ScreenItem item;
    item.view = element.weak_from_this();
    item.backButton = isBackButton(element);
    const auto traits = element.accessibilityTraits();
    item.heading = hasTrait(traits, AccessibilityTraits::header);
    item.dimmed = hasTrait(traits, AccessibilityTraits::notEnabled);
    item.text = spokenDescription(element);
    // The bar's back button carries the title of the page it returns to; say where it goes.
    if (item.backButton && element.accessibilityLabel() != "Back") item.text = "Back to " + item.text;
    const bool usable = isUsable(element);
    if (usable) item.target = item.view;
    if (item.text.empty()) {
        // An empty text, as a screen reader skips it; something to use is still named.
        if (!usable) return;
        item.text = "Unlabelled";
    }
    screen.items.push_back(std::move(item));
}

// The elements of one row that holds controls, read as one line.
void addRow(ListCell& row, const std::vector<View*>& elements, Screen& screen)
{
    std::vector<std::string> texts;
    std::vector<View*> controls;
    for (View* element : elements) {
        if (isUsable(*element)) {
            controls.push_back(element);
        } else {
            texts.push_back(spokenDescription(*element));
        }
    }
    ScreenItem item;
    item.view = row.weak_from_this();
    item.text = joined(texts, ", ");
    const bool selectable = rowIsSelectable(row);
    if (selectable) item.target = item.view;
    if (controls.size() == 1 && !selectable) {
        // One control: the row's number uses it.
        const auto control = spokenDescription(*controls.front());
        item.text = item.text.empty() ? control : item.text + ": " + control;
        item.target = controls.front()->weak_from_this();
        item.dimmed = hasTrait(controls.front()->accessibilityTraits(), AccessibilityTraits::notEnabled);
    } else {
        for (View* control : controls) {
            auto text = spokenDescription(*control);
            item.parts.push_back({control->weak_from_this(), text.empty() ? "Unlabelled" : std::move(text)});
        }
    }
    if (item.text.empty() && item.parts.empty() && item.target.expired()) return;
    if (item.text.empty()) item.text = "Row";
    screen.items.push_back(std::move(item));
}

void addTab(View& element, Screen& screen)
{
    ScreenTab tab;
    tab.view = element.weak_from_this();
    // The tab's value starts with its place ("tab 2 of 5"), which the tab line says by its number.
    std::string text = element.accessibilityLabel();
    const auto value = element.accessibilityValue();
    if (const auto badge = value.find(", "); badge != std::string::npos) text += value.substr(badge);
    tab.text = sanitizedText(spokenText(text));
    tab.selected = hasTrait(element.accessibilityTraits(), AccessibilityTraits::selected);
    screen.tabs.push_back(std::move(tab));
}

// The list an element is inside, when that list has no rows at all.
View* emptyListAround(const View& element)
{
    for (View* at = element.superview(); at; at = at->superview()) {
        if (auto* table = dynamic_cast<TableView*>(at)) {
            for (int section = 0; section < table->numberOfSections(); ++section) {
                if (table->numberOfRows(section) > 0) return nullptr;
            }
            return table;
        }
        if (auto* grid = dynamic_cast<CollectionView*>(at)) {
            for (int section = 0; section < grid->numberOfSections(); ++section) {
                if (grid->numberOfItems(section) > 0) return nullptr;
            }
            return grid;
        }
    }
    return nullptr;
}

// One item an element in reading order, a row's elements together, the tabs apart. A list
// whose header is all there is says that it is empty, rather than leaving the player to
// wonder whether more is to come.
void readItems(const std::vector<View*>& elements, Screen& screen, const std::string& titleToSkip)
{
    bool titleSkipped = titleToSkip.empty();
    for (std::size_t index = 0; index < elements.size(); ++index) {
        View* element = elements[index];
        if (isTab(*element)) {
            addTab(*element, screen);
            continue;
        }
        // The page's or alert's title is said as its name.
        if (!titleSkipped && hasTrait(element->accessibilityTraits(), AccessibilityTraits::header) &&
            (isNavigationTitle(*element) || screen.kind == ScreenKind::alert) &&
            sanitizedText(spokenText(element->accessibilityLabel())) == titleToSkip) {
            titleSkipped = true;
            continue;
        }
        if (ListCell* row = rowAround(*element)) {
            std::vector<View*> inRow{element};
            while (index + 1 < elements.size() && rowAround(*elements[index + 1]) == row) inRow.push_back(elements[++index]);
            addRow(*row, inRow, screen);
            continue;
        }
        addElement(*element, screen);
        if (View* list = emptyListAround(*element)) {
            if (index + 1 == elements.size() || emptyListAround(*elements[index + 1]) != list) {
                ScreenItem empty;
                empty.view = list->weak_from_this();
                empty.text = "Empty list";
                screen.items.push_back(std::move(empty));
            }
        }
    }
    int number = 0;
    for (auto& item : screen.items) {
        if (!item.target.expired() || !item.parts.empty()) item.number = ++number;
    }
}

void collectPages(ViewController* page, std::vector<ViewController*>& pages)
{
    if (!page) return;
    pages.push_back(page);
    if (auto* tabs = dynamic_cast<TabBarController*>(page)) {
        for (const auto& tab : tabs->viewControllers()) collectPages(tab.get(), pages);
    } else if (auto* navigation = dynamic_cast<NavigationController*>(page)) {
        for (const auto& stacked : navigation->viewControllers()) collectPages(stacked.get(), pages);
    }
    collectPages(page->presentedViewController(), pages);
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
        if (items[index].view.lock().get() == view || items[index].target.lock().get() == view) {
            return static_cast<int>(index);
        }
        for (const auto& part : items[index].parts) {
            if (part.view.lock().get() == view) return static_cast<int>(index);
        }
    }
    return -1;
}

int Screen::indexOfFocus(const View* view) const
{
    if (const int own = indexOf(view); own >= 0 || !view) return own;
    for (std::size_t index = 0; index < items.size(); ++index) {
        auto item = items[index].view.lock();
        if (item && (item->isDescendant(*view) || view->isDescendant(*item))) return static_cast<int>(index);
    }
    return -1;
}

const ScreenItem* Screen::numbered(int number) const
{
    for (const auto& item : items) {
        if (item.number == number && number > 0) return &item;
    }
    return nullptr;
}

int Screen::numberedCount() const
{
    int count = 0;
    for (const auto& item : items) count = std::max(count, item.number);
    return count;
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

std::string ScreenReader::pageName(const ViewController& page)
{
    const auto& item = page.navigationItem();
    const auto& name = item.titleAccessibilityLabel() ? item.titleAccessibilityLabel()
                       : item.title()                 ? item.title()
                                                      : page.title();
    return sanitizedText(spokenText(name.value_or("")));
}

std::vector<ViewController*> ScreenReader::allPages(Window& window)
{
    std::vector<ViewController*> pages;
    collectPages(window.rootViewController(), pages);
    return pages;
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
    // A panel over a page is not the page: it is read as it is, without the page's name.
    if (page && screen.kind != ScreenKind::panel) screen.name = pageName(*page);
    readItems(accessibleElementsOfScope(scope), screen, screen.name);
    return screen;
}

Screen ScreenReader::readPanel(View& panel)
{
    Screen screen;
    screen.kind = ScreenKind::panel;
    screen.scope = panel.weak_from_this();
    readItems(accessibleElements(panel), screen, {});
    return screen;
}

}
