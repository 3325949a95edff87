// The bug-report mail through the emailer: what it says, where it goes, what the page hears,
// and what a machine without mail gets instead.
#include "online/FeedbackController.hpp"

#include "kit/Accessibility.hpp"
#include "kit/Application.hpp"
#include "kit/RunLoop.hpp"
#include "online/AppInfo.hpp"
#include "support/GameTest.hpp"
#include "support/ScreenDriver.hpp"

#include <gmock/gmock.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

namespace tarnix {
namespace {

using testing::ElementsAre;

// Puts an emailer on a bare page that a screen driver displays, with a listener that records
// results, so a test can follow a mail from the controller to the composer and back.
class FeedbackControllerTest : public testsupport::GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        // The application object is shared and outlives the test, so the version is kept here and
        // put back in TearDown. It is an optional because a missing version is a valid state, and
        // one test sets it.
        savedVersion = kit::Application::shared().bundleVersion;
        screen = std::make_unique<kit::testing::ScreenDriver>(page);
        feedback.emailer = std::make_shared<Emailer>(*page);
        feedback.emailer->delegate = heard;
    }
    void TearDown() override
    {
        kit::Application::shared().bundleVersion = savedVersion;
        // The driver goes before the base class tears down, so it never outlives the surroundings
        // that GameTest set up.
        screen.reset();
        GameTest::TearDown();
    }

    static std::string fileText(const std::filesystem::path& path)
    {
        std::ifstream file(path);
        // The empty braces make the end-of-stream iterator. A file that cannot be opened gives an
        // empty string.
        return {std::istreambuf_iterator<char>(file), {}};
    }

    class Heard final : public EmailerDelegate {
    public:
        void didFinishWithResult(kit::MailComposeResult result) override { results.push_back(result); }
        std::vector<kit::MailComposeResult> results;
    };

    std::optional<std::string> savedVersion;
    std::shared_ptr<kit::ViewController> page = std::make_shared<kit::ViewController>();
    std::unique_ptr<kit::testing::ScreenDriver> screen;
    std::shared_ptr<Heard> heard = std::make_shared<Heard>();
    FeedbackController feedback;
};

}

TEST_F(FeedbackControllerTest, theBugReportGoesToSupportWithTheVersionAndThePageHearsHowItEnded)
{
    kit::Application::shared().bundleVersion = "2.4";
    feedback.sendBugReport();
    auto& composer = kit::MailComposer::shared();
    ASSERT_TRUE(composer.presented());
    const auto& mail = *composer.presented();
    EXPECT_THAT(mail.toRecipients, ElementsAre(supportEmailAddress));
    EXPECT_EQ(mail.subject, "Vandry Quest (v2.4) Bug report");
    EXPECT_EQ(mail.body, "Please leave any information on errors found below:\n\n\n\n\n\n");
    EXPECT_FALSE(mail.isHTML);
    EXPECT_FALSE(mail.attachment);

    composer.finish(kit::MailComposeResult::sent);
    // The pending work is run before the listener is checked, so a result delivered through the
    // run loop has arrived by then.
    kit::RunLoop::main().runPending();
    EXPECT_THAT(heard->results, ElementsAre(kit::MailComposeResult::sent));
    ASSERT_EQ(composer.outboxFiles().size(), 1u);
}

TEST_F(FeedbackControllerTest, aMissingVersionSaysSoAndNoVersionTextAddsAHeaderLine)
{
    kit::Application::shared().bundleVersion.reset();
    // The fallback text takes the place of the number only, so the fixed v in front of it stays
    // and gives vVersion.
    EXPECT_EQ(FeedbackController::bugReportSubject(), "Vandry Quest (vVersion Unknown) Bug report");

    // The carriage return, the line feed and the vertical tab each become one space, hence two
    // spaces after 1.0 and one before the bracket. The Bcc text stays inside the subject line and
    // cannot start a header of its own.
    kit::Application::shared().bundleVersion = "1.0\r\nBcc: someone@example.com\x0b";
    feedback.sendBugReport();
    kit::MailComposer::shared().finish(kit::MailComposeResult::sent);
    const auto text = fileText(kit::MailComposer::shared().outboxFiles().at(0));
    // Searching backwards from position 0 can match at the very start only, so this is a
    // starts-with test; the body after the blank line is not compared.
    EXPECT_EQ(text.rfind("To: support@vandryquest.example\nSubject: Vandry Quest (v1.0  Bcc: someone@example.com ) Bug report\n"
                         "Content-Type: text/plain\n\n",
                         0),
              0u)
        << text;
}

TEST_F(FeedbackControllerTest, anAttachmentGoesUnderItsTypeAndAMachineWithoutMailGetsTheAlert)
{
    auto& emailer = *feedback.emailer;
    // Type and data are set on the emailer before sendEmail, which builds the mail from them; the
    // file name is the emailer's own.
    emailer.attachmentType = "text/plain";
    emailer.attachmentData = std::vector<std::uint8_t>{'h', 'i'};
    emailer.sendEmail(true);
    const auto& mail = *kit::MailComposer::shared().presented();
    EXPECT_TRUE(mail.isHTML);
    ASSERT_TRUE(mail.attachment);
    EXPECT_EQ(mail.attachment->fileName, "Attachment1");
    EXPECT_EQ(mail.attachment->mimeType, "text/plain");
    // Ends the first mail before the machine loses its mail ability, so that the report below
    // meets the alert and not an open composer.
    kit::MailComposer::shared().finish(kit::MailComposeResult::cancelled);

    kit::MailComposer::shared().setCanSendMail(false);
    feedback.sendBugReport();
    EXPECT_TRUE(screen->has("Could Not Send Email"));
    EXPECT_TRUE(screen->has(kit::spokenText(Emailer::cannotSendMessage)));
    // The one entry is the cancelled mail from above; the report that met the alert added none.
    EXPECT_EQ(kit::MailComposer::shared().history().size(), 1u);

    // No emailer is set on this controller, so sending has to do nothing instead of following a
    // null pointer, and the history stays at one.
    FeedbackController withoutEmailer;
    withoutEmailer.sendBugReport();
    EXPECT_EQ(kit::MailComposer::shared().history().size(), 1u);
}

}
