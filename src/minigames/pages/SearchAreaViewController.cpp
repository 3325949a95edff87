/*
 * Runs a pairs-matching puzzle from layout to reward. On load, setUpGame fetches the shuffled
 * items and the grid size, and buildGrid then makes one button per square, whose tag is its index
 * into items. Taps pass to revealSquare, which keeps the first pick in three fields and compares
 * the second with it. isButtonsLocked guards the whole turn: it is freed after a first pick or a
 * match, by turnBack after a mismatch, and not at all after the win, so winGame pays out once.
 */
#include "minigames/pages/SearchAreaViewController.hpp"

#include "core/ActionType.hpp"
#include "core/StatType.hpp"
#include "items/Item.hpp"
#include "items/PlayerInventory.hpp"
#include "items/StoryItem.hpp"
#include "kit/NavigationController.hpp"
#include "kit/RunLoop.hpp"
#include "kit/StackView.hpp"
#include "kit/Storyboards.hpp"
#include "kit/WeakRef.hpp"
#include "minigames/SearchAreaDetails.hpp"
#include "quests/PlayerJournal.hpp"
#include "state/GameConfig.hpp"
#include "state/Player.hpp"
#include "state/Stats.hpp"
#include "ui/AttributedStringFacade.hpp"
#include "ui/AudioSoundEffectsFacade.hpp"
#include "ui/BackgroundImage.hpp"
#include "ui/CustomButton.hpp"
#include "ui/CustomLabel.hpp"
#include "ui/FontConfig.hpp"
#include "ui/ItemAnimator.hpp"
#include "ui/SpiritGuideFacade.hpp"
#include "ui/VibrationFacade.hpp"
#include "world/PlayerLocation.hpp"

