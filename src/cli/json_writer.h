#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tallyline {

// Writes JSON laid out with two-space indentation, one member or element per line and
// "[]" / "{}" for empty containers. Strings are escaped minimally: quotes, backslashes
// and control characters; unpaired surrogates become \u escapes.
//
// Made without a sink, it keeps the document in memory (text(), takeLine()). Made with
// a sink, it hands the text on in blocks as it goes, so that a document of any length
// costs one block of memory rather than its whole size; finishLine() ends it.
class JsonWriter {
public:
    JsonWriter() = default;
    explicit JsonWriter(std::ostream& sink)
        : sink_(&sink)
    { }

    void beginObject();
    void endObject();
    void beginArray();
    void endArray();
    void key(std::string_view name);
    void string(std::string_view text);
    void optionalString(const std::optional<std::string>& text);
    void integer(std::int64_t value);
    void null();
    void boolean(bool value);
    void stringArray(const std::vector<std::string>& texts);

    const std::string& text() const { return out_; }
    // The finished document followed by a line feed; the writer is empty afterwards.
    std::string takeLine()
    {
        out_.push_back('\n');
        return std::move(out_);
    }
    // Ends the document with a line feed and hands what is left to the sink.
    void finishLine();

private:
    void beforeValue();
    void newline();
    void spill();

    struct Level {
        bool isEmpty = true;
    };
    std::ostream* sink_ = nullptr;
    std::string out_;
    std::vector<Level> levels_;
    bool afterKey_ = false;
};

// `text` as a quoted JSON string: control characters, quotes, backslashes and encoded
// surrogates escaped, everything else as it is.
void appendJsonString(std::string& out, std::string_view text);
std::string escapeJsonString(std::string_view text);

} // namespace tallyline
