/*
 * Owns one write-only descriptor: a constructor opens it or keeps errno, write() loops until all
 * bytes are taken, and close() or the destructor releases it once.
 */
#include "kit/OwnFile.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace kit {
namespace {

int flagsFor(OwnFile::Mode mode)
{
    const int common = O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC;
    switch (mode) {
    case OwnFile::Mode::append: return common | O_APPEND;
    case OwnFile::Mode::replace: return common | O_TRUNC;
    case OwnFile::Mode::create: return common | O_EXCL;
    }
    // Reached only by a value outside the enumerators, which then cannot alter an existing file.
    return common | O_EXCL;
}

}

OwnFile::OwnFile(const std::filesystem::path& file, Mode mode)
    : OwnFile(AT_FDCWD, file.string(), mode)
{
}

OwnFile::OwnFile(int folder, const std::string& name, Mode mode)
{
    descriptor = ::openat(folder, name.c_str(), flagsFor(mode), 0600);
    if (descriptor < 0) error = errno;
}

OwnFile::~OwnFile()
{
    close();
}

bool OwnFile::write(std::string_view bytes)
{
    if (descriptor < 0) return false;
    while (!bytes.empty()) {
        const auto count = ::write(descriptor, bytes.data(), bytes.size());
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) return false;
        // A write may be partial: when 4 of 10 bytes are taken, the loop continues with 6.
        bytes.remove_prefix(static_cast<std::size_t>(count));
    }
    return true;
}

bool OwnFile::close()
{
    if (descriptor < 0) return false;
    const bool closed = ::close(descriptor) == 0;
    // Cleared even when closing failed, so the destructor cannot close a number since reused.
    descriptor = -1;
    return closed;
}

}
