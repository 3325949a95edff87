/*
 * Draws a themed button and turns a tap into either a callback or a pushed page. The constructor
 * stores the settings, hooks up tapped and renders once; later changes to the public fields show
 * after the next render. For a destination, tapped searches the window's page tree from its root
 * to find the navigation stack that holds this button.
 */
#include "ui/CustomButtonDeclarative.hpp"

#include "kit/NavigationController.hpp"
#include "kit/TabBarController.hpp"
#include "kit/ViewController.hpp"
#include "kit/Window.hpp"
#include "ui/ThemeColor.hpp"

#include <utility>

namespace tarnix {
namespace {

// The innermost navigation stack on screen whose view holds the view, searching from the
// page down through stacks, tabs and presented pages.
kit::NavigationController* navigationHolding(const kit::View& view, kit::ViewController* page)
{
    // Ends the recursion for a page with nothing inside it or presented over it.
    if (!page) return nullptr;
    kit::NavigationController* found = nullptr;
    auto* navigation = dynamic_cast<kit::NavigationController*>(page);
    // Asks for the view only if it is loaded, so the search does not make pages load.
    if (navigation && navigation->viewIfLoaded() && view.isDescendant(*navigation->viewIfLoaded())) found = navigation;
    kit::ViewController* inside = nullptr;
    if (navigation) inside = navigation->topViewController();
    if (auto* tabs = dynamic_cast<kit::TabBarController*>(page)) inside = tabs->selectedViewController();
    // A deeper match replaces the outer one. If a stack inside a tab presents a second stack that
    // holds the button, the second is returned and the page is pushed there.
    for (auto* next : {inside, page->presentedViewController()}) {
        if (auto* deeper = navigationHolding(view, next)) found = deeper;
    }
    return found;
}

}

CustomButtonDeclarative::CustomButtonDeclarative(std::optional<std::string> title,
                                                 std::optional<std::string> bulletImageName, bool isPrioritised,
                                                 bool isBordered, std::function<void()> action, Destination destination)
    : title(std::move(title)), bulletImageName(std::move(bulletImageName)), isPrioritised(isPrioritised),
      isBordered(isBordered), action(std::move(action)), destination(std::move(destination))
{
    onTap = [this] { tapped(); };
    render();
}

void CustomButtonDeclarative::render()
{
    const kit::Color theme = themeColor();
    backgroundColor = isPrioritised ? theme : kit::Color::white();
    titleColor = isPrioritised ? kit::Color::systemYellow() : theme;
    layer.borderColor = isPrioritised ? kit::Color::white() : theme;
    layer.borderWidth = 1;
    layer.cornerRadius = cornerRadius;
    layer.masksToBounds = true;
    layer.shadowColor = kit::Color::black();
    layer.shadowOpacity = 0.75;
    layer.shadowRadius = 4;
    layer.shadowOffset = {2, 2};
    titleShrinksToFit = true;

    // The blanks go into the shown title alone: "Roll" appears as " Roll ", while the label below
    // is set from the plain title.
    if (title) kit::Button::setTitle(isBordered ? " " + *title + " " : *title);
    else kit::Button::setTitle(std::nullopt);
    setImageName(bulletImageName);
    setAccessibilityLabel(title.value_or(""));

    auto shape = frame();
    // Raises a low frame to 44 and keeps its origin and width; a taller frame stays as it is.
    if (shape.size.height < minimumHeight) {
        shape.size.height = minimumHeight;
        setFrame(shape);
    }
}

void CustomButtonDeclarative::tapped()
{
    if (!destination) {
        if (action) action();
        return;
    }
    auto* window = this->window();
    auto* navigation = window ? navigationHolding(*this, window->rootViewController()) : nullptr;
    // The page is made only once a stack is found, so a tap outside a window or a stack creates
    // nothing.
    if (navigation) navigation->pushViewController(destination(), true);
}

}
