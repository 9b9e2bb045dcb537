/*
 * Checks XML text that arrives in pieces and reports its elements and texts to an XmlEvents reader
 * as it goes. feed and feedPlainAscii hand each piece to feedCharacters, which finishes a token
 * cut by the previous piece on a copy held in pending_ and scans the rest of the piece where it
 * stands. scan passes each token to a step function that answers advanced, needMore or malformed;
 * a needMore leaves the unscanned tail pending, and tokenStillCut searches that tail for its
 * terminator so the token is parsed only once it is whole. Open element names sit one after
 * another in openNames_, with their offsets in nameStarts_. finish must follow the last piece to
 * judge the document whole.
 */
#include "table_input/xml_scanner.h"

#include "table_input/xml_characters.h"
#include "text/unicode_text.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>

namespace tallyline {

namespace {

// The UTF-8 byte order mark; scan skips it once, at the very start of the text only.
constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
constexpr std::size_t npos = std::string_view::npos;
// The bytes an attribute value's scan stops at.
constexpr std::array<bool, 256> valueStops = [] {
    std::array<bool, 256> stops{};
    // A quote ends the value only when it matches the opening one, '<' is refused, and '&' or '\r'
    // marks the value for decoding.
    for (const char c : {'"', '\'', '<', '&', '\r'})
        stops[static_cast<unsigned char>(c)] = true;
    return stops;
}();

// The bytes of character data that need a closer look.
constexpr std::array<bool, 256> textStops = [] {
    std::array<bool, 256> stops{};
    // ']' is looked at only to find a "]]>", which character data may not hold.
    for (const char c : {'&', '\r', ']'})
        stops[static_cast<unsigned char>(c)] = true;
    return stops;
}();

// The bytes a text inside the root is passed on before, where it stands, when the first
// of them is the "<" that ends it.
constexpr std::array<bool, 256> plainTextStops = [] {
    std::array<bool, 256> stops = textStops;
    // Adding '<' lets the fast path in text stop at a tag as well as at anything that needs
    // decoding.
    stops[static_cast<unsigned char>('<')] = true;
    return stops;
}();

// How much of a piece is copied to finish a token that the previous piece cut.
constexpr std::size_t seamBytes = 4096;

// The offset of the first `byte` at or after `pos`, or the size. Most runs are a few
// bytes long, too short for memchr to pay off.
std::size_t findByte(std::string_view in, std::size_t pos, char byte)
{
    // The first 16 bytes are tried one by one and only the rest goes to memchr: from pos 10 in a
    // 100-byte view, bytes 10 to 25 are checked in the loop, then memchr searches the 74 bytes
    // from 26.
    const std::size_t shortRun = std::min(in.size(), pos + 16);
    for (; pos < shortRun; ++pos) {
        if (in[pos] == byte)
            return pos;
    }
    const void* found = std::memchr(in.data() + pos, byte, in.size() - pos);
    return found ? static_cast<std::size_t>(static_cast<const char*>(found) - in.data()) : in.size();
}

// Names are short: compared here without a call into the library.
bool sameName(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i] != b[i])
            return false;
    }
    return true;
}

std::size_t skipSpace(std::string_view in, std::size_t pos)
{
    // Returns the size when only white space remains, which callers take as a sign to wait for
    // more.
    while (pos < in.size() && isXmlSpace(in[pos]))
        ++pos;
    return pos;
}

std::optional<char> predefinedEntity(std::string_view name)
{
    // Only the five entities XML predefines; any other name makes reference answer malformed.
    if (name == "amp")
        return '&';
    if (name == "lt")
        return '<';
    if (name == "gt")
        return '>';
    if (name == "apos")
        return '\'';
    if (name == "quot")
        return '"';
    return std::nullopt;
}

