#pragma once
// Saved files that could not be read are kept beside the store before anything new is
// written in their place, under "<file>.damaged" (then "-2", "-3", ...) so that no later
// keep overwrites an earlier one. The player, or a developer, can recover them from there.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace kit {

// Writes the bytes to the first free kept name for the file and syncs them; the kept
// file's path, or none when nothing could be written.
std::optional<std::filesystem::path> keepBytesAside(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes);
// Renames the file (or folder) to the first free kept name, with its write-ahead journal
// beside it; its shared index is only a cache and is removed. None when it cannot be moved.
std::optional<std::filesystem::path> moveFileAside(const std::filesystem::path& file);
// Tests: every keep and move fails until turned off (the test reset does too).
void setKeepingFailsForTesting(bool fails);

}
