/*
 * Works out the folder for saved files, checks it, and holds it with a file lock. The variables
 * below are shared under one mutex that is not recursive, so the public functions call
 * chosenDirectory() or dataDirectory() before locking it themselves. A test override beats the
 * chosen folder, which beats the environment.
 */
#include "kit/DataDirectory.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <system_error>

namespace kit {
namespace {

std::mutex mutex;
std::string folderName;
std::filesystem::path chosen;
std::filesystem::path overridden;
std::filesystem::path claimed;    // the folder this program holds, with its descriptor
int claim = -1;

// Without a home the folder would go under the current one; `homeless` says so.
std::filesystem::path fromRule(bool* homeless = nullptr)
{
    // Reads the shared names without locking, so the caller must hold the mutex. `homeless` is
    // written only when the rule gets as far as HOME, so callers start it at false.
    if (!chosen.empty()) return chosen;
    const std::string name = folderName.empty() ? program_invocation_short_name : folderName;
    // A variable that is set but empty counts as unset.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / name;
    const char* home = std::getenv("HOME");
    const bool hasHome = home && *home;
    if (homeless) *homeless = !hasHome;
    return std::filesystem::path(hasHome ? home : ".") / ".local" / "share" / name;
}

std::filesystem::path chosenDirectory(bool* homeless = nullptr)
{
    std::lock_guard lock(mutex);
    return overridden.empty() ? fromRule(homeless) : overridden;
}

}

std::filesystem::path dataDirectory()
{
    const std::filesystem::path dir = chosenDirectory();
    std::error_code error;
    // create_directories returns true only when it made the folder, so the mode of an existing one
    // is left alone. Errors are swallowed here and the path is returned all the same.
    if (std::filesystem::create_directories(dir, error))
        std::filesystem::permissions(dir, std::filesystem::perms::owner_all, std::filesystem::perm_options::replace, error);
    return dir;
}

DataDirectoryCheck checkDataDirectory()
{
    DataDirectoryCheck check;
    bool homeless = false;
    check.path = chosenDirectory(&homeless);
    if (homeless) {
        check.path.clear();
        check.problem = DataDirectoryProblem::noHome;
        check.detail = "Neither XDG_DATA_HOME nor HOME is set.";
        return check;
    }
    std::error_code error;
    const auto status = std::filesystem::status(check.path, error);
    if (std::filesystem::exists(status) && !std::filesystem::is_directory(status)) {
        check.problem = DataDirectoryProblem::notAFolder;
        check.detail = check.path.string() + " exists and is not a directory.";
        return check;
    }
    if (!std::filesystem::exists(status)) {
        std::filesystem::create_directories(check.path, error);
        if (error) {
            check.problem = DataDirectoryProblem::cannotMake;
            check.detail = "Cannot create " + check.path.string() + ": " + error.message();
            return check;
        }
        std::filesystem::permissions(check.path, std::filesystem::perms::owner_all, std::filesystem::perm_options::replace, error);
    }
    // Making a file in a folder takes both write and search permission.
    if (::access(check.path.c_str(), W_OK | X_OK) != 0) {
        check.problem = DataDirectoryProblem::notWritable;
        check.detail = "Cannot write in " + check.path.string() + ": " + std::strerror(errno);
    }
    return check;
}

DataDirectoryProblem claimDataDirectory()
{
    // Must come before the lock, because it takes the same mutex.
    const auto dir = dataDirectory();
    std::lock_guard lock(mutex);
    // A second open of the same folder would conflict with this program's own lock and answer
    // inUse, so a repeated claim stops here.
    if (claim >= 0 && claimed == dir) return DataDirectoryProblem::none;
    // Close-on-exec keeps a program started from this one from inheriting the descriptor and
    // holding the lock after this one exits.
    const int folder = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) return DataDirectoryProblem::none;
    if (::flock(folder, LOCK_EX | LOCK_NB) != 0) {
        // Read before close, which may change errno.
        const bool held = errno == EWOULDBLOCK;
        ::close(folder);
        return held ? DataDirectoryProblem::inUse : DataDirectoryProblem::none;
    }
    // The old folder is let go only once the new one is locked, so a failed claim leaves the
    // earlier one in place.
    if (claim >= 0) ::close(claim);
    claim = folder;
    claimed = dir;
    return DataDirectoryProblem::none;
}

// Compares with the folder in use now, so the answer turns false when the configuration moves
// elsewhere, even while the old lock is still held.
bool holdsDataDirectory()
{
    const auto dir = chosenDirectory();
    std::lock_guard lock(mutex);
    return claim >= 0 && claimed == dir;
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
