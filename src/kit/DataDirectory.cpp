#include "kit/DataDirectory.hpp"

#include <cerrno>
#include <cstdlib>
#include <mutex>
#include <system_error>

namespace kit {
namespace {

std::mutex mutex;
std::string folderName;
std::filesystem::path chosen;
std::filesystem::path overridden;

std::filesystem::path fromRule()
{
    if (!chosen.empty()) return chosen;
    const std::string name = folderName.empty() ? program_invocation_short_name : folderName;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / name;
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home && *home ? home : ".") / ".local" / "share" / name;
}

}

std::filesystem::path dataDirectory()
{
    std::filesystem::path dir;
    {
        std::lock_guard lock(mutex);
        dir = overridden.empty() ? fromRule() : overridden;
    }
    std::error_code error;
    if (std::filesystem::create_directories(dir, error))
        std::filesystem::permissions(dir, std::filesystem::perms::owner_all, std::filesystem::perm_options::replace, error);
    return dir;
}

void configureDataDirectory(std::string name, std::filesystem::path directory)
{
    std::lock_guard lock(mutex);
    folderName = std::move(name);
    chosen = std::move(directory);
}

void setDataDirectoryForTesting(const std::filesystem::path& directory)
{
    std::lock_guard lock(mutex);
    overridden = directory;
}

}
