/*
 * Builds a page of labels, fields and buttons once, then redraws its sections from what the
 * network answers. Each load stores its list and its error, and the sections are filled from that
 * stored state, as is the line about the player last searched for, whose wording depends on the
 * list. Tapping a row's button goes through change(), which sends the request, speaks the outcome
 * and loads again, so the page shows what the network holds and not what the tap assumed. Answers
 * hold the page weakly and do nothing once it is gone.
 */
#include "kit/GameNetworkFriendsViewController.hpp"

#include "kit/Accessibility.hpp"
#include "kit/Button.hpp"
#include "kit/Label.hpp"
#include "kit/TextField.hpp"
#include "kit/WeakRef.hpp"

#include <algorithm>
#include <utility>

namespace kit {
namespace {

// Players are matched by id alone, so someone whose alias has changed since the list was read is
// still recognised.
bool holds(const std::vector<NetworkPlayer>& players, const NetworkPlayer& player)
{
    return std::any_of(players.begin(), players.end(),
                       [&](const auto& each) { return each.teamPlayerId == player.teamPlayerId; });
}

void say(const std::string& text)
{
    Accessibility::post(AccessibilityNotification::announcement, text);
}

void clear(View& view)
{
    while (!view.subviews().empty()) view.subviews().back()->removeFromSuperview();
}

Label* addHeader(View& view, const std::string& text)
{
    auto* header = view.addNew<Label>(text);
    header->setAccessibilityTraits(AccessibilityTraits::header);
    return header;
}

}

GameNetworkFriendsViewController::GameNetworkFriendsViewController(GameNetwork& network) : network(network) {}

// Sections stand on the page in the order they are added. A heading starts hidden until fill() has
// lines for it or is told to show it regardless; an empty heading leaves `header` null.
GameNetworkFriendsViewController::Section GameNetworkFriendsViewController::addSection(const std::string& heading)
{
    Section section;
    if (!heading.empty()) {
        section.header = addHeader(view(), heading);
        section.header->hidden = true;
    }
    section.rows = view().addNew<View>();
    return section;
}

// Only texts are compared: the same texts in the same order leave the existing views and their
// actions in place. Filling a new section with no rows matches its empty `shown` and returns
// false, while "No friends yet." after "Loading..." rebuilds the lines and returns true.
bool GameNetworkFriendsViewController::fill(Section& section, std::vector<Row> rows, bool alwaysShown)
{
    std::vector<std::string> texts;
    for (const auto& row : rows) texts.push_back(row.text);
    // Set before the early return, since alwaysShown can reveal a heading even when no text
    // differs.
    if (section.header) section.header->hidden = rows.empty() && !alwaysShown;
    if (texts == section.shown) return false;
    section.shown = texts;
    clear(*section.rows);
    for (auto& row : rows) {
        if (!row.action) {
            section.rows->addNew<Label>(row.text);
            continue;
        }
        section.rows->addNew<Button>(row.text)->onTap = std::move(row.action);
    }
    return true;
}

void GameNetworkFriendsViewController::viewDidLoad()
{
    setTitle("Friends");
    addHeader(view(), "Friends");
    identityLabel = view().addNew<Label>();
    view().addNew<Label>("A friendship counts once you have both accepted.");
    aliasField = view().addNew<TextField>();
    aliasField->setAccessibilityLabel("Your alias");
    aliasField->onEditingChanged = [this] { aliasTyped(); };
    searchField = view().addNew<TextField>();
    searchField->setAccessibilityLabel("Find a player by alias");
    searchField->onEditingChanged = [this] { searchTyped(); };
    foundSection = addSection("");
    errorSection = addSection("");
    receivedSection = addSection("Asking you to be friends");
    sentSection = addSection("Waiting for their answer");
    friendsSection = addSection("Your friends");
    view().addNew<Button>("Refresh")->onTap = [this] { reload(); };
    view().addNew<Button>("Done")->onTap = [this] { dismiss(true); };
}

// Needs the label and field that viewDidLoad() makes. The alias is read again at each appearance,
// so a change made elsewhere shows up here.
void GameNetworkFriendsViewController::viewWillAppear(bool)
{
    const auto& player = network.localPlayer();
    identityLabel->setText("You are " + player.alias + ", player id " + player.teamPlayerId + ".");
    aliasField->setText(player.alias);
    reload();
}

void GameNetworkFriendsViewController::reload()
{
    if (isLoading) return;
    isLoading = true;
    // Shown only until a first list has arrived; later loads leave the old lines standing until
    // their answer comes.
    if (!friends) fill(friendsSection, {{"Loading...", nullptr}}, true);
    network.loadFriends([weak = weakRef(this)](auto list, auto error) {
        auto self = weak.lock();
        if (!self) return;
        self->isLoading = false;
        self->loadError = error;
        // An answer without a list keeps the previous one, so its lines stay on the page below the
        // error.
        if (list) self->friends = std::move(list);
        self->showFriends();
        self->showFound();
    });
}

GameNetworkFriendsViewController::Row GameNetworkFriendsViewController::ask(const NetworkPlayer& other, const std::string& button,
                                                                            const std::string& done)
{
    // The id is copied because `other` may refer into a list that the next load replaces, while
    // the tap can come much later. Accepting goes through this same call, as a friendship is
    // simply a request from each side.
    return {button, [this, id = other.teamPlayerId, done] {
                change([this, id](auto answered) { network.sendFriendRequest(id, answered); }, done);
            }};
}

GameNetworkFriendsViewController::Row GameNetworkFriendsViewController::drop(const NetworkPlayer& other, const std::string& button,
                                                                             const std::string& done)
{
    // One removal serves to decline, to withdraw and to end a friendship; only the words given by
    // the caller differ.
    return {button, [this, id = other.teamPlayerId, done] {
                change([this, id](auto answered) { network.removeFriend(id, answered); }, done);
            }};
}

void GameNetworkFriendsViewController::showFriends()
{
    // Without an error the row list is empty, which takes away the message of an earlier failed
    // load.
    fill(errorSection, loadError ? std::vector<Row>{{loadError->localizedDescription, nullptr}} : std::vector<Row>{});
    if (!friends) return;
    std::vector<Row> received, sent, current;
    for (const auto& other : friends->requestsReceived) {
        received.push_back(ask(other, "Accept " + other.alias, other.alias + " is now your friend."));
        received.push_back(drop(other, "Decline " + other.alias, "You declined " + other.alias + "'s request."));
    }
    for (const auto& other : friends->requestsSent)
        sent.push_back(drop(other, "Withdraw your request to " + other.alias, "You withdrew your request to " + other.alias + "."));
    for (const auto& other : friends->friends)
        current.push_back(drop(other, "Remove " + other.alias, other.alias + " is no longer your friend."));
    if (current.empty()) current.push_back({"No friends yet.", nullptr});
    // After the player's own change, the first lines it brought are what to hear next.
    View* news = nullptr;
    for (auto [section, rows] : {std::pair{&receivedSection, &received}, {&sentSection, &sent}, {&friendsSection, &current}}) {
        const bool alwaysShown = section == &friendsSection;
        // fill() comes first in the condition so that it runs for each section, even once `news`
        // is set. If Ann's was the only request and it is accepted, the received section changes
        // but has no lines left and is passed over, the sent section is unchanged, and the friends
        // section gains "Remove Ann", so the focus goes to that section's first line.
        if (fill(*section, std::move(*rows), alwaysShown) && !news && !section->rows->subviews().empty())
            news = section->rows->subviews().front().get();
    }
    // The flag is used up even when no line changed, so a later plain refresh does not move the
    // focus.
    if (std::exchange(focusNews, false) && news) Accessibility::post(AccessibilityNotification::layoutChanged, news);
}

void GameNetworkFriendsViewController::aliasTyped()
{
    network.setAlias(aliasField->text(), [weak = weakRef(this)](auto error) {
        auto self = weak.lock();
        if (!self) return;
        const auto& player = self->network.localPlayer();
        // The field takes the alias the network now holds, so after a refusal the typed text gives
        // way to the alias still in force.
        self->aliasField->setText(player.alias);
        self->identityLabel->setText("You are " + player.alias + ", player id " + player.teamPlayerId + ".");
        say(error ? error->localizedDescription : "Your alias is now " + player.alias + ".");
    });
}

void GameNetworkFriendsViewController::searchTyped()
{
    const auto typed = searchField->text();
    // The typed text travels with the request, so the announcement names the alias that was looked
    // up even if the field has changed since.
    network.findPlayer(typed, [weak = weakRef(this), typed](auto player, auto error) {
        auto self = weak.lock();
        if (!self) return;
        self->found = player;
        self->showFound();
        if (error)
            say(error->localizedDescription);
        else if (!player)
            say("Nobody on the game network has the alias " + typed + ".");
        else
            say("Found " + player->alias + ".");
    });
}

// What can be done with the player found depends on how the two stand.
void GameNetworkFriendsViewController::showFound()
{
    if (!found) {
        fill(foundSection, {});
        return;
    }
    const auto other = *found;
    // The player's own id is tested before the lists, so that nobody is offered to befriend
    // themselves. A request already received gets a text only, because its Accept and Decline
    // buttons stand in the section for it.
    if (other.teamPlayerId == network.localPlayer().teamPlayerId)
        fill(foundSection, {{"That is you.", nullptr}});
    else if (friends && holds(friends->friends, other))
        fill(foundSection, {{other.alias + " is your friend.", nullptr}});
    else if (friends && holds(friends->requestsSent, other))
        fill(foundSection, {{"You have asked " + other.alias + "; they have not answered yet.", nullptr}});
    else if (friends && holds(friends->requestsReceived, other))
        fill(foundSection, {{other.alias + " has asked to be your friend.", nullptr}});
    else
        fill(foundSection, {ask(other, "Ask " + other.alias + " to be friends", "You asked " + other.alias + " to be friends.")});
}

void GameNetworkFriendsViewController::change(const std::function<void(GameNetwork::ErrorCompletion)>& call, std::string done)
{
    call([weak = weakRef(this), done = std::move(done)](auto error) {
        auto self = weak.lock();
        if (!self) return;
        say(error ? error->localizedDescription : done);
        // Set before reload(), because the showFriends() that follows uses it up. A refusal leaves
        // the focus alone but still loads the list again.
        self->focusNews = !error;
        self->reload();
    });
}

}
