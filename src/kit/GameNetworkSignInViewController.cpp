/*
 * Lays out a heading, a line naming the local player by alias, and two buttons. Both buttons
 * dismiss the page, but only the first calls signIn, and it does so before dismissing.
 */
#include "kit/GameNetworkSignInViewController.hpp"

#include "kit/Button.hpp"
#include "kit/GameNetwork.hpp"
#include "kit/Label.hpp"

namespace kit {

void GameNetworkSignInViewController::viewDidLoad()
{
    setTitle("Sign In");
    auto* heading = view().addNew<Label>("Sign in to the game network");
    heading->setAccessibilityTraits(AccessibilityTraits::header);
    view().addNew<Label>("You will play as " + network.localPlayer().alias + ".");
    auto* signIn = view().addNew<Button>("Sign In");
    signIn->onTap = [this] {
        network.signIn();
        dismiss(true);
    };
    auto* notNow = view().addNew<Button>("Not Now");
    notNow->onTap = [this] { dismiss(true); };
}

}
