// The game network on a PostgreSQL server: each test suite starts a throwaway cluster on a
// loopback port, sets it up with the repository's own script, and signs two players in as
// their own roles. The server, not the game, must refuse every write that is not the
// player's to make.
#include "kit/GameNetwork.hpp"
#include "kit/GameNetworkStore.hpp"
#include "support/GameTest.hpp"

#include <fmt/format.h>
#include <libpq-fe.h>
#include <netinet/in.h>
#include <pwd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <random>
#include <thread>

namespace {

namespace fs = std::filesystem;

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
    bind(socketFd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    getsockname(socketFd, reinterpret_cast<sockaddr*>(&address), &length);
    close(socketFd);
    return ntohs(address.sin_port);
}

// The server's programs, from whichever PostgreSQL version Debian installed.
std::optional<fs::path> serverBinaries()
{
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
    bool start(std::string& failure)
    {
        const auto binaries = serverBinaries();
        if (!binaries) {
            failure = "skip";
            return false;
        }
        char folderTemplate[] = "/tmp/vq-network-XXXXXX";
        if (!mkdtemp(folderTemplate)) return fail(failure, "no temporary folder");
        folder = folderTemplate;
        std::string runAs;
        if (geteuid() == 0) {
            const auto* nobody = getpwnam("nobody");
            if (!nobody || chown(folder.c_str(), nobody->pw_uid, nobody->pw_gid) != 0)
                return fail(failure, "cannot hand the folder to the user nobody");
            runAs = "runuser -u nobody -- ";
        }
        const auto administrator = randomSecret();
        const auto serverPasswordFile = folder / "initial-password";
        writePrivate(serverPasswordFile, administrator + "\n");
        if (geteuid() == 0) {
            const auto* nobody = getpwnam("nobody");
            if (chown(serverPasswordFile.c_str(), nobody->pw_uid, nobody->pw_gid) != 0)
                return fail(failure, "cannot hand the password file over");
        }
        port = freePort();
        const auto data = folder / "data";
        const auto initdb = fmt::format("{}{} -D {} -U admin --auth=scram-sha-256 --pwfile={} -E UTF8 --no-sync >{} 2>&1",
                                        runAs, (*binaries / "initdb").string(), data.string(),
                                        serverPasswordFile.string(), (folder / "initdb.log").string());
        if (std::system(initdb.c_str()) != 0) return fail(failure, "initdb failed: see " + (folder / "initdb.log").string());
        fs::remove(serverPasswordFile);
        pgCtl = fmt::format("{}{} -D {}", runAs, (*binaries / "pg_ctl").string(), data.string());
        if (!restart()) return fail(failure, "the server did not start: see server.log");
        passwordFile = folder / "client" / "pgpass";
        fs::create_directory(folder / "client");
        addPassword("admin", administrator);
        return true;
    }

    bool restart()
    {
        const auto start = fmt::format("{} -w -l {} -o '-p {} -k {} -c listen_addresses=127.0.0.1 -c fsync=off' start >/dev/null",
                                       pgCtl, (folder / "server.log").string(), port, folder.string());
        running = std::system(start.c_str()) == 0;
        return running;
    }

    void stop()
    {
        if (!running) return;
        running = false;
        std::system((pgCtl + " -m immediate -w stop >/dev/null 2>&1").c_str());
    }

    ~Cluster()
    {
        stop();
        std::error_code error;
        if (!folder.empty()) fs::remove_all(folder, error);
    }

    // The environment psql and the setup script read.
    std::string environment(const std::string& role) const
    {
        return fmt::format("PGHOST=127.0.0.1 PGPORT={} PGDATABASE=postgres PGUSER={} PGPASSFILE={}", port, role,
                           passwordFile.string());
    }
    std::string address(const std::string& role) const
    {
        return fmt::format("host=127.0.0.1 port={} dbname=postgres user={} passfile={}", port, role, passwordFile.string());
    }
    void addPassword(const std::string& role, const std::string& password)
    {
        std::ofstream out(passwordFile, std::ios::app);
        out << fmt::format("127.0.0.1:{}:*:{}:{}\n", port, role, password);
        out.close();
        fs::permissions(passwordFile, fs::perms::owner_read | fs::perms::owner_write);
    }

private:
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
    explicit Connection(const std::string& address) : connection(PQconnectdb(address.c_str())) {}
    ~Connection() { PQfinish(connection); }
    bool ok() const { return PQstatus(connection) == CONNECTION_OK; }
    std::string error() const { return PQerrorMessage(connection); }
    // True when the statement ran and changed at least one row (or made one).
    bool changes(const std::string& sql)
    {
        PGresult* result = PQexec(connection, sql.c_str());
        const bool ran = PQresultStatus(result) == PGRES_COMMAND_OK || PQresultStatus(result) == PGRES_TUPLES_OK;
        const std::string rows = PQcmdTuples(result);
        PQclear(result);
        return ran && !rows.empty() && rows != "0";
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
    for (int attempt = 0; attempt < 500; ++attempt) {
        if (store.matchChangeMark()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

class GameNetworkServerStoreTest : public testsupport::GameTest {
protected:
    static void SetUpTestSuite()
    {
        cluster = std::make_unique<Cluster>();
        if (!cluster->start(startFailure)) return;
        const auto setup = fmt::format("{} {}/network-server setup >/dev/null", cluster->environment("admin"), VQ_SCRIPTS_DIR);
        if (std::system(setup.c_str()) != 0) {
            startFailure = "scripts/network-server setup failed";
            return;
        }
        Connection administrator(cluster->address("admin"));
        for (const char* role : {"ann", "bob"}) {
            const auto password = randomSecret();
            if (!administrator.changes(fmt::format("CREATE ROLE {} LOGIN PASSWORD '{}' IN ROLE vandry_players", role, password)) &&
                administrator.value(fmt::format("SELECT 1 FROM pg_roles WHERE rolname = '{}'", role)) != "1") {
                startFailure = "the players' roles could not be made";
                return;
            }
            cluster->addPassword(role, password);
        }
    }
    static void TearDownTestSuite() { cluster.reset(); }

    void SetUp() override
    {
        GameTest::SetUp();
        if (startFailure == "skip") GTEST_SKIP() << "The PostgreSQL server programs (initdb, pg_ctl) are not installed.";
        ASSERT_TRUE(startFailure.empty()) << startFailure;
    }

    std::shared_ptr<kit::GameNetworkStore> signIn(const std::string& role)
    {
        auto opened = kit::openNetworkServer(cluster->address(role));
        EXPECT_TRUE(opened.store) << opened.error;
        if (opened.store) {
            EXPECT_TRUE(waitUntilConnected(*opened.store));
        }
        return opened.store;
    }

    static inline std::unique_ptr<Cluster> cluster;
    static inline std::string startFailure;
};

const double now = testsupport::fixedStartSeconds;
using Outcome = kit::TurnBasedMatchOutcome;

}

TEST_F(GameNetworkServerStoreTest, twoPlayersSeeEachOthersScoresAndPlayAMatchToItsEnd)
{
    auto ann = signIn("ann");
    auto bob = signIn("bob");
    ASSERT_TRUE(ann && bob);
    EXPECT_EQ(ann->ownPlayerId(), "ann");

    ASSERT_TRUE(ann->savePlayer({"ann", "Ann", "Ann"}));
    ASSERT_TRUE(bob->savePlayer({"bob", "Bob \x1b[31m", "Bob"}));
    ASSERT_TRUE(ann->addScore({"coins", "ann", 120, 0, now, 0}));
    ASSERT_TRUE(bob->addScore({"coins", "bob", 90, 7, now + 1, 0}));
    ASSERT_TRUE(ann->saveAchievement({"ann", "traveller", 100, now}));
    ASSERT_TRUE(ann->saveAchievement({"ann", "traveller", 40, now + 5}));
    ASSERT_TRUE(bob->addFriendship("bob", "ann"));

    const auto scores = bob->scores("coins", now - 10);
    ASSERT_TRUE(scores);
    ASSERT_EQ(scores->size(), 2u);
    EXPECT_EQ(scores->at(0).playerId, "ann");
    EXPECT_EQ(scores->at(0).value, 120);
    EXPECT_EQ(scores->at(1).context, 7);
    EXPECT_LT(scores->at(0).sequence, scores->at(1).sequence);
    const auto achievements = bob->achievements("ann");
    ASSERT_TRUE(achievements);
    ASSERT_EQ(achievements->size(), 1u);
    EXPECT_EQ(achievements->front().percentComplete, 100);
    EXPECT_EQ(achievements->front().reportedAt, now);
    EXPECT_EQ(ann->friendships(), (std::vector<std::pair<std::string, std::string>>{{"bob", "ann"}}));
    const auto players = ann->players();
    ASSERT_TRUE(players);
    EXPECT_EQ(players->size(), 2u);

    // Ann opens a match and plays first; Bob finds it, joins, plays; Ann ends it.
    ASSERT_FALSE(ann->createMatch("M:1", "ann", 2, now).refusal);
    ASSERT_FALSE(ann->endTurn("M:1", "ann", {1}, 0, {1, 2, 3}, now + 1).refusal);
    const auto open = bob->openMatches("bob", now + 2, 20);
    ASSERT_TRUE(open);
    ASSERT_EQ(open->size(), 1u);
    EXPECT_EQ(open->front().data, (std::vector<std::uint8_t>{1, 2, 3}));
    ASSERT_FALSE(bob->joinMatch("M:1", "bob", now + 2).refusal);
    const auto mark = ann->matchChangeMark();
    const std::vector<std::uint8_t> bobsMove{0, 255, '\\', 'x', 0};
    ASSERT_FALSE(bob->endTurn("M:1", "bob", {0}, 0, bobsMove, now + 3).refusal);
    EXPECT_GT(ann->matchChangeMark(), mark);
    EXPECT_EQ(ann->endTurn("M:1", "bob", {1}, 0, {}, now + 4).refusal, kit::MatchRefusal::notYourTurn);
    const auto ended = ann->endMatch("M:1", "ann", {Outcome::won, Outcome::lost}, {9}, now + 5);
    ASSERT_FALSE(ended.refusal);

    const auto bobs = bob->matchesOf("bob", now + 6);
    ASSERT_TRUE(bobs);
    ASSERT_EQ(bobs->size(), 1u);
    const auto& match = bobs->front();
    EXPECT_EQ(match.status, kit::TurnBasedMatchStatus::ended);
    EXPECT_EQ(match.seats[0].outcome, Outcome::won);
    EXPECT_EQ(match.seats[1].outcome, Outcome::lost);
    EXPECT_EQ(match.seats[1].lastTurnAt, now + 3);
    EXPECT_EQ(match.data, std::vector<std::uint8_t>{9});
    EXPECT_EQ(match.version, ended.match->version);
}

TEST_F(GameNetworkServerStoreTest, theServerRefusesEveryWriteThatIsNotThePlayersOwn)
{
    auto ann = signIn("ann");
    auto bob = signIn("bob");
    ASSERT_TRUE(ann && bob);
    ASSERT_TRUE(ann->savePlayer({"ann", "Ann", "Ann"}));
    ASSERT_TRUE(ann->addScore({"level", "ann", 5, 0, now, 0}));
    ASSERT_FALSE(ann->createMatch("M:2", "ann", 2, now).refusal);
    ASSERT_FALSE(ann->endTurn("M:2", "ann", {1}, 0, {1}, now).refusal);
    ASSERT_FALSE(bob->joinMatch("M:2", "bob", now).refusal);
    ASSERT_FALSE(bob->endTurn("M:2", "bob", {0}, 0, {2}, now).refusal);   // Ann's turn now

    // Through the store: a score reported under another's name.
    EXPECT_FALSE(bob->addScore({"level", "ann", 99999, 0, now, 0}));

    // Bob's game, changed to write anything at all.
    Connection changed(cluster->address("bob"));
    ASSERT_TRUE(changed.ok()) << changed.error();
    const char* forbidden[] = {
        "INSERT INTO vandry.scores(leaderboard_id, player_id, value, context, reported_at) VALUES('level', 'ann', 1, 0, 0)",
        "UPDATE vandry.scores SET value = 0",
        "DELETE FROM vandry.scores",
        "INSERT INTO vandry.achievements VALUES('ann', 'fisher', 100, 0)",
        "INSERT INTO vandry.friendships VALUES('ann', 'bob')",
        "UPDATE vandry.players SET alias = 'Loser' WHERE player_id = 'ann'",
        "INSERT INTO vandry.players VALUES('carl', 'Carl', 'Carl')",
        // Out of turn: the match's data, its turn, an outcome of his own or of Ann's seat.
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
    };
    for (const char* sql : forbidden) {
        SCOPED_TRACE(sql);
        EXPECT_FALSE(changed.changes(sql));
    }
    Connection administrator(cluster->address("admin"));
    EXPECT_EQ(administrator.value("SELECT count(*) FROM vandry.scores WHERE player_id = 'ann' AND leaderboard_id = 'level'"), "1");
    EXPECT_EQ(administrator.value("SELECT alias FROM vandry.players WHERE player_id = 'ann'"), "Ann");

    // In his own turn Bob may write the data, and out of turn leave on his own seat.
    ASSERT_FALSE(ann->endTurn("M:2", "ann", {1}, 0, {3}, now).refusal);
    EXPECT_TRUE(changed.changes("UPDATE vandry.matches SET data = '\\x04' WHERE match_id = 'M:2'"));
    EXPECT_TRUE(changed.changes("UPDATE vandry.matches SET version = 1 WHERE match_id = 'M:2'"));
    EXPECT_NE(administrator.value("SELECT version FROM vandry.matches WHERE match_id = 'M:2'"), "1");
}

TEST_F(GameNetworkServerStoreTest, aStoppedServerLeavesTheGamePlayingOffline)
{
    auto ann = signIn("ann");
    ASSERT_TRUE(ann);
    kit::GameNetwork::installShared(std::make_unique<kit::GameNetwork>(ann, kit::NetworkPlayer{"ann", "Ann", "Ann"}));
    cluster->stop();

    EXPECT_FALSE(ann->addScore({"coins", "ann", 1, 0, now, 0}));
    EXPECT_FALSE(ann->matchesOf("ann", now));
    EXPECT_EQ(ann->createMatch("M:3", "ann", 2, now).refusal, kit::MatchRefusal::unavailable);
    std::optional<std::optional<kit::NetworkError>> answer;
    kit::GameNetwork::shared().loadAchievements([&](auto, auto error) { answer = error; });
    advance(1);
    ASSERT_TRUE(answer);
    EXPECT_TRUE(*answer);

    // A server that never answered: the calls fail at once while it is being tried.
    auto nowhere = kit::openNetworkServer(fmt::format("host=127.0.0.1 port={} dbname=x user=ann", freePort()));
    ASSERT_TRUE(nowhere.store);
    EXPECT_FALSE(nowhere.store->players());
    EXPECT_TRUE(cluster->restart());
}
