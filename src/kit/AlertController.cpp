/*
 * Builds the alert's view from its stored title, message, fields and actions, and turns a tapped
 * button into one run of an action's handler. Actions are known by their index in actionList:
 * loadView captures it in each button and chooseAction looks it up again. An action or field added
 * after loadView has run does not show in the view already built.
 */
#include "kit/AlertController.hpp"

#include "kit/Button.hpp"
#include "kit/Label.hpp"
#include "kit/ReleasePool.hpp"
#include "kit/Window.hpp"

namespace kit {

AlertController::AlertController(std::optional<std::string> title, std::optional<std::string> message,
                                 AlertControllerStyle style)
    : messageText(std::move(message)), style(style)
{
    setTitle(std::move(title));
    modalPresentationStyle = ModalPresentationStyle::overFullScreen;
}

void AlertController::addAction(AlertAction action)
{
    actionList.push_back(std::move(action));
}

void AlertController::addTextField(const std::function<void(TextField&)>& configure)
{
    auto field = std::make_shared<TextField>();
    if (configure) configure(*field);
    fields.push_back(std::move(field));
}

std::vector<TextField*> AlertController::textFields() const
{
    // The pointers are borrowed; the alert shares ownership of the fields and keeps them alive.
    std::vector<TextField*> result;
    for (const auto& field : fields) result.push_back(field.get());
    return result;
}

void AlertController::chooseAction(std::size_t index)
{
    if (chosen || index >= actionList.size() || !actionList[index].enabled) return;
    // Set before anything is called, so a second tap during the dismissal or a handler that
    // chooses again is turned away.
    chosen = true;
    auto handler = actionList[index].handler;
    // Keep the alert until its handler has run, even though dismissing lets it go.
    auto self = shared_from_this();
    // An alert that is not presented has nothing to dismiss, so its handler runs at once instead
    // of in the dismissal's completion.
    if (!presentingViewController()) {
        if (handler) handler();
        return;
    }
    dismiss(true, [self, handler] {
        if (handler) handler();
    });
}

std::optional<std::size_t> AlertController::escapeAction() const
{
    std::optional<std::size_t> found;
    for (std::size_t index = 0; index < actionList.size(); ++index) {
        if (actionList[index].style == AlertActionStyle::cancel && !found) found = index;
    }
    if (!found && actionList.size() == 1) found = 0;
    // Checked last, so a disabled cancel action gives none and is not replaced by another action.
    if (found && !actionList[*found].enabled) return std::nullopt;
    return found;
}

void AlertController::loadView()
{
    auto root = std::make_shared<View>(mainScreenBounds());
    if (title()) {
        auto* heading = root->addNew<Label>(*title());
        heading->setAccessibilityTraits(AccessibilityTraits::header);
    }
    if (messageText) {
        auto* body = root->addNew<Label>(*messageText);
        body->numberOfLines = 0;
    }
    for (const auto& field : fields) root->addSubview(field);
    for (std::size_t index = 0; index < actionList.size(); ++index) {
        auto* button = root->addNew<Button>(actionList[index].title);
        button->enabled = actionList[index].enabled;
        // The alert owns its view and so the buttons; a strong capture here would be a cycle that
        // keeps them all alive.
        button->onTap = [weak = weak_from_this(), index] {
            if (auto alert = std::static_pointer_cast<AlertController>(weak.lock())) alert->chooseAction(index);
        };
    }
    setView(std::move(root));
}

}
