// The shared file is written by every game process on the machine, so its matches are
// read as untrusted: a match that makes no sense is passed over and left as it is.
#include "kit/GameNetworkStore.hpp"
#include "support/GameTest.hpp"

#include <sqlite3.h>

#include <string>
#include <tuple>
#include <vector>

namespace {

class GameNetworkStoreTest : public testsupport::GameTest {
protected:
    // Runs SQL on the file as another process might.
    void tamper(const char* sql)
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file().c_str(), &db), SQLITE_OK);
        char* message = nullptr;
        EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &message), SQLITE_OK) << (message ? message : "");
        // SQLite allocates the message, so it is freed here and not with delete. On success it is
        // still null, which sqlite3_free takes as nothing to do.
        sqlite3_free(message);
        sqlite3_close(db);
    }
    std::filesystem::path file() const { return dataDir / "network.sqlite"; }
};

}

TEST_F(GameNetworkStoreTest, damagedMatchesInTheFileArePassedOverAndKept)
{
    auto opened = kit::openNetworkStoreFile(file());
    ASSERT_TRUE(opened.store) << opened.error;
    // A reference into opened, which therefore has to outlive every use of store in the test.
    auto& store = *opened.store;
    const double now = testsupport::fixedStartSeconds;
    ASSERT_FALSE(store.createMatch("M:good", "T:ANN", 2, now).refusal);
    // Ending the turn towards seat 1, which nobody holds, is what puts the one sound match on
    // offer to Bob. Its three bytes of data are looked for again below, to show that a sound match
    // is still read whole.
    ASSERT_FALSE(store.endTurn("M:good", "T:ANN", {1}, 60, {1, 2, 3}, now).refusal);
    const auto mark = store.matchChangeMark();

    // Each is Ann's, each waits at an open seat past its deadline, and each is wrong in one way.
    tamper(R"(
        INSERT INTO matches VALUES('M:status', 'exploded', 1, x'', 1, 2, 100);
        INSERT INTO matches VALUES('M:gap', 'matching', 1, x'', 1, 2, 101);
        INSERT INTO matches VALUES('M:big', 'matching', 1, zeroblob(70000), 1, 2, 102);
        INSERT INTO matches VALUES('M:seat', 'matching', 99, x'', 1, 2, 103);
        INSERT INTO matches VALUES('M:outcome', 'matching', 1, x'', 1, 2, 104);
        INSERT INTO matches VALUES('M:alone', 'matching', 0, x'', 1, 2, 105);
        INSERT INTO matches VALUES('M:text', 'matching', 'one', x'', 'soon', 'later', 106);
        INSERT INTO seats VALUES('M:status', 0, 'T:ANN', 'none', NULL), ('M:status', 1, NULL, 'none', NULL);
        INSERT INTO seats VALUES('M:gap', 0, 'T:ANN', 'none', NULL), ('M:gap', 2, NULL, 'none', NULL);
        INSERT INTO seats VALUES('M:big', 0, 'T:ANN', 'none', NULL), ('M:big', 1, NULL, 'none', NULL);
        INSERT INTO seats VALUES('M:seat', 0, 'T:ANN', 'none', NULL), ('M:seat', 1, NULL, 'none', NULL);
        INSERT INTO seats VALUES('M:outcome', 0, 'T:ANN', 'victorious', NULL), ('M:outcome', 1, NULL, 'none', NULL);
        INSERT INTO seats VALUES('M:alone', 0, 'T:ANN', 'none', NULL);
        INSERT INTO seats VALUES('M:text', 0, 'T:ANN', 'none', NULL), ('M:text', 1, NULL, 'none', NULL);
    )");

    // Ann holds seat 0 in all eight matches, so a size of 1 means that seven were passed over and
    // that none of them made the whole read fail.
    const auto mine = store.matchesOf("T:ANN", now);
    ASSERT_TRUE(mine);
    ASSERT_EQ(mine->size(), 1u);
    EXPECT_EQ(mine->front().matchId, "M:good");
    EXPECT_EQ(mine->front().data, (std::vector<std::uint8_t>{1, 2, 3}));
    const auto open = store.openMatches("T:BOB", now, 10);
    ASSERT_TRUE(open);
    ASSERT_EQ(open->size(), 1u);
    EXPECT_EQ(open->front().matchId, "M:good");
    // Joining goes straight to a match by its id, without the list of open ones. A damaged match
    // must be refused there too, and as notFound, the same as an id that does not exist.
    for (const char* id : {"M:status", "M:gap", "M:big", "M:seat", "M:outcome", "M:alone", "M:text"}) {
        SCOPED_TRACE(id);
        const auto join = store.joinMatch(id, "T:BOB", now);
        EXPECT_EQ(join.refusal, kit::MatchRefusal::notFound);
        EXPECT_FALSE(join.match);
    }
    // The mark takes damaged rows into account: it is 106, the value written with M:text, although
    // that match is never handed out.
    EXPECT_EQ(store.matchChangeMark(), 106);
    EXPECT_GT(*store.matchChangeMark(), *mark);

    // Nothing was taken out of the file.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file().c_str(), &db), SQLITE_OK);
    sqlite3_stmt* count = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT count(*) FROM matches", -1, &count, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(count), SQLITE_ROW);
    // One sound match and seven damaged ones make 8. Reading and joining have neither deleted nor
    // replaced any of them.
    EXPECT_EQ(sqlite3_column_int(count, 0), 8);
    // The statement has to be finalized first, because sqlite3_close refuses to close a connection
    // that still has one.
    sqlite3_finalize(count);
    sqlite3_close(db);
}

