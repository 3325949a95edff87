#pragma once
// The settings page: music, sound effects, ambient sounds and vibration on and off with
// their volumes, the words and order in which a square's position is spoken, and the reset
// of the whole game. Every row shows the stored value each time it is built; each change is
// written at once and the players read it on their next play.
#include "kit/TableView.hpp"
#include "kit/ViewController.hpp"

#include <memory>
#include <optional>
#include <string>

namespace kit {
class Slider;
class Storyboards;
class Switch;
class TextField;
}

namespace tarnix {

// The writers of the spoken map words.
class SettingsState {
public:
    SettingsState() = delete;
    static void setVerticalDescriptor(const std::string& text);
    static void setHorizontalDescriptor(const std::string& text);
};

class SettingsViewController final : public kit::ViewController,
                                     public kit::TableViewDataSource,
                                     public kit::TableViewDelegate {
public:
    void viewDidLoad() override;

    int numberOfSections(kit::TableView& table) override;
    int numberOfRowsInSection(kit::TableView& table, int section) override;
    std::shared_ptr<kit::TableViewCell> cellForRowAt(kit::TableView& table, kit::IndexPath indexPath) override;
    std::optional<std::string> titleForHeaderInSection(kit::TableView& table, int section) override;
    std::optional<double> heightForRowAt(kit::TableView& table, kit::IndexPath indexPath) override;
    void didSelectRowAt(kit::TableView& table, kit::IndexPath indexPath) override;

    // The controls' actions, by the control's tag; another tag does nothing.
    void mainSwitchSelected(kit::Switch& sender);
    void mainSliderSelected(kit::Slider& sender);
    void textFieldEditingChanged(kit::TextField& sender);

    // The two-step reset: an alert whose destructive action runs deleteGame.
    void confirmDeleteGame();
    // Every setting and flag, the player, and the enemy records start anew, and the fresh
    // player is saved at once, so nothing of the old game can come back.
    void deleteGame();

    kit::TableView* tableView = nullptr;   // outlet

    static constexpr const char* storyboardName = "More";
    static constexpr const char* storyboardIdentifier = "SettingsViewController";
    static constexpr const char* deleteAlertTitle = "Are you sure you want to Delete your game?";
    static constexpr const char* resetAnnouncement = "Re-set Game.";

    enum Tag : std::int64_t {
        musicSwitchTag = 101,
        musicSliderTag = 102,
        effectsSwitchTag = 103,
        effectsSliderTag = 104,
        vibrationSwitchTag = 105,
        startsAtOneSwitchTag = 108,
        verticalFirstSwitchTag = 109,
        ambientSwitchTag = 110,
        ambientSliderTag = 111,
        verticalFieldTag = 501,
        horizontalFieldTag = 502,
    };
};

// Registers the settings page.
void registerSettingsPage(kit::Storyboards& storyboards);

}
