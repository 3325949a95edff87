#pragma once
// The journal page: every line of the player's journal, newest first. The lines are copied
// when the page loads; lines added while it is open show the next time it opens.
#include "kit/TableView.hpp"
#include "kit/ViewController.hpp"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kit { class Storyboards; }

namespace tarnix {

class JournalEntry;

class JournalViewController final : public kit::ViewController,
                                    public kit::TableViewDataSource,
                                    public kit::TableViewDelegate {
public:
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    // Leaves the page, so the Camp tab shows its menu when the player comes back.
    void viewDidDisappear(bool animated) override;

    int numberOfRowsInSection(kit::TableView& table, int section) override;
    std::shared_ptr<kit::TableViewCell> cellForRowAt(kit::TableView& table, kit::IndexPath indexPath) override;
    std::optional<std::string> titleForHeaderInSection(kit::TableView& table, int section) override;
    std::optional<double> heightForRowAt(kit::TableView& table, kit::IndexPath indexPath) override;
    void didSelectRowAt(kit::TableView& table, kit::IndexPath indexPath) override;

    kit::TableView* tableView = nullptr;                          // outlet
    std::vector<std::shared_ptr<JournalEntry>> journalEntries;    // newest first; empty until loaded

    static constexpr const char* storyboardName = "More";
    static constexpr const char* storyboardIdentifier = "JournalViewController";
};

// Registers the quest and story pages (the journal, the adventure page, the library, the
// quest offer, the active quests and the hints) with the storyboards.
void registerQuestPages(kit::Storyboards& storyboards);

}
