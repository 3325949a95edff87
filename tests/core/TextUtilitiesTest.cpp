#include "core/TextUtilities.hpp"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace tarnix {

TEST(TextUtilities, camelCaseToWordsSplitsBeforeCapitalsAndCapitalisesEachWord)
{
    for (auto [identifier, words] : std::vector<std::pair<std::string, std::string>>{
             {"", ""},
             {"a", "A"},
             {"mapInfinite", "Map Infinite"},
             {"cactusFruit", "Cactus Fruit"},
             {"raftB", "Raft B"},
             {"potion2", "Potion2"},        // no blank before digits
             {"Knight", " Knight"},          // a leading capital keeps its blank
             {"addAllItems", "Add All Items"},
             {"HTMLPage", " H T M L Page"},
         }) {
        SCOPED_TRACE(identifier);
        EXPECT_EQ(camelCaseToWords(identifier), words);
    }
}

}
