#pragma once
// The share sheet and the mail composer wait for the player's choice. While one is open
// the front end reads it as a panel over the page: a heading, what a mail says, and the
// two choices as buttons ("Share" or "Send", then "Cancel"), so that the player answers it
// by number like any other panel.
#include <functional>
#include <memory>
#include <string>

namespace kit {
class View;
}

namespace kit::term {

class SheetPanel {
public:
    enum class Kind { share, mail };

    // The panel for the sheet that waits now, the mail composer first, or none. `tell`
    // hears a line for the player, such as where a sent mail was written.
    static std::unique_ptr<SheetPanel> forOpenSheet(std::function<void(const std::string&)> tell);

    Kind kind() const { return which; }
    // Whether its sheet still waits for the player.
    bool isOpen() const;
    // Cancels the sheet, as leaving the panel does.
    void cancel();
    View& view() const { return *root; }

    SheetPanel(Kind kind, std::function<void(const std::string&)> tell);

private:
    void send();
    Kind which;
    std::function<void(const std::string&)> tell;
    std::shared_ptr<View> root;
};

}
