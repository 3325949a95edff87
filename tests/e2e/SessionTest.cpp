// Runs the real game on a script through a pipe, on virtual time, and checks what it prints.
#include "SessionFixture.hpp"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using e2e::GameRun;
using e2e::linesOf;
using e2e::readFile;
using e2e::sentenceOf;
using e2e::SessionTest;

// A scripted session: the lines at the top that start with "#" describe it ("# options: ..."
// adds launch options, "# save: ..." starts from a saved game that e2e_save_fixture makes),
// then the game's transcript as it prints it with --echo, the player's lines after "> ".
// scripts/record-session writes the transcript anew from the player's lines.
struct Session {
    std::string options = "--echo --virtual-time --disable-animations";
    std::string save;
    std::string input;
    std::vector<std::string> transcript;
};

Session readSession(const std::filesystem::path& path)
{
    Session session;
    bool header = true;
    for (const auto& line : linesOf(readFile(path))) {
        if (header && line.rfind("#", 0) == 0) {
            if (line.rfind("# options:", 0) == 0) session.options += line.substr(10);
            if (line.rfind("# save:", 0) == 0) session.save += line.substr(7);
            continue;
        }
        header = false;
        if (line.rfind("> ", 0) == 0) session.input += line.substr(2) + "\n";
        session.transcript.push_back(line);
    }
    return session;
}

std::vector<std::string> sessionNames()
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(VQ_E2E_DIR "/sessions")) {
        if (entry.path().extension() == ".txt") names.push_back(entry.path().stem().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

class ScriptedSessionTest : public SessionTest, public testing::WithParamInterface<std::string> {};

TEST_P(ScriptedSessionTest, printsItsTranscript)
{
    const auto session = readSession(std::filesystem::path(VQ_E2E_DIR "/sessions") / (GetParam() + ".txt"));
    ASSERT_FALSE(session.input.empty());
    if (!session.save.empty()) prepareSave(session.save);
    const auto run = play(session.input, session.options);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.errors, "");
    const auto printed = linesOf(run.output);
    const auto& expected = session.transcript;
    for (std::size_t index = 0; index < std::max(printed.size(), expected.size()); ++index) {
        SCOPED_TRACE("line " + std::to_string(index + 1) + " of the transcript (scripts/record-session writes it anew)");
        ASSERT_EQ(index < printed.size() ? printed[index] : "(nothing)", index < expected.size() ? expected[index] : "(nothing)");
    }
    EXPECT_TRUE(std::filesystem::exists(dataDir / "data" / "vandry-quest.log"));
    EXPECT_TRUE(std::filesystem::exists(dataDir / "data" / "tarnix.sqlite"));
    // The game holds its folder: the settings' journal index lives in memory, never in a file.
    EXPECT_FALSE(std::filesystem::exists(dataDir / "data" / "defaults.sqlite-shm"));
}

INSTANTIATE_TEST_SUITE_P(Sessions, ScriptedSessionTest, testing::ValuesIn(sessionNames()),
                         [](const testing::TestParamInfo<std::string>& info) {
                             std::string name = info.param;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

TEST_F(SessionTest, escapeSequencesTypedByThePlayerNeverReachTheTerminal)
{
    // A screen clear, a window title and a bell, as a command and as text for an item;
    // the input ends without q.
    const auto run = play("\x1b[2J\x1b]0;owned\x07\n2 Eve\x1b[2J\x07 Lee");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.output.find('\x1b'), std::string::npos);
    EXPECT_EQ(run.output.find('\x07'), std::string::npos);
    EXPECT_EQ(linesOf(run.output).back(), "Game saved. Goodbye.");
}

TEST_F(SessionTest, escapeSequencesInASavedNameNeverReachTheTerminal)
{
    // The Camp menu's stats row and the stats page's headers both read the name.
    prepareSave("'name=Eve\\x1b[2J\\x1b]0;owned\\x07\\xc2\\x9b31m'");
    const auto run = play("2\nt 5\n3\n");   // the welcome closed first (2)
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.output.find("3. Eve Stats"), std::string::npos);
    EXPECT_NE(run.output.find("Eve's Attributes, heading"), std::string::npos);
    EXPECT_EQ(run.output.find('\x1b'), std::string::npos);
    EXPECT_EQ(run.output.find('\x07'), std::string::npos);
    EXPECT_EQ(run.output.find("\xc2\x9b"), std::string::npos);
}

TEST_F(SessionTest, aFileSizeLimitEndsInTheSaveAlertNotAKill)
{
    // A saved game larger than the files may grow: every save at the limit fails. The shell
    // does not ignore the signal a file over the limit raises; the game must.
    prepareSave("name=" + std::string(120000, 'a'));
    const auto in = dataDir / "input.txt";
    const auto out = dataDir / "output.txt";
    std::ofstream(in, std::ios::binary) << "2\nq\nl\n";
    // The limit holds for the game alone; its output goes through a pipe, which has none.
    const std::string command = "(ulimit -f 128; TARNIX_DATA_DIR='" + (dataDir / "data").string() + "' TARNIX_CLOCK_SERVER=none TARNIX_SEED=1 '" VQ_BINARY
                                "' --virtual-time --disable-animations < '" + in.string() + "' 2>&1; echo \"status $?\") | cat > '" +
                                out.string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);
    const auto output = readFile(out);
    // The question is asked; with no answer left in the input, the game stops as it must.
    EXPECT_NE(output.find("status 70"), std::string::npos) << output;
    EXPECT_NE(output.find("KJD Error 96"), std::string::npos) << output;
    EXPECT_NE(output.find("Try Again"), std::string::npos) << output;
    EXPECT_NE(output.find("The game has to stop. KJD: Saved game store unable to save context"), std::string::npos) << output;
    EXPECT_EQ(output.find("Game saved. Goodbye."), std::string::npos) << output;
}

