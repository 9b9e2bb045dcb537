/*
 * Works out which cell formats of a workbook show numbers as dates or times, and turns a number's
 * text into the matching date or time text. readDateStyles streams the styles part through
 * StylesReader. That reader gathers the custom format codes and the format ids of the xf elements
 * in the first cellXfs. Once the part ends, each position is classified by its custom code through
 * classifyFormatCode, or else by builtInFormatKind. formatSerial then maps a kind to its text
 * conversion.
 */
#include "table_input/xlsx_styles.h"

#include "table_input/xlsx_limits.h"
#include "table_input/xml_characters.h"
#include "table_input/xml_part_scan.h"
#include "table_input/xml_scanner.h"
#include "table_input/zip_archive.h"

#include <unordered_map>

namespace tallyline {

namespace {

// True for a line feed, a carriage return, or the three-byte forms of the two separators at
// offset. Offset must lie inside text; substr clips at the end, so a short tail simply fails to
// match.
bool isLineTerminator(std::string_view text, std::size_t offset)
{
    const char c = text[offset];
    // U+2028 and U+2029 are E2 80 A8 and E2 80 A9.
    return c == '\n' || c == '\r' || text.substr(offset, 3) == "\xE2\x80\xA8"
        || text.substr(offset, 3) == "\xE2\x80\xA9";
}

// Removes every "..." stretch; an unclosed quote stays.
std::string withoutQuotedLiterals(std::string_view code)
{
    std::string out;
    std::size_t offset = 0;
    while (offset < code.size()) {
        // Only a quote with a matching close later on starts a literal: a"x"b becomes ab, while
        // a"x is copied byte by byte.
        const std::size_t close = code[offset] == '"' ? code.find('"', offset + 1) : std::string_view::npos;
        if (close == std::string_view::npos) {
            out.push_back(code[offset++]);
            continue;
        }
        // Jumping past the closing quote drops both quotes and all between them.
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
        // A trailing backslash, or one before a line break, is copied like any other character.
        const bool escape = code[offset] == '\\' && offset + 1 < code.size() && !isLineTerminator(code, offset + 1);
        if (!escape) {
            out.push_back(code[offset++]);
            continue;
        }
        std::size_t next = offset + 2; // the whole escaped character, however many bytes
        // Bytes of the form 10xxxxxx continue a UTF-8 character, so a multibyte character after
        // the backslash is dropped with it.
        while (next < code.size() && (static_cast<unsigned char>(code[next]) & 0xC0) == 0x80)
            ++next;
        offset = next;
    }
    return out;
}

// "h", "MM" and "ss" are elapsed brackets; "hm", "hhh", "Red" and an empty bracket are not.
bool isElapsedBracket(std::string_view inside)
{
    if (inside.empty() || inside.size() > 2)
        return false;
    // ASCII-only lowering, so the locale plays no part.
    const auto lower = [](char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); };
    const char first = lower(inside[0]);
    const bool sameLetters = inside.size() == 1 || lower(inside[1]) == first;
    return sameLetters && (first == 'h' || first == 'm' || first == 's');
}

struct Letters {
    bool date = false; // any of y m d h s
    bool yearOrDay = false; // y or d
    bool hourOrSecond = false;
};

// Each flag is set once any letter for it appears, in either case. For example, "h:mm" sets date
// and hourOrSecond but not yearOrDay.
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

// The custom formats and the number format ids of the cell formats, gathered as the
// part streams by: "numFmt" elements anywhere, "xf" elements below the first "cellXfs".
// The cell formats are classified once the whole part is read, as a custom format may
// come after the cell formats that use it.
class StylesReader : public XmlEvents {
public:
    // depth_ counts open elements so endElement can tell when the first cellXfs closes. An xf
    // without a readable numFmtId still takes a position, with id 0 and no id flag, so later
    // positions keep matching their indexes.
    void startElement(std::string_view name, std::span<const XmlAttribute> attributes) override
    {
        ++depth_;
        const std::string_view local = localName(name);
        if (local == "numFmt") {
            readCustomFormat(attributes);
        } else if (local == "cellXfs" && !cellFormatsSeen_) {
            cellFormatsSeen_ = true;
            cellFormatsDepth_ = depth_;
        } else if (local == "xf" && cellFormatsDepth_ != 0) {
            const std::optional<std::int64_t> id = readInteger(valueOf(attributes, "numFmtId"));
            cellFormatIds_.push_back(id.value_or(0));
            cellFormatHasId_.push_back(id.has_value());
        }
    }

    void endElement() override
    {
        // depth_ still includes the closing element here, so it equals the depth recorded when
        // cellXfs opened.
        if (depth_ == cellFormatsDepth_)
            cellFormatsDepth_ = 0; // only the first cellXfs counts
        --depth_;
    }

    void characters(std::string_view) override { }

