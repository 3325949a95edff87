/*
 * Builds the heading and Back button once the view loads, and sends the button's tap to goBack,
 * which picks the way out from how the page was shown.
 */
#include "kit/PlaceholderViewController.hpp"

#include "kit/Button.hpp"
#include "kit/Label.hpp"
#include "kit/NavigationController.hpp"

namespace kit {

PlaceholderViewController::PlaceholderViewController(std::string title)
{
    setTitle(std::move(title));
}

void PlaceholderViewController::viewDidLoad()
{
    auto* heading = view().addNew<Label>(title().value_or(""));
    heading->setAccessibilityTraits(AccessibilityTraits::header);
    auto* back = view().addNew<Button>("Back");
    back->accessibilityIdentifier = "placeholderBack";
    back->onTap = [this] { goBack(); };
}

void PlaceholderViewController::goBack()
{
    auto* navigation = navigationController();
    // A stack's first page has nothing beneath it, so it is dismissed if presented and otherwise
    // stays.
    if (navigation && navigation->viewControllers().size() > 1) {
        navigation->popViewControllerIfTop(*this, true);
    } else if (presentingViewController()) {
        dismiss(true);
    }
}

}
