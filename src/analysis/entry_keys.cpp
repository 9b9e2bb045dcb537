/*
 * Builds two lasting keys for an entry. The content key covers every compared field; the anchor
 * covers person, day and either the start minute or the project. Names go through keyedName, which
 * applies NFKC case folding and collapses inner spaces. Fields are joined with a separator byte,
 * and each key string is hashed to a version-prefixed hex digest.
 */
#include "analysis/entry_keys.h"

#include "text/unicode_text.h"

#include <unicode/unorm2.h>
#include <unicode/ustring.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace tallyline {

namespace {

// FNV-1a with 128 bits: a published function whose result no library update can move,
// which is what a key kept for years in a book needs; 128 bits keep two different
// entries of any book apart.
std::string hashedKey(std::string_view canonical)
{
    // A 128-bit unsigned type from a compiler extension, used so the multiply wraps modulo 2^128.
    __extension__ using Hash = unsigned __int128;
    const Hash prime = (Hash(0x0000000001000000ull) << 64) | 0x000000000000013Bull;
    Hash hash = (Hash(0x6c62272e07bb0142ull) << 64) | 0x62b821756295c58dull;
    for (const char c : canonical) {
        hash ^= static_cast<unsigned char>(c);
        hash *= prime;
    }
    static constexpr char digits[] = "0123456789abcdef";
    // The key reads as the version number, a colon, then 32 hex digits, most significant first
    // (shifts 124 down to 0 in steps of 4).
    std::string key = std::to_string(entryKeyVersion) + ":";
    for (int shift = 124; shift >= 0; shift -= 4)
        key += digits[static_cast<unsigned>(hash >> shift) & 0xF];
    return key;
}

// Plain ASCII without capitals needs no Unicode work, and most names are that.
bool isFoldedAscii(std::string_view text)
{
    for (const char c : text) {
        if (static_cast<unsigned char>(c) >= 0x80 || (c >= 'A' && c <= 'Z'))
            return false;
    }
    return true;
}

std::string normalisedAndFolded(std::string_view text)
{
    if (isFoldedAscii(text))
        return std::string(text);
    UErrorCode status = U_ZERO_ERROR;
    const UNormalizer2* fold = unorm2_getNFKCCasefoldInstance(&status);
    // UTF-8 never yields more UTF-16 units than it has bytes, so the byte count plus one is
    // enough.
    std::vector<UChar> source(text.size() + 1);
    int32_t sourceLength = 0;
    u_strFromUTF8(source.data(), static_cast<int32_t>(source.size()), &sourceLength, text.data(),
        static_cast<int32_t>(text.size()), &status);
    // On any conversion or normalisation failure, the plain lowerCase of the original text is used
    // instead.
    if (U_FAILURE(status))
        return lowerCase(text);
    // Room for the fold to grow each unit up to four times. A larger result fails the status and
    // takes the fallback.
    std::vector<UChar> folded(static_cast<std::size_t>(sourceLength) * 4 + 16);
    const int32_t foldedLength = unorm2_normalize(
        fold, source.data(), sourceLength, folded.data(), static_cast<int32_t>(folded.size()), &status);
    if (U_FAILURE(status))
        return lowerCase(text);
    // Each UTF-16 unit becomes at most three UTF-8 bytes.
    std::string out(static_cast<std::size_t>(foldedLength) * 3, '\0');
    int32_t outLength = 0;
    u_strToUTF8(out.data(), static_cast<int32_t>(out.size()), &outLength, folded.data(), foldedLength, &status);
    if (U_FAILURE(status))
        return lowerCase(text);
    out.resize(static_cast<std::size_t>(outLength));
    return out;
}

void appendField(std::string& canonical, std::string_view field)
{
    canonical += field;
    // A unit separator never stands in a normalised name, so fields cannot run together.
    canonical += '\x1f';
}

std::string dayText(const std::optional<CalendarDate>& day)
{
    return day ? dayKey(*day) : std::string();
}

std::string startText(const std::optional<std::int64_t>& startSecond)
{
    // Whole minutes, truncated: 3599 seconds gives "59".
    return startSecond ? std::to_string(*startSecond / 60) : std::string();
}

} // namespace

std::string keyedName(std::string_view text)
{
    const std::string folded = normalisedAndFolded(text);
    std::string out;
    out.reserve(folded.size());
    bool pendingSpace = false;
    // Runs of trim spaces become one space, and leading and trailing ones are dropped, so "  Maren
    // Lind " keys as "maren lind". A byte that is not a whole code point (length 0) is copied
    // alone.
    for (std::size_t offset = 0; offset < folded.size();) {
        const CodePoint point = codePointAt(folded, offset);
        const std::size_t length = point.length > 0 ? point.length : 1;
        if (isTrimSpace(point.value)) {
            pendingSpace = !out.empty();
        } else {
            if (pendingSpace)
                out += ' ';
            pendingSpace = false;
            out.append(folded, offset, length);
        }
        offset += length;
    }
    return out;
}

EntryKeys entryKeysOf(const EntryFacts& facts)
{
    const std::string person = keyedName(facts.person);
    const std::string project = keyedName(facts.project);
    const std::string day = dayText(facts.day);
    const std::string start = startText(facts.startSecond);

    std::string content;
    for (const std::string_view field : {std::string_view(person), std::string_view(day), std::string_view(start)})
        appendField(content, field);
    // Hours are rounded to whole minutes, so 2.5 and 2.4999 both give 150.
    appendField(content, std::to_string(std::llround(facts.hours * 60)));
    appendField(content, keyedName(facts.client));
    appendField(content, project);
    appendField(content, keyedName(facts.task));
    appendField(content, keyedName(facts.description));

    std::string anchor;
    appendField(anchor, person);
    appendField(anchor, day);
    // The "start" or "project" tag keeps the two anchor forms apart even when their texts are
    // equal.
    if (facts.startSecond) {
        appendField(anchor, "start");
        appendField(anchor, start);
    } else {
        appendField(anchor, "project");
        appendField(anchor, project);
    }
    return {.content = hashedKey(content), .anchor = hashedKey(anchor)};
}

} // namespace tallyline