    DateStyles dateStyles() const
    {
        DateStyles styles;
        styles.kindByPosition.reserve(cellFormatIds_.size());
        for (std::size_t position = 0; position < cellFormatIds_.size(); ++position) {
            NumberFormatKind kind = NumberFormatKind::plain;
            // Positions without an id stay plain. Only non-plain custom kinds are stored, so an id
            // redefined with a plain code still takes its built-in kind.
            if (cellFormatHasId_[position]) {
                const std::int64_t id = cellFormatIds_[position];
                const auto found = customKinds_.find(id);
                kind = found != customKinds_.end() ? found->second : builtInFormatKind(id);
            }
            styles.kindByPosition.push_back(kind);
        }
        // Trailing plain formats change nothing, and most workbooks have only those.
        while (!styles.kindByPosition.empty() && styles.kindByPosition.back() == NumberFormatKind::plain)
            styles.kindByPosition.pop_back();
        return styles;
    }

private:
    static std::string_view valueOf(std::span<const XmlAttribute> attributes, std::string_view name)
    {
        for (const XmlAttribute& attribute : attributes) {
            if (attribute.name == name)
                return attribute.value;
        }
        return {};
    }

    void readCustomFormat(std::span<const XmlAttribute> attributes)
    {
        // Definitions without a readable numFmtId are ignored; a later non-plain definition of the
        // same id replaces an earlier one.
        const std::optional<std::int64_t> id = readInteger(valueOf(attributes, "numFmtId"));
        if (!id)
            return;
        const NumberFormatKind kind = classifyFormatCode(valueOf(attributes, "formatCode"));
        // An id that any of its definitions makes a date or time format stays one.
        if (kind != NumberFormatKind::plain)
            customKinds_.insert_or_assign(*id, kind);
    }

    std::size_t depth_ = 0;
    bool cellFormatsSeen_ = false;
    std::size_t cellFormatsDepth_ = 0; // the open first cellXfs, 0 outside it
    std::vector<std::int64_t> cellFormatIds_;
    std::vector<bool> cellFormatHasId_;
    std::unordered_map<std::int64_t, NumberFormatKind> customKinds_;
};

} // namespace

// Quotes are removed before escapes, so a backslash inside a literal goes with the literal, and
// brackets are handled last, on what remains. "[Red]0.00" drops its bracket and leaves 0.00, which
// has no letters, so it is plain. "h:mm AM/PM" has h and m but neither y nor d, so it is a time of
// day.
NumberFormatKind classifyFormatCode(std::string_view code)
{
    const std::string literalFree = withoutEscapes(withoutQuotedLiterals(code));
    std::string shown;
    bool elapsed = false;
    std::size_t offset = 0;
    while (offset < literalFree.size()) {
        // An unclosed '[' is kept as a shown character.
        const std::size_t close = literalFree[offset] == '[' ? literalFree.find(']', offset + 1) : std::string::npos;
        if (close == std::string::npos) {
            shown.push_back(literalFree[offset++]);
            continue;
        }
        // Every closed bracket is left out of shown, elapsed or not, so "[Red]" adds no letters.
        elapsed = elapsed || isElapsedBracket(std::string_view(literalFree).substr(offset + 1, close - offset - 1));
        offset = close + 1;
    }
    if (elapsed)
        return NumberFormatKind::elapsed;
    const Letters letters = lettersOf(shown);
    if (!letters.date)
        return NumberFormatKind::plain;
    // m alone, as in "mm:ss" without s, counts as a date; "mm:ss" itself has s and so is a time of
    // day.
    if (!letters.yearOrDay && letters.hourOrSecond)
        return NumberFormatKind::timeOfDay;
    return NumberFormatKind::date;
}

NumberFormatKind builtInFormatKind(std::int64_t id)
{
    // 45 and 47 also fall in the date ranges, but the time-of-day test comes first, so they return
    // timeOfDay.
    if (id == 46)
        return NumberFormatKind::elapsed;
    const bool timeOfDay
        = (id >= 18 && id <= 21) || (id >= 32 && id <= 35) || id == 45 || id == 47 || id == 55 || id == 56;
    if (timeOfDay)
        return NumberFormatKind::timeOfDay;
    const bool date
        = (id >= 14 && id <= 22) || (id >= 27 && id <= 36) || (id >= 45 && id <= 47) || (id >= 50 && id <= 58);
    return date ? NumberFormatKind::date : NumberFormatKind::plain;
}

// With no styles part, scanPart returns false and the empty result makes every cell read plain.
DateStyles readDateStyles(ZipArchive& archive)
{
    StylesReader reader;
    if (!scanPart(archive, xlsx_parts::styles, xlsx_parts::stylesWording, reader))
        return {};
    return reader.dateStyles();
}

// Only dates depend on date1904; times are read the same under either epoch.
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
