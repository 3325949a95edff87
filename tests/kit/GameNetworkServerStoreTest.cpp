// The game network on a PostgreSQL server: each test suite starts a throwaway cluster on a
// loopback port, sets it up with the repository's own script, and signs players in as their
// own roles. The server, not the game, must refuse every write that is not the player's to
// make, and nothing one player does may spoil the network for the others.
#include "kit/GameNetwork.hpp"
#include "kit/GameNetworkStore.hpp"
#include "kit/GameNetworkMatchmakerViewController.hpp"
#include "kit/RunLoop.hpp"
#include "kit/SerialQueue.hpp"
#include "support/ScreenDriver.hpp"
#include "support/GameTest.hpp"

#include <fmt/format.h>
#include <libpq-fe.h>
#include <netinet/in.h>
#include <pwd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <random>
#include <thread>

namespace {

namespace fs = std::filesystem;

// Four 32-bit values padded to eight hex digits each make 32 characters. Hex digits need no
// escaping, neither inside the quotes of CREATE ROLE nor between the colons of the password file.
std::string randomSecret()
{
    std::random_device device;
    return fmt::format("{:08x}{:08x}{:08x}{:08x}", device(), device(), device(), device());
}

// A free loopback port, as the system hands one out.
int freePort()
{
    const int socketFd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // The zeroed address leaves the port at 0, which asks the system to choose one; getsockname
    // then reads back the number it chose, still in network byte order.
    bind(socketFd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    getsockname(socketFd, reinterpret_cast<sockaddr*>(&address), &length);
    // Closed before returning, since the server has to bind the port itself.
    close(socketFd);
    return ntohs(address.sin_port);
}

// The server's programs, from whichever PostgreSQL version Debian installed.
std::optional<fs::path> serverBinaries()
{
    // With an error code the iterator does not throw when the folder is missing. The loop then has
    // nothing to visit and the empty result leads to a skip.
    std::error_code error;
    for (const auto& entry : fs::directory_iterator("/usr/lib/postgresql", error))
        if (fs::exists(entry.path() / "bin" / "initdb") && fs::exists(entry.path() / "bin" / "pg_ctl"))
            return entry.path() / "bin";
    return std::nullopt;
}

// A PostgreSQL cluster in a temporary folder, run as an unprivileged user when the tests
// run as root (the server refuses root). Passwords are made here at random and kept only
// in a libpq password file that only this user can read.
class Cluster {
public:
    // Returns false with a reason in failure. The reason "skip" is special: SetUp turns it into a
    // skipped test, and other text into a failed one. The steps build on each other: the folder,
    // its owner, the cluster, the running server, and last the password file that clients read.
    bool start(std::string& failure)
    {
        const auto binaries = serverBinaries();
        if (!binaries) {
            failure = "skip";
            return false;
        }
        // mkdtemp writes the chosen name over the X's, so this must be a writable array and not a
        // pointer to a literal.
        char folderTemplate[] = "/tmp/vq-network-XXXXXX";
        if (!mkdtemp(folderTemplate)) return fail(failure, "no temporary folder");
        folder = folderTemplate;
        std::string runAs;
        if (geteuid() == 0) {
            // The server programs will run as this user and create the data folder, the socket and
            // server.log in here, so the folder must be theirs before initdb starts.
            const auto* nobody = getpwnam("nobody");
            if (!nobody || chown(folder.c_str(), nobody->pw_uid, nobody->pw_gid) != 0)
                return fail(failure, "cannot hand the folder to the user nobody");
            // Pasted straight before a program's path, hence the trailing blank. For an ordinary
            // user it stays empty and the programs run directly.
            runAs = "runuser -u nobody -- ";
        }
        const auto administrator = randomSecret();
        const auto serverPasswordFile = folder / "initial-password";
        writePrivate(serverPasswordFile, administrator + "\n");
        // The file was just written by root with access for its owner alone, so initdb, running as
        // nobody, could not read it without this change of owner.
        if (geteuid() == 0) {
            const auto* nobody = getpwnam("nobody");
            if (chown(serverPasswordFile.c_str(), nobody->pw_uid, nobody->pw_gid) != 0)
                return fail(failure, "cannot hand the password file over");
        }
        port = freePort();
        const auto data = folder / "data";
        // Password login is set for local connections as well, so tests must authenticate as real
        // players do. Skipping the sync saves time on data that is thrown away anyway.
        const auto initdb = fmt::format("{}{} -D {} -U admin --auth=scram-sha-256 --pwfile={} -E UTF8 --no-sync >{} 2>&1",
                                        runAs, (*binaries / "initdb").string(), data.string(),
                                        serverPasswordFile.string(), (folder / "initdb.log").string());
        if (std::system(initdb.c_str()) != 0) return fail(failure, "initdb failed: see " + (folder / "initdb.log").string());
        // The cluster has taken the password over by now; the copy for clients goes into another
        // file below.
        fs::remove(serverPasswordFile);
        // Kept with the user prefix and the data folder in it, so restart and stop later act on
        // this same cluster as the same user.
        pgCtl = fmt::format("{}{} -D {}", runAs, (*binaries / "pg_ctl").string(), data.string());
        if (!restart()) return fail(failure, "the server did not start: see server.log");
        // In a folder made by the user running the tests, not by the server's user, because it is
        // libpq in the test process and in the scripts that reads it.
        passwordFile = folder / "client" / "pgpass";
        fs::create_directory(folder / "client");
        // Comes after the port is chosen and the client folder exists: the entry contains the
        // port, and opening the file does not create its folder.
        addPassword("admin", administrator);
        return true;
    }

    // Serves the first start and a start after stop alike. Port and data folder stay the same, so
    // addresses handed out earlier remain valid and stored rows are still there. The -w makes
    // pg_ctl wait until the server is ready, so its exit code tells whether tests can connect.
    bool restart()
    {
        const auto start = fmt::format("{} -w -l {} -o '-p {} -k {} -c listen_addresses=127.0.0.1 -c fsync=off' start >/dev/null",
                                       pgCtl, (folder / "server.log").string(), port, folder.string());
        running = std::system(start.c_str()) == 0;
        return running;
    }

    void stop()
    {
        // A test may stop the server itself, and the destructor then calls this again; the flag
        // makes the second call do nothing.
        if (!running) return;
        running = false;
        // An immediate stop does not wait for clients to disconnect, so connections still open in
        // a test cannot hold it up. The next start recovers from the server's log.
        std::system((pgCtl + " -m immediate -w stop >/dev/null 2>&1").c_str());
    }

    ~Cluster()
    {
        // The server must be down before its data folder is deleted. The error code keeps a failed
        // removal from throwing out of the destructor, and an empty folder means start gave up
        // before making one.
        stop();
        std::error_code error;
        if (!folder.empty()) fs::remove_all(folder, error);
    }

    // The environment psql and the setup script read.
    std::string environment(const std::string& role, const std::string& database = "postgres") const
    {
        // Written as assignments to stand before a shell command, so they apply to that command
        // alone and leave the test process untouched.
        return fmt::format("PGHOST=127.0.0.1 PGPORT={} PGDATABASE={} PGUSER={} PGPASSFILE={}", port, database, role,
                           passwordFile.string());
    }
    std::string address(const std::string& role, const std::string& database = "postgres") const
    {
        // The same settings in libpq's own form. It names the password file instead of carrying a
        // password.
        return fmt::format("host=127.0.0.1 port={} dbname={} user={} passfile={}", port, database, role,
                           passwordFile.string());
    }
    void addPassword(const std::string& role, const std::string& password)
    {
        // Appends, so each role adds a line to those already there. The star stands for any
        // database, which lets one entry serve both "postgres" and the "earlier" database of the
        // upgrade test.
        std::ofstream out(passwordFile, std::ios::app);
        out << fmt::format("127.0.0.1:{}:*:{}:{}\n", port, role, password);
        out.close();
        // libpq ignores a password file that group or others can read, and logins would then fail
        // for want of a password.
        fs::permissions(passwordFile, fs::perms::owner_read | fs::perms::owner_write);
    }

private:
    // Stores the reason and returns false in one expression, so that start can leave with a single
    // return.
    static bool fail(std::string& failure, std::string why)
    {
        failure = std::move(why);
        return false;
    }
    static void writePrivate(const fs::path& file, const std::string& text)
    {
        std::ofstream out(file);
        out << text;
        out.close();
        fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    }

    fs::path folder;
    fs::path passwordFile;
    std::string pgCtl;
    int port = 0;
    bool running = false;
};

// A connection of its own, as a changed game would make one.
class Connection {
public:
    // Blocks until the connection is made or has failed. A failed one still yields an object to
    // ask for its error, and it still has to be finished.
    explicit Connection(const std::string& address) : connection(PQconnectdb(address.c_str())) {}
    ~Connection() { PQfinish(connection); }
    bool ok() const { return PQstatus(connection) == CONNECTION_OK; }
    std::string error() const { return PQerrorMessage(connection); }
    // True when the statement ran and changed at least one row (or made one).
    bool changes(const std::string& sql)
    {
        PGresult* result = PQexec(connection, sql.c_str());
        const bool ran = PQresultStatus(result) == PGRES_COMMAND_OK || PQresultStatus(result) == PGRES_TUPLES_OK;
        // The count comes as text: "1" for one inserted row, "0" for an UPDATE that matched
        // nothing, and empty for a command that counts no rows. The last two are reported as no
        // change.
        const std::string rows = PQcmdTuples(result);
        PQclear(result);
        return ran && !rows.empty() && rows != "0";
    }
    // Runs the statement whatever it does; true when the server ran it.
    bool run(const std::string& sql)
    {
        PGresult* result = PQexec(connection, sql.c_str());
        // A query that returns rows and a command that returns none end in different states; both
        // mean that the server ran the statement.
        const bool ran = PQresultStatus(result) == PGRES_COMMAND_OK || PQresultStatus(result) == PGRES_TUPLES_OK;
        PQclear(result);
        return ran;
    }
    std::string value(const std::string& sql)
    {
        PGresult* result = PQexec(connection, sql.c_str());
        std::string text = PQntuples(result) == 1 ? PQgetvalue(result, 0, 0) : "<none>";
        PQclear(result);
        return text;
    }

private:
    PGconn* connection;
};

// The store connects in the background; a test waits for it, with a bound.
bool waitUntilConnected(kit::GameNetworkStore& store)
{
    // 500 attempts with 20 ms between them give the store about ten seconds. The change mark is
    // empty until the store has its connection, which makes it a usable sign of one.
    for (int attempt = 0; attempt < 500; ++attempt) {
        if (store.matchChangeMark()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

// One cluster serves the whole suite, and rows left by one test are still there for the next. That
// is why the tests use match ids of their own, such as M:1, M:2 and M:A, and why the friendship
// test first removes what may remain.
class GameNetworkServerStoreTest : public testsupport::GameTest {
protected:
    static void SetUpTestSuite()
    {
        cluster = std::make_unique<Cluster>();
        // A failure is only noted here. SetUp looks at the note before each test and skips or
        // fails it, so no test body runs against a half-built server.
        if (!cluster->start(startFailure)) return;
        // Runs before any player is made, because the roles below join vandry_players and call
        // vandry.fit_player.
        const auto setup = fmt::format("{} {}/network-server setup >/dev/null", cluster->environment("admin"), VQ_SCRIPTS_DIR);
        if (std::system(setup.c_str()) != 0) {
            startFailure = "scripts/network-server setup failed";
            return;
        }
        Connection administrator(cluster->address("admin"));
        for (const char* role : {"ann", "bob", "cat"}) {
            const auto password = randomSecret();
            // As scripts/network-server add-player makes a player, without its password prompt.
            if (!administrator.run(fmt::format("CREATE ROLE {} LOGIN PASSWORD '{}' IN ROLE vandry_players", role, password)) ||
                !administrator.run(fmt::format("SELECT vandry.fit_player('{}')", role))) {
                startFailure = "the players' roles could not be made";
                return;
            }
            cluster->addPassword(role, password);
        }
    }
    // Destroys the cluster, which stops the server and then deletes its folder.
    static void TearDownTestSuite() { cluster.reset(); }

    void SetUp() override
    {
        GameTest::SetUp();
        if (startFailure == "skip") GTEST_SKIP() << "The PostgreSQL server programs (initdb, pg_ctl) are not installed.";
        ASSERT_TRUE(startFailure.empty()) << startFailure;
    }

    // Returns null after a failed expectation instead of ending the test, since a helper with a
    // return value cannot use ASSERT. Callers therefore assert the pointer first.
    std::shared_ptr<kit::GameNetworkStore> signIn(const std::string& role)
    {
        auto opened = kit::openNetworkServer(cluster->address(role));
        EXPECT_TRUE(opened.store) << opened.error;
        if (opened.store) {
            EXPECT_TRUE(waitUntilConnected(*opened.store));
        }
        return opened.store;
    }

    // A game of that player on the server, reaching it on a thread of its own as the game does.
    std::unique_ptr<kit::GameNetwork> game(const std::string& role, const std::string& alias)
    {
        auto store = signIn(role);
        if (!store) return nullptr;
        // The role name doubles as the player id, matching the id the server gives a login. The
        // queue with a thread of its own keeps a slow server call off the test's thread, and
        // answers come back through the main run loop.
        auto network = std::make_unique<kit::GameNetwork>(
            store, kit::NetworkPlayer{role, alias, alias}, std::make_shared<kit::SerialQueue>(kit::SerialQueue::Mode::ownThread));
        network->setLeaderboards({{"LevelsLeaderboard", true, {}}, {"PvPLeaderboard", true, {}}});
        network->signIn();
        // Finishes what signing in set off, so that a test starts with an empty queue.
        settle(*network);
        return network;
    }
    // Waits (in real time, with a bound) for the server's answers, then hands them over.
    static void settle(kit::GameNetwork& network)
    {
        // An answer can lead to more work (a report written once the loop is idle).
        for (int round = 0; round < 3; ++round) {
            // Running the loop first lets callbacks queue new store calls, and the wait then lets
            // those calls finish. The run after the last round delivers the answers that round
            // produced.
            kit::RunLoop::main().runPending();
            EXPECT_TRUE(network.storeQueue().waitUntilIdle(20));
        }
        kit::RunLoop::main().runPending();
    }

    // Static because the suite's set-up is static and runs before any fixture object exists.
    static inline std::unique_ptr<Cluster> cluster;
    static inline std::string startFailure;
};

// The tests' own fixed time, sent along as the date of scores, achievements and moves. Rows are
// expected to carry the server's date instead.
const double now = testsupport::fixedStartSeconds;
using Outcome = kit::TurnBasedMatchOutcome;


// The server's clock dates rows: near this computer's, whatever the tests' own clock says.
double serverSeconds()
{
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

}

TEST_F(GameNetworkServerStoreTest, twoPlayersSeeEachOthersScoresAndPlayAMatchToItsEnd)
{
    auto ann = signIn("ann");
    auto bob = signIn("bob");
    ASSERT_TRUE(ann && bob);
    EXPECT_EQ(ann->ownPlayerId(), "ann");

    ASSERT_TRUE(ann->savePlayer({"ann", "Ann", "Ann"}));
    ASSERT_TRUE(bob->savePlayer({"bob", "Bob \x1b[31m", "Bob"}));   // not an alias: he keeps his id
    ASSERT_TRUE(ann->addScore({"CoinsLeaderboard", "ann", 120, 0, now, 0}));
    ASSERT_TRUE(bob->addScore({"CoinsLeaderboard", "bob", 90, 7, now + 1, 0}));
    ASSERT_TRUE(ann->saveAchievement({"ann", "traveller", 100, now}));
    // A lower percentage sent later must not undo the higher one: the check below finds a single
    // entry, still at 100.
    ASSERT_TRUE(ann->saveAchievement({"ann", "traveller", 40, now + 5}));
    ASSERT_TRUE(bob->addFriendship("bob", "ann"));

    const auto scores = bob->scores("CoinsLeaderboard", 0);
    ASSERT_TRUE(scores);
    ASSERT_EQ(scores->size(), 2u);
    EXPECT_EQ(scores->at(0).playerId, "ann");
    EXPECT_EQ(scores->at(0).value, 120);
    EXPECT_EQ(scores->at(1).context, 7);
    // The server numbers scores as they arrive, so Ann's earlier report has the lower number.
    EXPECT_LT(scores->at(0).sequence, scores->at(1).sequence);
    EXPECT_NEAR(scores->at(1).reportedAt, serverSeconds(), 600);   // the server's date, not the one sent
    const auto achievements = bob->achievements("ann");
    ASSERT_TRUE(achievements);
    ASSERT_EQ(achievements->size(), 1u);
    EXPECT_EQ(achievements->front().percentComplete, 100);
    EXPECT_NEAR(achievements->front().reportedAt, serverSeconds(), 600);
    EXPECT_EQ(ann->friendships(), (std::vector<std::pair<std::string, std::string>>{{"bob", "ann"}}));
    // Capitals find the lower-case "bob", so the search ignores case. The alias is his id because
    // the one he sent, with a control character in it, was not accepted.
    const auto bobs = bob->findPlayers("BOB");
    ASSERT_TRUE(bobs);
    ASSERT_EQ(bobs->size(), 1u);
    EXPECT_EQ(bobs->front().alias, "bob");

    // Ann opens a match and plays first; Bob finds it, joins, plays; Ann ends it.
    ASSERT_FALSE(ann->createMatch("M:1", "ann", 2, now).refusal);
    // The list {1} names the seat to move next. Passing the turn to the empty seat is what puts
    // the match among the open ones for Bob.
    ASSERT_FALSE(ann->endTurn("M:1", "ann", {1}, 0, {1, 2, 3}, now + 1).refusal);
    const auto open = bob->openMatches("bob", now + 2, 20);
    ASSERT_TRUE(open);
    // Looked up by id and not by position, since other tests may have left open matches in the
    // same database.
    const auto waiting = std::find_if(open->begin(), open->end(), [](const auto& match) { return match.matchId == "M:1"; });
    ASSERT_NE(waiting, open->end());
    EXPECT_EQ(waiting->data, (std::vector<std::uint8_t>{1, 2, 3}));
    ASSERT_FALSE(bob->joinMatch("M:1", "bob", now + 2).refusal);
    // Read after Bob has joined, so that the rise checked below comes from his move and not from
    // his joining.
    const auto mark = ann->matchChangeMark();
    // Bytes that are easily damaged on the way into a statement: zeros, 255, and a backslash
    // followed by x, which is how the server itself begins binary values in text.
    const std::vector<std::uint8_t> bobsMove{0, 255, '\\', 'x', 0};
    ASSERT_FALSE(bob->endTurn("M:1", "bob", {0}, 0, bobsMove, now + 3).refusal);
    EXPECT_GT(ann->matchChangeMark(), mark);
    // It is Ann's turn now. Her store acting under Bob's id and Bob acting for himself must both
    // be told so.
    EXPECT_EQ(ann->endTurn("M:1", "bob", {1}, 0, {}, now + 4).refusal, kit::MatchRefusal::notYourTurn);
    EXPECT_EQ(bob->endTurn("M:1", "bob", {1}, 0, {}, now + 4).refusal, kit::MatchRefusal::notYourTurn);
    // Outcomes go by seat: Ann in seat 0 won, Bob in seat 1 lost.
    const auto ended = ann->endMatch("M:1", "ann", {Outcome::won, Outcome::lost}, {9}, now + 5);
    ASSERT_FALSE(ended.refusal);

    const auto bobsMatches = bob->matchesOf("bob", now + 6);
    ASSERT_TRUE(bobsMatches);
    const auto found = std::find_if(bobsMatches->begin(), bobsMatches->end(), [](const auto& match) { return match.matchId == "M:1"; });
    ASSERT_NE(found, bobsMatches->end());
    const auto& match = *found;
    EXPECT_EQ(match.status, kit::TurnBasedMatchStatus::ended);
    EXPECT_EQ(match.seats[0].outcome, Outcome::won);
    EXPECT_EQ(match.seats[1].outcome, Outcome::lost);
    EXPECT_TRUE(match.seats[1].lastTurnAt);
    EXPECT_EQ(match.data, std::vector<std::uint8_t>{9});
    // Bob reads the very version that Ann's call returned, so he sees the state she left and not
    // an older one.
    EXPECT_EQ(match.version, ended.match->version);
}

TEST_F(GameNetworkServerStoreTest, theServerRefusesEveryWriteThatIsNotThePlayersOwn)
{
    auto ann = signIn("ann");
    auto bob = signIn("bob");
    ASSERT_TRUE(ann && bob);
    ASSERT_TRUE(ann->savePlayer({"ann", "Ann", "Ann"}));
    ASSERT_TRUE(ann->addScore({"LevelsLeaderboard", "ann", 5, 0, now, 0}));
    ASSERT_FALSE(ann->createMatch("M:2", "ann", 2, now).refusal);
    ASSERT_FALSE(ann->endTurn("M:2", "ann", {1}, 0, {1}, now).refusal);
    ASSERT_FALSE(bob->joinMatch("M:2", "bob", now).refusal);
    // Bob has passed the turn back to seat 0, so the direct writes below are tried in a match
    // where he is seated but not to move.
    ASSERT_FALSE(bob->endTurn("M:2", "bob", {0}, 0, {2}, now).refusal);   // Ann's turn now

    // Through the store: a score reported under another's name.
    EXPECT_FALSE(bob->addScore({"LevelsLeaderboard", "ann", 99, 0, now, 0}));

    // Bob's game, changed to write anything at all: the tables are not his to write, even his own rows.
    Connection changed(cluster->address("bob"));
    // Without a working connection each statement below would fail for that reason alone, and the
    // refusals would prove nothing.
    ASSERT_TRUE(changed.ok()) << changed.error();
    const char* forbidden[] = {
        "INSERT INTO vandry.scores(leaderboard_id, player_id, value, context, reported_at) VALUES('LevelsLeaderboard', 'ann', 1, 0, 0)",
        "INSERT INTO vandry.scores(leaderboard_id, player_id, value, context, reported_at) VALUES('LevelsLeaderboard', 'bob', 1, 0, 0)",
        "UPDATE vandry.scores SET value = 0",
        "DELETE FROM vandry.scores",
        "INSERT INTO vandry.achievements VALUES('ann', 'fisher', 100, 0)",
        "INSERT INTO vandry.friendships VALUES('ann', 'bob')",
        "DELETE FROM vandry.friendships",
        "UPDATE vandry.players SET alias = 'Loser' WHERE player_id = 'ann'",
        "INSERT INTO vandry.players VALUES('carl', 'Carl', 'Carl')",
        "UPDATE vandry.matches SET data = '\\x0102' WHERE match_id = 'M:2'",
        "UPDATE vandry.matches SET current_seat = 1 WHERE match_id = 'M:2'",
        "UPDATE vandry.matches SET status = 'ended', current_seat = NULL WHERE match_id = 'M:2'",
        "UPDATE vandry.seats SET outcome = 'won' WHERE match_id = 'M:2' AND seat = 1",
        "UPDATE vandry.seats SET outcome = 'quit' WHERE match_id = 'M:2' AND seat = 0",
        "UPDATE vandry.seats SET player_id = 'bob' WHERE match_id = 'M:2' AND seat = 0",
        "INSERT INTO vandry.seats VALUES('M:2', 2, 'bob', 'none', NULL)",
        "DELETE FROM vandry.seats WHERE match_id = 'M:2'",
        "DELETE FROM vandry.matches WHERE match_id = 'M:2'",
        "INSERT INTO vandry.matches VALUES('M:fake', 'ann', 'matching', 0, '', 0)",
        "SELECT vandry.apply_time_out('M:2')",
        "SELECT vandry.fit_player('bob')",
        "ALTER ROLE bob CONNECTION LIMIT -1",
        "CREATE TABLE vandry.mine(x int)",
    };
    for (const char* sql : forbidden) {
        // Adds the statement to a failure message, since the expectation itself is the same on
        // each pass.
        SCOPED_TRACE(sql);
        EXPECT_FALSE(changed.changes(sql));
    }
    // Looks as the administrator, outside the players' rights. Ann's single score shows that
    // neither the report under her name nor the direct inserts got through.
    Connection administrator(cluster->address("admin"));
    EXPECT_EQ(administrator.value("SELECT count(*) FROM vandry.scores WHERE player_id = 'ann' AND leaderboard_id = 'LevelsLeaderboard'"), "1");
    EXPECT_EQ(administrator.value("SELECT alias FROM vandry.players WHERE player_id = 'ann'"), "Ann");
    // Out of turn his moves are refused; in his own turn he moves through the server's functions.
    EXPECT_EQ(changed.value("SELECT vandry.end_turn('M:2', '{0}', 0, '\\x04')"), "notYourTurn");
    // After Ann's move the turn is Bob's, and the statement refused a moment ago is now accepted.
    // Empty text is the function's answer when it has nothing to refuse.
    ASSERT_FALSE(ann->endTurn("M:2", "ann", {1}, 0, {3}, now).refusal);
    EXPECT_EQ(changed.value("SELECT vandry.end_turn('M:2', '{0}', 0, '\\x04')"), "");
    // The stored byte is Bob's 4 and not Ann's 3, so his move was really written and not merely
    // accepted.
    EXPECT_EQ(administrator.value("SELECT data FROM vandry.matches WHERE match_id = 'M:2'"), "\\x04");
}

TEST_F(GameNetworkServerStoreTest, noPlayerCanSpoilTheServerForTheOthers)
{
    auto ann = signIn("ann");
    auto bob = signIn("bob");
    ASSERT_TRUE(ann && bob);
    ASSERT_TRUE(ann->savePlayer({"ann", "Ann", "Ann"}));
    ASSERT_TRUE(bob->savePlayer({"bob", "Bob", "Bob"}));
    ASSERT_TRUE(ann->addScore({"LevelsLeaderboard", "ann", 60, 0, now, 0}));
    // M:A waits for Ann's move, M:B for Bob's.
    for (const char* id : {"M:A", "M:B"}) {
        ASSERT_FALSE(ann->createMatch(id, "ann", 2, now).refusal);
        ASSERT_FALSE(ann->endTurn(id, "ann", {1}, 86400, {1}, now).refusal);
        ASSERT_FALSE(bob->joinMatch(id, "bob", now).refusal);
    }
    // Played in M:A alone, which is what leaves the two matches waiting for different players.
    ASSERT_FALSE(bob->endTurn("M:A", "bob", {0}, 86400, {2}, now).refusal);

    Connection changed(cluster->address("bob")), administrator(cluster->address("admin"));
    ASSERT_TRUE(changed.ok()) << changed.error();
    const std::string annsMatch = "SELECT status || ' ' || current_seat || ' ' || version || ' ' || data "
                                  "FROM vandry.matches WHERE match_id = 'M:A'";
    // Taken before the first case runs. Two cases compare against this exact text, so a change to
    // status, seat, version or data would show.
    const auto asItWas = administrator.value(annsMatch);
    // Any lock but the one every reader takes, held by another connection than the one asking.
    const std::string locksHeld = "SELECT count(*) FROM pg_locks l JOIN pg_class c ON c.oid = l.relation "
                                  "JOIN pg_namespace n ON n.oid = c.relnamespace WHERE n.nspname = 'vandry' "
                                  "AND l.mode <> 'AccessShareLock' AND l.pid <> pg_backend_pid()";
    // One case of the table: what Bob's session tries, then a query whose single value tells
    // whether it had any effect.
    struct Attack {
        const char* what;
        std::vector<std::string> statements;   // Bob's, in one session; his transaction is checked open
        std::string check;                     // the administrator's look afterwards
        std::string expected;
    };
    // Some expected values show a limit at work. The flood reports 1200 scores of n % 50, so
    // values run from 0 to 49, and "1000 49" says that 1000 rows remain with the best among them.
    // The turn passed with a limit of 0.001 must still have a deadline more than 3000 seconds
    // away, so the server lengthens a limit that short, and Ann's outcome stays "none".
    const std::vector<Attack> attacks{
        {"scores numbered ahead of the server's sequence",
         {"INSERT INTO vandry.scores(sequence, leaderboard_id, player_id, value, context, reported_at) "
          "SELECT 1000000 + n, 'LevelsLeaderboard', 'bob', 1, 0, 0 FROM generate_series(1, 1000) n",
          "SELECT setval('vandry.scores_sequence_seq', 1000000)", "SELECT nextval('vandry.scores_sequence_seq')"},
         "SELECT count(*) FROM vandry.scores WHERE sequence >= 1000000", "0"},
        {"the matches locked", {"BEGIN", "LOCK TABLE vandry.matches IN ACCESS EXCLUSIVE MODE"}, locksHeld, "0"},
        {"the scores locked", {"BEGIN", "LOCK TABLE vandry.scores IN SHARE MODE"}, locksHeld, "0"},
        {"a shared match's rows locked",
         {"BEGIN", "SELECT * FROM vandry.matches WHERE match_id = 'M:A' FOR UPDATE"}, locksHeld, "0"},
        {"seats locked for share", {"BEGIN", "SELECT * FROM vandry.seats FOR KEY SHARE"}, locksHeld, "0"},
        {"a lock taken by moves refused in a transaction left open",
         {"BEGIN", "SELECT vandry.end_turn('M:A', '{1}', 60, '\\x09')", "SELECT vandry.end_match('M:A', '{lost,won}', '')",
          "SELECT vandry.quit_match('M:B')", "SELECT vandry.join_match('M:A')"},
         locksHeld, "0"},
        {"a flood of scores",
         {"SELECT count(*) FROM generate_series(1, 1200) n, LATERAL vandry.report_score('LevelsLeaderboard', n % 50, 0) r"},
         "SELECT count(*) || ' ' || max(value) FROM vandry.scores WHERE player_id = 'bob' AND leaderboard_id = 'LevelsLeaderboard'",
         "1000 49"},
        {"a flood of friendships",
         {"SELECT count(*) FROM generate_series(1, 600) n, LATERAL vandry.add_friend('nobody' || n) r"},
         "SELECT count(*) FROM vandry.friendships WHERE to_id LIKE 'nobody%'", "0"},
        {"a turn passed with a deadline already past, then Ann timed out",
         {"SELECT vandry.end_turn('M:B', '{0}', 0.001, '\\x03')", "SELECT vandry.expire_turns()",
          "UPDATE vandry.seats SET outcome = 'timeExpired' WHERE match_id = 'M:B' AND seat = 0"},
         "SELECT (turn_deadline > extract(epoch FROM now()) + 3000)::text || ' ' || "
         "(SELECT outcome FROM vandry.seats WHERE match_id = 'M:B' AND seat = 0) FROM vandry.matches WHERE match_id = 'M:B'",
         "true none"},
        {"the match turned back to matching in Ann's turn",
         {"UPDATE vandry.matches SET status = 'matching' WHERE match_id = 'M:A'",
          "UPDATE vandry.seats SET player_id = NULL WHERE match_id = 'M:A' AND seat = 1"},
         annsMatch, asItWas},
        {"the version bumped in Ann's turn",
         {"UPDATE vandry.matches SET version = version + 1 WHERE match_id = 'M:A'",
          "SELECT vandry.end_turn('M:A', '{1}', 60, '\\x09')", "SELECT vandry.join_match('M:A')",
          "SELECT vandry.quit_match('M:none')", "SELECT vandry.create_match('M:A', 2)"},
         annsMatch, asItWas},
        {"Ann's alias",
         {"SELECT vandry.save_player('ANN')", "UPDATE vandry.players SET alias = 'ann' WHERE player_id = 'bob'"},
         "SELECT string_agg(player_id, ',') FROM vandry.players WHERE lower(alias) = 'ann'", "ann"},
        {"scores and percents no play can make",
         {"SELECT vandry.report_score('LevelsLeaderboard', 9223372036854775807, 0)",
          "SELECT vandry.report_score('LevelsLeaderboard', -1, 0)", "SELECT vandry.report_score('AchievementsLeaderboard', 39, 0)",
          "SELECT vandry.report_score('Made-up', 5, 0)", "SELECT vandry.report_achievement('fisher', 'NaN')",
          "SELECT vandry.report_achievement('fisher', 1e9)"},
         "SELECT (SELECT count(*) FROM vandry.scores WHERE value > 20000 OR value < 0 OR leaderboard_id = 'Made-up' "
         "OR (leaderboard_id = 'AchievementsLeaderboard' AND value > 38)) + "
         "(SELECT count(*) FROM vandry.achievements WHERE player_id = 'bob')",
         "0"},
    };
    for (const auto& attack : attacks) {
        SCOPED_TRACE(attack.what);
        // Results are ignored on purpose. Whether a statement is refused or runs harmlessly does
        // not matter; the administrator's query decides.
        for (const auto& statement : attack.statements) changed.run(statement);
        // Asked before the rollback, because a lock lasts as long as its transaction and would be
        // gone afterwards.
        EXPECT_EQ(administrator.value(attack.check), attack.expected);
        // Ends a transaction that the case left open, so the next case starts afresh. Where none
        // is open the server merely warns.
        changed.run("ROLLBACK");
    }

    // A hundred idle connections: each player has a few slots, and the others keep theirs.
    std::vector<std::unique_ptr<Connection>> idle;
    // Ten connections held open together by the vector. Cat has no store open in this test, so
    // none of her slots is taken beforehand.
    for (int count = 0; count < 10; ++count) idle.push_back(std::make_unique<Connection>(cluster->address("cat")));
    EXPECT_LE(std::count_if(idle.begin(), idle.end(), [](const auto& each) { return each->ok(); }), 4);
    // Asked while Cat's connections are still held, which shows that her limit does not use up
    // Ann's slots.
    EXPECT_TRUE(Connection(cluster->address("ann")).ok());
    idle.clear();

    // Ann's game plays on: her alias, her reports in one batch, her move, the top of the board.
    EXPECT_TRUE(ann->saveReports({kit::NetworkPlayer{"ann", "Ann", "Ann"},
                                  {{"LevelsLeaderboard", "ann", 61, 0, now, 0}},
                                  {{"ann", "fisher", 50, now}}}));
    // The lookup ignores case, so had Bob got "ANN" or "ann" as his alias, he could have come up
    // here too.
    EXPECT_EQ(ann->findPlayers("ann")->front().teamPlayerId, "ann");
    // Goes through only if M:A still waits for Ann and no lock of Bob's is in the way.
    EXPECT_FALSE(ann->endTurn("M:A", "ann", {1}, 86400, {5}, now).refusal);
    // Asks for two entries and gets one for each player: Ann has both 60 and 61 on this board, yet
    // second place is Bob's 49 and not her 60.
    const auto top = ann->bestScores({"LevelsLeaderboard", 0, "", 2});
    ASSERT_TRUE(top);
    ASSERT_EQ(top->size(), 2u);
    EXPECT_EQ(top->at(0).playerId, "ann");
    EXPECT_EQ(top->at(0).value, 61);
    EXPECT_EQ(top->at(1).value, 49);   // Bob's best outlived the flood
}

TEST_F(GameNetworkServerStoreTest, setupBringsAnEarlierDatabaseUpToDateInPlace)
{
    Connection administrator(cluster->address("admin"));
    // Clears a database left by an earlier run of this test, so that it can be repeated on the
    // same cluster.
    ASSERT_TRUE(administrator.run("DROP DATABASE IF EXISTS earlier"));
    ASSERT_TRUE(administrator.run("CREATE DATABASE earlier"));
    // ON_ERROR_STOP makes psql exit with an error at the first failing statement; otherwise the
    // assertion could pass on a half-built schema. The roles need no remaking, as they belong to
    // the cluster and not to one database.
    const auto earlier = fmt::format("{} psql --no-psqlrc --quiet -v ON_ERROR_STOP=1 -f {}/network-server-first.sql >/dev/null",
                                     cluster->environment("admin", "earlier"), VQ_KIT_TEST_DATA);
    ASSERT_EQ(std::system(earlier.c_str()), 0);
    {
        // What that version let players write: Ann plays; Bob numbers a score ahead, past
        // any level, and takes her alias in other letters.
        Connection ann(cluster->address("ann", "earlier")), bob(cluster->address("bob", "earlier"));
        // These direct writes must succeed here, or setup would have nothing old to bring over.
        // The last one passes the turn to the empty seat 1, which lets Bob join this match after
        // the upgrade.
        for (const char* sql : {"INSERT INTO vandry.players VALUES('ann', 'Ann', 'Ann')",
                                "INSERT INTO vandry.scores(leaderboard_id, player_id, value, context, reported_at) "
                                "VALUES('LevelsLeaderboard', 'ann', 12, 0, 1)",
                                "INSERT INTO vandry.achievements VALUES('ann', 'fisher', 100, 1)",
                                "INSERT INTO vandry.matches(match_id, status, current_seat, data, created_at) "
                                "VALUES('M:old', 'matching', 0, '\\x01', 1)",
                                "INSERT INTO vandry.seats VALUES('M:old', 0, 'ann', 'none', NULL), ('M:old', 1, NULL, 'none', NULL)",
                                "UPDATE vandry.matches SET current_seat = 1 WHERE match_id = 'M:old'"})
            ASSERT_TRUE(ann.changes(sql)) << sql;
        // The sequence number 5000 runs far ahead of Ann's, the score is the largest 64-bit
        // integer, and the alias differs from hers in case alone. Setup has to deal with all
        // three.
        for (const char* sql : {"INSERT INTO vandry.players VALUES('bob', 'ANN', 'ANN')",
                                "INSERT INTO vandry.scores VALUES(5000, 'LevelsLeaderboard', 'bob', 9223372036854775807, 0, 1)"})
            ASSERT_TRUE(bob.changes(sql)) << sql;
    }
    const auto setup = fmt::format("{} {}/network-server setup >/dev/null", cluster->environment("admin", "earlier"), VQ_SCRIPTS_DIR);
    ASSERT_EQ(std::system(setup.c_str()), 0);
    ASSERT_EQ(std::system(setup.c_str()), 0);   // and again, changing nothing
    {
        // The connections live in this block so that they are closed before DROP DATABASE, which
        // the server refuses while anyone is connected to it.
        Connection look(cluster->address("admin", "earlier"));
        // Both players are kept. Ann's alias is untouched, and Bob's clashing one gets his id
        // added to it.
        EXPECT_EQ(look.value("SELECT string_agg(alias, ',' ORDER BY player_id) FROM vandry.players"), "Ann,ANN (bob)");
        // Ann's 12 is the only score left: the impossible one was removed rather than cut down to
        // a limit.
        EXPECT_EQ(look.value("SELECT string_agg(player_id || ' ' || value, ',') FROM vandry.scores"), "ann 12");
        EXPECT_EQ(look.value("SELECT percent FROM vandry.achievements WHERE player_id = 'ann'"), "100");
        EXPECT_EQ(look.value("SELECT status || ' ' || data FROM vandry.matches WHERE match_id = 'M:old'"), "matching \\x01");

        // Bob writes only through the server now, which numbers his score after Ann's.
        Connection bob(cluster->address("bob", "earlier"));
        EXPECT_FALSE(bob.changes("INSERT INTO vandry.scores VALUES(6000, 'LevelsLeaderboard', 'bob', 1, 0, 1)"));
        EXPECT_FALSE(bob.changes("UPDATE vandry.matches SET version = 0"));
        // The server writes a true boolean as "t", so this report was accepted.
        EXPECT_EQ(bob.value("SELECT vandry.report_score('LevelsLeaderboard', 3, 0)"), "t");
        // With the row numbered 5000 gone and the new score numbered by the server, the highest
        // number is below 5000. Had setup carried the sequence on from Bob's number, this would
        // fail.
        EXPECT_EQ(look.value("SELECT max(sequence) < 5000 FROM vandry.scores"), "t");
        // A match begun under the earlier schema can still be joined; empty text means no refusal.
        EXPECT_EQ(bob.value("SELECT vandry.join_match('M:old')"), "");
    }
    EXPECT_TRUE(administrator.run("DROP DATABASE earlier"));
}

TEST_F(GameNetworkServerStoreTest, twoGamesBecomeFriendsThroughTheServer)
{
    auto ann = game("ann", "Ann");
    auto bob = game("bob", "Bob");
    ASSERT_TRUE(ann && bob);
    // Gives the three lists as "friends | sent | received". A separator comes before the second
    // and third list even when they are empty, so " |  | Ann" means no friends, nothing sent and a
    // request from Ann. The text stays "nothing" when no list arrives. The callback writes to a
    // local, so the network is settled before the return.
    const auto standing = [&](kit::GameNetwork& network) {
        std::string text = "nothing";
        network.loadFriends([&](auto list, auto error) {
            EXPECT_FALSE(error);
            if (!list) return;
            text.clear();
            for (const auto* group : {&list->friends, &list->requestsSent, &list->requestsReceived}) {
                if (!text.empty() || group != &list->friends) text += " | ";
                for (const auto& player : *group) text += player.alias;
            }
        });
        settle(network);
        return text;
    };
    // Starts from the error "unanswered", so a callback that is never called cannot pass for
    // success. "done" needs an answer without an error.
    const auto act = [&](kit::GameNetwork& network, auto call) {
        std::optional<kit::NetworkError> refused = kit::NetworkError{"unanswered"};
        call([&](std::optional<kit::NetworkError> error) { refused = error; });
        settle(network);
        return refused ? refused->localizedDescription : "done";
    };

    // Whatever earlier tests left between them goes first.
    EXPECT_EQ(act(*ann, [&](auto done) { ann->removeFriend("bob", done); }), "done");

    std::optional<kit::NetworkPlayer> found;
    ann->findPlayer("BOB", [&](auto player, auto error) {
        EXPECT_FALSE(error);
        found = player;
    });
    settle(*ann);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->teamPlayerId, "bob");
    EXPECT_EQ(act(*ann, [&](auto done) { ann->sendFriendRequest("bob", done); }), "done");
    EXPECT_EQ(standing(*bob), " |  | Ann");
    // Asking back serves as the acceptance: two requests in opposite directions make a friendship,
    // and both pending lists are empty afterwards.
    EXPECT_EQ(act(*bob, [&](auto done) { bob->sendFriendRequest("ann", done); }), "done");
    EXPECT_EQ(standing(*ann), "Bob |  | ");

    ann->reportScores({{"PvPLeaderboard", 7, 0}}, nullptr);
    bob->reportScores({{"PvPLeaderboard", 9, 0}}, nullptr);
    settle(*ann);
    // Each game has a queue of its own, so both are waited for before the scores are read.
    settle(*bob);
    std::vector<std::string> ranks;
    // Friends only still includes the player herself. Bob's 9 comes before Ann's 7, and only he
    // carries the friend mark. A failed load gives an empty list here, which the comparison below
    // then reports.
    ann->loadScores({"PvPLeaderboard", kit::LeaderboardPlayerScope::friendsOnly}, [&](auto entries, auto error) {
        EXPECT_FALSE(error);
        for (const auto& entry : entries.value_or(std::vector<kit::LeaderboardEntry>{}))
            ranks.push_back(entry.player.alias + (entry.isTwoWayFriend ? " two-way" : ""));
    });
    settle(*ann);
    EXPECT_EQ(ranks, (std::vector<std::string>{"Bob two-way", "Ann"}));

    // "ann" differs from her alias only in case and is refused all the same, and Bob's local alias
    // must not have changed meanwhile.
    EXPECT_EQ(act(*bob, [&](auto done) { bob->setAlias("ann", done); }), "Another player has that alias.");
    EXPECT_EQ(bob->localPlayer().alias, "Bob");
    EXPECT_EQ(act(*ann, [&](auto done) { ann->removeFriend("bob", done); }), "done");
    // Removing a friend on Ann's side clears both directions; otherwise Bob would still have a
    // request sent to her.
    EXPECT_EQ(standing(*bob), " |  | ");
}

TEST_F(GameNetworkServerStoreTest, theGameAnswersAtOnceWhileTheServerIsLocked)
{
    auto ann = game("ann", "Ann");
    ASSERT_TRUE(ann);
    // An administrator's long job holds the tables every match call reads.
    Connection administrator(cluster->address("admin"));
    // The lock lasts as long as this transaction, so the connection has to stay open until the
    // rollback further down.
    ASSERT_TRUE(administrator.run("BEGIN"));
    ASSERT_TRUE(administrator.run("LOCK TABLE vandry.matches IN ACCESS EXCLUSIVE MODE"));

    // The matchmaker opens and is read at once, and so is a start pressed meanwhile: the
    // work waits in the network's queue, not in the game.
    kit::testing::ScreenDriver screen(
        std::make_shared<kit::GameNetworkMatchmakerViewController>(*ann, kit::TurnBasedMatchRequest{}));
    EXPECT_TRUE(screen.has("Loading..."));
    std::vector<std::string> answers;
    // Counts as started only when a match comes without an error, so each answer adds one plain
    // word whichever way it fails.
    ann->startMatch({}, [&](auto match, auto error) { answers.push_back(match && !error ? "started" : "not started"); });
    // The game was settled before the lock was taken, so these three calls come from opening the
    // page and from the start just asked for.
    EXPECT_EQ(ann->storeQueue().pending(), 3u);
    // Moves the loop on while the server still holds the calls back. No answer has come, yet the
    // test's thread is free to go on, as the game's would be.
    screen.advance(1);
    EXPECT_TRUE(answers.empty());
    EXPECT_TRUE(screen.has("Loading..."));

    // The server gives up each wait after the player's lock timeout: the answers say so.
    settle(*ann);
    EXPECT_EQ(answers, std::vector<std::string>{"not started"});
    // The page leaves its loading state once its calls have failed, and says so instead of waiting
    // on.
    EXPECT_TRUE(screen.has("The game network could not be reached."));

    ASSERT_TRUE(administrator.run("ROLLBACK"));
    // The same network object works again as soon as the lock is gone, without signing in anew.
    ann->startMatch({}, [&](auto match, auto error) { answers.push_back(match && !error ? "started" : "not started"); });
    settle(*ann);
    EXPECT_EQ(answers, (std::vector<std::string>{"not started", "started"}));
}

TEST_F(GameNetworkServerStoreTest, aStoppedServerLeavesTheGamePlayingOffline)
{
    auto ann = signIn("ann");
    ASSERT_TRUE(ann);
    kit::GameNetwork::installShared(std::make_unique<kit::GameNetwork>(ann, kit::NetworkPlayer{"ann", "Ann", "Ann"}));
    // Stopped after signing in, so the store had a working connection and now loses it.
    cluster->stop();

    EXPECT_FALSE(ann->addScore({"CoinsLeaderboard", "ann", 1, 0, now, 0}));
    EXPECT_FALSE(ann->matchesOf("ann", now));
    // This refusal is distinct from those by the rules of play, such as notYourTurn, so a caller
    // can tell a missing server from a forbidden move.
    EXPECT_EQ(ann->createMatch("M:3", "ann", 2, now).refusal, kit::MatchRefusal::unavailable);
    // The outer optional tells whether the callback came at all, the inner one whether it brought
    // an error. Both are checked, so silence and a false success would each be noticed.
    std::optional<std::optional<kit::NetworkError>> answer;
    kit::GameNetwork::shared().loadAchievements([&](auto, auto error) { answer = error; });
    advance(1);
    ASSERT_TRUE(answer);
    EXPECT_TRUE(*answer);

    // A server that never answered: the calls fail at once while it is being tried.
    auto nowhere = kit::openNetworkServer(fmt::format("host=127.0.0.1 port={} dbname=x user=ann", freePort()));
    // The store is handed out though nothing answers on that port, because connecting goes on in
    // the background; its calls come back empty meanwhile.
    ASSERT_TRUE(nowhere.store);
    EXPECT_FALSE(nowhere.store->players());
    // Starts the shared server again for tests that run after this one.
    EXPECT_TRUE(cluster->restart());
}
