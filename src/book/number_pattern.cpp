/*
 * Parses invoice number patterns into runs of literal characters and into placeholders, then
 * checks, keys and renders them. numberPatternProblem rejects a pattern that has bad characters,
 * an unknown or unclosed placeholder, other than one {SEQ:n}, or a leading ".". sequenceKeyOf and
 * invoiceNumberOf parse the pattern again and take no note of problems: a pattern with a problem
 * parses to no parts, which gives an empty number and a key that is the bare pattern. The key
 * decides which running number a new invoice draws from, and the number fills the same parts with
 * the issue date, the client's code and that running number.
 */
#include "book/number_pattern.h"

#include <cstdio>
#include <vector>

namespace tallyline {

namespace {

struct Part {
    enum class Kind { literal, year4, year2, month, client, sequence };
    Kind kind = Kind::literal;
    std::string text;
    int width = 0;
};

bool isLiteralCharacter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_'
        || c == '.';
}

// The parts of a pattern, or the first problem in it.
std::vector<Part> partsOf(std::string_view pattern, std::string& problem)
{
    std::vector<Part> parts;
    for (std::size_t i = 0; i < pattern.size();) {
        if (pattern[i] != '{') {
            if (!isLiteralCharacter(pattern[i])) {
                problem = "a number may hold only letters, digits, \"-\", \"_\", \".\" and the placeholders {YYYY}, "
                          "{YY}, {MM}, {SEQ:n} and {CLIENT}";
                return {};
            }
            // Consecutive literal characters join one part, so a literal part always holds at
            // least one character.
            if (parts.empty() || parts.back().kind != Part::Kind::literal)
                parts.push_back({});
            parts.back().text += pattern[i++];
            continue;
        }
        // The name runs to the first "}", so a "{" inside it makes an unknown placeholder.
        const std::size_t close = pattern.find('}', i);
        if (close == std::string_view::npos) {
            problem = "a \"{\" is not closed";
            return {};
        }
        const std::string_view name = pattern.substr(i + 1, close - i - 1);
        // {SEQ:n} takes a single digit from 1 to 9 as its minimum width, so {SEQ:0} and {SEQ:10}
        // are no placeholders.
        if (name == "YYYY")
            parts.push_back({.kind = Part::Kind::year4});
        else if (name == "YY")
            parts.push_back({.kind = Part::Kind::year2});
        else if (name == "MM")
            parts.push_back({.kind = Part::Kind::month});
        else if (name == "CLIENT")
            parts.push_back({.kind = Part::Kind::client});
        else if (name.size() == 5 && name.starts_with("SEQ:") && name[4] >= '1' && name[4] <= '9')
            parts.push_back({.kind = Part::Kind::sequence, .width = name[4] - '0'});
        else {
            problem = "{" + std::string(name) + "} is no placeholder; use {YYYY}, {YY}, {MM}, {SEQ:n} or {CLIENT}";
            return {};
        }
        i = close + 1;
    }
    return parts;
}

// Pads to at least width digits and never cuts: 7 at width 3 gives "007", and 1234 stays "1234".
std::string padded(std::int64_t value, int width)
{
    std::string digits = std::to_string(value);
    if (static_cast<int>(digits.size()) < width)
        digits.insert(0, static_cast<std::size_t>(width) - digits.size(), '0');
    return digits;
}

std::vector<Part> checkedParts(std::string_view pattern)
{
    std::string problem;
    return partsOf(pattern, problem);
}

} // namespace

std::optional<std::string> numberPatternProblem(std::string_view pattern)
{
    std::string problem;
    const std::vector<Part> parts = partsOf(pattern, problem);
    if (!problem.empty())
        return problem;
    std::size_t sequences = 0;
    for (const Part& part : parts)
        sequences += part.kind == Part::Kind::sequence ? 1 : 0;
    if (sequences != 1)
        return std::string("a pattern needs exactly one {SEQ:n}, the running number with n digits");
    // The count check above leaves at least one part, and a literal part is never empty, so
    // front() is readable here.
    if (parts.front().kind == Part::Kind::literal && parts.front().text.front() == '.')
        return std::string("a number may not start with \".\"");
    return std::nullopt;
}

// Keeps ASCII digits and ASCII letters in capitals, up to 12 characters: "Acme GmbH & Co." gives
// "ACMEGMBHCO", and a name with none of these gives "C".
std::string clientCode(std::string_view clientName)
{
    std::string code;
    for (const char c : clientName) {
        if (code.size() == 12)
            break;
        if (c >= 'a' && c <= 'z')
            code += static_cast<char>(c - 'a' + 'A');
        else if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
            code += c;
    }
    return code.empty() ? "C" : code;
}

std::string sequenceKeyOf(std::string_view pattern, const CalendarDate& issueDate, std::string_view clientName)
{
    // The key is the pattern, plus the issue year when a year placeholder appears and the client
    // code when {CLIENT} does, so each year or client counts on its own; {MM} adds nothing, so the
    // months of a year share one count.
    std::string key(pattern);
    for (const Part& part : checkedParts(pattern)) {
        if (part.kind == Part::Kind::year4 || part.kind == Part::Kind::year2)
            key += "|year=" + std::to_string(issueDate.year);
        else if (part.kind == Part::Kind::client)
            key += "|client=" + clientCode(clientName);
    }
    return key;
}

std::string invoiceNumberOf(
    std::string_view pattern, const CalendarDate& issueDate, std::string_view clientName, std::int64_t sequence)
{
    std::string number;
    for (const Part& part : checkedParts(pattern)) {
        switch (part.kind) {
        case Part::Kind::literal:
            number += part.text;
            break;
        case Part::Kind::year4:
            number += padded(issueDate.year, 4);
            break;
        case Part::Kind::year2:
            // The two-digit year is the year modulo 100, padded, so a year ending in 05 prints
            // "05".
            number += padded(issueDate.year % 100, 2);
            break;
        case Part::Kind::month:
            number += padded(issueDate.month, 2);
            break;
        case Part::Kind::client:
            number += clientCode(clientName);
            break;
        case Part::Kind::sequence:
            number += padded(sequence, part.width);
            break;
        }
    }
    return number;
}

} // namespace tallyline