TEST_F(GameNetworkStoreTest, eachPlayersBestScoreIsTheHighestAndOfEqualOnesTheFirst)
{
    auto opened = kit::openNetworkStoreFile(file());
    ASSERT_TRUE(opened.store) << opened.error;
    auto& store = *opened.store;
    // The memory store serves as the yardstick: it is given the same scores and friendships, and
    // its answers are compared with the file's.
    const auto memory = kit::makeMemoryNetworkStore();
    // value, seconds after the start, player; context tells the reports apart.
    struct Report {
        std::int64_t value;
        double at;
        const char* player;
    };
    // A report's place in this list becomes its context, 0 to 7. Ann's two 5s are contexts 0 and
    // 1, and Bob's two 9s are 4 and 5, so the context shows which of two equal scores was picked.
    const std::vector<Report> reports{{5, 0, "T:ANN"}, {5, 10, "T:ANN"}, {3, 20, "T:ANN"}, {7, 30, "T:BOB"},
                                      {9, 40, "T:BOB"}, {9, 50, "T:BOB"}, {4, 60, "T:ANN"}, {1, 70, "T:CAT"}};
    const double start = testsupport::fixedStartSeconds;
    std::int64_t context = 0;
    for (const auto& [value, at, player] : reports) {
        for (auto* each : {&store, memory.get()}) {
            ASSERT_TRUE(each->addScore({"L:one", player, value, context, start + at, 0}));
            // Taking the value from 100 turns the order round on the second board. Ann's 5, 5, 3
            // and 4 become 95, 95, 97 and 96, so her best there is context 2, not 0.
            ASSERT_TRUE(each->addScore({"L:two", player, 100 - value, context, start + at, 0}));
        }
        ++context;
    }
    // Reduces a result to its contexts in the order returned. A result that is absent gives an
    // empty list, just as one without scores does.
    auto contexts = [](const std::optional<std::vector<kit::NetworkScoreRecord>>& scores) {
        std::vector<std::int64_t> found;
        for (const auto& score : scores.value_or(std::vector<kit::NetworkScoreRecord>{})) found.push_back(score.context);
        return found;
    };
    // Highest first: Bob's first 9, Ann's first 5 (or her later one), Cat's 1.
    EXPECT_EQ(contexts(store.bestScores({"L:one", 0, "", 100})), (std::vector<std::int64_t>{4, 0, 7}));
    // Five seconds in, Ann's first 5 is too old and her equal one at 10 seconds takes its place,
    // so context 1 stands where 0 stood.
    EXPECT_EQ(contexts(store.bestScores({"L:one", start + 5, "", 100})), (std::vector<std::int64_t>{4, 1, 7}));
    // From 45 seconds on, Bob still has his second 9 (context 5), while Ann has only the 4 from
    // second 60 (context 6). The best is therefore chosen among the scores in the period, not
    // chosen first and then dropped for its age.
    EXPECT_EQ(contexts(store.bestScores({"L:one", start + 45, "", 100})), (std::vector<std::int64_t>{5, 6, 7}));
    EXPECT_EQ(contexts(store.bestScores({"L:one", start + 80, "", 100})), std::vector<std::int64_t>{});
    // Only as many as asked for, and only a player's friends when asked.
    EXPECT_EQ(contexts(store.bestScores({"L:one", 0, "", 1})), std::vector<std::int64_t>{4});
    for (auto* each : {&store, memory.get()}) ASSERT_TRUE(each->addFriendship("T:CAT", "T:ANN"));
    // Cat's friends are Ann, whom she added, and Cat herself counts along with them. Bob's 9 would
    // lead the board but is left out.
    EXPECT_EQ(contexts(store.bestScores({"L:one", 0, "T:CAT", 100})), (std::vector<std::int64_t>{0, 7}));
    // The file's index finds what reading every score finds.
    for (const char* board : {"L:one", "L:two", "L:none"}) {
        // The edges are in here too: a board without scores, Ann who has added nobody, a limit
        // that cuts the list short, and a limit of 0.
        for (const auto& [since, friendsOf, limit] : std::vector<std::tuple<double, std::string, std::size_t>>{
                 {0.0, "", 100}, {start + 5, "", 2}, {start + 25, "T:CAT", 100}, {start + 45, "T:ANN", 100},
                 {start + 70, "", 0}}) {
            const kit::BestScoresQuery query{board, since, friendsOf, limit};
            const auto found = store.bestScores(query);
            const auto expected = memory->bestScores(query);
            ASSERT_TRUE(found && expected);
            // The sizes must agree before the loop below indexes both lists with the same i.
            ASSERT_EQ(found->size(), expected->size()) << board << " " << since;
            for (std::size_t i = 0; i < found->size(); ++i) {
                EXPECT_EQ((*found)[i].playerId, (*expected)[i].playerId);
                EXPECT_EQ((*found)[i].value, (*expected)[i].value);
                EXPECT_EQ((*found)[i].context, (*expected)[i].context);
                EXPECT_EQ((*found)[i].reportedAt, (*expected)[i].reportedAt);
            }
        }
    }
}

