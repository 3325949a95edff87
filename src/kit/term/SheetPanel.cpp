/*
 * Builds a small modal view tree for the sheet that waits and passes the player's choice back to
 * it. Whether a sheet is open is known only to the shared composer and share sheet, which the
 * panel asks anew each time. Its buttons finish the sheet first and then, for Share and Send, tell
 * the player the outcome. Their callbacks capture the panel itself, so it must outlive any tap on
 * its views.
 */
#include "kit/term/SheetPanel.hpp"

#include "kit/Button.hpp"
#include "kit/Label.hpp"
#include "kit/MailComposer.hpp"
#include "kit/ShareSheet.hpp"

#include <fmt/format.h>

namespace kit::term {
namespace {

void addHeading(View& root, std::string text)
{
    auto* heading = root.addNew<Label>(std::move(text));
    heading->setAccessibilityTraits(AccessibilityTraits::header);
}

}

std::unique_ptr<SheetPanel> SheetPanel::forOpenSheet(std::function<void(const std::string&)> tell)
{
    if (MailComposer::shared().isPresented()) return std::make_unique<SheetPanel>(Kind::mail, std::move(tell));
    if (ShareSheet::shared().isPresented()) return std::make_unique<SheetPanel>(Kind::share, std::move(tell));
    return nullptr;
}

SheetPanel::SheetPanel(Kind kind, std::function<void(const std::string&)> tell)
    : which(kind), tell(std::move(tell)), root(std::make_shared<View>())
{
    root->accessibilityViewIsModal = true;
    if (kind == Kind::share) {
        addHeading(*root, "Share sheet");
        root->addNew<Button>("Share")->onTap = [this] {
            ShareSheet::shared().finish(true);
            // A bare `tell` here would name the constructor's parameter, already moved from, so
            // the member is reached through `this`.
            if (this->tell) this->tell("Shared. Nothing leaves this computer.");
        };
    } else {
        addHeading(*root, "New mail");
        // With no message presented, the panel still gets its heading and both buttons.
        if (const auto& message = MailComposer::shared().presented()) {
            if (!message->body.empty()) root->addNew<Label>(message->body);
            if (const auto& attachment = message->attachment) {
                root->addNew<Label>(fmt::format("Attachment: {}, {} bytes", attachment->fileName, attachment->data.size()));
            }
        }
        root->addNew<Button>("Send")->onTap = [this] { send(); };
    }
    root->addNew<Button>("Cancel")->onTap = [this] { cancel(); };
}

bool SheetPanel::isOpen() const
{
    return which == Kind::share ? ShareSheet::shared().isPresented() : MailComposer::shared().isPresented();
}

void SheetPanel::cancel()
{
    if (which == Kind::share) {
        ShareSheet::shared().finish(false);
    } else {
        MailComposer::shared().finish(MailComposeResult::cancelled);
    }
}

void SheetPanel::send()
{
    auto& composer = MailComposer::shared();
    // Counted before finish, because a longer list afterwards is the sign that the mail was saved:
    // 2 files then 3 is a success, 2 then 2 a failure.
    const auto before = composer.outboxFiles().size();
    composer.finish(MailComposeResult::sent);
    const auto files = composer.outboxFiles();
    // Nothing leaves the machine, so say where the mail is for a player who wants to send it.
    if (!tell) return;
    if (files.size() > before) {
        // The list grew, so it has a last entry; naming that one relies on outboxFiles putting the
        // newest file at the end.
        tell("Nothing was sent; the mail is saved as " + files.back().string() + ".");
    } else {
        tell("The mail could not be saved in the outbox folder.");
    }
}

}
