/*
 * Prints components to six significant digits, so 1.0 / 3 reads 0.333333.
 */
#include "kit/Color.hpp"

#include <fmt/format.h>

namespace kit {

std::string Color::description() const
{
    return fmt::format("rgba({:g}, {:g}, {:g}, {:g})", r, g, b, a);
}

}
