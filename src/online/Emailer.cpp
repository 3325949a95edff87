/*
 * Builds a mail from the fields the caller has filled in and hands it to the shared composer, or
 * shows an alert when mail cannot be sent.
 */
#include "online/Emailer.hpp"

#include "ui/AlertFacade.hpp"

namespace tarnix {

Emailer::Emailer(kit::ViewController& parentViewController)
    : parentViewController(&parentViewController)
{
}

void Emailer::sendEmail(bool isHTML) const
{
    auto& composer = kit::MailComposer::shared();
    if (!composer.canSendMail()) {
        AlertFacade::showAlert(*parentViewController, cannotSendTitle, cannotSendMessage, "OK");
        return;
    }
    kit::MailMessage message;
    message.toRecipients = toEmails;
    message.subject = subject;
    message.body = body;
    message.isHTML = isHTML;
    // The type alone decides: a type without data still attaches an empty file.
    if (attachmentType)
        message.attachment = kit::MailAttachment{attachmentData.value_or(std::vector<std::uint8_t>{}), *attachmentType,
                                                 attachmentFileName};
    // The composer closes itself once the player has chosen; the delegate only hears how.
    composer.present(message, [listener = delegate](kit::MailComposeResult result) {
        // The callback holds its own weak copy of the delegate, so it needs neither the Emailer
        // nor the delegate to be alive still.
        if (auto told = listener.lock()) told->didFinishWithResult(result);
    });
}

}
