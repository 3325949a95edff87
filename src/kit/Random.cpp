#include "kit/Random.hpp"

#include "kit/Reset.hpp"

#include <sys/random.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <optional>
#include <string>

namespace kit {
namespace {

// A small seeded generator for reproducible runs; not for secrets.
struct SplitMix64 {
    std::uint64_t state;
    std::uint64_t next()
    {
        std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
};

struct Source {
    std::mutex mutex;
    std::optional<SplitMix64> seeded;
    std::deque<std::int64_t> scripted;
    // Words from the kernel, fetched many at a time: a saved game's items each draw
    // words as they load, and one system call for each draw is slow.
    std::array<std::uint64_t, 32> pool{};
    std::size_t poolLeft = 0;
};

Source& source()
{
    static Source s;
    return s;
}

// Needs the lock held.
std::uint64_t systemWord(Source& s)
{
    if (s.poolLeft > 0) return s.pool[--s.poolLeft];
    auto* bytes = reinterpret_cast<unsigned char*>(s.pool.data());
    const std::size_t wanted = sizeof s.pool;
    std::size_t got = 0;
    while (got < wanted) {
        ssize_t n = getrandom(bytes + got, wanted - got, 0);
        if (n < 0) {
            if (errno == EINTR) continue;
            std::abort();   // the kernel's source is always there on the systems we run on
        }
        got += static_cast<std::size_t>(n);
    }
    s.poolLeft = s.pool.size();
    return s.pool[--s.poolLeft];
}

// Needs the lock held.
std::uint64_t nextWord(Source& s)
{
    return s.seeded ? s.seeded->next() : systemWord(s);
}

}

std::uint64_t Random::word()
{
    auto& s = source();
    std::lock_guard lock(s.mutex);
    return nextWord(s);
}

std::int64_t Random::uniform(std::int64_t n)
{
    if (n < 1) return 0;   // callers guarantee n >= 1; answer something harmless if not
    auto& s = source();
    std::lock_guard lock(s.mutex);
    if (!s.scripted.empty()) {
        std::int64_t value = s.scripted.front();
        s.scripted.pop_front();
        value %= n;
        return value < 0 ? value + n : value;
    }
    // Multiply a 64-bit word by n and keep the high half; redraw the few words that
    // would make some results likelier than others.
    const auto range = static_cast<std::uint64_t>(n);
    unsigned __int128 product = static_cast<unsigned __int128>(nextWord(s)) * range;
    auto low = static_cast<std::uint64_t>(product);
    if (low < range) {
        const std::uint64_t threshold = (0 - range) % range;
        while (low < threshold) {
            product = static_cast<unsigned __int128>(nextWord(s)) * range;
            low = static_cast<std::uint64_t>(product);
        }
    }
    return static_cast<std::int64_t>(product >> 64);
}

void Random::useSystemSource()
{
    auto& s = source();
    std::lock_guard lock(s.mutex);
    s.seeded.reset();
    s.scripted.clear();
}

void Random::useSeed(std::uint64_t seed)
{
    auto& s = source();
    std::lock_guard lock(s.mutex);
    s.seeded = SplitMix64{seed};
    s.scripted.clear();
}

void Random::script(std::vector<std::int64_t> results)
{
    auto& s = source();
    std::lock_guard lock(s.mutex);
    s.scripted.assign(results.begin(), results.end());
}

std::size_t Random::scriptedLeft()
{
    auto& s = source();
    std::lock_guard lock(s.mutex);
    return s.scripted.size();
}

void Random::useSeedText(const std::string& text)
{
    if (text.empty()) {
        useSystemSource();
        return;
    }
    char* end = nullptr;
    errno = 0;
    unsigned long long value = std::strtoull(text.c_str(), &end, 10);
    if (errno != 0 || *end != '\0') {
        // Not a number: still reproducible, from the text itself.
        value = std::hash<std::string>{}(text);
    }
    useSeed(value);
}

}
