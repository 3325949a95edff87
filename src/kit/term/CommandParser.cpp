/*
 * Parses one typed line into a Command without looking at the screen, so a number may still name
 * nothing there. The line is trimmed, then tried as a leading item number, then as a command word
 * whose arguments are taken off the rest word by word. Bad input never throws by design of the
 * number readers: it comes back as kind invalid with a sentence for the player.
 */
#include "kit/term/CommandParser.hpp"

#include <cctype>
#include <charconv>
#include <cmath>

namespace kit::term {
namespace {

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

std::string_view trimmedView(std::string_view text)
{
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    return text;
}

// Splits off the first word; the rest keeps its inner spacing, without leading spaces.
std::string_view takeWord(std::string_view& text)
{
    // The word and the rest are views into the caller's text, so nothing is copied. When no word
    // is left the result is empty, which the number readers below refuse; that is how a missing
    // argument is caught.
    std::size_t end = 0;
    while (end < text.size() && !isSpace(text[end])) ++end;
    auto word = text.substr(0, end);
    text = trimmedView(text.substr(end));
    return word;
}

// The whole word must be a number from 1 up: "3x", "0", "-1" and a value too large for int all
// give nothing.
std::optional<int> itemNumber(std::string_view word)
{
    int value = 0;
    const auto* end = word.data() + word.size();
    auto [at, error] = std::from_chars(word.data(), end, value);
    if (word.empty() || error != std::errc() || at != end || value < 1) return std::nullopt;
    return value;
}

struct ItemReference {
    int item = 0;
    int part = 0;
};

// "4" or, for a row's control, "4b".
std::optional<ItemReference> itemReference(std::string_view word)
{
    int part = 0;
    if (!word.empty() && std::isalpha(static_cast<unsigned char>(word.back()))) {
        // For "4b", 'b' - 'a' + 1 makes part 2 and leaves "4" to be read as the number. A letter
        // alone leaves an empty word, which itemNumber refuses. The casts matter because the
        // character functions are undefined for negative char values.
        part = std::tolower(static_cast<unsigned char>(word.back())) - 'a' + 1;
        word.remove_suffix(1);
    }
    auto number = itemNumber(word);
    if (!number) return std::nullopt;
    return ItemReference{*number, part};
}

std::optional<double> secondsValue(std::string_view word)
{
    double value = 0;
    const auto* end = word.data() + word.size();
    auto [at, error] = std::from_chars(word.data(), end, value);
    // from_chars also reads "inf" and "nan", and nan would pass both range comparisons, hence the
    // isfinite test. Exactly longestWaitSeconds is still accepted.
    if (word.empty() || error != std::errc() || at != end || !std::isfinite(value) || value <= 0 ||
        value > longestWaitSeconds) {
        return std::nullopt;
    }
    return value;
}

Command invalid(std::string problem)
{
    Command command;
    command.kind = CommandKind::invalid;
    command.problem = std::move(problem);
    return command;
}

Command simple(CommandKind kind)
{
    Command command;
    command.kind = kind;
    return command;
}

// Shared by the commands that take an item: the word may carry a part letter, and the example ends
// the sentence shown when it can't be read.
Command withItem(CommandKind kind, std::string_view word, const char* example)
{
    auto reference = itemReference(word);
    if (!reference) return invalid(std::string("Say which item by its number, for example ") + example + ".");
    Command command;
    command.kind = kind;
    command.item = reference->item;
    command.part = reference->part;
    return command;
}

std::string loweredWord(std::string_view word)
{
    std::string result(word);
    for (auto& c : result) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return result;
}

const std::string waitProblem = "Say how many seconds to wait, up to a day, for example w 5, or w alone to wait for what comes next.";

}

Command parseCommand(std::string_view line)
{
    auto rest = trimmedView(line);
    if (rest.empty()) return simple(CommandKind::none);

    if (std::isdigit(static_cast<unsigned char>(rest.front()))) {
        // takeWord moves rest past the number, so what remains is the text to type: "3" activates
        // item 3, while "3 two  words" types "two  words" with its inner spacing kept. "3rd" is
        // refused, since only one letter may follow the digits.
        auto command = withItem(CommandKind::activate, takeWord(rest), "3");
        if (command.kind != CommandKind::invalid && !rest.empty()) {
            command.kind = CommandKind::typeText;
            command.text = std::string(rest);
        }
        return command;
    }

    // "-1" looks like a number below one rather than "- 1", so + and - want their space.
    if ((rest.front() == '+' || rest.front() == '-') && rest.size() > 1 && !isSpace(rest[1])) {
        return invalid(std::string("Put a space after ") + rest.front() + ", for example " + rest.front() + " 3.");
    }

    // A one-letter command may carry its number without a space: "l3", "t2", "w5", "r3", "p2".
    std::string word;
    const char first = static_cast<char>(std::tolower(static_cast<unsigned char>(rest.front())));
    // Only a digit or a point after the letter splits it off, so "wait" and "sounds" stay whole
    // words. "l3" becomes "l" with "3" left, and "w.5" becomes "w" with ".5" left, half a second.
    if (rest.size() > 1 && std::string_view("ltswrp").find(first) != std::string_view::npos &&
        (std::isdigit(static_cast<unsigned char>(rest[1])) || rest[1] == '.')) {
        word = std::string(1, first);
        rest.remove_prefix(1);
    } else {
        // From here on rest holds only the arguments, whichever way the word was taken.
        word = loweredWord(takeWord(rest));
    }

    if (word == "b" || word == "back") return simple(CommandKind::back);
    // The bare form has to be tested before the numbered one, which would refuse an empty
    // argument; p, t and w follow the same order.
    if ((word == "r" || word == "read") && rest.empty()) return simple(CommandKind::readAgain);
    if (word == "r" || word == "read") return withItem(CommandKind::readItem, takeWord(rest), "r 3");
    if (word == "n" || word == "a") return simple(CommandKind::history);
    if (word == "p" && rest.empty()) return simple(CommandKind::part);
    if (word == "p") {
        // A part of the screen is a plain number, so itemNumber is used and "p 2b" is refused. It
        // travels in the item field, where the bare form leaves 0 to mean the next part.
        auto number = itemNumber(takeWord(rest));
        if (!number) return invalid("Say which part by its number, for example p 2, or p alone for the next.");
        auto command = simple(CommandKind::part);
        command.item = *number;
        return command;
    }
    if (word == "h" || word == "help" || word == "?") return simple(CommandKind::help);
    if (word == "q" || word == "quit" || word == "exit") return simple(CommandKind::quit);
    if (word == "bg") return simple(CommandKind::background);
    if (word == "fg") return simple(CommandKind::foreground);
    if (word == "sounds" || word == "sound") {
        const auto choice = loweredWord(takeWord(rest));
        // Anything after the choice is refused here, while commands such as "l 3" ignore words
        // after their number.
        if ((choice != "on" && choice != "off") || !rest.empty()) return invalid("Say sounds on or sounds off.");
        auto command = simple(CommandKind::sounds);
        command.on = choice == "on";
        return command;
    }
    if (word == "l") return withItem(CommandKind::longPress, takeWord(rest), "l 3");
    if (word == "t" && rest.empty()) return simple(CommandKind::tabs);
    if (word == "t") {
        auto number = itemNumber(takeWord(rest));
        if (!number) return invalid("Say which tab by its number, for example t 2.");
        auto command = simple(CommandKind::tab);
        // The tab's number also goes in item. It has no upper bound here, so the caller must check
        // it against the tabs there are.
        command.item = *number;
        return command;
    }
    if (word == "+") return withItem(CommandKind::increment, takeWord(rest), "+ 3");
    if (word == "-") return withItem(CommandKind::decrement, takeWord(rest), "- 3");
    if ((word == "w" || word == "wait") && rest.empty()) return simple(CommandKind::waitForNext);
    if (word == "w" || word == "wait") {
        // The unit can't be attached: "w 5s" is refused because the whole word must be a number.
        auto seconds = secondsValue(takeWord(rest));
        if (!seconds) return invalid(waitProblem);
        auto command = simple(CommandKind::wait);
        command.seconds = *seconds;
        return command;
    }
    if (word == "s") {
        auto command = withItem(CommandKind::typeText, takeWord(rest), "s 3 some text");
        // With no text after the number, text stays absent rather than empty, which tells the
        // caller to ask for it.
        if (command.kind != CommandKind::invalid && !rest.empty()) command.text = std::string(rest);
        return command;
    }
    if (word == "hold") {
        auto command = withItem(CommandKind::hold, takeWord(rest), "hold 3 2");
        // The item's problem is reported before the length is looked at. "hold 3 2" gives item 3
        // and 2 seconds; "hold 3" passes here and is refused for its missing length.
        if (command.kind == CommandKind::invalid) return command;
        auto seconds = secondsValue(takeWord(rest));
        if (!seconds) return invalid("Say how many seconds to hold, for example hold 3 2.");
        command.seconds = *seconds;
        return command;
    }
    // Longer words need their space, so "hold3" ends up here as one unknown word.
    return invalid("Not a command. h for help.");
}

}
