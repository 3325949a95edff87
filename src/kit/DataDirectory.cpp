#include "kit/DataDirectory.hpp"

#include <cstdlib>
#include <mutex>
#include <system_error>

namespace kit {
namespace {

std::mutex mutex;
std::filesystem::path overridden;

std::filesystem::path fromEnvironment()
{
    if (const char* dir = std::getenv("TARNIX_DATA_DIR"); dir && *dir) return dir;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "vandry-quest";
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home && *home ? home : ".") / ".local" / "share" / "vandry-quest";
}

}

std::filesystem::path dataDirectory()
{
    std::filesystem::path dir;
    {
        std::lock_guard lock(mutex);
        dir = overridden.empty() ? fromEnvironment() : overridden;
    }
    std::error_code error;
    if (std::filesystem::create_directories(dir, error))
        std::filesystem::permissions(dir, std::filesystem::perms::owner_all, std::filesystem::perm_options::replace, error);
    return dir;
}

void setDataDirectoryForTesting(const std::filesystem::path& directory)
{
    std::lock_guard lock(mutex);
    overridden = directory;
}

}
