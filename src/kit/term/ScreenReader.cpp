#include "kit/term/ScreenReader.hpp"

#include "kit/Accessibility.hpp"
#include "kit/AccessibilityWalker.hpp"
#include "kit/AlertController.hpp"
#include "kit/CollectionView.hpp"
#include "kit/CollectionViewFlowLayout.hpp"
#include "kit/Control.hpp"
#include "kit/ListCell.hpp"
#include "kit/NavigationController.hpp"
#include "kit/TabBarController.hpp"
#include "kit/TableView.hpp"
#include "kit/NavigationBar.hpp"
#include "kit/Window.hpp"
#include "kit/term/TextSanitizer.hpp"

#include <algorithm>
#include <optional>
#include <string_view>
#include <unordered_map>

namespace kit::term {
namespace {

// Where an element stands, found once for each parent: an element's parent decides whether
// it is a bar's back button or title, a tab, inside a list row, or inside a list that has
// no rows. Most elements share their parent with the one before (a grid's cells, a row's
// texts), so a read asks each ancestor once rather than once per element.
struct Surroundings {
    NavigationBar* bar = nullptr;   // the parent, when it is a navigation bar
    bool inTabBar = false;
    ListCell* row = nullptr;        // the nearest list row from the parent up
    View* list = nullptr;           // the nearest list from the parent up
    bool listSelects = false;       // that list lets the player select its rows
    bool listPlaces = false;        // that list puts each row at a place of its own
    std::optional<bool> listEmpty;  // whether that list has no rows, once asked
};

Surroundings surroundingsOf(View* parent)
{
    Surroundings found;
    if (!parent) return found;
    found.bar = dynamic_cast<NavigationBar*>(parent);
    found.inTabBar = !found.bar && dynamic_cast<TabBar*>(parent) != nullptr;
    for (View* at = parent; at && !(found.row && found.list); at = at->superview()) {
        if (!found.row) found.row = dynamic_cast<ListCell*>(at);
        if (found.list) continue;
        if (auto* table = dynamic_cast<TableView*>(at)) {
            found.list = table;
            found.listSelects = table->allowsSelection;
        } else if (auto* grid = dynamic_cast<CollectionView*>(at)) {
            found.list = grid;
            found.listSelects = grid->allowsSelection && grid->userInteractionEnabled;
            found.listPlaces = dynamic_cast<CollectionViewFlowLayout*>(&grid->collectionViewLayout()) == nullptr;
        }
    }
    return found;
}

bool hasNoRows(View& list)
{
    if (auto* table = dynamic_cast<TableView*>(&list)) {
        for (int section = 0; section < table->numberOfSections(); ++section) {
            if (table->numberOfRows(section) > 0) return false;
        }
        return true;
    }
    auto& grid = static_cast<CollectionView&>(list);
    for (int section = 0; section < grid.numberOfSections(); ++section) {
        if (grid.numberOfItems(section) > 0) return false;
    }
    return true;
}

// The surroundings of each parent met in one read. The map's nodes stay where they are as
// it grows, so what `of` answers stays good for the whole read.
class Places {
public:
    Surroundings& of(View* parent)
    {
        if (parent == lastParent && last) return *last;
        auto [at, added] = known.try_emplace(parent);
        if (added) at->second = surroundingsOf(parent);
        lastParent = parent;
        last = &at->second;
        return *last;
    }

