#pragma once
// The personalisation page: the adventurer's name, then the four personal choices (class,
// enhancement, banner colour, helmet), each opening the page that changes it. Choices are
// written straight into the player; the next save keeps them.
#include "kit/TableView.hpp"
#include "kit/ViewController.hpp"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

namespace tarnix {

class CustomTextField;
class PagePresenter;

class CustomisationViewController final : public kit::ViewController,
                                          public kit::TableViewDataSource,
                                          public kit::TableViewDelegate {
public:
    CustomisationViewController();
    ~CustomisationViewController() override;

    void viewDidLoad() override;
    // Shows what the pages it opened have chosen.
    void viewWillAppear(bool animated) override;

    int numberOfRowsInSection(kit::TableView& table, int section) override;
    std::shared_ptr<kit::TableViewCell> cellForRowAt(kit::TableView& table, kit::IndexPath indexPath) override;
    std::optional<double> heightForRowAt(kit::TableView& table, kit::IndexPath indexPath) override;
    void didSelectRowAt(kit::TableView& table, kit::IndexPath indexPath) override;

    // Each change of the name field: any text, even blanks alone, becomes the name as typed;
    // an emptied field keeps the name it had.
    void playerNameChanged();

    kit::TableView* tableView = nullptr;                  // outlets
    CustomTextField* playerNameTextfield = nullptr;
    std::unique_ptr<PagePresenter> pagePresenter;         // pushes the class and enhancement pages

    static constexpr const char* storyboardName = "More";
    static constexpr const char* storyboardIdentifier = "CustomisationViewController";
    static constexpr const char* nameFieldLabel = "Player name";
    // The name is said in many labels and lines, so a typed one is kept to a name's length.
    static constexpr std::size_t nameMaximumLength = 40;
};

}
