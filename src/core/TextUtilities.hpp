#pragma once
#include <string>
#include <string_view>

namespace tarnix {

// The display words of an identifier: a blank before every capital A to Z, then each word
// capitalised ("cactusFruit" reads "Cactus Fruit", "raftB" "Raft B", "potion2" "Potion2").
// An identifier that starts with a capital keeps the blank in front of it.
std::string camelCaseToWords(std::string_view identifier);

}