int digitValue(char c, bool hex)
{
    // -1 for any byte that is no digit of the base, which ends the digits of a character
    // reference; hexadecimal digits may be of either case.
    if (c >= '0' && c <= '9')
        return c - '0';
    if (hex && c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (hex && c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool isReservedTarget(std::string_view target)
{
    // OR with 0x20 folds ASCII upper case to lower, so "XML", "xMl" and "xml" all match.
    return target.size() == 3 && (target[0] | 0x20) == 'x' && (target[1] | 0x20) == 'm' && (target[2] | 0x20) == 'l';
}

bool isVersionNumber(std::string_view value)
{
    // "1." and then at least one digit: "1.0" and "1.10" pass, "1." and "2.0" do not.
    return value.size() > 2 && value.starts_with("1.")
        && std::all_of(value.begin() + 2, value.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool isEncodingName(std::string_view value)
{
    const auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    // A Latin letter, then letters, digits, '.', '_' or '-'; only the form is checked.
    return !value.empty() && letter(value[0]) && std::all_of(value.begin() + 1, value.end(), [&](char c) {
        return letter(c) || (c >= '0' && c <= '9') || c == '.' || c == '_' || c == '-';
    });
}

// The value of one pseudo-attribute of the XML declaration at `pos` (Eq and a quoted
// literal after the name), or nullopt when it is not of that form.
std::optional<std::string_view> pseudoAttribute(std::string_view body, std::size_t& pos, std::string_view name)
{
    // pos is at the name, which the caller has already matched; white space may stand on either
    // side of the '='.
    pos = skipSpace(body, pos + name.size());
    if (pos >= body.size() || body[pos] != '=')
        return std::nullopt;
    pos = skipSpace(body, pos + 1);
    if (pos >= body.size() || (body[pos] != '"' && body[pos] != '\''))
        return std::nullopt;
    // The literal ends at the next copy of its own opening quote, so a single-quoted value may
    // hold a double quote; on success pos moves just past it.
    const std::size_t close = body.find(body[pos], pos + 1);
    if (close == npos)
        return std::nullopt;
    const std::string_view value = body.substr(pos + 1, close - pos - 1);
    pos = close + 1;
    return value;
}

} // namespace

bool XmlScanner::feed(std::string_view piece)
{
    // Once failed, every later piece is refused without a look.
    if (failed_)
        return false;
    // A character outside XML's range fails the whole text before any of the piece is scanned.
    if (!holdsOnlyXmlChars(piece)) {
        failed_ = true;
        return false;
    }
    return feedCharacters(piece);
}

bool XmlScanner::feedPlainAscii(std::string_view piece)
{
    // The character check of feed is left out here; the rest is the same.
    return !failed_ && feedCharacters(piece);
}

bool XmlScanner::feedCharacters(std::string_view piece)
{
    std::string_view rest = piece;
    if (!pending_.empty()) {
        // The token the last piece cut is finished on a copy of the start of this one;
        // the rest of the piece is then scanned where it stands.
        const std::size_t held = pending_.size();
        // At most seamBytes of the piece are copied, so the join stays small however large the
        // piece.
        const std::size_t taken = std::min(piece.size(), seamBytes);
        pending_.append(piece.substr(0, taken));
        // used counts from the start of pending_, whose first held bytes came from the earlier
        // piece.
        std::size_t used = scan(pending_, false);
        if (failed_)
            return false;
        // Still inside the held bytes, or the piece copied whole, the scan stays on the copy: with
        // held 10, taken 4096 of a 10000-byte piece and used 7, the token is still cut, so the
        // other 5904 bytes are appended and scanned there.
        if (used < held || taken == piece.size()) {
            pending_.erase(0, used);
            if (taken < piece.size()) {
                pending_.append(piece.substr(taken)); // a long token: go on with the copy
                used = scan(pending_, false);
                if (failed_)
                    return false;
                pending_.erase(0, used);
            }
            return true;
        }
        // The scan got past the seam, so the piece resumes at the matching offset: held 10 and
        // used 25 resume at piece offset 15, and the copied bytes after that are dropped.
        rest = piece.substr(used - held);
        pending_.clear();
        tokenCut_ = false; // scanned again from the piece itself
    }
    const std::size_t used = scan(rest, false);
    if (failed_)
        return false;
    // Whatever the scan left unconsumed becomes the start of the next seam; empty when the piece
    // ended between tokens.
    pending_.assign(rest.substr(used));
    return true;
}

bool XmlScanner::finish()
{
    if (failed_)
        return false;
    // With final set, a token still short is malformed rather than held, so pending_ must be
    // consumed whole.
    const std::size_t used = scan(pending_, true);
    if (failed_ || used != pending_.size())
        return false;
    pending_.clear();
    // A whole document needs a root and no element left open.
    return rootSeen_ && nameStarts_.empty();
}

std::size_t XmlScanner::scan(std::string_view in, bool final)
{
    std::size_t pos = 0;
    if (!started_) {
        // A first piece shorter than the mark that matches its start is held whole, as the mark
        // may still complete.
        if (!final && in.size() < byteOrderMark.size() && byteOrderMark.starts_with(in))
            return 0;
        if (in.starts_with(byteOrderMark))
            pos = byteOrderMark.size();
        started_ = true;
    }
    // A token known to be cut is not parsed again until tokenStillCut finds its end; returning 0
    // keeps all of it pending.
    if (tokenCut_) {
        if (!final && tokenStillCut(in))
            return 0;
        tokenCut_ = false;
    }
    while (pos < in.size()) {
        const std::size_t before = pos;
        // Texts and end tags, half of all tokens, are told apart here without a call.
        Step step;
        if (in[pos] != '<')
            step = text(in, pos, final);
        else if (pos + 1 < in.size() && in[pos + 1] == '/')
            step = endTag(in, pos);
        else
            step = scanToken(in, pos, final);
        // Any consumed token, even white space, ends the place where the XML declaration may
        // stand.
        if (pos != before)
            atStart_ = false;
        // At the end of the text a token that still needs more is as bad as a malformed one.
        if (step == Step::malformed || (step == Step::needMore && final)) {
            failed_ = true;
            return pos;
        }
        if (step == Step::needMore) {
            // The cut tail is searched once now, so later pieces only search what they add.
            rememberCutToken(in.substr(pos));
            return pos;
        }
    }
    return pos;
}

// The steps a token takes are marked inline where that lets the compiler fold them into
// the scan loop: they run for every token of a part, and most do less than a call costs.
inline XmlScanner::Step XmlScanner::scanToken(std::string_view in, std::size_t& pos, bool final)
{
    if (in[pos] != '<')
        return text(in, pos, final);
    // A lone '<' at the end cannot yet be told apart from the tokens it may begin.
    if (pos + 1 >= in.size())
        return Step::needMore;
    switch (in[pos + 1]) {
    case '/':
        return endTag(in, pos);
    case '?':
        return processingInstruction(in, pos);
    case '!': {
        const std::string_view rest = in.substr(pos);
        constexpr std::string_view commentOpening = "<!--";
        constexpr std::string_view cdataOpening = "<![CDATA[";
        if (rest.starts_with(commentOpening))
            return comment(in, pos);
        if (rest.starts_with(cdataOpening))
            return cdata(in, pos);
        // A prefix such as "<!-" or "<![CD" waits for the next piece; anything else after "<!", a
        // document type declaration included, is malformed.
        const bool mayBecomeOne = commentOpening.starts_with(rest) || cdataOpening.starts_with(rest);
        return mayBecomeOne ? Step::needMore : Step::malformed;
    }
    default:
        return startTag(in, pos);
    }
}

inline XmlScanner::Step XmlScanner::text(std::string_view in, std::size_t& pos, bool final)
{
    // Inside the root, a run that meets '<' before anything needing decoding is handed on as one
    // view.
    if (!nameStarts_.empty()) {
        // Most texts hold nothing to decode and end at a tag in the same piece.
        std::size_t stop = pos;
        while (stop < in.size() && !plainTextStops[static_cast<unsigned char>(in[stop])])
            ++stop;
        if (stop < in.size() && in[stop] == '<') {
            deliverCharacters(in.substr(pos, stop - pos));
            pos = stop;
            return Step::advanced;
        }
    }
    const std::size_t end = findByte(in, pos, '<');
    const bool found = end < in.size();
    if (nameStarts_.empty()) {
        // Outside the root element only white space may stand.
        for (std::size_t i = pos; i < end; ++i) {
            if (!isXmlSpace(in[i]))
                return Step::malformed;
        }
        pos = end;
        return Step::advanced;
    }
    std::size_t safeEnd = end;
    if (!found && !final) {
        // Hold back what the next piece may change: a reference without its semicolon, a
        // carriage return before a line feed, and "]" or "]]" before a ">".
        const std::size_t ampersand = in.substr(pos).rfind('&');
        // An '&' whose ';' has not yet come may be a reference cut in two, so the text stops
        // before it: a piece ending in "a &am" delivers "a " and holds "&am".
        if (ampersand != npos && in.find(';', pos + ampersand) == npos) {
            safeEnd = pos + ampersand;
        } else if (in.back() == '\r') {
            // A final carriage return may meet a line feed in the next piece, and the pair must
            // become one line feed.
            --safeEnd;
        } else {
            // At most two trailing ']' are held, as they and a coming '>' would make the forbidden
            // "]]>".
            while (safeEnd > pos && end - safeEnd < 2 && in[safeEnd - 1] == ']')
                --safeEnd;
        }
    }
    const Step step = emitText(in, pos, safeEnd);
    if (step != Step::advanced)
        return step;
    pos = safeEnd;
    // A held tail answers needMore, so scan keeps it pending; the text before it was delivered and
    // is not sent again.
    return safeEnd == end ? Step::advanced : Step::needMore;
}

XmlScanner::Step XmlScanner::emitText(std::string_view in, std::size_t begin, std::size_t end)
{
    // Plain runs are delivered as views into the input; only references are decoded into a copy.
    std::size_t plain = begin;
    const auto flush = [&](std::size_t upTo) {
        if (upTo > plain)
            deliverCharacters(in.substr(plain, upTo - plain));
    };
    for (std::size_t i = begin; i < end;) {
        const char c = in[i];
        if (!textStops[static_cast<unsigned char>(c)]) {
            ++i;
        } else if (c == '&') {
            flush(i);
            decodedText_.clear();
            if (reference(in, i, decodedText_) != Step::advanced)
                return Step::malformed; // the reference ends before `end`, so it is whole
            deliverCharacters(decodedText_);
            plain = i;
        } else if (c == '\r') {
            flush(i);
            deliverCharacters("\n");
            // A CR LF pair and a lone CR both give one line feed.
            i += i + 1 < end && in[i + 1] == '\n' ? 2 : 1;
            plain = i;
        } else if (c == ']' && in.substr(i, 3) == "]]>") {
            // Only the whole "]]>" is refused; a lone ']' passes as text.
            return Step::malformed;
        } else {
            ++i;
        }
    }
    flush(end);
    return Step::advanced;
}

void XmlScanner::emitWithLineFeeds(std::string_view text)
{
    // Serves CDATA content, whose references stay as written but whose line ends are folded as in
    // text.
    std::size_t begin = 0;
    for (std::size_t cr = text.find('\r'); cr != npos; cr = text.find('\r', begin)) {
        if (cr > begin)
            deliverCharacters(text.substr(begin, cr - begin));
        deliverCharacters("\n");
        begin = cr + 1 < text.size() && text[cr + 1] == '\n' ? cr + 2 : cr + 1;
    }
    if (begin < text.size())
        deliverCharacters(text.substr(begin));
}

// The events stop at their first failure, which is kept for rethrowEventsFailure.
inline void XmlScanner::deliverCharacters(std::string_view text)
{
    // After the first failure no event of any kind is sent, while the scan goes on checking.
    if (eventsFailure_)
        return;
    try {
        // Only a TableInputError is kept; any other exception leaves the scan.
        events_.characters(text);
    } catch (const TableInputError& error) {
        eventsFailure_ = error;
    }
}

inline void XmlScanner::deliverStart(std::string_view name)
{
    if (eventsFailure_)
        return;
    try {
        events_.startElement(name, attributes_);
    } catch (const TableInputError& error) {
        eventsFailure_ = error;
    }
}

inline void XmlScanner::deliverEnd()
{
    if (eventsFailure_)
        return;
    try {
        events_.endElement();
    } catch (const TableInputError& error) {
        eventsFailure_ = error;
    }
}

void XmlScanner::rethrowEventsFailure() const
{
    if (eventsFailure_)
        throw *eventsFailure_;
}

XmlScanner::Step XmlScanner::reference(std::string_view in, std::size_t& pos, std::string& out) const
{
    // pos is at the '&'; on success it moves past the ';' and the decoded characters are appended
    // to out.
    std::size_t p = pos + 1;
    if (p >= in.size())
        return Step::needMore;
    if (in[p] == '#') {
        ++p;
        // Only a lower-case 'x' marks a hexadecimal reference, as in "&#x41;".
        const bool hex = p < in.size() && in[p] == 'x';
        if (hex)
            ++p;
        const std::size_t digits = p;
        char32_t value = 0;
        for (; p < in.size(); ++p) {
            const int digit = digitValue(in[p], hex);
            if (digit < 0)
                break;
            // The value is capped at 0x110000, just past the Unicode range, so a long run of
            // digits cannot overflow and still fails isXmlChar; "&#65;" gives 65.
            value = std::min<char32_t>(value * (hex ? 16 : 10) + static_cast<char32_t>(digit), 0x110000);
        }
        // Running off the input means the reference may go on in the next piece.
        if (p >= in.size())
            return Step::needMore;
        // No digits, a byte other than ';' after them, or a code point outside XML's characters is
        // malformed.
        if (p == digits || in[p] != ';' || !isXmlChar(value))
            return Step::malformed;
        appendUtf8(out, value);
    } else {
        const std::size_t nameEnd = xmlNameEnd(in, p);
        if (nameEnd >= in.size())
            return Step::needMore;
        const std::optional<char> entity = predefinedEntity(in.substr(p, nameEnd - p));
        if (in[nameEnd] != ';' || !entity)
            return Step::malformed; // no other entity can be declared here
        out += *entity;
        p = nameEnd;
    }
    pos = p + 1;
    return Step::advanced;
}

XmlScanner::Step XmlScanner::startTag(std::string_view in, std::size_t& pos)
{
    std::size_t p = pos + 1;
    const std::size_t nameEnd = xmlNameEnd(in, p);
    // A name that reaches the end of the input may go on in the next piece.
    if (nameEnd >= in.size())
        return Step::needMore;
    if (nameEnd == p)
        return Step::malformed;
    // The name and plain values are views into in, which stays unchanged until deliverStart
    // returns.
    const std::string_view name(in.data() + p, nameEnd - p);
    p = nameEnd;
    // Cleared for each tag, so only this tag's attributes and decoded values reach the events.
    attributes_.clear();
    decodedValues_.clear();
    decodedValueText_.clear();
    bool empty = false;
    for (;;) {
        const std::size_t spaceStart = p;
        p = skipSpace(in, p);
        if (p >= in.size())
            return Step::needMore;
        if (in[p] == '>') {
            ++p;
            break;
        }
        if (in[p] == '/') {
            if (p + 1 >= in.size())
                return Step::needMore;
            if (in[p + 1] != '>')
                return Step::malformed;
            p += 2;
            empty = true;
            break;
        }
        const std::size_t attributeNameEnd = xmlNameEnd(in, p);
        if (attributeNameEnd >= in.size())
            return Step::needMore;
        if (p == spaceStart || attributeNameEnd == p)
            return Step::malformed; // attributes are parted by white space
        attributes_.push_back({.name = std::string_view(in.data() + p, attributeNameEnd - p)});
        p = skipSpace(in, attributeNameEnd);
        if (p >= in.size())
            return Step::needMore;
        if (in[p] != '=')
            return Step::malformed;
        p = skipSpace(in, p + 1);
        const Step value = attributeValue(in, p);
        if (value != Step::advanced)
            return value;
    }
    const std::size_t count = attributes_.size();
    // Two attributes are compared directly; more go to uniqueAttributeNames.
    const bool unique
        = count < 2 || (count == 2 ? !sameName(attributes_[0].name, attributes_[1].name) : uniqueAttributeNames());
    if (!unique)
        return Step::malformed;
    // A start tag with nothing open is the root; a second one is refused.
    if (nameStarts_.empty()) {
        if (rootSeen_)
            return Step::malformed; // a second root
        rootSeen_ = true;
    }
    // Decoded values get their views only now, once decodedValueText_ has stopped growing.
    for (const DecodedValue& decoded : decodedValues_)
        attributes_[decoded.attribute].value
            = std::string_view(decodedValueText_).substr(decoded.begin, decoded.end - decoded.begin);
    pos = p;
    deliverStart(name);
    // An empty-element tag gives a start and an end at once and leaves nothing open.
    if (empty) {
        deliverEnd();
    } else {
        // The name is copied because the text it points into may be erased before its end tag
        // arrives.
        nameStarts_.push_back(static_cast<std::uint32_t>(openNames_.size()));
        for (const char c : name) // names are short: no call for the copy
            openNames_.push_back(c);
    }
    return Step::advanced;
}

inline XmlScanner::Step XmlScanner::attributeValue(std::string_view in, std::size_t& pos)
{
    if (pos >= in.size())
        return Step::needMore;
    const char quote = in[pos];
    if (quote != '"' && quote != '\'')
        return Step::malformed;
    // One pass to the closing quote, noting what needs decoding.
    bool needsDecoding = false;
    std::size_t close = pos + 1;
    for (; close < in.size(); ++close) {
        const char c = in[close];
        if (!valueStops[static_cast<unsigned char>(c)])
            continue;
        if (c == quote)
            break;
        if (c == '<')
            return Step::malformed;
        // A quote of the other kind is passed over as part of the value.
        needsDecoding = needsDecoding || c == '&' || c == '\r';
    }
    if (close >= in.size())
        return Step::needMore;
    const std::size_t valueBegin = pos + 1;
    pos = close + 1;
    if (!needsDecoding) {
        // A value with nothing to decode is a view into the input, with no copy.
        attributes_.back().value = std::string_view(in.data() + valueBegin, close - valueBegin);
        return Step::advanced;
    }
    return decodeAttributeValue(in, valueBegin, close);
}

XmlScanner::Step XmlScanner::decodeAttributeValue(std::string_view in, std::size_t begin, std::size_t end)
{
    // Values are appended one after another, and offsets are kept, not views, since appending may
    // move the buffer.
    const std::size_t decodedBegin = decodedValueText_.size();
    for (std::size_t i = begin; i < end;) {
        if (in[i] == '&') {
            // The closing quote ends any reference, so it is never cut short here.
            if (reference(in, i, decodedValueText_) != Step::advanced || i > end)
                return Step::malformed;
        } else if (in[i] == '\r') {
            decodedValueText_ += '\n';
            // Line ends fold as in text: CR LF or a lone CR gives one line feed.
            i += i + 1 < end && in[i + 1] == '\n' ? 2 : 1;
        } else {
            decodedValueText_ += in[i++];
        }
    }
    decodedValues_.push_back(
        {.attribute = attributes_.size() - 1, .begin = decodedBegin, .end = decodedValueText_.size()});
    return Step::advanced;
}

bool XmlScanner::uniqueAttributeNames() const
{
    const std::size_t count = attributes_.size();
    // Up to 8 names are compared pairwise, at most 28 comparisons.
    if (count <= 8) {
        for (std::size_t i = 0; i < count; ++i) {
            for (std::size_t j = i + 1; j < count; ++j) {
                if (sameName(attributes_[i].name, attributes_[j].name))
                    return false;
            }
        }
        return true;
    }
    // Many attributes: sorted, so that a hostile tag costs n log n and not n squared.
    std::vector<std::string_view> names;
    names.reserve(count);
    for (const XmlAttribute& attribute : attributes_)
        names.push_back(attribute.name);
    // Sorting sets equal names side by side, so one check of neighbours finds any duplicate.
    std::sort(names.begin(), names.end());
    return std::adjacent_find(names.begin(), names.end()) == names.end();
}

inline XmlScanner::Step XmlScanner::endTag(std::string_view in, std::size_t& pos)
{
    // An end tag with nothing open cannot match.
    if (nameStarts_.empty())
        return Step::malformed;
    // The name must be the open element's, which was checked when it opened: it is
    // compared where it stands, and must end there.
    const std::string_view open(openNames_.data() + nameStarts_.back(), openNames_.size() - nameStarts_.back());
    const std::size_t nameBegin = pos + 2;
    const std::size_t nameEnd = nameBegin + open.size();
    // When the input ends inside the expected name, a matching prefix waits for more: with "row"
    // open, "</ro" needs more and "</rx" is malformed.
    if (nameEnd >= in.size())
        return sameName(in.substr(nameBegin), open.substr(0, in.size() - nameBegin)) ? Step::needMore : Step::malformed;
    // The byte after the name must end it, so "</rows>" does not close "row".
    if (!sameName(std::string_view(in.data() + nameBegin, open.size()), open)
        || !(in[nameEnd] == '>' || isXmlSpace(in[nameEnd])))
        return Step::malformed;
    const std::size_t p = in[nameEnd] == '>' ? nameEnd : skipSpace(in, nameEnd);
    if (p >= in.size())
        return Step::needMore;
    if (in[p] != '>')
        return Step::malformed;
    // Dropping the name and its start makes the parent the element the next end tag must match.
    openNames_.erase(openNames_.begin() + nameStarts_.back(), openNames_.end());
    nameStarts_.pop_back();
    pos = p + 1;
    deliverEnd();
    return Step::advanced;
}

XmlScanner::Step XmlScanner::comment(std::string_view in, std::size_t& pos) const
{
    // The first "--" must close the comment.
    const std::size_t dashes = in.find("--", pos + 4);
    // The search starts past "<!--", so "<!-->" is not closed by its own dashes; a "--" at the
    // very end cannot yet be judged.
    if (dashes == npos || dashes + 2 >= in.size())
        return Step::needMore;
    if (in[dashes + 2] != '>')
        return Step::malformed;
    pos = dashes + 3;
    return Step::advanced;
}

XmlScanner::Step XmlScanner::cdata(std::string_view in, std::size_t& pos)
{
    // CDATA may stand only inside the root.
    if (nameStarts_.empty())
        return Step::malformed;
    const std::size_t contentBegin = pos + 9;
    const std::size_t close = in.find("]]>", contentBegin);
    if (close == npos)
        return Step::needMore;
    pos = close + 3;
    // The content is delivered as written, only its line ends folded.
    emitWithLineFeeds(in.substr(contentBegin, close - contentBegin));
    return Step::advanced;
}

XmlScanner::Step XmlScanner::processingInstruction(std::string_view in, std::size_t& pos)
{
    const std::size_t targetBegin = pos + 2;
    const std::size_t targetEnd = xmlNameEnd(in, targetBegin);
    if (targetEnd >= in.size())
        return Step::needMore;
    if (targetEnd == targetBegin)
        return Step::malformed;
    const std::string_view target = in.substr(targetBegin, targetEnd - targetBegin);
    const std::size_t close = in.find("?>", targetEnd);
    if (isReservedTarget(target)) {
        // Only the XML declaration, and only at the very start.
        if (!atStart_ || target != "xml")
            return Step::malformed;
        if (close == npos)
            return Step::needMore;
        // The declaration's body is the text between the target and "?>".
        if (!xmlDeclaration(in.substr(targetEnd, close - targetEnd)))
            return Step::malformed;
    } else {
        if (close == npos)
            return Step::needMore;
        // Any other target must be followed by white space or by "?>" at once.
        if (close != targetEnd && !isXmlSpace(in[targetEnd]))
            return Step::malformed;
    }
    pos = close + 2;
    return Step::advanced;
}

bool XmlScanner::xmlDeclaration(std::string_view body) const
{
    // The version must come first after at least one space; encoding and standalone may follow,
    // each after white space and in that order.
    std::size_t pos = skipSpace(body, 0);
    if (pos == 0 || !body.substr(pos).starts_with("version"))
        return false;
    const std::optional<std::string_view> version = pseudoAttribute(body, pos, "version");
    if (!version || !isVersionNumber(*version))
        return false;
    std::size_t afterSpace = skipSpace(body, pos);
    // afterSpace > pos requires white space before each further pseudo-attribute.
    if (afterSpace > pos && body.substr(afterSpace).starts_with("encoding")) {
        pos = afterSpace;
        const std::optional<std::string_view> encoding = pseudoAttribute(body, pos, "encoding");
        if (!encoding || !isEncodingName(*encoding))
            return false;
        afterSpace = skipSpace(body, pos);
    }
    if (afterSpace > pos && body.substr(afterSpace).starts_with("standalone")) {
        pos = afterSpace;
        const std::optional<std::string_view> standalone = pseudoAttribute(body, pos, "standalone");
        if (!standalone || (*standalone != "yes" && *standalone != "no"))
            return false;
        afterSpace = skipSpace(body, pos);
    }
    // Trailing white space is allowed; anything else after the last pseudo-attribute is not.
    return afterSpace == body.size();
}

void XmlScanner::rememberCutToken(std::string_view token)
{
    // The search state is reset for a new cut token, then what has already arrived is searched
    // once.
    tokenCut_ = true;
    cutSearchedTo_ = 0;
    cutQuote_ = 0;
    tokenStillCut(token);
}

bool XmlScanner::tokenStillCut(std::string_view in)
{
    std::string_view terminator;
    std::size_t from = 1;
    if (in.starts_with("<!--")) {
        terminator = "--";
        from = 4;
    } else if (in.starts_with("<![CDATA[")) {
        terminator = "]]>";
        from = 9;
    } else if (in.starts_with("<?")) {
        terminator = "?>";
    } else if (in.starts_with("</")) {
        terminator = ">";
    } else if (in.starts_with("&")) {
        terminator = ";";
    } else if (in.starts_with("<") && !in.starts_with("<!")) {
        // A start tag ends at the first ">" outside quoted values.
        std::size_t i = std::max<std::size_t>(cutSearchedTo_, 1);
        char quote = cutQuote_;
        while (i < in.size()) {
            if (quote != 0) {
                const std::size_t close = in.find(quote, i);
                if (close == npos) {
                    i = in.size();
                    break;
                }
                quote = 0;
                i = close + 1;
                continue;
            }
            const char c = in[i];
            // A '<' outside quotes also ends the wait, so the tag is parsed now and its fault
            // found.
            if (c == '>' || c == '<')
                return false;
            if (c == '"' || c == '\'')
                quote = c;
            ++i;
        }
        cutSearchedTo_ = in.size();
        cutQuote_ = quote;
        return true;
    } else {
        return false; // short: parsed again
    }
    const std::size_t overlap = terminator.size() - 1;
    // The search backs up by the terminator's length less one, so a terminator split across pieces
    // is still found: for "]]>" searched to 100 it resumes at 98.
    from = std::max(from, cutSearchedTo_ > overlap ? cutSearchedTo_ - overlap : 0);
    if (in.find(terminator, from) != npos)
        return false;
    cutSearchedTo_ = in.size();
    return true;
}

} // namespace tallyline
