#pragma once
// A question or notice over the page: a title and a message (either may be absent),
// optional text fields, and actions. Choosing an action dismisses the alert, then runs
// the action's handler. The page beneath stays on screen and gets no callbacks.
#include "kit/TextField.hpp"
#include "kit/ViewController.hpp"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kit {

enum class AlertControllerStyle { actionSheet, alert };
enum class AlertActionStyle { defaultStyle, cancel, destructive };

struct AlertAction {
    std::string title;
    AlertActionStyle style = AlertActionStyle::defaultStyle;
    std::function<void()> handler;
    bool enabled = true;
};

class AlertController : public ViewController {
public:
    AlertController(std::optional<std::string> title, std::optional<std::string> message,
                    AlertControllerStyle style = AlertControllerStyle::alert);

    const std::optional<std::string>& message() const { return messageText; }
    void setMessage(std::optional<std::string> message) { messageText = std::move(message); }
    AlertControllerStyle preferredStyle() const { return style; }

    void addAction(AlertAction action);
    const std::vector<AlertAction>& actions() const { return actionList; }
    std::optional<std::size_t> preferredAction() const { return preferred; }
    void setPreferredAction(std::optional<std::size_t> index) { preferred = index; }

    void addTextField(const std::function<void(TextField&)>& configure = {});
    std::vector<TextField*> textFields() const;

    // What a screen reader's escape chooses: the cancel action, else the only action;
    // none when that action is disabled or the alert has several and none cancels.
    std::optional<std::size_t> escapeAction() const;

    // The player chose the action: the alert is dismissed, then the handler runs. Only the
    // first choice counts; a disabled action or an index out of range does nothing.
    void chooseAction(std::size_t index);

    void loadView() override;

private:
    std::optional<std::string> messageText;
    AlertControllerStyle style;
    std::vector<AlertAction> actionList;
    std::optional<std::size_t> preferred;
    std::vector<std::shared_ptr<TextField>> fields;
    bool chosen = false;
};

}
