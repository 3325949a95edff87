#pragma once
// Each item type enumeration keeps one table of rows, one row per case in case order, whose
// first two fields are the case and its raw value. The raw values for kit::EnumTraits are
// taken from that same table, so a case's texts, prices and stored name sit side by side.
#include "kit/EnumTable.hpp"

#include <array>
#include <cstddef>
#include <string_view>
#include <utility>

namespace tarnix {

template <class Row, std::size_t N>
constexpr auto rawValuePairs(const std::array<Row, N>& rows)
{
    std::array<std::pair<decltype(Row::type), std::string_view>, N> pairs{};
    for (std::size_t index = 0; index < N; ++index) pairs[index] = {rows[index].type, rows[index].rawValue};
    return pairs;
}

// True when row i holds case i, so that a case finds its row by position.
template <class Row, std::size_t N>
constexpr bool inCaseOrder(const std::array<Row, N>& rows)
{
    for (std::size_t index = 0; index < N; ++index) {
        if (static_cast<std::size_t>(rows[index].type) != index) return false;
    }
    return true;
}

template <class Row, std::size_t N, class Type>
constexpr const Row& rowOf(const std::array<Row, N>& rows, Type type)
{
    return rows[static_cast<std::size_t>(type)];
}

}
