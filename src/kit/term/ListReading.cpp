#include "kit/term/ListReading.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <optional>
#include <unordered_map>
#include <string_view>

namespace kit::term {
namespace {

using Words = std::vector<std::string>;
// A row's words, as views of its item's text, which outlives the reading.
using WordViews = std::vector<std::string_view>;

// Shared words are worth saying once only when they are at least this many.
constexpr std::size_t fewestSharedWords = 2;
// Rows that share words: at least this part of them, and at least three.
constexpr double quorumShare = 0.6;
// Frames this close stand in the same grid row or column.
constexpr double sameLine = 0.5;

// The words split would find, counted without making them.
std::size_t wordCount(std::string_view text)
{
    std::size_t count = 0;
    bool inWord = false;
    for (const char c : text) {
        if (c != ' ' && !inWord) ++count;
        inWord = c != ' ';
    }
    return count;
}

std::size_t wordCount(const std::vector<std::string>& texts)
{
    std::size_t count = 0;
    for (const auto& text : texts) count += wordCount(text);
    return count;
}

WordViews split(std::string_view text)
{
    WordViews words;
    words.reserve(wordCount(text));
    std::size_t at = 0;
    while (at < text.size()) {
        const auto end = std::min(text.find(' ', at), text.size());
        if (end > at) words.emplace_back(text.substr(at, end - at));
        at = end + 1;
    }
    return words;
}

template <class Word>
std::string joined(const std::vector<Word>& words, std::size_t begin, std::size_t end)
{
    std::string text;
    for (auto at = begin; at < end; ++at) {
        if (!text.empty()) text += ' ';
        text += words[at];
    }
    return text;
}

bool isDigit(char c)
{
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

// A word with its numbers as '#', so that "1," and "12," share their shape.
std::string shapeOf(std::string_view word)
{
    if (std::none_of(word.begin(), word.end(), isDigit)) return std::string(word);
    std::string shape;
    for (std::size_t at = 0; at < word.size(); ++at) {
        if (!isDigit(word[at])) {
            shape += word[at];
        } else if (at == 0 || !isDigit(word[at - 1])) {
            shape += '#';
        }
    }
    return shape;
}

// A word's shape read a character at a time without making it: the words of a long list are
// compared by shape many times, and most hold no number.
class ShapeReader {
public:
    explicit ShapeReader(std::string_view word) : word(word) {}
    bool done() const { return at >= word.size(); }
    unsigned char next()
    {
        if (!isDigit(word[at])) return static_cast<unsigned char>(word[at++]);
        while (at < word.size() && isDigit(word[at])) ++at;
        return '#';
    }

private:
    std::string_view word;
    std::size_t at = 0;
};

bool sameShape(std::string_view a, std::string_view b)
{
    if (a == b) return true;
    ShapeReader left(a);
    ShapeReader right(b);
    while (!left.done() && !right.done()) {
        if (left.next() != right.next()) return false;
    }
    return left.done() && right.done();
}

// In the order of the shapes' texts, as std::string orders them.
bool shapeBefore(std::string_view a, std::string_view b)
{
    ShapeReader left(a);
    ShapeReader right(b);
    while (!left.done() && !right.done()) {
        const auto l = left.next();
        const auto r = right.next();
        if (l != r) return l < r;
    }
    return left.done() && !right.done();
}

struct ShapeHash {
    std::size_t operator()(std::string_view word) const
    {
        std::size_t hash = 14695981039346656037ULL;
        for (ShapeReader reader(word); !reader.done();) hash = (hash ^ reader.next()) * 1099511628211ULL;
        return hash;
    }
};

struct SameShape {
    bool operator()(std::string_view a, std::string_view b) const { return sameShape(a, b); }
};

// Counts by shape; a key is any word of that shape.
using ShapeCounts = std::unordered_map<std::string_view, std::size_t, ShapeHash, SameShape>;

bool isNumberShape(std::string_view shape)
{
    return shape.find('#') != std::string_view::npos;
}

bool endsClause(std::string_view word)
{
    return !word.empty() && std::string_view(".,;:!?").find(word.back()) != std::string_view::npos;
}

// A number said alone, without the punctuation after it: "12," is "12".
std::string bare(std::string word)
{
    while (!word.empty() && !isDigit(word.back()) && endsClause(word)) word.pop_back();
    return word;
}

struct Row {
    std::size_t item = 0;       // the item's index on the screen
    WordViews words;
    std::size_t begin = 0;      // the words not shared yet: [begin, end)
    std::size_t end = 0;
    int line = 0;               // the grid row it stands in
    int column = 0;             // and the grid column
};

enum class Role { none, line, column };

struct Affix {
    bool atEnd = false;
    Words shape;
    std::vector<std::size_t> members;   // rows that share it
    std::vector<std::size_t> starts;    // where it starts among each member's words
    std::vector<Role> roles;            // what each of its words says of a grid square
};

// The longest run of words, from one end of what the rows do not share yet, that a quorum
// of rows has in common; it stops where its rows would part, so that what follows is
// what differs between them.
Affix grow(const std::vector<Row>& rows, bool atEnd, std::size_t quorum)
{
    Affix affix;
    affix.atEnd = atEnd;
    const auto wordAt = [&](std::size_t index, std::size_t depth) -> std::optional<std::string_view> {
        const auto& row = rows[index];
        if (depth >= row.end - row.begin) return std::nullopt;
        return row.words[atEnd ? row.end - 1 - depth : row.begin + depth];
    };
    // The first word: the commonest shape (the first in order among the commonest).
    ShapeCounts counts;
    for (std::size_t index = 0; index < rows.size(); ++index) {
        if (const auto word = wordAt(index, 0)) ++counts[*word];
    }
    std::optional<std::string_view> best;
    std::size_t most = 0;
    for (const auto& [word, count] : counts) {
        if (count > most || (count == most && shapeBefore(word, *best))) {
            best = word;
            most = count;
        }
    }
    if (!best || most < quorum) {
        for (std::size_t index = 0; index < rows.size(); ++index) affix.members.push_back(index);
        return affix;
    }
    for (std::size_t index = 0; index < rows.size(); ++index) {
        if (const auto word = wordAt(index, 0); word && sameShape(*word, *best)) affix.members.push_back(index);
    }
    affix.shape.push_back(shapeOf(*best));
    // Then the words that every one of those rows has next.
    for (std::size_t depth = 1;; ++depth) {
        std::optional<std::string_view> next;
        for (const auto index : affix.members) {
            const auto word = wordAt(index, depth);
            if (!word || (next && !sameShape(*word, *next))) {
                next.reset();
                break;
            }
            next = word;
        }
        if (!next) break;
        affix.shape.push_back(shapeOf(*next));
    }
    if (atEnd) std::reverse(affix.shape.begin(), affix.shape.end());
    return affix;
}

// The words of the member at `member` of the affix under its word `position`.
std::string_view wordOf(const std::vector<Row>& rows, const Affix& affix, std::size_t member, std::size_t position)
{
    return rows[affix.members[member]].words[affix.starts[member] + position];
}

// Whether the words under this position stay the same along each grid row (or column)
// and change between them.
bool staysAlong(const std::vector<Row>& rows, const Affix& affix, std::size_t position, bool alongLine)
{
    std::map<int, std::string_view> seen;
    std::size_t distinct = 0;
    for (std::size_t member = 0; member < affix.members.size(); ++member) {
        const auto& row = rows[affix.members[member]];
        const int key = alongLine ? row.line : row.column;
        const auto word = wordOf(rows, affix, member, position);
        auto [at, added] = seen.try_emplace(key, word);
        if (!added && at->second != word) return false;
        if (added) ++distinct;
    }
    if (distinct < 2) return false;
    std::vector<std::string_view> values;
    for (const auto& [key, word] : seen) values.push_back(word);
    std::sort(values.begin(), values.end());
    return std::adjacent_find(values.begin(), values.end()) == values.end();
}

// Keeps the numbers of an affix that say where a square stands; cuts the affix short of
// any other number, at the end of a clause, since only the same words are shared.
void settleNumbers(const std::vector<Row>& rows, Affix& affix, bool grid, bool& lineTaken, bool& columnTaken)
{
    affix.roles.assign(affix.shape.size(), Role::none);
    std::optional<std::size_t> cut;
    for (std::size_t position = 0; position < affix.shape.size(); ++position) {
        if (!isNumberShape(affix.shape[position])) continue;
        if (grid && !lineTaken && staysAlong(rows, affix, position, true)) {
            affix.roles[position] = Role::line;
            lineTaken = true;
        } else if (grid && !columnTaken && staysAlong(rows, affix, position, false)) {
            affix.roles[position] = Role::column;
            columnTaken = true;
        } else if (affix.atEnd || !cut) {
            cut = position;
        }
    }
    // A column's number is said only with its line's: alone it would be lost.
    const bool hasLine = std::find(affix.roles.begin(), affix.roles.end(), Role::line) != affix.roles.end();
    for (std::size_t position = 0; position < affix.roles.size() && !hasLine; ++position) {
        if (affix.roles[position] != Role::column) continue;
        affix.roles[position] = Role::none;
        columnTaken = false;
        if (affix.atEnd ? (!cut || position > *cut) : (!cut || position < *cut)) cut = position;
    }
    if (!cut) return;
    std::size_t from = 0;
    std::size_t to = affix.shape.size();
    if (affix.atEnd) {
        from = *cut + 1;
        while (from < to && !endsClause(affix.shape[from - 1])) ++from;
    } else {
        to = *cut;
        while (to > 0 && !endsClause(affix.shape[to - 1])) --to;
    }
    for (auto& role : affix.roles) {
        if (role == Role::line) lineTaken = false;
        if (role == Role::column) columnTaken = false;
    }
    if (from >= to) {
        affix.shape.clear();
        affix.roles.clear();
        return;
    }
    const auto offset = static_cast<std::ptrdiff_t>(from);
    affix.shape = Words(affix.shape.begin() + offset, affix.shape.begin() + static_cast<std::ptrdiff_t>(to));
    affix.roles = std::vector<Role>(affix.roles.begin() + offset, affix.roles.begin() + static_cast<std::ptrdiff_t>(to));
    for (auto& start : affix.starts) start += from;
    for (const auto role : affix.roles) {
        if (role == Role::line) lineTaken = true;
        if (role == Role::column) columnTaken = true;
    }
}

// The rows' places in the grid their frames draw: a grid row for each height, a column for
// each left edge. False when no two rows stand side by side: a list, not a grid.
std::vector<Row> rowsOf(const Screen& screen, std::size_t first, std::size_t end)
{
    std::vector<Row> rows;
    rows.reserve(end - first);
    for (auto index = first; index < end; ++index) {
        Row row;
        row.item = index;
        row.words = split(screen.items[index].text);
        row.end = row.words.size();
        rows.push_back(std::move(row));
    }
    return rows;
}

bool placeInGrid(const Screen& screen, std::vector<Row>& rows)
{
    std::vector<double> heights;
    std::vector<double> lefts;
    for (const auto& row : rows) {
        heights.push_back(screen.items[row.item].origin.y);
        lefts.push_back(screen.items[row.item].origin.x);
    }
    const auto distinct = [](std::vector<double> values) {
        std::sort(values.begin(), values.end());
        std::vector<double> kept;
        for (const auto value : values) {
            if (kept.empty() || value - kept.back() > sameLine) kept.push_back(value);
        }
        return kept;
    };
    const auto lines = distinct(heights);
    const auto columns = distinct(lefts);
    if (lines.size() >= rows.size() || columns.size() < 2) return false;
    const auto rank = [](const std::vector<double>& kept, double value) {
        const auto at = std::lower_bound(kept.begin(), kept.end(), value - sameLine);
        return static_cast<int>(at - kept.begin());
    };
    for (std::size_t index = 0; index < rows.size(); ++index) {
        rows[index].line = rank(lines, heights[index]);
        rows[index].column = rank(columns, lefts[index]);
    }
    return true;
}

// The shared words as said once: numbers that differ between rows left out, the
// punctuation after them kept.
void appendSpoken(Words& out, const Words& shape)
{
    for (const auto& word : shape) {
        if (!isNumberShape(word)) {
            out.push_back(word);
            continue;
        }
        std::string tail;
        for (const char c : word) {
            if (c != '#' && !std::isalnum(static_cast<unsigned char>(c))) tail += c;
        }
        if (!out.empty() && !tail.empty() && !endsClause(out.back())) out.back() += tail.substr(tail.size() - 1);
    }
}

// Whether a one-word prefix stands before a name of a few words that shared words follow.
bool isVerbBeforeName(const std::vector<Row>& rows, const Affix& prefix, const std::vector<Affix>& affixes)
{
    constexpr std::size_t longestName = 3;
    if (prefix.shape.size() != 1) return false;
    // Members' rows begin with the prefix itself still: it is cut once it is taken.
    if (std::none_of(affixes.begin(), affixes.end(), [](const Affix& affix) { return affix.atEnd; })) return false;
    return std::all_of(prefix.members.begin(), prefix.members.end(), [&](std::size_t member) {
        const auto& row = rows[member];
        const auto own = row.end - row.begin - 1;
        if (own < 1 || own > longestName) return false;
        // "Lava Flat" is one name, not "Lava" before "Flat".
        return !std::isupper(static_cast<unsigned char>(row.words[row.begin + 1].front()));
    });
}

// Whether one word ends (or starts) every row, each a name of a few words without it:
// "section." after each name in a strip of sections.
bool isEveryShortRowsWord(const std::vector<Row>& rows, const Affix& affix)
{
    constexpr std::size_t longestName = 3;
    if (affix.shape.size() != 1 || affix.members.size() != rows.size()) return false;
    return std::all_of(rows.begin(), rows.end(), [](const Row& row) {
        const auto own = row.end - row.begin - 1;
        return own >= 1 && own <= longestName;
    });
}


}

std::size_t ListReading::runEnd(const Screen& screen, std::size_t first)
{
    if (first >= screen.items.size()) return first;
    const auto& start = screen.items[first];
    const auto container = start.container.lock();
    const auto inRun = [&](const ScreenItem& item) {
        return item.parts.empty() && !item.heading && (item.number > 0) == (start.number > 0) &&
               item.container.lock() == container;
    };
    if (!container || !inRun(start)) return first;
    auto end = first + 1;
    while (end < screen.items.size() && inRun(screen.items[end])) ++end;
    return end;
}

std::vector<bool> ListReading::possibleStarts(const Screen& screen, std::size_t first, std::size_t end)
{
    std::vector<bool> possible(end > first ? end - first : 0, false);
    if (possible.empty()) return possible;
    auto rows = rowsOf(screen, first, end);
    // A run that is no grid has no part that is one: its rows stand on lines of their own,
    // or in one column.
    if (placeInGrid(screen, rows)) return std::vector<bool>(possible.size(), true);
    // From the last start back, how many rows share their commonest first and last word,
    // as read's first step counts them.
    ShapeCounts firsts;
    ShapeCounts lasts;
    std::size_t most = 0;
    for (auto at = rows.size(); at-- > 0;) {
        const auto& words = rows[at].words;
        if (!words.empty()) {
            most = std::max(most, ++firsts[words.front()]);
            most = std::max(most, ++lasts[words.back()]);
        }
        const auto count = rows.size() - at;
        const auto quorum = std::max<std::size_t>(3, static_cast<std::size_t>(std::ceil(quorumShare * static_cast<double>(count))));
        possible[at] = count >= fewestRows && most >= quorum;
    }
    return possible;
}

namespace {

// A list as read looks at it: the rows' texts, numbers and places, and which are said.
struct ReadList {
    std::vector<std::string> texts;
    std::vector<int> numbers;
    std::vector<Point> origins;
    std::vector<bool> said;     // empty when every row is

