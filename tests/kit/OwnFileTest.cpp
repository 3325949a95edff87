// The files the game makes in its data folder: never through a link planted at their name,
// never handed to a program the game starts.
#include "kit/Analytics.hpp"
#include "kit/Log.hpp"
#include "kit/MailComposer.hpp"
#include "kit/OwnFile.hpp"
#include "kit/RunLoop.hpp"
#include "kit/term/LogFile.hpp"
#include "support/GameTest.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <fstream>
#include <iterator>

using testsupport::GameTest;
using Mode = kit::OwnFile::Mode;

namespace {

std::string ownFileText(const std::filesystem::path& path)
{
    std::ifstream file(path);
    return {std::istreambuf_iterator<char>(file), {}};
}

void writeOwnFileText(const std::filesystem::path& path, const std::string& text)
{
    std::ofstream(path) << text;
}

// Whether a descriptor of this process open on the file would be closed by exec.
std::optional<bool> closedOnExec(const std::filesystem::path& file)
{
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        std::error_code error;
        if (std::filesystem::read_symlink(entry.path(), error) != file) continue;
        const int descriptor = std::stoi(entry.path().filename().string());
        return (::fcntl(descriptor, F_GETFD) & FD_CLOEXEC) != 0;
    }
    return std::nullopt;
}

}

class OwnFileTest : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        elsewhere = dataDir / "elsewhere";
        victim = elsewhere / "victim.txt";
        std::filesystem::create_directories(elsewhere);
        writeOwnFileText(victim, "someone else's\n");
    }

    // A link at the name, to a file of someone else's.
    void plantLink(const std::filesystem::path& at) { std::filesystem::create_symlink(victim, at); }

    std::filesystem::path elsewhere;   // a folder of someone else's, beside the game's files
    std::filesystem::path victim;
};

TEST_F(OwnFileTest, eachModeRefusesALinkAtItsNameAndKeepsItsDescriptorFromOtherPrograms)
{
    for (const auto mode : {Mode::append, Mode::replace, Mode::create}) {
        SCOPED_TRACE(static_cast<int>(mode));
        const auto file = dataDir / "own.txt";
        std::filesystem::remove(file);
        plantLink(file);
        kit::OwnFile linked(file, mode);
        EXPECT_FALSE(linked.isOpen());
        EXPECT_FALSE(linked.write("planted\n"));
        EXPECT_EQ(ownFileText(victim), "someone else's\n");

        std::filesystem::remove(file);
        writeOwnFileText(file, "old\n");
        kit::OwnFile own(file, mode);
        if (mode == Mode::create) {
            EXPECT_EQ(own.openError(), EEXIST);
            continue;
        }
        ASSERT_TRUE(own.isOpen());
        EXPECT_EQ(closedOnExec(file), true);
        EXPECT_TRUE(own.write("new\n"));
        EXPECT_TRUE(own.close());
        EXPECT_EQ(ownFileText(file), mode == Mode::append ? "old\nnew\n" : "new\n");
    }
}

TEST_F(OwnFileTest, theLogTheUsageEventsAndTheMailNeverWriteThroughAPlantedLink)
{
    plantLink(dataDir / "vandry-quest.log");
    EXPECT_FALSE(kit::term::LogFile::sendConsoleTo(dataDir / "vandry-quest.log"));
    kit::Console::print("a log line");
    kit::Console::useStandardError();

    plantLink(kit::Analytics::logFile());
    kit::Analytics::configure();
    kit::Analytics::logEvent("ZV_gems_owned", {{"gemCount", "20-30"}});
    EXPECT_EQ(kit::Analytics::events().size(), 1u);

    // A link in place of the outbox would send every mail into another folder: no mail is
    // sent. A link in place of one mail's name is passed over.
    auto& composer = kit::MailComposer::shared();
    std::vector<kit::MailComposeResult> results;
    const kit::MailMessage mail{{"support@example.org"}, "Subject", "Body", false, std::nullopt};
    std::filesystem::create_directory_symlink(elsewhere, kit::MailComposer::outboxDirectory());
    composer.present(mail, [&](kit::MailComposeResult result) { results.push_back(result); });
    composer.finish(kit::MailComposeResult::sent);
    std::filesystem::remove(kit::MailComposer::outboxDirectory());
    std::filesystem::create_directory(kit::MailComposer::outboxDirectory());
    plantLink(kit::MailComposer::outboxDirectory() / "mail-1.txt");
    composer.present(mail, [&](kit::MailComposeResult result) { results.push_back(result); });
    composer.finish(kit::MailComposeResult::sent);
    kit::RunLoop::main().runPending();
    EXPECT_EQ(results, (std::vector{kit::MailComposeResult::failed, kit::MailComposeResult::sent}));
    EXPECT_EQ(composer.outboxFiles(), std::vector{kit::MailComposer::outboxDirectory() / "mail-2.txt"});

    EXPECT_EQ(ownFileText(victim), "someone else's\n");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(elsewhere), {}), 1);
}
