#pragma once
// Makes any text safe to print on a player's terminal. Names the player typed, aliases from
// the network and addresses can hold control characters and escape sequences that would
// move the cursor, change colours or retitle the window; a screen reader would also speak
// them as noise. Everything the front end prints goes through here.
#include <string>
#include <string_view>

namespace kit::term {

// The text with escape sequences (CSI, OSC and the other string commands, in their 7-bit
// and 8-bit forms) and every other C0 and C1 control removed, invalid UTF-8 dropped and the
// image placeholder U+FFFC dropped, as are the invisible format characters (bidi controls,
// zero-width characters, the byte-order mark) and the non-characters. Line breaks and tabs become one space, since every
// element is read as one line.
std::string sanitizedText(std::string_view text);
// The same in place; a plain printable text, as most are, is left as it is without a copy.
void sanitize(std::string& text);

}
