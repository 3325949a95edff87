/*
 * Shows the player's journal as a one-heading table and registers the quest pages with the
 * storyboards. When the view loads, the page takes a reversed copy of the entries, and the table
 * callbacks count and fill rows from that copy alone, so row numbers keep matching it while the
 * journal grows. Disappearing takes the page off its navigation stack, so a later visit starts
 * with a new page and a new copy.
 */
#include "quests/pages/JournalViewController.hpp"

#include "kit/ImageView.hpp"
#include "kit/Label.hpp"
#include "kit/NavigationController.hpp"
#include "kit/Storyboards.hpp"
#include "quests/JournalEntry.hpp"
#include "quests/PlayerJournal.hpp"
#include "quests/pages/ActiveQuestsViewController.hpp"
#include "quests/pages/HintsViewController.hpp"
#include "quests/pages/LibraryViewController.hpp"
#include "quests/pages/OfferQuestsViewController.hpp"
#include "quests/pages/VazuzaravInfoViewController.hpp"
#include "state/Player.hpp"

namespace tarnix {
namespace {

constexpr const char* journalCellIdentifier = "Cell";
constexpr double journalRowHeight = 75;

// A journal row: the picture of the activity and the line's text.
class JournalCell final : public kit::TableViewCell {
public:
    JournalCell()
    {
        mainImageView = contentView().addNew<kit::ImageView>();
        mainImageView->contentMode = kit::ContentMode::scaleAspectFit;
        mainLabel = contentView().addNew<kit::Label>("");
        mainLabel->numberOfLines = 0;
        setOutlet("mainImageView", mainImageView);
        setOutlet("mainLabel", mainLabel);
    }

    kit::ImageView* mainImageView = nullptr;
    kit::Label* mainLabel = nullptr;
};

}

void JournalViewController::viewDidLoad()
{
    setTitle("Player Journal");
    auto* background = view().addNew<kit::ImageView>();
    background->setFrame(view().bounds());
    background->setImageNamed("parchment_background");
    // The table is added after this, so it lies above the parchment.
    view().sendSubviewToBack(background);

    const auto& entries = Player::shared().journal->journalEntries;
    // Reading from the back turns stored entries A, B, C into rows C, B, A. Only the shared
    // pointers are copied, so an entry stays alive here even if the player's journal drops it.
    journalEntries.assign(entries.rbegin(), entries.rend());

    tableView = view().addNew<kit::TableView>(view().bounds());
    // The identifier must be registered before the table asks for its first row, because
    // cellForRowAt dequeues by the same name.
    tableView->registerCell<JournalCell>(journalCellIdentifier);
    tableView->dataSource = this;
    tableView->delegate = this;
}

void JournalViewController::viewDidAppear(bool)
{
    tableView->flashScrollIndicators();
}

void JournalViewController::viewDidDisappear(bool)
{
    // The pop applies only while this page is on top, so a page pushed over it is not torn away.
    // Outside a navigation stack nothing happens.
    if (auto* navigation = navigationController()) navigation->popViewControllerIfTop(*this, false);
}

int JournalViewController::numberOfRowsInSection(kit::TableView&, int)
{
    return static_cast<int>(journalEntries.size());
}

std::shared_ptr<kit::TableViewCell> JournalViewController::cellForRowAt(kit::TableView& table, kit::IndexPath indexPath)
{
    auto cell = table.dequeueReusableCell<JournalCell>(journalCellIdentifier, indexPath);
    // The row indexes the reversed copy directly, so row 0 is the last entry stored. An index past
    // the end throws, and the entry itself must not be null.
    const auto& entry = *journalEntries.at(static_cast<std::size_t>(indexPath.row));
    // A reused cell still holds another row's content, so both the picture and the text are set
    // every time.
    cell->mainImageView->setImageNamed(std::string(kit::rawValue(entry.actionType)));
    cell->mainLabel->setText(entry.comment);
    return cell;
}

std::optional<std::string> JournalViewController::titleForHeaderInSection(kit::TableView&, int)
{
    return "Recent entries appear first";
}

std::optional<double> JournalViewController::heightForRowAt(kit::TableView&, kit::IndexPath)
{
    return journalRowHeight;
}

void JournalViewController::didSelectRowAt(kit::TableView& table, kit::IndexPath indexPath)
{
    // Rows lead nowhere, so the selection is cleared at once.
    table.deselectRow(indexPath, true);
}

void registerQuestPages(kit::Storyboards& storyboards)
{
    // A scene is found by storyboard name and identifier together: the adventure page and the
    // library share the name "Actions" and differ only in the identifier. Each factory makes a new
    // page, so no state carries over between visits.
    storyboards.registerScene(JournalViewController::storyboardName, JournalViewController::storyboardIdentifier,
                              [] { return std::make_shared<JournalViewController>(); });
    storyboards.registerScene(VazuzaravInfoViewController::storyboardName, VazuzaravInfoViewController::storyboardIdentifier,
                              [] { return std::make_shared<VazuzaravInfoViewController>(); });
    storyboards.registerScene(LibraryViewController::storyboardName, LibraryViewController::storyboardIdentifier,
                              [] { return std::make_shared<LibraryViewController>(); });
    storyboards.registerScene(OfferQuestsViewController::storyboardName, OfferQuestsViewController::storyboardIdentifier,
                              [] { return std::make_shared<OfferQuestsViewController>(); });
    storyboards.registerScene(ActiveQuestsViewController::storyboardName, ActiveQuestsViewController::storyboardIdentifier,
                              [] { return std::make_shared<ActiveQuestsViewController>(); });
    registerHintsPages(storyboards);
}

}
