/*
 * Paints the app's bars and window background in one pass. colourBars reads the theme colour once,
 * applies it to the tab bar and the key window, and hands the danger-dependent colour to
 * colourNavigationBars. That method walks the tabs and also paints the strip that statusBarView
 * finds or makes. Without a tab bar controller, colourBars changes just the window's background.
 */
#include "ui/BarsColorer.hpp"

#include "kit/Application.hpp"
#include "kit/NavigationController.hpp"
#include "kit/TabBarController.hpp"
#include "kit/Window.hpp"
#include "ui/ColorConfig.hpp"
#include "ui/FontConfig.hpp"
#include "ui/ThemeColor.hpp"

namespace tarnix {
namespace {

// Does not fit in 32 bits, so the constant and the view's tag need a 64-bit type.
constexpr std::int64_t statusBarTag = 38482458385;
constexpr double statusBarHeight = 47;

kit::Color safeGreen()
{
    return kit::Color::rgba(0, 200.0 / 255, 0);
}

kit::TextAttributes titleAttributes()
{
    return kit::TextAttributes{FontConfig::titleFont(), ColorConfig::white(), std::nullopt};
}

}

void BarsColorer::colourBars(std::optional<bool> isDanger) const
{
    const kit::Color theme = themeColor();
    // Three cases: no value gives the theme colour, true gives red and false gives green. Testing
    // the optional first keeps "no value" apart from false.
    const kit::Color navigationColor = !isDanger ? theme : *isDanger ? kit::Color::red() : safeGreen();

    if (tabBarController) {
        kit::TabBar& bar = tabBarController->tabBar();
        bar.barTintColor = theme;
        bar.tintColor = kit::Color::lightGray();
        bar.unselectedItemTintColor = kit::Color::white();
        kit::BarAppearance appearance;
        appearance.isOpaque = true;
        appearance.backgroundColor = theme;
        appearance.normal = {kit::Color::white(), kit::TextAttributes{std::nullopt, kit::Color::white(), std::nullopt}};
        appearance.selected = {kit::Color::lightGray(),
                               kit::TextAttributes{std::nullopt, kit::Color::lightGray(), std::nullopt}};
        // Both appearances get the same colours, so the bar looks alike in either state.
        bar.standardAppearance = appearance;
        bar.scrollEdgeAppearance = appearance;
    }
    if (kit::Window* window = kit::Application::shared().keyWindow()) window->backgroundColor = theme;
    colourNavigationBars(navigationColor);
}

void BarsColorer::colourNavigationBars(kit::Color color) const
{
    if (!tabBarController) return;
    for (const auto& tab : tabBarController->viewControllers()) {
        auto* navigation = dynamic_cast<kit::NavigationController*>(tab.get());
        // A tab whose root is not a navigation controller has no bar to colour and is passed over.
        if (!navigation) continue;
        kit::NavigationBar& bar = navigation->navigationBar();
        bar.titleTextAttributes = titleAttributes();
        bar.tintColor = kit::Color::white();
        bar.isTranslucent = false;
        bar.barTintColor = color;
        // Set from inside the loop, so the strip takes the colour once at least one tab has a
        // navigation controller.
        statusBarView()->backgroundColor = color;
        kit::BarAppearance appearance;
        appearance.isOpaque = true;
        appearance.backgroundColor = color;
        appearance.titleTextAttributes = titleAttributes();
        bar.standardAppearance = appearance;
        bar.scrollEdgeAppearance = appearance;
    }
}

std::shared_ptr<kit::View> statusBarView()
{
    kit::Window* window = kit::Application::shared().keyWindow();
    if (window) {
        // The window's tree already owns this strip; the caller gets a share in that ownership,
        // not a second strip.
        if (kit::View* found = window->viewWithTag(statusBarTag)) return found->shared_from_this();
    }
    auto strip = std::make_shared<kit::View>(kit::Rect::make(0, 0, kit::mainScreenBounds().size.width, statusBarHeight));
    strip->tag = statusBarTag;
    if (window) window->addSubview(strip);
    return strip;
}

}
