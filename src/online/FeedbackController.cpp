/*
 * Writes a bug report into the page's emailer, replacing the subject, body and recipients it held
 * before, and then asks it to send.
 */
#include "online/FeedbackController.hpp"

#include "online/AppInfo.hpp"

namespace tarnix {

std::string FeedbackController::bugReportSubject()
{
    return "Vandry Quest (v" + appVersionString() + ")" + " Bug report";
}

void FeedbackController::sendBugReport() const
{
    if (!emailer) return;
    emailer->subject = bugReportSubject();
    emailer->body = bugReportBody;
    emailer->toEmails = {supportEmailAddress};
    emailer->sendEmail(false);
}

}
