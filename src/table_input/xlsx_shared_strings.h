#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tallyline {

class ZipArchive;

// The shared strings of a workbook, all in one buffer.
class SharedStrings {
public:
    std::size_t size() const { return ends_.size(); }
    std::string_view at(std::size_t index) const
    {
        const std::size_t start = index == 0 ? 0 : ends_[index - 1];
        return std::string_view(text_).substr(start, ends_[index] - start);
    }

    // Building: the texts of one string are appended to `text()`, then `endString`
    // closes it.
    std::string& text() { return text_; }
    void endString() { ends_.push_back(static_cast<std::uint32_t>(text_.size())); }

private:
    std::string text_;
    std::vector<std::uint32_t> ends_; // the text stays below maxWorkbookTextBytes
};

// Reads "xl/sharedStrings.xml": one string per "si" element in document order, each the
// texts of every "t" element below it joined as they stand (plain strings, rich-text
// runs and phonetic runs alike), untrimmed. Empty when the part is absent.
SharedStrings readSharedStrings(ZipArchive& archive);

} // namespace tallyline
