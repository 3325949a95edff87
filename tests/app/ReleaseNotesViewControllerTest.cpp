// The release notes page: the credits first, then forty releases newest first, each row
// opening at the top of its text; and the games master's greeting.
#include "app/ReleaseNotesViewController.hpp"

#include "hub/ReleaseNotes.hpp"
#include "kit/NavigationController.hpp"
#include "support/GameTest.hpp"
#include "support/ScreenDriver.hpp"
#include "ui/CustomTableViewCell.hpp"
#include "ui/CustomTextField.hpp"
#include "ui/CustomTextView.hpp"

#include <gmock/gmock.h>

using testing::StartsWith;

namespace tarnix {
namespace {

// Needs no app shell: each test puts its page on a navigation controller of its own.
class ReleaseNotesViewControllerTest : public testsupport::GameTest {};

}

TEST_F(ReleaseNotesViewControllerTest, theCreditsComeFirstThenFortyReleasesNewestFirst)
{
    const auto notes = ReleaseNotes::allNotes();
    ASSERT_EQ(notes.size(), 40u);
    EXPECT_THAT(notes.front(), StartsWith("Release 5.25.1:\n"));
    EXPECT_THAT(notes.back(), StartsWith("        Release 1.23 down to 1.0:\n"));
    // Every entry opens with its release heading, then a block label in capitals.
    for (const auto& note : notes) {
        // The text up to the first line break; a note without one would be taken whole.
        const auto firstLine = note.substr(0, note.find('\n'));
        // "Release " may stand anywhere in the line, since the oldest note's heading is indented
        // by eight spaces, while "Emergency Patch " must be at the very start.
        EXPECT_TRUE(firstLine.find("Release ") != std::string::npos || firstLine.find("Emergency Patch ") == 0) << note;
        EXPECT_EQ(firstLine.back(), ':') << note;
    }
    const auto credits = ReleaseNotes::creditsText();
    EXPECT_THAT(credits, StartsWith("       CREDITS:\n       Thanks to the first player"));
    std::size_t at = 0;
    // Each search starts where the last heading was found, so the headings must appear in this
    // order and not merely be present.
    for (const char* heading : {"PROMOTION:", "STORYLINE:", "IMAGERY:", "SOUND EFFECTS & MUSIC:"}) {
        const auto found = credits.find(heading, at);
        ASSERT_NE(found, std::string::npos) << heading;
        at = found;
    }
    EXPECT_NE(credits.find("Zozarudad and The Beyond"), std::string::npos);

    auto page = std::make_shared<ReleaseNotesViewController>();
    kit::testing::ScreenDriver screen(std::make_shared<kit::NavigationController>(page));
    screen.runPending();
    EXPECT_EQ(page->title(), "Release Notes");
    // The credits take index 0 and the forty releases follow, which makes 41; row n therefore
    // shows release n - 1 of allNotes.
    ASSERT_EQ(page->notes.size(), 41u);
    EXPECT_EQ(page->notes.front(), credits);
    EXPECT_EQ(page->notes[1], notes.front());
    EXPECT_EQ(page->heightForRowAt(*page->tableView, kit::IndexPath::forRow(3, 0)), 200);
}

TEST_F(ReleaseNotesViewControllerTest, aReusedRowOpensAtTheTopOfItsNewText)
{
    auto page = std::make_shared<ReleaseNotesViewController>();
    kit::testing::ScreenDriver screen(std::make_shared<kit::NavigationController>(page));
    screen.runPending();
    auto cell = std::dynamic_pointer_cast<CustomTableViewCell>(page->cellForRowAt(*page->tableView, kit::IndexPath::forRow(1, 0)));
    ASSERT_TRUE(cell);
    // Scrolls the first row's text down, then reloads so that the table may hand the same cell out
    // again. Without a reset of the offset, the next row would open 120 points down its text.
    cell->mainTextView->setContentOffset({0, 120});
    page->tableView->reloadData();
    auto again = std::dynamic_pointer_cast<CustomTableViewCell>(page->cellForRowAt(*page->tableView, kit::IndexPath::forRow(2, 0)));
    ASSERT_TRUE(again);
    // The text must be row 2's own, which shows that the cell was filled anew and not merely
    // scrolled back.
    EXPECT_EQ(again->mainTextView->text(), page->notes[2]);
    EXPECT_EQ(again->mainTextView->contentOffset().y, 0);
}

TEST_F(ReleaseNotesViewControllerTest, theGamesMasterGreetsAndInvitesAQuestion)
{
    auto page = std::make_shared<GamesMasterViewController>();
    kit::testing::ScreenDriver screen(std::make_shared<kit::NavigationController>(page));
    screen.runPending();
    EXPECT_EQ(page->title(), "Games Master");
    EXPECT_EQ(page->speechTextView->text(),
              "Welcome Traveller.\n\nI am the Games Master... responsible for designing this world you are in right "
              "now.\n\nAsk me the right question and I will unlock something for you.");
    EXPECT_EQ(page->playerTextField->placeholder, "Enter a question here");
    // Opening the page and being greeted does not count as a question.
    EXPECT_EQ(page->questionCount, 0);
}

}