    // The list around the element with this parent, when that list has no rows at all.
    View* emptyListAround(View* parent)
    {
        auto& around = of(parent);
        if (!around.list) return nullptr;
        if (!around.listEmpty) around.listEmpty = hasNoRows(*around.list);
        return *around.listEmpty ? around.list : nullptr;
    }

private:
    std::unordered_map<const View*, Surroundings> known;
    const View* lastParent = nullptr;
    Surroundings* last = nullptr;
};

// The same object by ownership, so that a page freed and another made at its address
// count as different; two empty references are the same.
template <class T>
bool same(const std::weak_ptr<T>& a, const std::weak_ptr<T>& b)
{
    return !a.owner_before(b) && !b.owner_before(a);
}

// Adds one part of a line, after ", " when the line has something already; after a colon
// only a blank ("is: 10%"), and after a sentence's end the part starts a sentence of its own
// ("Go to leaderboards. Heading").
void appendPart(std::string& text, std::string_view part)
{
    if (part.empty()) return;
    const char last = text.empty() ? '\0' : text.back();
    if (last == ':' || last == ';') {
        text += ' ';
    } else if (last == '.' || last == '!' || last == '?') {
        text += ' ';
        if (part.front() >= 'a' && part.front() <= 'z') {
            text += static_cast<char>(part.front() - 'a' + 'A');
            part.remove_prefix(1);
        }
    } else if (last != '\0') {
        text += ", ";
    }
    text += part;
}

// What a screen reader says of an element, without the role words that a number already
// implies (button, link): label (already as spoken), value, state and kind words, hint.
std::string spokenDescriptionOfLabel(const View& element, AccessibilityTraits traits, std::string spokenLabel)
{
    std::string text = std::move(spokenLabel);
    appendPart(text, spokenText(element.accessibilityValue()));
    const std::pair<AccessibilityTraits, std::string_view> words[] = {
        {AccessibilityTraits::header, "heading"},       {AccessibilityTraits::adjustable, "adjustable"},
        {AccessibilityTraits::textEntry, "text field"}, {AccessibilityTraits::image, "image"},
        {AccessibilityTraits::selected, "selected"},    {AccessibilityTraits::notEnabled, "dimmed"},
    };
    for (const auto& [trait, word] : words) {
        if (hasTrait(traits, trait)) appendPart(text, word);
    }
    appendPart(text, spokenText(element.accessibilityHint()));
    sanitize(text);
    return text;
}

std::string spokenDescription(const View& element, AccessibilityTraits traits, std::string label)
{
    return spokenDescriptionOfLabel(element, traits, spokenText(std::move(label)));
}

std::string spokenDescription(const View& element)
{
    return spokenDescription(element, element.accessibilityTraits(), element.accessibilityLabel());
}

// Whether using the element does something: a control, a gesture, a trait that says it
// can be pressed, adjusted or typed into, or a row that can be selected (the list lets the
// player select, or the row has a tap of its own).
// `asRow` is the view as a list's row, when it is one.
bool isUsable(const View& view, AccessibilityTraits traits, Places& places, const ListCell* asRow)
{
    // The cheap questions first: most usable elements say so by their traits.
    constexpr auto operable = AccessibilityTraits::button | AccessibilityTraits::link | AccessibilityTraits::adjustable |
                              AccessibilityTraits::textEntry;
    if ((traits & operable) != AccessibilityTraits::none) return true;
    if (view.onTapGesture || view.onLongPress || !view.gestureRecognizers().empty()) return true;
    // A row is never a control.
    if (asRow) return places.of(view.superview()).listSelects;
    return dynamic_cast<const Control*>(&view) != nullptr;
}

bool rowIsSelectable(ListCell& row, Places& places)
{
    return row.onTapGesture || places.of(row.superview()).listSelects;
}

// Where the item stands: in a list (a row, a section's header), the list, and the row
// when it is one of the list's cells; else the view around the element's own parent, which
// holds the element's like (a grid of squares, each a button inside a tile); and its place
// on the screen.
void placeItem(ScreenItem& item, View& view, Places& places, ListCell* asRow)
{
    item.origin = view.convert(view.bounds().origin, nullptr);
    const auto& around = places.of(view.superview());
    if (View* list = around.list) {
        item.container = list->weak_from_this();
        item.list = item.container;
        item.listPlaces = around.listPlaces;
        if (asRow) {
            item.isRow = true;
            item.place = asRow->indexPath();
        }
        return;
    }
    View* parent = view.superview();
    View* holder = parent && parent->superview() ? parent->superview() : parent;
    if (holder) item.container = holder->weak_from_this();
}

void addElement(View& element, const Surroundings& around, Screen& screen, Places& places)
{
    ScreenItem item;
    item.view = element.weak_from_this();
    // A row stands in a list; outside one a cell is read as any other view.
    auto* asRow = around.list ? dynamic_cast<ListCell*>(&element) : nullptr;
    placeItem(item, element, places, asRow);
    item.backButton = around.bar && &element == &around.bar->backButton();
    const auto traits = element.accessibilityTraits();
    item.heading = hasTrait(traits, AccessibilityTraits::header);
    item.dimmed = hasTrait(traits, AccessibilityTraits::notEnabled);
    auto label = element.accessibilityLabel();
    // The bar's back button carries the title of the page it returns to; say where it goes.
    const bool namesPage = item.backButton && label != "Back";
    label = spokenText(std::move(label));
    item.label = sanitizedText(label);
    item.text = spokenDescriptionOfLabel(element, traits, std::move(label));
    if (namesPage) item.text.insert(0, "Back to ");
    const bool usable = isUsable(element, traits, places, asRow);
    if (usable) item.target = item.view;
    if (item.text.empty()) {
        // An empty text, as a screen reader skips it; something to use is still named.
        if (!usable) return;
        item.text = "Unlabelled";
    }
    screen.items.push_back(std::move(item));
}

// The elements of one row that holds controls, read as one line.
void addRow(ListCell& row, const std::vector<View*>& elements, Screen& screen, Places& places)
{
    ScreenItem item;
    std::vector<View*> controls;
    AccessibilityTraits controlTraits = AccessibilityTraits::none;
    for (View* element : elements) {
        const auto traits = element->accessibilityTraits();
        if (isUsable(*element, traits, places, dynamic_cast<const ListCell*>(element))) {
            controls.push_back(element);
            controlTraits = traits;
        } else {
            appendPart(item.text, spokenDescription(*element, traits, element->accessibilityLabel()));
        }
    }
    item.view = row.weak_from_this();
    placeItem(item, row, places, &row);
    const bool selectable = rowIsSelectable(row, places);
    if (selectable) item.target = item.view;
    if (controls.size() == 1 && (!selectable || item.text.empty())) {
        // One control, or a row that is nothing but its control: the row's number uses it.
        auto control = spokenDescription(*controls.front(), controlTraits, controls.front()->accessibilityLabel());
        item.text = item.text.empty() ? std::move(control) : item.text + ": " + control;
        item.target = controls.front()->weak_from_this();
        item.dimmed = hasTrait(controlTraits, AccessibilityTraits::notEnabled);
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
    if (const auto badge = value.find(", "); badge != std::string::npos) text.append(value, badge);
    tab.text = sanitizedText(spokenText(std::move(text)));
    tab.selected = hasTrait(element.accessibilityTraits(), AccessibilityTraits::selected);
    screen.tabs.push_back(std::move(tab));
}

// One item an element in reading order, a row's elements together, the tabs apart. A list
// whose header is all there is says that it is empty, rather than leaving the player to
// wonder whether more is to come.
void readItems(const std::vector<View*>& elements, Screen& screen, const std::string& titleToSkip)
{
    Places places;
    screen.items.reserve(elements.size());
    bool titleSkipped = titleToSkip.empty();
    std::vector<View*> inRow;
    for (std::size_t index = 0; index < elements.size(); ++index) {
        View* element = elements[index];
        const Surroundings& around = places.of(element->superview());
        if (around.inTabBar) {
            addTab(*element, screen);
            continue;
        }
        // The page's or alert's title is said as its name.
        if (!titleSkipped && hasTrait(element->accessibilityTraits(), AccessibilityTraits::header) &&
            ((around.bar && element == &around.bar->titleLabel()) || screen.kind == ScreenKind::alert) &&
            sanitizedText(spokenText(element->accessibilityLabel())) == titleToSkip) {
            titleSkipped = true;
            continue;
        }
        if (ListCell* row = around.row) {
            inRow.assign(1, element);
            while (index + 1 < elements.size() && places.of(elements[index + 1]->superview()).row == row) {
                inRow.push_back(elements[++index]);
            }
            addRow(*row, inRow, screen, places);
            continue;
        }
        addElement(*element, around, screen, places);
        if (View* list = places.emptyListAround(element->superview());
            list && (index + 1 == elements.size() || places.emptyListAround(elements[index + 1]->superview()) != list)) {
            ScreenItem empty;
            empty.view = list->weak_from_this();
            empty.text = "Empty list";
            screen.items.push_back(std::move(empty));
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

bool Screen::readsTheSame(const Screen& other) const
{
    const auto sameItem = [](const ScreenItem& a, const ScreenItem& b) {
        return a.text == b.text && a.label == b.label && a.number == b.number && a.heading == b.heading &&
               a.dimmed == b.dimmed && a.backButton == b.backButton && a.listPlaces == b.listPlaces &&
               a.isRow == b.isRow && a.place == b.place && a.origin.x == b.origin.x && a.origin.y == b.origin.y &&
               a.target.expired() == b.target.expired() && same(a.list, b.list) && same(a.container, b.container) &&
               std::equal(a.parts.begin(), a.parts.end(), b.parts.begin(), b.parts.end(),
                          [](const ScreenPart& x, const ScreenPart& y) { return x.text == y.text; });
    };
    const auto sameTab = [](const ScreenTab& a, const ScreenTab& b) { return a.text == b.text && a.selected == b.selected; };
    return isSameScreen(other) && name == other.name &&
           std::equal(items.begin(), items.end(), other.items.begin(), other.items.end(), sameItem) &&
           std::equal(tabs.begin(), tabs.end(), other.tabs.begin(), other.tabs.end(), sameTab);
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
    const int index = indexOfNumber(number);
    return index < 0 ? nullptr : &items[static_cast<std::size_t>(index)];
}

int Screen::indexOfNumber(int number) const
{
    if (number <= 0) return -1;
    for (std::size_t index = 0; index < items.size(); ++index) {
        if (items[index].number == number) return static_cast<int>(index);
    }
    return -1;
}

int Screen::highestNumber() const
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
