#include "table_input/utf8_repair.h"

#include "text/unicode_text.h"

#include <cstddef>
#include <string_view>

namespace tallyline {

std::string repairUtf8(std::string bytes)
{
    const std::string_view view(bytes);
    // Most parts are valid UTF-8: find the first fault before copying anything.
    std::size_t offset = firstMalformedUtf8Offset(view);
    std::size_t subpart = 1;
    if (offset == view.size())
        return bytes;

    std::string repaired(view.substr(0, offset));
    repaired.reserve(view.size() + 16);
    while (offset < view.size()) {
        const std::size_t length = wellFormedUtf8Length(view, offset, subpart);
        if (length == 0) {
            repaired.append("\xEF\xBF\xBD");
            offset += subpart;
        } else {
            repaired.append(view.substr(offset, length));
            offset += length;
        }
    }
    return repaired;
}

} // namespace tallyline
