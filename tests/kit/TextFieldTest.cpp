// A text field keeps what the player types, up to its maximum length, and says when it cut.
#include "kit/Accessibility.hpp"
#include "kit/TextField.hpp"
#include "support/GameTest.hpp"

#include <gmock/gmock.h>

using testsupport::GameTest;

// Types text into a fresh field for each case in a table and checks three results together: the
// text kept, the text seen by the editing callback, and whether an announcement was posted.
// Announcements pile up across the cases, so each one is measured against the count taken just
// before typing.
class TextFieldTest : public GameTest {};

TEST_F(TextFieldTest, typingPastTheMaximumKeepsWholeCharactersAndTellsThePlayer)
{
    struct Case {
        std::size_t maximum;
        std::string typed;
        std::string kept;
        bool told;
    };
    // With a maximum of 3, the fifth case keeps three of its four characters, which take five
    // bytes in UTF-8.
    const std::vector<Case> cases = {
        {0, std::string(100000, 'a'), std::string(100000, 'a'), false},    // no maximum
        {4, "Row", "Row", false},
        {4, "Rows", "Rows", false},                                        // exactly the maximum
        {4, "Rowan", "Rowa", true},
        {3, "\u00e9t\u00e9s", "\u00e9t\u00e9", true},                      // characters, not bytes
        {2, "\u00e9t\u00e9", "\u00e9t", true},
    };
    for (const auto& [maximum, typed, kept, told] : cases) {
        SCOPED_TRACE(typed.substr(0, 10));
        kit::TextField field;
        field.maximumLength = maximum;
        std::string seen;
        field.onEditingChanged = [&] { seen = field.text(); };
        const auto postsBefore = kit::Accessibility::posts().size();
        field.type(typed);
        EXPECT_EQ(field.text(), kept);
        EXPECT_EQ(seen, kept);
        const auto& posts = kit::Accessibility::posts();
        // A wrong count ends the test here, since back() on an empty list would be undefined.
        ASSERT_EQ(posts.size(), postsBefore + (told ? 1 : 0));
        if (told) {
            EXPECT_EQ(posts.back().text, "Only the first " + std::to_string(maximum) + " characters were kept.");
        }
    }
}
