/*
 * Escapes text into JSON strings and lays JSON out through a stack of levels, one for each open
 * object or array, each noting whether it has had a member yet. Every value passes through
 * beforeValue, which adds nothing straight after a key or at top level, and otherwise adds a comma
 * when needed and a newline indented two spaces per open level. With a sink, newline hands the
 * buffer over once it holds 64 KiB or more, and finishLine hands over the rest. Without a sink,
 * the buffer holds the whole document. endArray reuses endObject and then swaps the closing brace.
 */
#include "cli/json_writer.h"

#include "text/unicode_text.h"

#include <cassert>
#include <ostream>

namespace tallyline {

namespace {

// Bytes that stand for themselves inside a JSON string.
bool isPlainJsonByte(char c)
{
    // The cast makes bytes of 0x80 and above compare as large unsigned values rather than as
    // negative chars.
    const auto byte = static_cast<unsigned char>(c);
    // Bytes of 0x80 and up are left out of the plain run so that the slow path below can read them
    // as whole UTF-8 code points.
    return byte >= 0x20 && byte < 0x80 && byte != '"' && byte != '\\';
}

} // namespace

void appendJsonString(std::string& out, std::string_view text)
{
    static constexpr char hex[] = "0123456789abcdef";
    out.push_back('"');
    for (std::size_t i = 0; i < text.size();) {
        // Most text is plain ASCII, appended a run at a time.
        std::size_t runEnd = i;
        while (runEnd < text.size() && isPlainJsonByte(text[runEnd]))
            ++runEnd;
        out.append(text.substr(i, runEnd - i));
        i = runEnd;
        // The run reached the end of the text, so nothing is left to escape.
        if (i == text.size())
            break;
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte >= 0x80) {
            const CodePoint cp = codePointAt(text, i);
            const bool isSurrogate = cp.value >= 0xD800 && cp.value <= 0xDFFF;
            if (isSurrogate) {
                out += "\\u";
                for (int shift = 12; shift >= 0; shift -= 4)
                    out.push_back(hex[(cp.value >> shift) & 0xF]);
            } else {
                out.append(text.substr(i, cp.length));
            }
            i += cp.length;
            continue;
        }
        switch (byte) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\f':
            out += "\\f";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            out += "\\u00";
            out.push_back(hex[byte >> 4]);
            out.push_back(hex[byte & 0xF]);
        }
        ++i;
    }
    out.push_back('"');
}

std::string escapeJsonString(std::string_view text)
{
    std::string out;
    // Two extra bytes for the quotes. Escapes can still make the string grow past this.
    out.reserve(text.size() + 2);
    appendJsonString(out, text);
    return out;
}

// Large enough that the sink sees few writes, small enough to stay in the cache.
constexpr std::size_t sinkBlockBytes = 64 * 1024;

void JsonWriter::spill()
{
    sink_->write(out_.data(), static_cast<std::streamsize>(out_.size()));
    out_.clear();
}

void JsonWriter::finishLine()
{
    // finishLine needs a sink, and every object and array must already be closed.
    assert(sink_ && levels_.empty());
    out_.push_back('\n');
    spill();
}

// Every element starts on a new line, so this is where a full block goes to the sink.
void JsonWriter::newline()
{
    // The check comes before the newline, so a block always ends between elements. The buffer can
    // run past 64 KiB by one element's text.
    if (sink_ && out_.size() >= sinkBlockBytes)
        spill();
    out_.push_back('\n');
    out_.append(levels_.size() * 2, ' ');
}

void JsonWriter::beforeValue()
{
    // A value that follows a key stays on the key's line after ": ", with no comma and no newline.
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    // A top-level value gets no comma and no indentation.
    if (levels_.empty())
        return;
    if (!levels_.back().isEmpty)
        out_.push_back(',');
    levels_.back().isEmpty = false;
    newline();
}

void JsonWriter::beginObject()
{
    beforeValue();
    out_.push_back('{');
    levels_.push_back({});
}

void JsonWriter::endObject()
{
    assert(!levels_.empty());
    // An empty container closes right after its opener as "{}". Otherwise the level is popped
    // first, so the closer goes on its own line at the parent's indentation.
    const bool wasEmpty = levels_.back().isEmpty;
    levels_.pop_back();
    if (!wasEmpty)
        newline();
    out_.push_back('}');
}

void JsonWriter::beginArray()
{
    beforeValue();
    out_.push_back('[');
    levels_.push_back({});
}

void JsonWriter::endArray()
{
    endObject();
    // endObject always writes '}' last, so that last byte can be replaced with ']'.
    out_.back() = ']';
}

void JsonWriter::key(std::string_view name)
{
    beforeValue();
    appendJsonString(out_, name);
    out_ += ": ";
    // The next value call clears this flag through beforeValue.
    afterKey_ = true;
}

void JsonWriter::string(std::string_view text)
{
    beforeValue();
    appendJsonString(out_, text);
}

void JsonWriter::optionalString(const std::optional<std::string>& text)
{
    if (text)
        string(*text);
    else
        null();
}

void JsonWriter::integer(std::int64_t value)
{
    beforeValue();
    out_ += std::to_string(value);
}

void JsonWriter::null()
{
    beforeValue();
    out_ += "null";
}

void JsonWriter::boolean(bool value)
{
    beforeValue();
    out_ += value ? "true" : "false";
}

void JsonWriter::stringArray(const std::vector<std::string>& texts)
{
    beginArray();
    for (const std::string& text : texts)
        string(text);
    endArray();
}

} // namespace tallyline
