#include "cli/command_output.h"

#include "cli/command_line.h"
#include "text/unicode_text.h"

#include <algorithm>
#include <fstream>

namespace tallyline {

std::size_t displayWidth(std::string_view text)
{
    std::size_t width = 0;
    for (std::size_t i = 0; i < text.size(); i += codePointAt(text, i).length)
        ++width;
    return width;
}

std::string padded(std::string_view text, std::size_t width)
{
    std::string out(text);
    out.append(width - std::min(width, displayWidth(text)), ' ');
    return out;
}

void writeFile(const std::string& path, const std::string& text)
{
    std::ofstream stream(path, std::ios::binary | std::ios::trunc);
    stream << text;
    stream.close();
    if (!stream)
        throw OutputFileError("Could not write " + path + ".");
}

} // namespace tallyline
