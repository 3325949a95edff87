#pragma once
#include "core/RandomInt.hpp"

#include <cassert>
#include <iterator>

namespace tarnix {

// One of the candidates, each as likely, by one draw of randomInt of their number.
template <class Candidates>
auto drawnEvenly(const Candidates& candidates)
{
    assert(std::size(candidates) > 0);
    return *std::next(std::begin(candidates), randomInt(std::ssize(candidates)));
}

}
