#pragma once
// The bar above a navigation stack: the top page's title (a heading), the back button to
// the page beneath, then the top page's left and right bar buttons. It also keeps the
// bar's looks, which nothing draws.
#include "kit/AttributedString.hpp"
#include "kit/BarAppearance.hpp"
#include "kit/Button.hpp"
#include "kit/Label.hpp"
#include "kit/View.hpp"

namespace kit {

class NavigationController;

class NavigationBar : public View {
public:
    NavigationBar();

    // Rebuilds the bar from the navigation stack; an empty stack leaves it empty.
    void refresh(NavigationController* navigation);

    Label& titleLabel() { return *title; }
    Button& backButton() { return *back; }

    TextAttributes titleTextAttributes;
    std::optional<Color> barTintColor;
    bool isTranslucent = true;
    std::optional<BarAppearance> standardAppearance;
    std::optional<BarAppearance> scrollEdgeAppearance;

private:
    std::shared_ptr<Label> title;
    std::shared_ptr<Button> back;
};

}
