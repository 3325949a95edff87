#pragma once
// The game network's friends page: the player's own alias (typed to change it) and id,
// finding a player by alias to ask them to be friends, the requests waiting for the
// player's answer, those waiting for the others', and the friends, each with what can be
// done to it. A friendship counts once both have accepted. "Done" closes the page.
#include "kit/GameNetwork.hpp"
#include "kit/ViewController.hpp"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kit {

class Label;
class TextField;

class GameNetworkFriendsViewController final : public ViewController {
public:
    explicit GameNetworkFriendsViewController(GameNetwork& network);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    // One line of a section: a text, or a button when it has an action.
    struct Row {
        std::string text;
        std::function<void()> action;
    };
    // A heading and its lines, built again only when their texts change, so that a screen
    // reader hears only what changed.
    struct Section {
        Label* header = nullptr;               // none: the section has no heading
        View* rows = nullptr;
        std::vector<std::string> shown;
    };
    Section addSection(const std::string& heading);
    // Whether the lines changed.
    static bool fill(Section& section, std::vector<Row> rows, bool alwaysShown = false);

    void reload();
    void showFriends();
    void aliasTyped();
    void searchTyped();
    void showFound();
    // Runs a change of friends, then says `done` (or the refusal) and reads the list again.
    void change(const std::function<void(GameNetwork::ErrorCompletion)>& call, std::string done);
    Row ask(const NetworkPlayer& other, const std::string& button, const std::string& done);
    Row drop(const NetworkPlayer& other, const std::string& button, const std::string& done);

    GameNetwork& network;                       // the shared network outlives its pages
    Label* identityLabel = nullptr;
    TextField* aliasField = nullptr;
    TextField* searchField = nullptr;
    Section foundSection;                       // the player found, and what can be done
    Section errorSection;
    Section receivedSection;                    // asking the player
    Section sentSection;                        // waiting for the others' answer
    Section friendsSection;
    std::optional<FriendList> friends;
    std::optional<NetworkError> loadError;
    std::optional<NetworkPlayer> found;
    bool isLoading = false;
    bool focusNews = false;                     // after a change: the focus goes to the lines it changed
};

}
