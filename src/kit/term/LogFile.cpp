#include "kit/term/LogFile.hpp"

#include "kit/Log.hpp"
#include "kit/term/TextSanitizer.hpp"

#include <fstream>
#include <memory>

namespace kit::term {

bool LogFile::sendConsoleTo(const std::filesystem::path& file)
{
    auto stream = std::make_shared<std::ofstream>(file, std::ios::app);
    if (!*stream) return false;
    Console::setSink([stream](const std::string& text) {
        *stream << sanitizedText(text) << '\n';
        stream->flush();
    });
    return true;
}

}
