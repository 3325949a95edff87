#pragma once
// The row of tabs under the selected page: one button a tab, read as "Actions, tab 1 of
// 5, badge 1", selected when its tab is.
#include "kit/BarAppearance.hpp"
#include "kit/Button.hpp"
#include "kit/View.hpp"

namespace kit {

class TabBarController;

class TabBar : public View {
public:
    void refresh(TabBarController& tabs);
    std::vector<Button*> buttons() const;

    std::optional<Color> barTintColor;
    std::optional<Color> unselectedItemTintColor;
    bool isTranslucent = true;
    std::optional<BarAppearance> standardAppearance;
    std::optional<BarAppearance> scrollEdgeAppearance;
};

}
