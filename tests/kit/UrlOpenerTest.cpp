/*
 * Checks that opening an address and asking for a review are both counted and passed to a
 * listener. The result of opening an address arrives through the main run loop, so the loop must
 * run before results are read, while a review request is expected to have reached its listener on
 * return.
 */
#include "kit/ReviewPrompt.hpp"
#include "kit/RunLoop.hpp"
#include "kit/UrlOpener.hpp"
#include "support/GameTest.hpp"

using testsupport::GameTest;

class UrlOpenerTest : public GameTest {};

TEST_F(UrlOpenerTest, addressesAreShownNeverOpened)
{
    std::vector<std::string> shown;
    kit::UrlOpener::setListener([&](const std::string& address) { shown.push_back(address); });
    std::vector<bool> results;
    for (const std::string address : {"https://example.org/community", "javascript:alert(1)", "mailto:a@example.org"})
        kit::UrlOpener::open(address, [&](bool success) { results.push_back(success); });
    EXPECT_TRUE(results.empty());
    kit::RunLoop::main().runPending();
    EXPECT_EQ(results, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(shown, (std::vector<std::string>{"https://example.org/community", "mailto:a@example.org"}));
    // The refused script address is counted here as well, though the listener never got it.
    EXPECT_EQ(kit::UrlOpener::openedAddresses().size(), 3u);
}

class ReviewPromptTest : public GameTest {};

TEST_F(ReviewPromptTest, reviewRequestsAreCountedAndShown)
{
    int shown = 0;
    kit::ReviewPrompt::setListener([&] { ++shown; });
    kit::ReviewPrompt::requestReview();
    kit::ReviewPrompt::requestReview();
    EXPECT_EQ(kit::ReviewPrompt::requestCount(), 2);
    EXPECT_EQ(shown, 2);
}
