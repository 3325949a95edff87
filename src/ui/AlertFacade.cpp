/*
 * Wraps a title, an optional message and a single cancel-style button in an alert controller and
 * hands it to the page to present.
 */
#include "ui/AlertFacade.hpp"

#include "kit/AlertController.hpp"

namespace tarnix {

void AlertFacade::showAlert(kit::ViewController& viewController, const std::string& title, const std::string& message,
                            const std::string& buttonTitle)
{
    // An empty message is passed on as none.
    auto alert = std::make_shared<kit::AlertController>(
        title, message.empty() ? std::nullopt : std::optional<std::string>(message), kit::AlertControllerStyle::alert);
    alert->addAction(kit::AlertAction{buttonTitle, kit::AlertActionStyle::cancel, {}, true});
    viewController.present(std::move(alert), true);
}

}
