#pragma once
// The mail composer. No mail leaves the machine: a mail the player sends is written as a
// text file to the "outbox" folder of the data directory, under a name the kit makes up,
// and the composed mail is shown to the player as text.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kit {

struct MailAttachment {
    std::vector<std::uint8_t> data;
    std::string mimeType;
    std::string fileName;
};

struct MailMessage {
    std::vector<std::string> toRecipients;
    std::string subject;
    std::string body;
    bool isHTML = false;
    std::optional<MailAttachment> attachment;
};

enum class MailComposeResult { cancelled, saved, sent, failed };

// Main thread only.
class MailComposer {
public:
    static MailComposer& shared();

    // Whether this machine can send mail (a setting; on by default).
    bool canSendMail() const { return canSend; }
    void setCanSendMail(bool can) { canSend = can; }

    // Shows the composer; one still up is cancelled first. Without mail the result is
    // failed. The completion comes on a later turn of the run loop.
    void present(const MailMessage& message, std::function<void(MailComposeResult)> completion);
    bool isPresented() const { return showing.has_value(); }
    const std::optional<MailMessage>& presented() const { return showing; }
    // The player's choice. Sending writes the outbox file; a failed write is reported as
    // failed. Nothing happens when no composer is up.
    void finish(MailComposeResult result);

    std::vector<MailMessage> history() const { return composed; }
    std::vector<std::filesystem::path> outboxFiles() const { return written; }
    static std::filesystem::path outboxDirectory();
    void setListener(std::function<void(const MailMessage&)> listener);
    // The mail as written to the outbox and shown to the player.
    static std::string describe(const MailMessage& message);

    void reset();

private:
    MailComposer() = default;
    bool canSend = true;
    std::optional<MailMessage> showing;
    std::function<void(MailComposeResult)> completion;
    std::vector<MailMessage> composed;
    std::vector<std::filesystem::path> written;
    std::function<void(const MailMessage&)> listener;
};

}
