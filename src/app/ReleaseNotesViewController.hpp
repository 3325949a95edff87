#pragma once
// The credits and every release's notes, newest first, one text a row under the scroll
// picture; reached from the Camp menu.
#include "kit/TableView.hpp"
#include "kit/ViewController.hpp"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kit { class Storyboards; }

namespace tarnix {

class CustomImageView;
class CustomTextField;
class CustomTextView;

class ReleaseNotesViewController final : public kit::ViewController,
                                         public kit::TableViewDataSource,
                                         public kit::TableViewDelegate {
public:
    void viewDidLoad() override;

    int numberOfRowsInSection(kit::TableView& table, int section) override;
    std::shared_ptr<kit::TableViewCell> cellForRowAt(kit::TableView& table, kit::IndexPath indexPath) override;
    std::optional<double> heightForRowAt(kit::TableView& table, kit::IndexPath indexPath) override;

    CustomImageView* imageView = nullptr;   // outlets
    kit::TableView* tableView = nullptr;
    std::vector<std::string> notes;         // the credits, then the releases; filled on loading

    static constexpr const char* storyboardName = "More";
    static constexpr const char* storyboardIdentifier = "ReleaseNotesViewController";
    static constexpr double rowHeight = 200;

private:
    void setUpPage();
};

// The games master greets the traveller and invites a question. Reached from the
// developer menu.
class GamesMasterViewController final : public kit::ViewController {
public:
    void viewDidLoad() override;

    CustomTextView* speechTextView = nullptr;     // outlets
    CustomTextField* playerTextField = nullptr;
    int questionCount = 0;

    static constexpr const char* storyboardName = "More";
    static constexpr const char* storyboardIdentifier = "GamesMasterViewController";
    static constexpr const char* newParagraph = "\n\n";
    static constexpr std::size_t questionMaximumLength = 200;   // a question, not a letter
};

// Registers the release notes and the games-master page.
void registerReleaseNotesPages(kit::Storyboards& storyboards);

}