TEST_F(GameNetworkStoreTest, friendshipsAndAliasesReadTheSameFromTheFileAsFromMemory)
{
    auto opened = kit::openNetworkStoreFile(file());
    ASSERT_TRUE(opened.store) << opened.error;
    const auto memory = kit::makeMemoryNetworkStore();
    for (auto* store : {opened.store.get(), memory.get()}) {
        ASSERT_TRUE(store->savePlayer({"T:ANN", "Ann", "Ann"}));
        ASSERT_TRUE(store->savePlayer({"T:BOB", "bob the Bold", "bob the Bold"}));
        ASSERT_TRUE(store->addFriendship("T:ANN", "T:BOB"));
        ASSERT_TRUE(store->addFriendship("T:BOB", "T:ANN"));
        ASSERT_TRUE(store->addFriendship("T:CAT", "T:ANN"));

        // The search ignores case but wants the whole alias: the capitals find Bob, while "Bob"
        // alone, only the start of his alias, finds nobody.
        const auto bold = store->findPlayers("BOB THE BOLD");
        ASSERT_TRUE(bold);
        ASSERT_EQ(bold->size(), 1u);
        EXPECT_EQ(bold->front().teamPlayerId, "T:BOB");
        EXPECT_EQ(store->findPlayers("Bob"), std::vector<kit::NetworkPlayer>{});
        // In an SQL LIKE pattern a percent sign would match every alias. Here it has to be an
        // ordinary character that no alias equals.
        EXPECT_EQ(store->findPlayers("%"), std::vector<kit::NetworkPlayer>{});
        // Another's alias, in other letters, is not taken over.
        ASSERT_TRUE(store->savePlayer({"T:BOB", "ANN", "ANN"}));
        EXPECT_EQ(store->findPlayers("ann")->size(), 1u);
        EXPECT_EQ(store->findPlayers("bob the bold")->size(), 1u);

        // Removing goes both ways, from either side; others' friendships stay.
        ASSERT_TRUE(store->removeFriendship("T:BOB", "T:ANN"));
        // Three friendships went in. Both between Ann and Bob are gone, though Bob asked for the
        // removal only once, and Cat's towards Ann is left.
        EXPECT_EQ(store->friendships(), (std::vector<std::pair<std::string, std::string>>{{"T:CAT", "T:ANN"}}));
    }
}
