// The banner and helmet catalogues: locked rows and how each unlocks, the share that unlocks
// the supporter's entries at once, and what choosing an entry stores.
#include "state/pages/CustomisationDetailViewController.hpp"

#include "core/UserDefaultsFacade.hpp"
#include "kit/AlertController.hpp"
#include "kit/ShareSheet.hpp"
#include "state/PlayerCustomisation.hpp"
#include "state/pages/PlayerPagesFixture.hpp"
#include "ui/CustomImageView.hpp"
#include "ui/CustomLabel.hpp"
#include "ui/CustomTableViewCell.hpp"

#include <gmock/gmock.h>

#include <tuple>

namespace tarnix {
namespace {

using ::testing::ElementsAre;

// Opens catalogues directly on top of the fixture's stack, without going through the
// personalisation page, so a page that closes itself uncovers the first page of the stack.
class CustomisationDetailViewControllerTest : public PlayerPagesFixture {
protected:
    // The kind is set before the push, because the page takes its title and rows from it. The
    // returned pointer keeps the page alive after it has left the stack, so isOpen can still
    // compare its address.
    std::shared_ptr<CustomisationDetailViewController> openCatalogue(CharacterCustomisation kind)
    {
        auto page = kit::Storyboard("More").instantiate<CustomisationDetailViewController>("CustomisationDetailViewController");
        page->customisationDetails.emplace(kind);
        stack->pushViewController(page, true);
        screen->runPending();
        return page;
    }
    // Null when the page on top isn't an alert, so the tests assert it before reading a title or
    // message.
    const kit::AlertController* alert() const { return dynamic_cast<const kit::AlertController*>(screen->topPage()); }
    bool isOpen(const kit::ViewController& page) const { return top() == &page; }
};

}

// The whole screen is compared in order, so an extra, missing or moved row fails. Going back at
// the end of a round keeps the second catalogue from being stacked on the first.
TEST_F(CustomisationDetailViewControllerTest, bothCataloguesReadTheirLockedRowsBeforeAnyUnlock)
{
    for (const auto& [kind, title, first, last] : std::vector<std::tuple<CharacterCustomisation, std::string, std::string, std::string>>{
             {CharacterCustomisation::Banner, "Banner", "Default Green Banner", "Golden Banner"},
             {CharacterCustomisation::Helmet, "Helmet", "Default Vazuzaravr's Helmet", "Warriors Helmet"}}) {
        SCOPED_TRACE(title);
        openCatalogue(kind);
        EXPECT_THAT(screen->screen(), ElementsAre(title + ", heading", "Opener, button", "Open, heading", first,
                                                  "Unlockables, heading", "Share App to unlock", "Kill Demon to unlock",
                                                  "Kill Snow Queen to unlock", "Kill Sand Lord to unlock",
                                                  "Always Open, heading", last));
        ASSERT_TRUE(screen->goBack());
    }
}

TEST_F(CustomisationDetailViewControllerTest, bannerRowsShowTheirColourWithWhiteTextAndHelmetRowsBlackText)
{
    // Row 0 of section 2, the single entry under "Always Open", whose place is the same in both
    // catalogues.
    const auto lastRow = [](CustomisationDetailViewController& page) {
        return dynamic_cast<CustomTableViewCell*>(page.tableView->cellForRow(kit::IndexPath::forRow(0, 2)));
    };
    // The temporary pointer to the page is gone after this line, but the stack still holds the
    // page. The row is therefore read before goBack takes the page away.
    auto* golden = lastRow(*openCatalogue(CharacterCustomisation::Banner));
    ASSERT_TRUE(golden);
    // Colour parts run from 0 to 1, hence the division by 255. Choosing this entry stores the same
    // colour.
    EXPECT_EQ(golden->backgroundColor, kit::Color::rgba(211.0 / 255, 154.0 / 255, 69.0 / 255, 1));
    EXPECT_EQ(golden->mainLabel->textColor, kit::Color::white());
    ASSERT_TRUE(screen->goBack());

    auto* warriors = lastRow(*openCatalogue(CharacterCustomisation::Helmet));
    ASSERT_TRUE(warriors);
    EXPECT_EQ(warriors->mainLabel->textColor, kit::Color::black());
    EXPECT_EQ(warriors->mainImageView->imageName(), std::nullopt);   // no such picture ships here
}

// Each round first taps the locked helmet row, then sets the flag and reopens the page to find the
// entry under its own name. Flags and choices carry over from round to round, so later bosses are
// tried with the earlier ones already unlocked.
TEST_F(CustomisationDetailViewControllerTest, eachBossUnlocksItsEntriesWhateverItsFlagHolds)
{
    struct Case {
        const char* flag;
        // The row and the alert differ in the case of "unlock", so both texts are kept.
        const char* locked;
        const char* message;
        const char* banner;
        const char* helmetName;
        std::int64_t helmet;
    };
    for (const auto& boss : std::vector<Case>{
             {"bossKiller", "Kill Demon to unlock", "Kill Demon to Unlock", "Demon Killer Maroon Banner",
              "Demon Killer Helmet", 2},
             {"bossesKiller", "Kill Snow Queen to unlock", "Kill Snow Queen to Unlock", "Snow Queen Killer Purple Banner",
              "Snow Queen Killer Helmet", 3},
             {"triBossKiller", "Kill Sand Lord to unlock", "Kill Sand Lord to Unlock", "Sand Lord Killer Brown Banner",
              "Sand Lord Killer Helmet", 4}}) {
        SCOPED_TRACE(boss.flag);
        // Read anew in each round because the round before chose a helmet: the second starts from
        // 2, the third from 3. A tap on a locked row must leave it alone.
        const auto helmetBefore = Player::shared().customisation->helmetIndex;
        auto page = openCatalogue(CharacterCustomisation::Helmet);
        ASSERT_TRUE(screen->tap(boss.locked));
        ASSERT_TRUE(alert());
        EXPECT_EQ(alert()->title(), "Item locked");
        EXPECT_EQ(alert()->message(), boss.message);
        ASSERT_TRUE(screen->chooseAlertAction("OK"));
        EXPECT_TRUE(isOpen(*page));
        EXPECT_EQ(Player::shared().customisation->helmetIndex, helmetBefore);

        // Only the presence counts: a stored "no" unlocks too.
        UserDefaultsFacade::setBool(boss.flag, false);
        // The page is opened again so that its rows are built with the flag present.
        ASSERT_TRUE(screen->goBack());
        openCatalogue(CharacterCustomisation::Helmet);
        EXPECT_FALSE(screen->has(boss.locked));
        ASSERT_TRUE(screen->tap(boss.helmetName));
        EXPECT_EQ(Player::shared().customisation->helmetIndex, boss.helmet);
        // Choosing an entry closes the catalogue, with animation, and shows the page beneath it.
        EXPECT_EQ(top(), stack->viewControllers().front().get());
        EXPECT_EQ(stack->lastAnimated(), true);

        openCatalogue(CharacterCustomisation::Banner);
        ASSERT_TRUE(screen->tap(boss.banner));
        EXPECT_EQ(top(), stack->viewControllers().front().get());
    }
    // Each round stored a banner over the last one, so what remains is the colour of the third
    // boss.
    EXPECT_EQ(Player::shared().customisation->bannerColor, kit::Color::brown());
}

// Golden is chosen first so that going back to the default green is a real change of the stored
// colour.
TEST_F(CustomisationDetailViewControllerTest, theOpenEntriesCanBeChosenAtAnyTimeEvenWhenAlreadyInUse)
{
    openCatalogue(CharacterCustomisation::Banner);
    ASSERT_TRUE(screen->tap("Golden Banner"));
    EXPECT_EQ(Player::shared().customisation->bannerColor, kit::Color::rgba(211.0 / 255, 154.0 / 255, 69.0 / 255, 1));
    openCatalogue(CharacterCustomisation::Banner);
    ASSERT_TRUE(screen->tap("Default Green Banner"));
    EXPECT_EQ(Player::shared().customisation->bannerColor, PlayerCustomisation::defaultBannerColor());

    // The second round chooses the helmet already in use. It must still close the page, even
    // though the stored 99 doesn't change.
    for (int round = 0; round < 2; ++round) {
        auto page = openCatalogue(CharacterCustomisation::Helmet);
        ASSERT_TRUE(screen->tap("Warriors Helmet"));
        EXPECT_EQ(Player::shared().customisation->helmetIndex, 99);
        EXPECT_FALSE(isOpen(*page));
    }
}

// Goes through three attempts on one open page: declining the alert, cancelling the share sheet,
// and completing it. The last of them unlocks the row.
TEST_F(CustomisationDetailViewControllerTest, aCompletedShareUnlocksTheSupportersEntryAtOnce)
{
    auto page = openCatalogue(CharacterCustomisation::Helmet);
    auto& sheet = kit::ShareSheet::shared();
    ASSERT_TRUE(screen->tap("Share App to unlock"));
    ASSERT_TRUE(alert());
    EXPECT_EQ(alert()->title(), "Share App?");
    EXPECT_EQ(alert()->message(), "Share this app to unlock the Banner");
    ASSERT_EQ(alert()->actions().size(), 2u);
    EXPECT_EQ(alert()->actions()[0].title, "Share App");
    // This is a position in the list of actions, so 0 means "Share App" is the preferred one.
    EXPECT_EQ(alert()->preferredAction(), 0u);
    EXPECT_EQ(alert()->actions()[1].style, kit::AlertActionStyle::cancel);
    ASSERT_TRUE(screen->chooseAlertAction("No thanks"));
    EXPECT_FALSE(sheet.isPresented());

    ASSERT_TRUE(screen->tap("Share App to unlock"));
    ASSERT_TRUE(screen->chooseAlertAction("Share App"));
    // Lets the queued work run, after which the sheet is expected to be up. The same is done after
    // finish, so that its result reaches the page.
    screen->runPending();
    ASSERT_TRUE(sheet.presented());
    EXPECT_EQ(sheet.presented()->text, "Vandry Quest (for Linux)");
    // A cancelled share leaves the row locked, and it can be tapped again.
    sheet.finish(false);
    screen->runPending();
    EXPECT_TRUE(screen->has("Share App to unlock"));

    ASSERT_TRUE(screen->tap("Share App to unlock"));
    ASSERT_TRUE(screen->chooseAlertAction("Share App"));
    screen->runPending();
    sheet.finish(true);
    screen->runPending();
    // The page is still the one opened at the start, so its rows must have been rebuilt in place.
    // The boss entries are checked after reopening instead.
    EXPECT_FALSE(screen->has("Share App to unlock"));
    ASSERT_TRUE(screen->tap("Supporter's Helmet"));
    // The supporter's helmet is stored as 1, next to 2, 3 and 4 for the bosses; the stored number
    // isn't a row position, as "Warriors Helmet" is 99.
    EXPECT_EQ(Player::shared().customisation->helmetIndex, 1);
    EXPECT_FALSE(isOpen(*page));
}

}
