#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace tarnix {

// The display words of an identifier: a blank before every capital A to Z, then each word
// capitalised ("cactusFruit" reads "Cactus Fruit", "raftB" "Raft B", "potion2" "Potion2").
// An identifier that starts with a capital keeps the blank in front of it.
std::string camelCaseToWords(std::string_view identifier);

// An item's name as "a" or "an" would introduce it in a sentence: "a Map", "an Obsidian Bow",
// and no article before a plural ("Wooden Boots") or a name with its own ("The Magic Cross").
std::string withIndefiniteArticle(std::string_view name);

// The text ending a sentence: trailing blanks dropped, then a full stop added unless it ends
// with one already (or with "!" or "?"), so that joined texts never read "here.." twice.
std::string withFullStop(std::string_view text);

// The text without control characters (C0, DEL and the two-byte C1 codes), for names that
// come from outside the game, such as other players' network aliases. Printable text, in
// any script, is kept as it is.
std::string printableText(std::string_view text);

// The printable text cut to at most `maxCharacters` characters (whole UTF-8 sequences), with
// "…" in place of what was cut, so that a long name from another player cannot fill a page.
std::string cappedPrintableText(std::string_view text, std::size_t maxCharacters);

}
