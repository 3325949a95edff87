#pragma once
// Reads back the sound file the game writes (mono, 16-bit, 48 kHz), so that a test can
// check what a player would have heard and when.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace testsupport {

struct Wav {
    int sampleRate = 0;
    std::vector<float> samples;

    // The samples from one time to another, in seconds.
    std::vector<float> between(double from, double to) const
    {
        const auto first = std::min(samples.size(), static_cast<std::size_t>(from * sampleRate + 0.5));
        const auto last = std::min(samples.size(), static_cast<std::size_t>(to * sampleRate + 0.5));
        return {samples.begin() + static_cast<std::ptrdiff_t>(first), samples.begin() + static_cast<std::ptrdiff_t>(std::max(first, last))};
    }
};

inline std::uint32_t littleEndian(const std::vector<unsigned char>& bytes, std::size_t at, int count)
{
    std::uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i) value = value << 8 | bytes[at + static_cast<std::size_t>(i)];
    return value;
}

// The file's samples, or nothing when its header does not say what the game writes or its
// sizes do not match the file's.
inline std::optional<Wav> readWav(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (bytes.size() < 44 || std::string(bytes.begin(), bytes.begin() + 4) != "RIFF" ||
        std::string(bytes.begin() + 8, bytes.begin() + 16) != "WAVEfmt " || littleEndian(bytes, 20, 2) != 1 ||
        littleEndian(bytes, 22, 2) != 1 || littleEndian(bytes, 34, 2) != 16 ||
        std::string(bytes.begin() + 36, bytes.begin() + 40) != "data")
        return std::nullopt;
    const auto dataBytes = littleEndian(bytes, 40, 4);
    if (dataBytes != bytes.size() - 44 || littleEndian(bytes, 4, 4) != bytes.size() - 8) return std::nullopt;
    Wav wav;
    wav.sampleRate = static_cast<int>(littleEndian(bytes, 24, 4));
    for (std::size_t at = 44; at + 1 < bytes.size(); at += 2)
        wav.samples.push_back(static_cast<float>(static_cast<std::int16_t>(littleEndian(bytes, at, 2))) / 32767.0f);
    return wav;
}

// The loudest sample's size.
inline float peak(const std::vector<float>& samples)
{
    float loudest = 0;
    for (const float sample : samples) loudest = std::max(loudest, sample < 0 ? -sample : sample);
    return loudest;
}

}
