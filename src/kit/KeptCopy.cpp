/*
 * Keeps damaged data under a free name beside the file, either by writing given bytes to a new
 * file or by renaming the file itself. Both ways try numbered names from 1 to 1000 and return the
 * path used, or nothing when keeping fails or no name is free. A static flag, cleared by a reset
 * hook, makes both give up before they touch the disk.
 */
#include "kit/KeptCopy.hpp"

#include "kit/Reset.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace kit {
namespace {

constexpr int maximumKeptCopies = 1000;

bool keepingFails = false;

// For "game.db", number 1 gives "game.db.damaged" and 2 gives "game.db.damaged-2".
std::filesystem::path keptName(const std::filesystem::path& file, int number)
{
    return file.string() + ".damaged" + (number == 1 ? std::string() : "-" + std::to_string(number));
}

// A write may take only part of the bytes, hence the loop. The result of fsync counts too, since a
// disk error may surface only there.
bool writeAll(int descriptor, const std::vector<std::uint8_t>& bytes)
{
    std::size_t written = 0;
    while (written < bytes.size()) {
        const auto count = ::write(descriptor, bytes.data() + written, bytes.size() - written);
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) return false;
        written += static_cast<std::size_t>(count);
    }
    return ::fsync(descriptor) == 0;
}

}

std::optional<std::filesystem::path> keepBytesAside(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes)
{
    if (keepingFails) return std::nullopt;
    for (int number = 1; number <= maximumKeptCopies; ++number) {
        const auto kept = keptName(file, number);
        // O_EXCL refuses a name that exists, even as a dangling link, so an earlier copy is not
        // overwritten.
        const int descriptor = ::open(kept.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (descriptor < 0 && errno == EEXIST) continue;
        if (descriptor < 0) return std::nullopt;
        const bool whole = writeAll(descriptor, bytes);
        if (::close(descriptor) != 0 || !whole) {
            // A part-written copy would be taken for the whole one.
            ::unlink(kept.c_str());
            return std::nullopt;
        }
        return kept;
    }
    return std::nullopt;
}

std::optional<std::filesystem::path> moveFileAside(const std::filesystem::path& file)
{
    if (keepingFails) return std::nullopt;
    std::error_code error;
    for (int number = 1; number <= maximumKeptCopies; ++number) {
        const auto kept = keptName(file, number);
        // Links are not followed, so a dangling one counts as taken.
        if (std::filesystem::symlink_status(kept, error).type() != std::filesystem::file_type::not_found) continue;
        if (std::filesystem::symlink_status(kept.string() + "-wal", error).type() != std::filesystem::file_type::not_found) continue;
        std::filesystem::rename(file, kept, error);
        if (error) return std::nullopt;
        // The journal holds the last commits: it belongs with the file it was written for.
        if (std::filesystem::exists(file.string() + "-wal", error))
            std::filesystem::rename(file.string() + "-wal", kept.string() + "-wal", error);
        // SQLite can rebuild this index from the journal, so it is not kept.
        std::filesystem::remove(file.string() + "-shm", error);
        return kept;
    }
    return std::nullopt;
}

}

namespace kit {

void setKeepingFailsForTesting(bool fails)
{
    ResetHooks::add("kit.KeptCopy", [] { keepingFails = false; });
    keepingFails = fails;
}

}