namespace tarnix {
namespace {

constexpr double searchHeaderHeight = 90;
constexpr double mismatchPause = 1.0;   // seconds a mismatched pair stays open

void playSearchSound(const char* name)
{
    AudioSoundEffectsFacade::shared().playSound(name, false);
}

}

void registerMiniGamePages(kit::Storyboards& storyboards)
{
    storyboards.registerScene(SearchAreaViewController::storyboardName, SearchAreaViewController::storyboardIdentifier,
                              [] { return std::make_shared<SearchAreaViewController>(); });
}

SearchAreaViewController::SearchAreaViewController() = default;
// Defined here, where SearchAreaDetails is complete: the header only declares it, and destroying a
// unique_ptr needs the full type.
SearchAreaViewController::~SearchAreaViewController() = default;

std::string SearchAreaViewController::hiddenLabel(std::int64_t index)
{
    return "Position " + std::to_string(index) + " hidden item. Select to search.";
}

void SearchAreaViewController::viewDidLoad()
{
    const auto bounds = view().bounds();
    // The header ends at y = 10 + 90 = 100, which is where the grid's area starts; on a page 800
    // high that leaves 800 - 90 - 10 = 700 for the grid.
    headerLabel = view().addNew<CustomLabel>(kit::Rect::make(borderSize, borderSize, bounds.width() - 2 * borderSize, searchHeaderHeight));
    headerLabel->numberOfLines = 0;
    searchAreaView = view().addNew<kit::View>(kit::Rect::make(0, searchHeaderHeight + borderSize, bounds.width(),
                                                              bounds.height() - searchHeaderHeight - borderSize));
    // Must come before the header text and buildGrid, which read the realm, searchAreaDetails and
    // the row and column counts that it sets.
    setUpGame();
    BackgroundImage::addBackgroundImage(*this);
    setTitle("Search Area Puzzle");
    if (currentMapType == MapType::mapInfinite) {
        headerLabel->setText("Gain items by searching the local area & finding ALL the pairs");
    } else {
        headerLabel->setText("Find '" + searchAreaDetails->settlementStoryItem()->displayName() +
                             "' Story Scroll, by searching the local area & finding ALL the pairs");
    }
    headerLabel->font = FontConfig::boldFont();
    buildGrid(rowCount, columnCount, *searchAreaView);
}

void SearchAreaViewController::setUpGame()
{
    spiritGuideWin = std::make_shared<SpiritGuideFacade>(this);
    spiritGuideWin->animationTime = 0.25;
    searchAreaDetails = std::make_unique<SearchAreaDetails>();
    items = searchAreaDetails->randomlyOrderedPairedItems;
    columnCount = searchAreaDetails->numberOfColumns;
    rowCount = searchAreaDetails->numberOfRows;
    currentMapType = Player::shared().location->mapType();
    // Stays null in the infinite realm, which pays in items; winGame tests it before using it.
    if (currentMapType != MapType::mapInfinite) unlockedStoryItem = searchAreaDetails->settlementStoryItem();
}

void SearchAreaViewController::buildGrid(std::int64_t rows, std::int64_t columns, kit::View& containerView)
{
    const auto area = containerView.bounds();
    auto* outer = containerView.addNew<kit::StackView>(kit::Rect::make(
        borderSize, borderSize, area.width() - 2 * borderSize, area.height() - 2 * borderSize));
    outer->axis = kit::Axis::vertical;
    outer->spacing = 10;
    for (std::int64_t row = 0; row < rows; ++row) {
        auto line = std::make_shared<kit::StackView>();
        line->axis = kit::Axis::horizontal;
        line->spacing = 10;
        for (std::int64_t column = 0; column < columns; ++column) {
            // Counts squares row by row from 0: with 3 columns, row 2, column 1 gives 2 * 3 + 1 =
            // 7. The tag carries this number to revealSquare.
            const auto index = row * columns + column;
            auto square = std::make_shared<CustomButton>();
            square->configure(true, std::nullopt, std::nullopt, false);
            square->layer.cornerRadius = 6;
            square->tag = index;
            CustomButton* raw = square.get();
            // Captures a plain pointer, since a shared_ptr held in the button's own handler would
            // keep the button alive for ever.
            square->onTap = [this, raw] { aGridSquareButtonPressedWithButton(*raw); };
            square->setAccessibilityLabel(hiddenLabel(index));
            line->addArrangedSubview(std::move(square));
        }
        outer->addArrangedSubview(std::move(line));
    }
}

void SearchAreaViewController::aGridSquareButtonPressedWithButton(CustomButton& button)
{
    revealSquare(button);
}

void SearchAreaViewController::revealSquare(CustomButton& button)
{
    const auto index = button.tag;
    if (!items || index < 0 || index >= static_cast<std::int64_t>(items->size())) return;
    const auto item = (*items)[static_cast<std::size_t>(index)];
    if (isButtonsLocked) return;
    isButtonsLocked = true;

    button.setImageName(item->imageName());
    button.setAccessibilityLabel(item->displayName());

    if (!lastPrimaryItemSelected) {
        lastPrimaryItemSelected = item;
        lastPrimaryIndexSelected = index;
        lastSelectedButton = &button;
        isButtonsLocked = false;
        return;
    }

    // The index test stops a square from pairing with itself: squares 2 and 7 with the same itemId
    // match, but tapping 2 twice falls through to the mismatch path.
    if (item->itemId == lastPrimaryItemSelected->itemId && index != lastPrimaryIndexSelected) {
        VibrationFacade().vibrateOnce();
        playSearchSound("sonavel_good");
        ++matchedPairsCount;
        const auto found = "Found pair of " + item->displayName();
        for (auto* square : {&button, lastSelectedButton}) {
            square->enabled = false;
            square->setAccessibilityLabel(found);
        }
        // A 4 by 3 grid has 12 squares and so 6 pairs: matches 1 to 5 unlock the grid for another
        // turn, and the sixth wins.
        if (matchedPairsCount < rowCount * columnCount / 2) {
            isButtonsLocked = false;
            forgetFirstPick();
        } else {
            winGame();
        }
        return;
    }

    // A mismatch, or the first square again: both stay open for a moment, then turn back.
    playSearchSound("sonavel_neutral");
    // Copied first, because forgetFirstPick clears lastSelectedButton and the delayed call still
    // needs the square.
    auto* first = lastSelectedButton;
    forgetFirstPick();
    // The page may be closed during the pause. The weak reference is locked before either button
    // is touched, as the buttons belong to the page's view.
    kit::dispatchMainAfter(mismatchPause, [page = kit::weakRef(this), first, second = &button] {
        if (auto self = page.lock()) self->turnBack(*first, *second);
    });
}

void SearchAreaViewController::turnBack(CustomButton& first, CustomButton& second)
{
    // When the same square was tapped twice, first and second are one button; it is reset twice
    // with the same result.
    for (auto* square : {&second, &first}) {
        square->setImageName(std::nullopt);
        square->setAccessibilityLabel(hiddenLabel(square->tag));
    }
    isButtonsLocked = false;
}

void SearchAreaViewController::forgetFirstPick()
{
    lastPrimaryItemSelected.reset();
    lastPrimaryIndexSelected.reset();
    lastSelectedButton = nullptr;
}

// Fills loot first, since the animation, the message and the journal entry all draw on it. If
// neither branch applies, loot stays empty and the later steps still run.
void SearchAreaViewController::winGame()
{
    auto& player = Player::shared();
    std::vector<std::shared_ptr<Item>> loot;
    if (currentMapType == MapType::mapInfinite) {
        headerLabel->setText("Congratulations you searched the area and found various items that you now own.");
        loot = searchAreaDetails->rewardItems(columnCount);
        for (const auto& item : loot) player.inventory->addItem(item, item->count());
    } else if (unlockedStoryItem) {
        headerLabel->setText("Congratulations you found:\n '" + unlockedStoryItem->displayName() + "' Scroll");
        // A scroll's name is its title; a fresh one of the same type goes in, once.
        auto scroll = searchAreaDetails->settlementStoryItem();
        if (!player.inventory->ownsItem(scroll->itemId)) player.inventory->addItem(scroll, 1);
        loot = {unlockedStoryItem};
    }

    ItemAnimator animator;
    animator.parentViewController = kit::weakRef(static_cast<kit::ViewController*>(this));
    if (auto* stack = navigationController()) animator.navigationController = kit::weakRef(stack);
    const auto bounds = view().bounds();
    // The items go from the grid's centre to a point 40 below the page's bottom edge and 30%
    // across: on a 400 by 800 page, (120, 840).
    animator.animateItems(loot, searchAreaView->frame().center(), kit::Point{bounds.width() * 0.3, bounds.height() + 40});

    kit::AttributedString lootText;
    for (std::size_t i = 0; i < loot.size(); ++i) {
        const auto& item = *loot[i];
        const auto text = currentMapType == MapType::mapInfinite
                              ? item.displayName() + " " + std::to_string(item.count())
                              : item.displayName();
        lootText += AttributedStringFacade::iconText(item.imageName(), text, std::nullopt, std::nullopt, false);
        // Ends each line but the last with a comma and a line break, and the last with a full
        // stop; a single item gets just the full stop.
        lootText += kit::AttributedString(i + 1 < loot.size() ? ",\n" : ".");
    }
    SpiritGuideInfo info;
    info.summaryAttrString =
        AttributedStringFacade::colouredText("Well Done! You matched all the pairs and won:\n", std::nullopt, false) +
        lootText;
    spiritGuideWin->show(std::move(info));

    // One list feeds both the stats and the journal, so the entry records the same impacts that
    // were applied.
    const std::vector<StatImpact> impacts{StatImpact{StatType::stamina, GameConfig::staminaCost(-10)}};
    player.stats->applyStatImpacts(impacts);
    player.journal->addEntryWithGains("Searched area successfully", ActionType::searchArea, impacts, loot);
    player.stats->addXp(SearchAreaDetails::winXp(searchAreaDetails->difficulty));

    playSearchSound("sonavel_veryGood");
    VibrationFacade().vibrate(2);
}

}
