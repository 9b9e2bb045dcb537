#include "table_input/xlsx_styles.h"

#include "table_input/xlsx_limits.h"
#include "table_input/xml_part.h"
#include "table_input/xml_walk.h"
#include "table_input/zip_archive.h"

#include <unordered_map>

namespace tallyline {

namespace {

bool isLineTerminator(std::string_view text, std::size_t offset)
{
    const char c = text[offset];
    // U+2028 and U+2029 are E2 80 A8 and E2 80 A9.
    return c == '\n' || c == '\r' || text.substr(offset, 3) == "\xE2\x80\xA8" || text.substr(offset, 3) == "\xE2\x80\xA9";
}

// Removes every "..." stretch; an unclosed quote stays.
std::string withoutQuotedLiterals(std::string_view code)
{
    std::string out;
    std::size_t offset = 0;
    while (offset < code.size()) {
        const std::size_t close = code[offset] == '"' ? code.find('"', offset + 1) : std::string_view::npos;
        if (close == std::string_view::npos) {
            out.push_back(code[offset++]);
            continue;
        }
        offset = close + 1;
    }
    return out;
}

// Removes every backslash with the character after it, unless that is a line break.
std::string withoutEscapes(std::string_view code)
{
    std::string out;
    std::size_t offset = 0;
    while (offset < code.size()) {
        const bool escape = code[offset] == '\\' && offset + 1 < code.size() && !isLineTerminator(code, offset + 1);
        if (!escape) {
            out.push_back(code[offset++]);
            continue;
        }
        std::size_t next = offset + 2; // the whole escaped character, however many bytes
        while (next < code.size() && (static_cast<unsigned char>(code[next]) & 0xC0) == 0x80)
            ++next;
        offset = next;
    }
    return out;
}

bool isElapsedBracket(std::string_view inside)
{
    if (inside.empty() || inside.size() > 2)
        return false;
    const auto lower = [](char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); };
    const char first = lower(inside[0]);
    const bool sameLetters = inside.size() == 1 || lower(inside[1]) == first;
    return sameLetters && (first == 'h' || first == 'm' || first == 's');
}

struct Letters {
    bool date = false;      // any of y m d h s
    bool yearOrDay = false; // y or d
    bool hourOrSecond = false;
};

Letters lettersOf(std::string_view text)
{
    Letters letters;
    for (char c : text) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        letters.date = letters.date || c == 'y' || c == 'm' || c == 'd' || c == 'h' || c == 's';
        letters.yearOrDay = letters.yearOrDay || c == 'y' || c == 'd';
        letters.hourOrSecond = letters.hourOrSecond || c == 'h' || c == 's';
    }
    return letters;
}

// Reads the formats of every "numFmt" element that shows a date or a time.
std::unordered_map<std::int64_t, NumberFormatKind> customFormats(pugi::xml_node root, WalkBudget& budget)
{
    std::unordered_map<std::int64_t, NumberFormatKind> kinds;
    walkDescendants(root, budget, [&](pugi::xml_node node) {
        if (!hasLocalName(node, "numFmt"))
            return true;
        const std::optional<std::int64_t> id = readInteger(node.attribute("numFmtId").value());
        if (!id)
            return true;
        const NumberFormatKind kind = classifyFormatCode(node.attribute("formatCode").value());
        // An id that any of its definitions makes a date or time format stays one.
        if (kind != NumberFormatKind::plain)
            kinds.insert_or_assign(*id, kind);
        return true;
    });
    return kinds;
}

} // namespace

NumberFormatKind classifyFormatCode(std::string_view code)
{
    const std::string literalFree = withoutEscapes(withoutQuotedLiterals(code));
    std::string shown;
    bool elapsed = false;
    std::size_t offset = 0;
    while (offset < literalFree.size()) {
        const std::size_t close = literalFree[offset] == '[' ? literalFree.find(']', offset + 1) : std::string::npos;
        if (close == std::string::npos) {
            shown.push_back(literalFree[offset++]);
            continue;
        }
        elapsed = elapsed || isElapsedBracket(std::string_view(literalFree).substr(offset + 1, close - offset - 1));
        offset = close + 1;
    }
    if (elapsed)
        return NumberFormatKind::elapsed;
    const Letters letters = lettersOf(shown);
    if (!letters.date)
        return NumberFormatKind::plain;
    if (!letters.yearOrDay && letters.hourOrSecond)
        return NumberFormatKind::timeOfDay;
    return NumberFormatKind::date;
}

NumberFormatKind builtInFormatKind(std::int64_t id)
{
    if (id == 46)
        return NumberFormatKind::elapsed;
    const bool timeOfDay = (id >= 18 && id <= 21) || (id >= 32 && id <= 35) || id == 45 || id == 47 || id == 55 || id == 56;
    if (timeOfDay)
        return NumberFormatKind::timeOfDay;
    const bool date = (id >= 14 && id <= 22) || (id >= 27 && id <= 36) || (id >= 45 && id <= 47) || (id >= 50 && id <= 58);
    return date ? NumberFormatKind::date : NumberFormatKind::plain;
}

DateStyles readDateStyles(ZipArchive& archive)
{
    std::optional<std::string> bytes = archive.readEntry(xlsx_parts::styles);
    if (!bytes)
        return {};
    const auto part = parsePart(std::move(*bytes), xlsx_parts::stylesWording);
    WalkBudget budget(part->textSize());
    const std::unordered_map<std::int64_t, NumberFormatKind> custom = customFormats(part->document(), budget);

    DateStyles styles;
    const pugi::xml_node cellFormats = firstDescendant(part->document(), "cellXfs", budget);
    if (!cellFormats)
        return styles;
    walkDescendants(cellFormats, budget, [&](pugi::xml_node node) {
        if (!hasLocalName(node, "xf"))
            return true;
        NumberFormatKind kind = NumberFormatKind::plain;
        if (const std::optional<std::int64_t> id = readInteger(node.attribute("numFmtId").value())) {
            const auto found = custom.find(*id);
            kind = found != custom.end() ? found->second : builtInFormatKind(*id);
        }
        styles.kindByPosition.push_back(kind);
        return true;
    });
    // Trailing plain formats change nothing, and most workbooks have only those.
    while (!styles.kindByPosition.empty() && styles.kindByPosition.back() == NumberFormatKind::plain)
        styles.kindByPosition.pop_back();
    return styles;
}

std::string formatSerial(std::string_view text, NumberFormatKind kind, bool date1904)
{
    switch (kind) {
    case NumberFormatKind::plain:
        return std::string(text);
    case NumberFormatKind::date:
        return serialToIsoDate(text, date1904);
    case NumberFormatKind::timeOfDay:
        return serialToTimeText(text, TimeDisplay::timeOfDay);
    case NumberFormatKind::elapsed:
        return serialToTimeText(text, TimeDisplay::elapsed);
    }
    return std::string(text);
}

} // namespace tallyline
