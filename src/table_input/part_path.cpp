/*
 * Splits the path on '/' into a stack of kept segments, popping one for each "..", then joins what
 * is left with single slashes.
 */
#include "table_input/part_path.h"

#include <vector>

namespace tallyline {

std::string normalizePartPath(std::string_view path)
{
    std::vector<std::string_view> kept;
    std::size_t start = 0;
    // Using `<=` reads the segment after the last slash too. A trailing slash or an empty path
    // yields an empty final segment, which is skipped.
    while (start <= path.size()) {
        const std::size_t slash = path.find('/', start);
        const std::size_t end = slash == std::string_view::npos ? path.size() : slash;
        const std::string_view segment = path.substr(start, end - start);
        if (segment == "..") {
            if (!kept.empty())
                kept.pop_back();
        } else if (!segment.empty() && segment != ".") {
            kept.push_back(segment);
        }
        // After the last segment `end` equals the size, so `start` passes it and the loop stops.
        start = end + 1;
    }
    std::string normalized;
    for (const std::string_view segment : kept) {
        if (!normalized.empty())
            normalized.push_back('/');
        normalized.append(segment);
    }
    return normalized;
}

} // namespace tallyline
