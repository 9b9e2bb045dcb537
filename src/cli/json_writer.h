#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tallyline {

// Writes JSON laid out with two-space indentation, one member or element per line and
// "[]" / "{}" for empty containers. Strings are escaped minimally: quotes, backslashes
// and control characters; unpaired surrogates become \u escapes.
class JsonWriter {
public:
    void beginObject();
    void endObject();
    void beginArray();
    void endArray();
    void key(std::string_view name);
    void string(std::string_view text);
    void optionalString(const std::optional<std::string>& text);
    void integer(std::int64_t value);
    void null();
    void stringArray(const std::vector<std::string>& texts);

    const std::string& text() const { return out_; }
    // The finished document followed by a line feed; the writer is empty afterwards.
    std::string takeLine()
    {
        out_.push_back('\n');
        return std::move(out_);
    }

private:
    void beforeValue();
    void newline();

    struct Level {
        bool isEmpty = true;
    };
    std::string out_;
    std::vector<Level> levels_;
    bool afterKey_ = false;
};

std::string escapeJsonString(std::string_view text);

} // namespace tallyline
