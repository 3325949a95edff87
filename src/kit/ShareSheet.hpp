#pragma once
// The share sheet: the game offers a text, a link and a picture; the player shares or
// cancels. Nothing leaves the machine: the offer is recorded and shown to the player as
// text, and the player's choice (or a test's) finishes it.
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kit {

struct ShareItems {
    std::string text;
    std::optional<std::string> link;
    std::optional<std::string> imageName;
    std::vector<std::string> excludedActivityTypes;
};

// Main thread only.
class ShareSheet {
public:
    static ShareSheet& shared();

    // Shows the sheet; a sheet still up is cancelled first. The completion comes on a
    // later turn of the run loop once the player has chosen, with true when shared.
    void present(const ShareItems& items, std::function<void(bool)> completion);
    bool isPresented() const { return showing.has_value(); }
    const std::optional<ShareItems>& presented() const { return showing; }
    // The player's choice: share or cancel. Nothing happens when no sheet is up.
    void finish(bool completed);

    std::vector<ShareItems> history() const { return offered; }
    void setListener(std::function<void(const ShareItems&)> listener);
    // The sheet as the front end prints it: "Share: text link (picture logo)".
    static std::string describe(const ShareItems& items);

    void reset();

private:
    ShareSheet() = default;
    std::optional<ShareItems> showing;
    std::function<void(bool)> completion;
    std::vector<ShareItems> offered;
    std::function<void(const ShareItems&)> listener;
};

}
