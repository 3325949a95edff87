// The personalisation page: the name as typed, the four rows as they read and look, and each
// row's page, whose choice shows on return.
#include "state/pages/CustomisationViewController.hpp"

#include "core/UserDefaultsFacade.hpp"
#include "kit/Resources.hpp"
#include "state/PlayerCustomisation.hpp"
#include "state/pages/CustomisationDetailViewController.hpp"
#include "state/pages/PlayerClassChoiceViewController.hpp"
#include "state/pages/PlayerEnhancementChoiceViewController.hpp"
#include "state/pages/PlayerPagesFixture.hpp"
#include "ui/CustomImageView.hpp"
#include "ui/CustomLabel.hpp"
#include "ui/CustomTableViewCell.hpp"
#include "ui/CustomTextField.hpp"

#include <gmock/gmock.h>

namespace tarnix {
namespace {

using ::testing::ElementsAre;

// Matches while the class is Knight. Once another class is chosen the row reads differently, and a
// tap by this text would find nothing.
constexpr const char* classRow = "Current class: Knight. Change your Player's class to try out different styles of play.";
constexpr const char* bannerRow =
    "Change theme color of the app. Can help some visually impaired players to differentiate buttons more easily.";
constexpr const char* helmetRow = "Change helmet image used in app.";

class CustomisationViewControllerTest : public PlayerPagesFixture {
protected:
    // Registers the picture names these tests expect to see. The base SetUp runs first, as it
    // prepares the screen and the stack. A helmet outside this list, such as number 7, shows no
    // image.
    void SetUp() override
    {
        PlayerPagesFixture::SetUp();
        for (const char* picture : {"knight", "berserker", "bad", "fishing", "helmet0", "helmet99"}) {
            kit::Resources::shared().add(picture);
        }
    }
    // Rows are 0 for the class, 1 for the enhancement, 2 for the banner and 3 for the helmet, all
    // in section 0. Throwing makes a missing row fail the test with its number, where a null
    // pointer would crash it.
    static CustomTableViewCell& row(CustomisationViewController& page, int index)
    {
        auto* cell = dynamic_cast<CustomTableViewCell*>(page.tableView->cellForRow(kit::IndexPath::forRow(index, 0)));
        if (!cell) throw std::runtime_error("no row " + std::to_string(index));
        return *cell;
    }
    // Gives "(none)" for a row without a picture, so that the comparison prints a readable text.
    static std::string shownImage(CustomisationViewController& page, int index)
    {
        return row(page, index).mainImageView->imageName().value_or("(none)");
    }
};

}

// A row is heard as a full sentence while its label shows a shorter text, so both are checked.
TEST_F(CustomisationViewControllerTest, aNewPlayerSeesTheKnightUndecidedTheGreenDiscAndTheFirstHelmet)
{
    auto page = open<CustomisationViewController>();
    EXPECT_THAT(screen->screen(),
                ElementsAre("Player Personalization, heading", "Opener, button",
                            "Player name, Vazuzaravr, text field", classRow,
                            "Current enhancement: Mark of the Undecided. Change your Player's Enhancement to optimise "
                            "different styles of play.",
                            bannerRow, helmetRow));
    EXPECT_EQ(row(*page, 0).mainLabel->text(), "Your Class:  Knight");
    EXPECT_EQ(row(*page, 1).mainLabel->text(), "Your Enhancement:  Undecided");
    EXPECT_EQ(shownImage(*page, 0), "knight");
    EXPECT_EQ(shownImage(*page, 1), "bad");
    // The banner row has no picture: its image view is filled with the banner colour instead.
    EXPECT_EQ(shownImage(*page, 2), "(none)");
    EXPECT_EQ(shownImage(*page, 3), "helmet0");
    const auto& disc = *row(*page, 2).mainImageView;
    EXPECT_EQ(disc.backgroundColor, PlayerCustomisation::defaultBannerColor());
    // A radius of half the width rounds the square view into a disc. The helmet's view keeps its
    // corners.
    EXPECT_DOUBLE_EQ(disc.layer.cornerRadius, disc.frame().width() / 2);
    EXPECT_DOUBLE_EQ(row(*page, 3).mainImageView->layer.cornerRadius, 0);
}

TEST_F(CustomisationViewControllerTest, theNameIsKeptAsTypedAndAnEmptiedFieldKeepsTheLastOne)
{
    open<CustomisationViewController>();
    // A reference to the stored name, so it shows the new value after each round of typing.
    auto& name = Player::shared().customisation->playerName;
    // The order matters: the empty entry must follow "Ailsa" to show that the earlier name is
    // kept. Spaces and control characters are stored unchanged, and 100000 letters are cut to 40.
    for (const auto& [typed, kept] : std::vector<std::pair<std::string, std::string>>{
             {"Ailsa", "Ailsa"}, {"", "Ailsa"}, {"   ", "   "}, {"Eve\x1b[2J\x07", "Eve\x1b[2J\x07"},
             // Said in many labels, a name keeps a name's length of whatever is typed.
             {std::string(100000, 'z'), std::string(40, 'z')}}) {
        SCOPED_TRACE(typed.substr(0, 20));
        ASSERT_TRUE(screen->type("Player name", typed));
        EXPECT_EQ(name, kept);
    }
}

// The pages named in the table are recognised by their titles, the enhancement page by its type.
TEST_F(CustomisationViewControllerTest, eachRowOpensItsPageAnimated)
{
    open<CustomisationViewController>();
    for (const auto& [label, title] : std::vector<std::pair<std::string, std::string>>{
             {classRow, "Choose Player Class"},
             {bannerRow, "Banner"},
             {helmetRow, "Helmet"}}) {
        SCOPED_TRACE(title);
        ASSERT_TRUE(screen->tap(label));
        EXPECT_EQ(top()->title(), title);
        EXPECT_EQ(stack->lastAnimated(), true);
        // The first page of the stack, the personalisation page and the one just opened.
        EXPECT_EQ(stack->viewControllers().size(), 3u);
        ASSERT_TRUE(screen->goBack());
    }
    // Found by the start of its text, which goes on with the name of the current enhancement.
    ASSERT_TRUE(tapStarting("Current enhancement"));
    EXPECT_TRUE(dynamic_cast<PlayerEnhancementChoiceViewController*>(top()));
}

// One ticket and 200 gems are exactly the two prices paid here, the ticket for the enhancement and
// the gems for the class. The flag is set before the banner catalogue opens, so that its brown
// entry is unlocked.
TEST_F(CustomisationViewControllerTest, whatTheOpenedPagesChooseShowsOnReturn)
{
    give(SpecialItemType::eventTicket, 1);
    give(SpecialItemType::gem, 200);
    UserDefaultsFacade::setBool("triBossKiller", true);
    auto page = open<CustomisationViewController>();

    ASSERT_TRUE(tapStarting("Current enhancement"));
    ASSERT_TRUE(tapStarting("Mark of the Fish Catcher"));
    ASSERT_TRUE(screen->tap("Use 1 Golden Event Tickets to change to the Player enhancement: Fish Catcher"));
    // Paying closes the choice page. The same personalisation page is on top again, and its row
    // must have been refreshed on return, not by opening a new page.
    ASSERT_EQ(top(), page.get());
    EXPECT_TRUE(screen->has("Current enhancement: Mark of the Fish Catcher. Change your Player's Enhancement to "
                            "optimise different styles of play."));
    EXPECT_EQ(shownImage(*page, 1), "fishing");

    // The class is still Knight at this point, so the constant text finds the row.
    ASSERT_TRUE(screen->tap(classRow));
    ASSERT_TRUE(tapStarting("Berserker"));
    ASSERT_TRUE(screen->tap("Use 200 Golden Gems to change to Berserker Player class"));
    EXPECT_EQ(row(*page, 0).mainLabel->text(), "Your Class:  Berserker");
    EXPECT_EQ(shownImage(*page, 0), "berserker");

    ASSERT_TRUE(screen->tap(bannerRow));
    ASSERT_TRUE(screen->tap("Sand Lord Killer Brown Banner"));
    // The banner choice shows as the background of the disc, not as an image name.
    EXPECT_EQ(row(*page, 2).mainImageView->backgroundColor, kit::Color::brown());

    ASSERT_TRUE(screen->tap(helmetRow));
    ASSERT_TRUE(screen->tap("Warriors Helmet"));
    EXPECT_EQ(shownImage(*page, 3), "helmet99");
}

// The positions are set before the page opens, one above its list and one below 0. Neither may be
// used to index a list, and the page falls back to the same texts a new player sees.
TEST_F(CustomisationViewControllerTest, savedPositionsOutsideTheListsReadAsKnightAndUndecided)
{
    Player::shared().customisation->classIndex = 9;
    Player::shared().customisation->enhancementIndex = -2;
    Player::shared().customisation->helmetIndex = 7;
    auto page = open<CustomisationViewController>();
    EXPECT_TRUE(screen->has(classRow));
    EXPECT_EQ(row(*page, 1).mainLabel->text(), "Your Enhancement:  Undecided");
    // No picture called "helmet7" was registered in SetUp, so the row stays without an image
    // instead of showing the first helmet.
    EXPECT_EQ(shownImage(*page, 3), "(none)");
}

}
