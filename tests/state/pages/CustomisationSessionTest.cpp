// The personalisation pages at the terminal, as a player hears them: renaming, then a class
// paid with tickets and an enhancement paid with gems.
#include "kit/Animation.hpp"
#include "kit/term/FrontEnd.hpp"
#include "state/pages/CustomisationViewController.hpp"
#include "state/pages/PlayerPagesFixture.hpp"

#include <gmock/gmock.h>

#include <sstream>

namespace tarnix {
namespace {

class CustomisationSessionTest : public PlayerPagesFixture {
protected:
    std::vector<std::string> say(kit::term::FrontEnd& front, const std::string& line)
    {
        front.handleLine(line);
        std::vector<std::string> lines;
        std::istringstream text(output.str());
        for (std::string printed; std::getline(text, printed);) lines.push_back(printed);
        output.str("");
        return lines;
    }

    std::istringstream input;
    std::ostringstream output;
};

}

TEST_F(CustomisationSessionTest, aPlayerRenamesAndPaysForANewClassAndEnhancement)
{
    using ::testing::Contains;
    using ::testing::ElementsAre;
    kit::setAnimationsEnabled(false);
    give(SpecialItemType::eventTicket, 3);
    give(SpecialItemType::gem, 80);
    open<CustomisationViewController>();
    kit::term::FrontEnd front(input, output, {});
    front.start();
    output.str("");

    EXPECT_THAT(say(front, "2 Ailsa"), ElementsAre("2. Player name, Ailsa, text field"));
    EXPECT_THAT(say(front, "3"), Contains("Ailsa owns Golden Event Tickets: 3"));
    // Choosing a row adds the two prices to what is heard, with numbers of their own, nothing more.
    EXPECT_THAT(say(front, "4"),
                ElementsAre("4. Healer, Gain Health when landing Critical Hits, but slightly weaker attacks,",
                            "  selected", "New: 8. Use 3 Golden Event Tickets to change to Healer Player class",
                            "New: 9. Use 200 Golden Gems to change to Healer Player class"));
    // Paid, the page goes back: the row used is read with its new text, the only change.
    EXPECT_THAT(say(front, "8"),
                ElementsAre("Player Personalization page.",
                            "3. Current class: Healer. Change your Player's class to try out different",
                            "  styles of play."));

    EXPECT_THAT(say(front, "4"), Contains("Ailsa owns Golden Event Tickets: 0"));
    say(front, "6");
    EXPECT_THAT(say(front, "9"), Contains("4. Current enhancement: Mark of the Fish Catcher. Change your Player's"));
    EXPECT_EQ(owned("eventTicket"), 0);
    EXPECT_EQ(owned("gem"), 5);
}

}
