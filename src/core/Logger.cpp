/*
 * Writes framed console lines; an absent flag does not equal false, so it prints as news.
 */
#include "core/Logger.hpp"

#include "kit/Log.hpp"

namespace tarnix {

void Logger::log(const std::string& text, std::optional<bool> flag)
{
    if (flag == false)
        kit::Console::print("\n\n!!! KJD: " + text + "\n\n");
    else
        kit::Console::print("\nKJD:" + text + "\n");
}

}
