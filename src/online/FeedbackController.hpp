#pragma once
// The bug report: a mail to the game's support address, naming the game's version.
#include "online/Emailer.hpp"

#include <memory>
#include <string>

namespace tarnix {

class FeedbackController {
public:
    // Nothing happens until the page has given an emailer.
    void sendBugReport() const;

    static std::string bugReportSubject();
    static constexpr const char* bugReportBody = "Please leave any information on errors found below:\n\n\n\n\n\n";

    std::shared_ptr<Emailer> emailer;   // set by the page that offers the report
};

}
