#pragma once
// The academia game's item picker: the running game's options, one row each with its
// picture and name. Choosing a row hands the item to the game page and goes back to it;
// going back without choosing changes nothing.
#include "kit/TableView.hpp"
#include "kit/ViewController.hpp"

#include <memory>

namespace tarnix {

class Item;

class MatchSelectionViewControllerDelegate {
public:
    virtual ~MatchSelectionViewControllerDelegate() = default;
    virtual void selectedItem(const std::shared_ptr<Item>& item) = 0;
};

class MatchSelectionViewController final : public kit::ViewController,
                                           public kit::TableViewDataSource,
                                           public kit::TableViewDelegate {
public:
    void viewDidLoad() override;

    int numberOfRowsInSection(kit::TableView& table, int section) override;
    std::shared_ptr<kit::TableViewCell> cellForRowAt(kit::TableView& table, kit::IndexPath indexPath) override;
    std::optional<double> heightForRowAt(kit::TableView& table, kit::IndexPath indexPath) override;
    void didSelectRowAt(kit::TableView& table, kit::IndexPath indexPath) override;

    std::weak_ptr<MatchSelectionViewControllerDelegate> delegate;   // the game page; not owned
    kit::TableView* tableView = nullptr;                            // outlet

    static constexpr const char* storyboardName = "Actions";
    static constexpr const char* storyboardIdentifier = "MatchSelectionViewController";
};

}
