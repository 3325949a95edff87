/*
 * Takes the shared share sheet through two presentations and two calls of finish(), noting what
 * its listener is told and what each completion callback receives. The callbacks run from the main
 * run loop, so the test turns the loop with runPending() before it looks for an answer.
 */
#include "kit/RunLoop.hpp"
#include "kit/ShareSheet.hpp"
#include "support/GameTest.hpp"

using testsupport::GameTest;

class ShareSheetTest : public GameTest {};

TEST_F(ShareSheetTest, shareSheetShowsTheOfferAndReportsThePlayersChoiceLater)
{
    auto& sheet = kit::ShareSheet::shared();
    std::vector<std::string> shown;
    sheet.setListener([&](const kit::ShareItems& items) { shown.push_back(kit::ShareSheet::describe(items)); });
    std::vector<bool> results;
    sheet.present({"Vandry Quest (for the terminal)", "https://example.org/game", "logo", {"print"}},
                  [&](bool completed) { results.push_back(completed); });
    // The description joins title, link and picture; the "print" entry leaves no trace in it.
    EXPECT_EQ(shown, std::vector<std::string>{"Share: Vandry Quest (for the terminal) https://example.org/game (picture logo)"});
    EXPECT_TRUE(sheet.isPresented());

    // A second sheet cancels the first.
    sheet.present({"Second", std::nullopt, std::nullopt, {}}, [&](bool completed) { results.push_back(completed); });
    kit::RunLoop::main().runPending();
    EXPECT_EQ(results, std::vector<bool>{false});

    sheet.finish(true);
    EXPECT_EQ(results.size(), 1u);       // the answer comes on a later turn
    kit::RunLoop::main().runPending();
    EXPECT_EQ(results, (std::vector<bool>{false, true}));
    EXPECT_FALSE(sheet.isPresented());
    sheet.finish(true);                  // nothing is up: nothing happens
    kit::RunLoop::main().runPending();
    EXPECT_EQ(results.size(), 2u);
    // Both presentations are kept, the cancelled one too, and the idle finish added nothing.
    EXPECT_EQ(sheet.history().size(), 2u);
}
