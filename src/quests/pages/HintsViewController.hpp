#pragma once
// The hints page ("Hints & Tips"): the whole hints catalogue as one long list, a section a
// group headed by its name, a row a tip. A strip of the groups' names above the list jumps
// to a group, so a player listening can move through the list group by group. The page
// only reads the catalogue.
#include "kit/TableView.hpp"
#include "kit/ViewController.hpp"
#include "quests/Hints.hpp"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kit {
class ImageView;
class Storyboards;
}

namespace tarnix {

class CustomLabel;
class SectionNavigationView;

// A row of the hints list: the tip's icon and its words.
class HintsTableViewCell final : public kit::TableViewCell {
public:
    HintsTableViewCell();

    CustomLabel* mainLabel = nullptr;           // outlets: owned by the cell
    kit::ImageView* mainImageView = nullptr;
};

class HintsViewController final : public kit::ViewController,
                                  public kit::TableViewDataSource,
                                  public kit::TableViewDelegate {
public:
    void viewDidLoad() override;
    // Flashes the list's scroll indicators, and lays the list out so that the strip holds
    // the group names before anyone reads it.
    void viewDidAppear(bool animated) override;

    int numberOfSections(kit::TableView& table) override;
    int numberOfRowsInSection(kit::TableView& table, int section) override;
    std::optional<std::string> titleForHeaderInSection(kit::TableView& table, int section) override;
    std::optional<double> heightForRowAt(kit::TableView& table, kit::IndexPath indexPath) override;
    std::shared_ptr<kit::TableViewCell> cellForRowAt(kit::TableView& table, kit::IndexPath indexPath) override;
    // Only lets the selection go; a tip opens nothing.
    void didSelectRowAt(kit::TableView& table, kit::IndexPath indexPath) override;
    // Once the last visible row is about to show, the strip learns the group names.
    void willDisplay(kit::TableView& table, kit::TableViewCell& cell, kit::IndexPath indexPath) override;

    SectionNavigationView* sectionNavigationView = nullptr;   // outlets: owned by the page's view
    CustomLabel* headerLabel = nullptr;
    kit::TableView* tableView = nullptr;
    std::vector<HintGroup> allHintsGrouped;                   // empty until the page has loaded

    static constexpr const char* storyboardName = "Actions";
    static constexpr const char* storyboardIdentifier = "HintsViewController";
    static constexpr const char* cellIdentifier = "Cell";
    static constexpr double rowHeight = 75;
    static constexpr double focusDelay = 0.3;

    // A tip's words as the row shows them: the line's plain text with every character
    // above code 127 left out (the icon's stand-in among them), then its first character
    // (the space after the icon) dropped.
    static std::string rowText(const kit::AttributedString& hint);
};

// Registers the hints page with the storyboards.
void registerHintsPages(kit::Storyboards& storyboards);

}
