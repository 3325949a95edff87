#pragma once
// The library of a university: stories about the game's world written by its players,
// a grid section an author with a tile a chapter. Choosing a tile reads the chapter in
// the story pop-up, with its title and author.
#include "kit/CollectionView.hpp"
#include "kit/ViewController.hpp"
#include "quests/FanFiction.hpp"
#include "quests/pages/StoryPopupView.hpp"

#include <memory>
#include <vector>

namespace tarnix {

class CustomLabel;
class PagePresenter;

class LibraryViewController final : public kit::ViewController,
                                    public kit::CollectionViewDataSource,
                                    public kit::CollectionViewDelegate,
                                    public StoryPopupViewDelegate {
public:
    LibraryViewController();   // takes the library's chapters
    ~LibraryViewController() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    // Hides a chapter still shown, so the grid is back when the player returns.
    void viewWillDisappear(bool animated) override;

    // The tab whose stack starts with the action page.
    void gotoActionsPage();

    int numberOfSections(kit::CollectionView& collection) override;
    int numberOfItemsInSection(kit::CollectionView& collection, int section) override;
    std::shared_ptr<kit::CollectionViewCell> cellForItemAt(kit::CollectionView& collection, kit::IndexPath indexPath) override;
    void didSelectItemAt(kit::CollectionView& collection, kit::IndexPath indexPath) override;

    void storyPopupClosed() override;

    // Outlets, owned by the page's view.
    kit::CollectionView* collectionView = nullptr;
    CustomLabel* headingLabel = nullptr;
    static constexpr int itemsPerRow = 3;
    StoryPopupView* storyView = nullptr;             // made on the first choice and kept in the page's view
    std::unique_ptr<PagePresenter> pagePresenter;    // made when the view loads
    bool isVoiceOverRunning = false;                 // when the page last appeared
    std::vector<std::vector<FanFiction>> allFiction;

    static constexpr const char* storyboardName = "Actions";
    static constexpr const char* storyboardIdentifier = "LibraryViewController";

private:
    void showFanFiction(const FanFiction& fanFiction);
};

}
