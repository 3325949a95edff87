/*
 * Mixes audio commands into a mono 16-bit WAV file. A command first renders the mixer up to the
 * present and is applied only then, so the sound already due keeps the old settings. The first
 * render opens the file with a header for zero frames; closing renders the last stretch and writes
 * the header again with the real sizes. A failure drops the file for good, and later commands only
 * reach the mixer.
 */
#include "kit/FileAudioOutput.hpp"

#include "kit/Audio.hpp"
#include "kit/Log.hpp"
#include "kit/RunLoop.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

namespace kit {
namespace {

constexpr std::size_t headerBytes = 44;
constexpr std::uint32_t bytesPerFrame = 2;      // mono, 16-bit
// A WAV file counts its bytes in 32 bits: past that it would lie about its own size.
constexpr std::uint64_t mostFrames = (0xFFFFFFFFull - headerBytes) / bytesPerFrame;

void putLittleEndian(unsigned char* at, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i) at[i] = static_cast<unsigned char>(value >> (8 * i));
}

std::array<unsigned char, headerBytes> wavHeader(std::uint64_t frames)
{
    // Fits in 32 bits because renderUntil stops at mostFrames.
    const auto dataBytes = static_cast<std::uint32_t>(frames * bytesPerFrame);
    std::array<unsigned char, headerBytes> header{};
    std::memcpy(header.data(), "RIFF", 4);
    // The size leaves out the tag before it and its own four bytes: 36 with no frames, 236 with
    // 100.
    putLittleEndian(header.data() + 4, dataBytes + headerBytes - 8, 4);
    std::memcpy(header.data() + 8, "WAVEfmt ", 8);
    putLittleEndian(header.data() + 16, 16, 4);                  // the format block's size
    putLittleEndian(header.data() + 20, 1, 2);                   // plain PCM
    putLittleEndian(header.data() + 22, 1, 2);                   // one channel
    putLittleEndian(header.data() + 24, Audio::sampleRate, 4);
    putLittleEndian(header.data() + 28, Audio::sampleRate * bytesPerFrame, 4);
    putLittleEndian(header.data() + 32, bytesPerFrame, 2);
    putLittleEndian(header.data() + 34, 16, 2);                  // bits a sample
    std::memcpy(header.data() + 36, "data", 4);
    putLittleEndian(header.data() + 40, dataBytes, 4);
    return header;
}

}

FileAudioOutput::FileAudioOutput(std::filesystem::path path, std::function<void(const std::string&)> unavailable)
    : path(std::move(path)), unavailable(std::move(unavailable)), mixer(Audio::sampleRate),
      startSeconds(RunLoop::main().now())
{
}

FileAudioOutput::~FileAudioOutput()
{
    close();
}

void FileAudioOutput::send(AudioCommand command)
{
    if (closed) return;
    renderUntil(RunLoop::main().now());
    mixer.apply(command);
}

void FileAudioOutput::close()
{
    if (closed) return;
    renderUntil(RunLoop::main().now());
    // Set after the last render, so that a second call, such as the destructor's after an explicit
    // close, does nothing.
    closed = true;
    if (!file) return;
    const auto header = wavHeader(framesWritten);
    const bool written = std::fseek(file, 0, SEEK_SET) == 0 && std::fwrite(header.data(), 1, header.size(), file) == header.size();
    // fclose writes out what is still buffered, so a full disk may show only here.
    const bool flushed = std::fclose(file) == 0;
    // Cleared before fail, which would otherwise close the same file a second time.
    file = nullptr;
    if (!written || !flushed) fail(std::strerror(errno));
}

bool FileAudioOutput::open()
{
    if (file) return true;
    // After a failure the file is not opened again, which would empty it and tell the player
    // twice.
    if (failed) return false;
    file = std::fopen(path.c_str(), "wb");
    if (!file) {
        fail(std::strerror(errno));
        return false;
    }
    // The sizes are written again at the end; until then the header says the file is empty.
    const auto header = wavHeader(0);
    if (std::fwrite(header.data(), 1, header.size(), file) != header.size()) {
        fail(std::strerror(errno));
        return false;
    }
    return true;
}

void FileAudioOutput::renderUntil(double seconds)
{
    if (failed || !open()) return;
    const double elapsed = std::max(0.0, seconds - startSeconds);
    // Counted from the start and not added up call by call, so rounding does not pile up: at 48000
    // frames a second, 1.25 s is frame 60000.
    auto target = static_cast<std::uint64_t>(std::llround(elapsed * Audio::sampleRate));
    if (target > mostFrames) {
        if (!toldFull) Console::print(fmt::format("The sound file {} is full; the rest is not written.", path.string()));
        toldFull = true;
        target = mostFrames;
    }
    constexpr std::size_t blockFrames = 4096;
    std::vector<float> mix(blockFrames);
    std::vector<unsigned char> pcm(blockFrames * bytesPerFrame);
    while (framesWritten < target) {
        // The last block may be short: 5000 missing frames are written as 4096 and then 904.
        const auto frames = static_cast<std::size_t>(std::min<std::uint64_t>(blockFrames, target - framesWritten));
        mixer.render(mix.data(), frames);
        for (std::size_t i = 0; i < frames; ++i) {
            const auto sample = static_cast<std::int16_t>(std::lrint(mix[i] * 32767.0f));
            putLittleEndian(pcm.data() + i * bytesPerFrame, static_cast<std::uint16_t>(sample), 2);
        }
        if (std::fwrite(pcm.data(), bytesPerFrame, frames, file) != frames) {
            fail(std::strerror(errno));
            return;
        }
        framesWritten += frames;
    }
}

void FileAudioOutput::fail(const std::string& why)
{
    if (file) std::fclose(file);
    file = nullptr;
    failed = true;
    if (unavailable) unavailable(fmt::format("The sound file {} cannot be written ({}), so the game plays without sound.", path.string(), why));
}

}
