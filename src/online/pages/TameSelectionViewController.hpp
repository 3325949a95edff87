#pragma once
// The player's tames, one row each with its kind, health and strength; choosing one makes
// its kind the favourite that fights in tame matches, and the page goes back.
//
// Read from the top: "Your Favourite Tame", then the rows, the favourite ones selected.
#include "kit/TableView.hpp"
#include "kit/ViewController.hpp"

#include <memory>
#include <optional>
#include <vector>

namespace tarnix {

class TameItem;

class TameSelectionViewController final : public kit::ViewController,
                                          public kit::TableViewDataSource,
                                          public kit::TableViewDelegate {
public:
    static constexpr const char* storyboardName = "Actions";
    static constexpr const char* storyboardIdentifier = "TameSelectionViewController";

    void viewDidLoad() override;

    int numberOfRowsInSection(kit::TableView& table, int section) override;
    std::shared_ptr<kit::TableViewCell> cellForRowAt(kit::TableView& table, kit::IndexPath indexPath) override;
    std::optional<double> heightForRowAt(kit::TableView& table, kit::IndexPath indexPath) override;
    void didSelectRowAt(kit::TableView& table, kit::IndexPath indexPath) override;

    kit::TableView* tableView = nullptr;                 // outlet: owned by the page's view
    std::vector<std::shared_ptr<TameItem>> tamesOwned;   // read when the page loads
};

// The player's tames, in the inventory's order for the family.
std::vector<std::shared_ptr<TameItem>> ownedTames();

}
