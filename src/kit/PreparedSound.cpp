#include "kit/PreparedSound.hpp"

#include <algorithm>
#include <utility>

namespace kit {

PreparedSound::PreparedSound(Maker maker) : maker(std::move(maker))
{
}

PreparedSound::PreparedSound(std::unique_ptr<SoundGenerator> generator) : generator(std::move(generator))
{
}

std::size_t PreparedSound::prepareTo(std::size_t end)
{
    if (maker) generator = std::exchange(maker, nullptr)();
    if (generator && !lengthAsked) {
        lengthAsked = true;
        length = generator->length();
        if (length) made.reserve(*length);
    }
    // Made in blocks of at least a tenth of a second, so that a long sound grows its store
    // a few times a second at most.
    constexpr std::size_t smallestBlock = 4800;
    while (generator && made.size() < end) {
        std::size_t wanted = std::max(end - made.size(), smallestBlock);
        if (length) wanted = std::min(wanted, *length - made.size());
        const std::size_t start = made.size();
        made.resize(start + wanted);
        const std::size_t got = wanted == 0 ? 0 : std::min(generator->render(made.data() + start, wanted), wanted);
        made.resize(start + got);
        // The end: fewer samples than asked, or all that the sound said it has (its room
        // is then exact, and kept).
        if (got < wanted || made.size() == length) {
            generator.reset();
            made.shrink_to_fit();
        }
    }
    return made.size();
}

}
