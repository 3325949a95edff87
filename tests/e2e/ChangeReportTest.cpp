// What the game says after a command, against what changed on the page: the page read
// whole before and after (r), and the difference of the two readings. The report must
// name every item added or changed, each item gone, and nothing that stayed the same.
#include "SessionFixture.hpp"

#include <gmock/gmock.h>

#include <algorithm>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace {

struct Case {
    std::string name;
    std::string save;
    std::string before;      // the player's lines up to the page, which r then reads
    std::string between;     // lines played before the one reported, perhaps on other pages
    std::string command;     // the line whose report is checked
    std::vector<std::string> mustSay;   // lines the report must say, by how they start
};

void PrintTo(const Case& given, std::ostream* out)
{
    *out << given.name;
}

// The player's lines and what each brought, wrapped lines joined again.
std::vector<std::pair<std::string, std::vector<std::string>>> answers(const std::string& output)
{
    std::vector<std::pair<std::string, std::vector<std::string>>> said;
    for (const auto& line : e2e::linesOf(output)) {
        if (line.rfind("> ", 0) == 0) {
            said.push_back({line.substr(2), {}});
        } else if (!said.empty() && line.rfind("  ", 0) == 0 && !said.back().second.empty()) {
            said.back().second.back() += " " + line.substr(2);
        } else if (!said.empty()) {
            said.back().second.push_back(line);
        }
    }
    return said;
}

// The lines of a reading that stand for the page's items: not its name, not the tabs.
std::map<std::string, int> itemsOf(const std::vector<std::string>& reading)
{
    std::map<std::string, int> items;
    for (std::size_t index = 1; index < reading.size(); ++index) {
        if (reading[index].rfind("Tabs:", 0) != 0) ++items[reading[index]];
    }
    return items;
}

bool has(const std::map<std::string, int>& items, const std::string& line)
{
    const auto found = items.find(line);
    return found != items.end() && found->second > 0;
}

std::string without(const std::string& line, const std::string& prefix)
{
    return line.rfind(prefix, 0) == 0 ? line.substr(prefix.size()) : line;
}

class ChangeReportTest : public e2e::SessionTest, public testing::WithParamInterface<Case> {};

}

TEST_P(ChangeReportTest, namesExactlyWhatWasAddedRemovedOrChanged)
{
    const auto& given = GetParam();
    prepareSave(given.save);
    const auto run = play(given.before + "r\n" + given.between + given.command + "\nr\nq\n", "--echo --virtual-time --disable-animations");
    ASSERT_EQ(run.status, 0) << run.errors;
    const auto said = answers(run.output);
    ASSERT_GE(said.size(), 4u);
    const auto& after = said[said.size() - 2].second;
    const auto& report = said[said.size() - 3].second;
    const auto& before = std::find_if(said.rbegin() + 3, said.rend(), [](const auto& answer) { return answer.first == "r"; })->second;
    ASSERT_FALSE(before.empty());
    ASSERT_EQ(said[said.size() - 3].first, given.command);

    auto added = itemsOf(after);
    auto gone = itemsOf(before);
    for (const auto& [line, count] : itemsOf(before)) added[line] -= count;
    for (const auto& [line, count] : itemsOf(after)) gone[line] -= count;
    const auto kept = [&](const std::string& line) { return has(itemsOf(before), line) && has(itemsOf(after), line); };

    auto unsaid = added;
    for (const auto& line : report) {
        SCOPED_TRACE(line);
        if (line == after.front() || line.rfind("Tabs:", 0) == 0) continue;
        if (line.rfind("Gone: ", 0) == 0) {
            EXPECT_TRUE(has(gone, without(line, "Gone: "))) << "named as gone but still there";
            continue;
        }
        const auto item = without(line, "New: ");
        if (has(unsaid, item)) {
            --unsaid[item];
            continue;
        }
        EXPECT_FALSE(kept(item)) << "said again though it did not change";
    }
    // A line that reads a grid's row (its cells' shared words said once) changed when one of
    // its cells did: the report names that cell.
    const auto namesACell = [&](const std::string& line) {
        return std::any_of(report.begin(), report.end(), [&](const std::string& said) {
            const auto cell = without(said, "New: ");
            return cell.size() > 3 && line.find(cell) != std::string::npos;
        });
    };
    for (const auto& [line, count] : unsaid) {
        if (count > 0 && !namesACell(line)) ADD_FAILURE() << "not said though it changed: " << line;
    }
    for (const auto& start : given.mustSay) EXPECT_THAT(report, testing::Contains(testing::StartsWith(start)));
}

INSTANTIATE_TEST_SUITE_P(
    Pages, ChangeReportTest,
    testing::Values(
        // Choosing a key place changes the map page's auto-travel button and its way there.
        Case{"mapAutoTravel", "bow=1 boots=1 map=1 flag=mapTabUnlockedKey at=map1,12,13", "2\nt 1\n3\n", "2\n", "8",
             {"29. Auto-Travel closer to"}},
        // A bow bought on the Craft page adds Hunt to the action page the player comes back to.
        Case{"actionPageHunt", "gem=100 flag=craftTabUnlockedKey", "2\n", "t 2\n11b\n19\n21\n", "t 1", {"New: 7. Hunt"}},
        // Levelling up brings Leather, and the Map the player could not craft before can be.
        Case{"craftPageCraftable", "xp=249 berry=1 meat=3 wood=5 flag=craftTabUnlockedKey", "2\n2\nt 2\n",
             "t 3\n7\n15\n16\n17\nt 1\n8\n", "t 2",
             {"17. Map, Unlocks the map tab, Enough resources"}},
        // Eating on the inventory's pop-up, then back on the page beneath it.
        Case{"inventoryAfterEating", "xp=249 berry=1 meat=3 wood=5 flag=craftTabUnlockedKey", "2\n2\nt 3\n",
             "7\n15\n16\n", "17", {"Gone: 7. Select Meat"}}),
    [](const testing::TestParamInfo<Case>& info) { return info.param.name; });