TEST_F(SessionTest, optionsAreExplainedAndUnknownOnesRefused)
{
    const auto help = play("", "--help");
    EXPECT_EQ(help.status, 0);
    for (const char* named : {"--virtual-time", "--disable-animations", "TARNIX_DATA_DIR", "TARNIX_SEED",
                              "TARNIX_NETWORK_FILE", "NO_COLOR", "~/.local/share/vandry-quest"}) {
        EXPECT_NE(help.output.find(named), std::string::npos) << named;
    }
    for (const auto& line : linesOf(help.output)) EXPECT_LT(line.size(), 80u) << line;
    // The old spelling of the option still works.
    EXPECT_EQ(play("q\n", "--virtual-time --DisableAnimations").status, 0);
    const auto unknown = play("", "--fly");
    EXPECT_EQ(unknown.status, 2);
    EXPECT_EQ(unknown.output, "");
    EXPECT_NE(unknown.errors.find("--fly"), std::string::npos);
}

TEST_F(SessionTest, aLinkGivenAtTheStartReachesTheActionPage)
{
    const auto run = play("q\n", "--virtual-time --log-stderr --open vandryquest://specificPage");
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.errors.find("deepLink what should I do: specificPage\n"), std::string::npos);
    EXPECT_EQ(play("", "--open").status, 2);
}

TEST_F(SessionTest, aDataFolderThatCannotBeUsedIsToldInOneSentenceAndNothingIsWritten)
{
    std::ofstream(dataDir / "a-file") << "not a folder";
    struct Case {
        std::string environment;
        std::string named;              // what the sentence names
    };
    for (const auto& [environment, named] : std::vector<Case>{
             {"TARNIX_DATA_DIR='" + (dataDir / "a-file").string() + "'", (dataDir / "a-file").string()},
             {"TARNIX_DATA_DIR='" + (dataDir / "a-file" / "saves").string() + "'", (dataDir / "a-file" / "saves").string()},
             {"-u TARNIX_DATA_DIR -u XDG_DATA_HOME -u HOME", "HOME"}}) {
        SCOPED_TRACE(environment);
        const auto run = playWith("-C '" + dataDir.string() + "' " + environment, "q\n", "--virtual-time");
        EXPECT_EQ(run.status, 70);
        EXPECT_EQ(run.output, "");
        const auto sentence = sentenceOf(run.errors);
        EXPECT_EQ(sentence.find(". "), std::string::npos) << sentence;
        EXPECT_EQ(sentence.back(), '.') << sentence;
        EXPECT_NE(sentence.find(named), std::string::npos) << sentence;
        EXPECT_NE(sentence.find("TARNIX_DATA_DIR"), std::string::npos) << sentence;
    }
    // Nothing was made under the folder the game ran in.
    EXPECT_FALSE(std::filesystem::exists(dataDir / ".local"));
}

TEST_F(SessionTest, aSecondGameInTheSameFolderIsToldInOneSentenceAndWritesNothing)
{
    const auto folder = dataDir / "data";
    std::filesystem::create_directories(folder);
    // Another game holds the folder while it runs.
    const int otherGame = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_EQ(::flock(otherGame, LOCK_EX | LOCK_NB), 0);
    const auto refused = play("q\n");
    ::close(otherGame);
    EXPECT_EQ(refused.status, 70);
    EXPECT_EQ(refused.output, "");
    EXPECT_EQ(sentenceOf(refused.errors), "The saved games in " + folder.string() +
                                              " are open in another game; quit that game first, or set TARNIX_DATA_DIR to another folder.");
    EXPECT_TRUE(std::filesystem::is_empty(folder));
    // Once that game has quit, this one plays.
    EXPECT_EQ(play("q\n").status, 0);
    EXPECT_TRUE(std::filesystem::exists(folder / "tarnix.sqlite"));
}

TEST_F(SessionTest, eachWayTheGameNetworkAnswersTheSignInIsHeardAndLogged)
{
    struct Case {
        std::string mode;
        std::string input;
        std::vector<std::string> heard;     // in this order in what the game prints
        std::string logged;
    };
    const std::string actions = "2. Start gathering food";   // the welcome on the action page
    for (const auto& each : std::vector<Case>{
             {"signed-in", "q\n", {actions}, "KJD:Game network user authenticated"},
             {"needs-sign-in", "1\nq\n", {"Sign in to the game network, heading", "1. Sign In", "2. Not Now", actions},
              "KJD:Game network user authenticated"},
             {"needs-sign-in", "2\nq\n", {"2. Not Now", actions}, "KJD:Game network user not authenticated"},
             {"error", "q\n", {actions},
              "KJD:Local player could not be authenticated: The game network is not available on this machine."},
         }) {
        SCOPED_TRACE(each.mode + " " + each.input);
        std::filesystem::remove_all(dataDir / "data");
        const auto run = playWith("TARNIX_DATA_DIR='" + (dataDir / "data").string() + "' TARNIX_NETWORK_SIGN_IN=" + each.mode,
                                  each.input, "--virtual-time --disable-animations");
        EXPECT_EQ(run.status, 0);
        std::size_t from = 0;
        for (const auto& line : each.heard) {
            from = run.output.find(line, from);
            ASSERT_NE(from, std::string::npos) << line << " in\n" << run.output;
        }
        const auto log = readFile(dataDir / "data" / "vandry-quest.log");
        EXPECT_NE(log.find(each.logged), std::string::npos) << log;
        // Usage events stay on this computer, in the data folder.
        EXPECT_NE(readFile(dataDir / "data" / "analytics.jsonl").find("\"ZV_gems_owned\""), std::string::npos);
    }
}
