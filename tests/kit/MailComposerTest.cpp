/*
 * These tests present mail on the shared composer, finish it as the user would, and compare the
 * reported results and the files in the outbox. Results are gathered by a callback, and the main
 * run loop is run before they are read. Sent mail becomes a numbered text file, while cancelled or
 * refused mail leaves none.
 */
#include "kit/MailComposer.hpp"
#include "kit/RunLoop.hpp"
#include "support/GameTest.hpp"

#include <fstream>
#include <sstream>

using testsupport::GameTest;
using Result = kit::MailComposeResult;

namespace {

// A file that cannot be opened gives an empty text, so the comparison fails and shows what was
// expected.
std::string contents(const std::filesystem::path& path)
{
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

}

class MailComposerTest : public GameTest {};

TEST_F(MailComposerTest, sentMailIsWrittenToTheOutboxUnderAMadeUpName)
{
    auto& composer = kit::MailComposer::shared();
    std::vector<Result> results;
    auto record = [&](Result result) { results.push_back(result); };
    // The subject holds a path and a line break: the first must not steer the file's name, the
    // second must not start a header of its own.
    kit::MailMessage mail{{"support@example.org"}, "../../evil\nBcc: someone", "Please leave any information\n\n", false,
                          kit::MailAttachment{{1, 2, 3}, "text/plain", "Attachment1"}};
    composer.present(mail, record);
    composer.finish(Result::sent);
    composer.present(mail, record);
    composer.finish(Result::sent);
    kit::RunLoop::main().runPending();
    EXPECT_EQ(results, (std::vector<Result>{Result::sent, Result::sent}));

    const auto files = composer.outboxFiles();
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files[0], dataDir / "outbox" / "mail-1.txt");
    EXPECT_EQ(files[1], dataDir / "outbox" / "mail-2.txt");
    // The line break in the subject has become a space, so "Bcc: someone" stays inside the Subject
    // line.
    EXPECT_EQ(contents(files[0]), "To: support@example.org\nSubject: ../../evil Bcc: someone\n"
                                  "Content-Type: text/plain\nAttachment: Attachment1 (text/plain, 3 bytes)\n\n"
                                  "Please leave any information\n\n\n");
}

TEST_F(MailComposerTest, cancelledOrUnsendableMailWritesNothing)
{
    auto& composer = kit::MailComposer::shared();
    std::vector<Result> results;
    auto record = [&](Result result) { results.push_back(result); };
    composer.present({{"a@example.org"}, "Subject", "Body", false, std::nullopt}, record);
    composer.finish(Result::cancelled);
    composer.setCanSendMail(false);
    // With sending switched off nothing is presented, so no finish follows, yet the callback still
    // gets its one result, failed.
    composer.present({{"a@example.org"}, "Subject", "Body", false, std::nullopt}, record);
    EXPECT_FALSE(composer.isPresented());
    kit::RunLoop::main().runPending();
    EXPECT_EQ(results, (std::vector<Result>{Result::cancelled, Result::failed}));
    EXPECT_TRUE(composer.outboxFiles().empty());
    EXPECT_FALSE(std::filesystem::exists(dataDir / "outbox" / "mail-1.txt"));
}
