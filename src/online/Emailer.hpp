#pragma once
// Opens the mail composer on a page with a mail the game wrote; a machine that cannot send
// mail gets an alert instead.
#include "kit/MailComposer.hpp"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kit { class ViewController; }

namespace tarnix {

class EmailerDelegate {
public:
    virtual ~EmailerDelegate() = default;
    // Sent, saved, cancelled or failed.
    virtual void didFinishWithResult(kit::MailComposeResult /*result*/) {}
};

class Emailer {
public:
    static constexpr const char* cannotSendTitle = "Could Not Send Email";
    // Two blanks after the first full stop, as the game has always written it.
    static constexpr const char* cannotSendMessage =
        "This computer could not send e-mail.  Please check e-mail configuration and try again.";
    static constexpr const char* attachmentFileName = "Attachment1";

    explicit Emailer(kit::ViewController& parentViewController);

    void sendEmail(bool isHTML) const;

    std::weak_ptr<EmailerDelegate> delegate;         // told how the composer finished; not owned
    kit::ViewController* parentViewController;       // presents the composer; it owns us
    std::vector<std::string> toEmails;
    std::string subject;
    std::string body;
    std::optional<std::string> attachmentType;       // a MIME type; attaches attachmentData when set
    std::optional<std::vector<std::uint8_t>> attachmentData;
};

}
