#pragma once
#include <string>

namespace kit { class ViewController; }

namespace tarnix {

// The one-button alert: how the game says that something cannot be done and reports
// errors with their codes.
class AlertFacade {
public:
    // An empty message shows the title alone. The button only closes the alert.
    static void showAlert(kit::ViewController& viewController, const std::string& title, const std::string& message,
                          const std::string& buttonTitle);
};

}
