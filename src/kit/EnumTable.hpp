#pragma once
// One table per enumeration: each case beside its raw value (the case name, which is also
// the stored form). An enumeration opts in by specialising EnumTraits with a `table` in
// case order; rawValue, fromRawValue and allCases then work for it.
#include <array>
#include <cstddef>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace kit {

// Specialise as: template <> struct kit::EnumTraits<Colour> {
//     static constexpr std::array<std::pair<Colour, std::string_view>, 2> table{{
//         {Colour::red, "red"}, {Colour::blue, "blue"}}};
// };
template <class E>
struct EnumTraits;

template <class E>
constexpr std::string_view rawValue(E value)
{
    for (const auto& [candidate, name] : EnumTraits<E>::table) {
        if (candidate == value) return name;
    }
    return {};
}

// The case whose raw value is exactly the text (case-sensitive); absent for any other text.
template <class E>
constexpr std::optional<E> fromRawValue(std::string_view text)
{
    for (const auto& [candidate, name] : EnumTraits<E>::table) {
        if (name == text) return candidate;
    }
    return std::nullopt;
}

template <class E>
std::vector<E> allCases()
{
    std::vector<E> cases;
    cases.reserve(EnumTraits<E>::table.size());
    for (const auto& entry : EnumTraits<E>::table) cases.push_back(entry.first);
    return cases;
}

// The position of a case in case order.
template <class E>
constexpr std::size_t casePosition(E value)
{
    const auto& table = EnumTraits<E>::table;
    for (std::size_t index = 0; index < table.size(); ++index) {
        if (table[index].first == value) return index;
    }
    return table.size();
}

}
