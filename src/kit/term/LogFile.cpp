/*
 * Sends console text to a file opened for appending, each text sanitized before its newline is
 * added; the sink's shared pointer keeps the file open.
 */
#include "kit/term/LogFile.hpp"

#include "kit/Log.hpp"
#include "kit/OwnFile.hpp"
#include "kit/term/TextSanitizer.hpp"

#include <memory>

namespace kit::term {

bool LogFile::sendConsoleTo(const std::filesystem::path& file)
{
    auto log = std::make_shared<OwnFile>(file, OwnFile::Mode::append);
    if (!log->isOpen()) return false;
    Console::setSink([log](const std::string& text) { log->write(sanitizedText(text) + '\n'); });
    return true;
}

}
