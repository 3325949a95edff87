#pragma once
// The adventure page: after a great boss falls, what the player achieved and where the
// adventure leads next, chosen by the square the player stands on, with one button back
// to the action page.
#include "kit/ViewController.hpp"
#include "world/MapEnvironType.hpp"
#include "world/ThroneType.hpp"

#include <string>

namespace tarnix {

class CustomButton;
class StoryTextView;

class VazuzaravInfoViewController final : public kit::ViewController {
public:
    VazuzaravInfoViewController();   // takes the kingdom of the player's square

    // The page's words for a square: the hidden squares decide by their land, any other
    // by its kingdom.
    struct PageStory {
        std::string title;
        std::string text;
        std::string buttonTitle;
    };
    static PageStory pageStory(MapEnvironType environ, ThroneType throne, const std::string& playerName);

    void loadView() override;
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    // The first layout shows the text from its start.
    void viewDidLayoutSubviews();
    // Back to the action page at the root of the stack.
    void progressButtonPressed();

    // Outlets, owned by the page's view.
    StoryTextView* mainTextView = nullptr;
    CustomButton* progressButton = nullptr;
    ThroneType currentThrone = ThroneType::a;   // of the player's square when the page was made
    bool isPageSetup = false;                   // the text has been put back at its start once

    static constexpr const char* storyboardName = "Actions";
    static constexpr const char* storyboardIdentifier = "VazuzaravInfoViewController";
};

}
