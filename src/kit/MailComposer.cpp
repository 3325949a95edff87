#include "kit/MailComposer.hpp"

#include "kit/DataDirectory.hpp"
#include "kit/OwnFile.hpp"
#include "kit/Reset.hpp"
#include "kit/RunLoop.hpp"

#include <fmt/format.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace kit {
namespace {

// A header line must stay one line whatever the game put in it: no line ends, and no other
// control characters that a mail reader might take for one.
std::string oneLine(std::string text)
{
    for (auto& c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f) c = ' ';
    }
    return text;
}

std::string joined(const std::vector<std::string>& parts)
{
    std::string text;
    for (const auto& part : parts) text += (text.empty() ? "" : ", ") + oneLine(part);
    return text;
}

// The outbox folder, open, made when missing; -1 when it cannot be, or when a link stands
// at its name, which would send the mails into another folder.
int openOutbox()
{
    const auto directory = MailComposer::outboxDirectory();
    std::error_code error;
    std::filesystem::create_directories(directory.parent_path(), error);
    if (::mkdir(directory.c_str(), 0700) != 0 && errno != EEXIST) return -1;
    return ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

// Writes the text under the first free name mail-1.txt, mail-2.txt, ...; the names never
// come from the mail itself, and an existing file is never overwritten.
std::optional<std::filesystem::path> writeToOutbox(const std::string& text)
{
    const int folder = openOutbox();
    if (folder < 0) return std::nullopt;
    std::optional<std::filesystem::path> written;
    for (int number = 1; number < 100000; ++number) {
        const auto name = fmt::format("mail-{}.txt", number);
        OwnFile mail(folder, name, OwnFile::Mode::create);
        if (!mail.isOpen()) {
            if (mail.openError() == EEXIST) continue;
            break;
        }
        const bool whole = mail.write(text);
        if (mail.close() && whole) {
            written = MailComposer::outboxDirectory() / name;
        } else {
            ::unlinkat(folder, name.c_str(), 0);
        }
        break;
    }
    ::close(folder);
    return written;
}

}

MailComposer& MailComposer::shared()
{
    static MailComposer& composer = []() -> MailComposer& {
        static MailComposer instance;
        ResetHooks::add("kit.MailComposer", [] { MailComposer::shared().reset(); });
        return instance;
    }();
    return composer;
}

void MailComposer::present(const MailMessage& message, std::function<void(MailComposeResult)> newCompletion)
{
    if (showing) finish(MailComposeResult::cancelled);
    showing = message;
    completion = std::move(newCompletion);
    composed.push_back(message);
    if (auto copy = listener) copy(message);
    if (!canSend) finish(MailComposeResult::failed);
}

void MailComposer::finish(MailComposeResult result)
{
    if (!showing) return;
    const auto message = *showing;
    showing.reset();
    if (result == MailComposeResult::sent) {
        if (auto path = writeToOutbox(describe(message)))
            written.push_back(*path);
        else
            result = MailComposeResult::failed;
    }
    if (auto done = std::exchange(completion, nullptr))
        RunLoop::main().async([done = std::move(done), result] { done(result); });
}

std::filesystem::path MailComposer::outboxDirectory()
{
    return dataDirectory() / "outbox";
}

void MailComposer::setListener(std::function<void(const MailMessage&)> newListener)
{
    listener = std::move(newListener);
}

std::string MailComposer::describe(const MailMessage& message)
{
    std::string text = fmt::format("To: {}\nSubject: {}\nContent-Type: {}\n", joined(message.toRecipients),
                                   oneLine(message.subject), message.isHTML ? "text/html" : "text/plain");
    if (message.attachment)
        text += fmt::format("Attachment: {} ({}, {} bytes)\n", oneLine(message.attachment->fileName),
                            oneLine(message.attachment->mimeType), message.attachment->data.size());
    return text + "\n" + message.body + "\n";
}

void MailComposer::reset()
{
    canSend = true;
    showing.reset();
    completion = nullptr;
    composed.clear();
    written.clear();
    listener = nullptr;
}

}