    bool holds(const Screen& screen, std::size_t first, std::size_t end, const std::vector<bool>& rowsSaid) const
    {
        if (texts.size() != end - first || said != rowsSaid) return false;
        for (auto index = first; index < end; ++index) {
            const auto& item = screen.items[index];
            const auto at = index - first;
            if (numbers[at] != item.number || origins[at] != item.origin || texts[at] != item.text) return false;
        }
        return true;
    }
};

struct KeptReading {
    ReadList list;
    std::vector<std::string> texts;
};

// The last lists read and what they read as. A page is read again after most commands (r,
// p, the report of what changed, its opening) and its long lists have rarely changed.
constexpr std::size_t readingsKept = 4;
thread_local std::vector<KeptReading> keptReadings;

}

std::vector<std::string> ListReading::read(const Screen& screen, std::size_t first, std::size_t end,
                                          const std::vector<bool>& said)
{
    if (end <= first || end - first < fewestRows) return {};
    // Every row said reads as no row left out.
    const bool everyRow = std::find(said.begin(), said.end(), false) == said.end();
    const auto& rowsSaid = everyRow ? std::vector<bool>() : said;
    for (auto kept = keptReadings.begin(); kept != keptReadings.end(); ++kept) {
        if (!kept->list.holds(screen, first, end, rowsSaid)) continue;
        std::rotate(keptReadings.begin(), kept, kept + 1);
        return keptReadings.front().texts;
    }
    ReadList list{{}, {}, {}, rowsSaid};
    for (auto index = first; index < end; ++index) {
        const auto& item = screen.items[index];
        list.texts.push_back(item.text);
        list.numbers.push_back(item.number);
        list.origins.push_back(item.origin);
    }
    auto texts = readAnew(screen, first, end, rowsSaid);
    if (keptReadings.size() == readingsKept) keptReadings.pop_back();
    keptReadings.insert(keptReadings.begin(), {std::move(list), texts});
    return texts;
}

std::vector<std::string> ListReading::readAnew(const Screen& screen, std::size_t first, std::size_t end,
                                               const std::vector<bool>& said)
{
    auto rows = rowsOf(screen, first, end);
    const bool grid = placeInGrid(screen, rows);
    const auto quorum = std::max<std::size_t>(3, static_cast<std::size_t>(std::ceil(quorumShare * static_cast<double>(rows.size()))));

    // Two rounds, each from the end then from the start: an instruction around the words
    // that differ, then one inside it ("Hold" and "to gather" around "shrub").
    std::vector<Affix> affixes;
    bool lineTaken = false;
    bool columnTaken = false;
    for (int round = 0; round < 2; ++round) {
        for (const bool atEnd : {true, false}) {
            auto affix = grow(rows, atEnd, quorum);
            for (const auto member : affix.members) {
                affix.starts.push_back(atEnd ? rows[member].end - affix.shape.size() : rows[member].begin);
            }
            if (affix.shape.empty()) continue;
            if (round == 0) {
                settleNumbers(rows, affix, grid, lineTaken, columnTaken);
            } else {
                bool noLine = true;
                bool noColumn = true;
                settleNumbers(rows, affix, false, noLine, noColumn);
            }
            // One word is worth sharing only as the verb before a short name, with words after
            // that shared too: "Hold" in "Hold shrub to gather".
            if (affix.shape.size() < fewestSharedWords && !(round == 0 && !atEnd && isVerbBeforeName(rows, affix, affixes)) &&
                !isEveryShortRowsWord(rows, affix)) {
                continue;
            }
            for (std::size_t member = 0; member < affix.members.size(); ++member) {
                auto& row = rows[affix.members[member]];
                // The words after a cut suffix are still the row's own.
                if (atEnd) {
                    row.end = affix.starts[member];
                } else {
                    row.begin = affix.starts[member] + affix.shape.size();
                }
            }
            affixes.push_back(std::move(affix));
        }
    }
    if (affixes.empty() && !grid) return {};

    std::vector<std::string> texts;
    if (!affixes.empty()) {
        Words spoken;
        std::vector<const Affix*> ends;
        for (const auto& affix : affixes) {
            if (affix.atEnd) {
                ends.insert(ends.begin(), &affix);
            } else {
                appendSpoken(spoken, affix.shape);
            }
        }
        // The gap stands for a row's own words, when rows that share everything have any.
        std::vector<int> shared(rows.size(), 0);
        for (const auto& affix : affixes) {
            for (const auto member : affix.members) ++shared[member];
        }
        bool ownWords = false;
        for (std::size_t index = 0; index < rows.size(); ++index) {
            const bool sharesAll = shared[index] == static_cast<int>(affixes.size());
            ownWords = ownWords || (sharesAll && rows[index].end > rows[index].begin);
        }
        if (ownWords) spoken.emplace_back("...");
        for (const auto* affix : ends) appendSpoken(spoken, affix->shape);
        bool everyRowShares = true;
        for (const auto& affix : affixes) everyRowShares = everyRowShares && affix.members.size() == rows.size();
        int lowest = 0;
        int highest = 0;
        for (const auto& row : rows) {
            const int number = screen.items[row.item].number;
            if (number <= 0) continue;
            lowest = lowest == 0 ? number : std::min(lowest, number);
            highest = std::max(highest, number);
        }
        std::string opening = everyRowShares ? "Each" : "Most";
        if (highest > 0) {
            opening += " of " + std::to_string(lowest) + " to " + std::to_string(highest) + ": ";
        } else {
            opening += " of " + std::to_string(rows.size()) + " rows: ";
        }
        texts.push_back(opening + joined(spoken, 0, spoken.size()));
    }

    // What a row says of its own, with its number; a comma that led to the shared words goes.
    const auto own = [&](const Row& row, bool inLine) {
        const auto& item = screen.items[row.item];
        auto words = joined(row.words, row.begin, row.end);
        if (!words.empty() && (words.back() == ',' || words.back() == ';')) words.pop_back();
        if (item.number <= 0) return words;
        auto number = std::to_string(item.number) + (inLine ? "" : ".");
        return words.empty() ? number : number + " " + words;
    };
    const auto isSaid = [&](std::size_t index) { return said.empty() || said[index]; };
    if (!grid) {
        for (std::size_t index = 0; index < rows.size(); ++index) {
            if (!isSaid(index)) continue;
            if (auto text = own(rows[index], false); !text.empty()) texts.push_back(std::move(text));
        }
    } else {
        // The words that say where a row stands in the grid, as "Vertical 2" or "Horizontal 1".
        const auto placeWords = [&](std::size_t index, Role role) -> std::string {
            for (const auto& affix : affixes) {
                for (std::size_t position = 0; position < affix.roles.size(); ++position) {
                    if (affix.roles[position] != role) continue;
                    const auto at = std::find(affix.members.begin(), affix.members.end(), index);
                    if (at == affix.members.end()) continue;
                    const auto member = static_cast<std::size_t>(at - affix.members.begin());
                    const auto name = position > 0 && !isNumberShape(affix.shape[position - 1])
                                          ? affix.shape[position - 1] + " "
                                          : std::string();
                    return name + bare(std::string(wordOf(rows, affix, member, position)));
                }
            }
            return {};
        };
        // Each grid column's words, found from any square in it that says them.
        std::map<int, std::string> columns;
        for (std::size_t index = 0; index < rows.size(); ++index) {
            if (auto column = placeWords(index, Role::column); !column.empty()) columns.try_emplace(rows[index].column, column);
        }
        const auto columnOf = [&](std::size_t index) {
            const auto found = columns.find(rows[index].column);
            return found == columns.end() ? std::string() : found->second;
        };
        bool commas = false;
        for (const auto& row : rows) commas = commas || own(row, true).find(',') != std::string::npos;
        const std::string between = commas ? "; " : ", ";
        int lineNumber = 0;
        for (std::size_t from = 0; from < rows.size();) {
            auto to = from + 1;
            while (to < rows.size() && rows[to].line == rows[from].line) ++to;
            ++lineNumber;
            std::vector<std::size_t> cells;
            for (auto index = from; index < to; ++index) {
                if (isSaid(index)) cells.push_back(index);
            }
            const bool whole = cells.size() == to - from;
            std::string line;
            for (auto index = from; index < to && line.empty(); ++index) line = placeWords(index, Role::line);
            const auto firstColumn = columnOf(from);
            const auto lastColumn = columnOf(to - 1);
            // A line read whole names its columns once; a line read in part names each cell's.
            std::string place = line.empty() ? "Row " + std::to_string(lineNumber) : line;
            if (whole && !firstColumn.empty() && !lastColumn.empty()) {
                const auto value = lastColumn.substr(lastColumn.rfind(' ') + 1);
                place += ", " + firstColumn + (firstColumn == lastColumn ? "" : " to " + value);
            }
            std::string text;
            for (const auto index : cells) {
                auto cell = own(rows[index], true);
                if (!whole) {
                    if (auto column = columnOf(index); !column.empty()) cell += " at " + column;
                }
                text += (text.empty() ? "" : between) + cell;
            }
            // A grid of one line needs no name for it.
            const bool oneLine = from == 0 && to == rows.size();
            if (!cells.empty() && !text.empty()) texts.push_back(oneLine && line.empty() ? text : place + ": " + text);
            from = to;
        }
    }

    // Said once only when that is shorter than every row in full ("4." and its text).
    std::size_t whole = 0;
    for (auto index = first; index < end; ++index) {
        if (said.empty() || said[index - first]) whole += 1 + wordCount(screen.items[index].text);
    }
    if (wordCount(texts) >= whole) return {};
    return texts;
}

}
