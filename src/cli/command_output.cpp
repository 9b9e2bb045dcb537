/*
 * Helpers shared by the commands' output: a width counted in code points, padding built on that
 * width, a whole-file write that turns any stream failure into OutputFileError, and today's local
 * date as a day key.
 */
#include "cli/command_output.h"

#include "analysis/dates.h"
#include "cli/command_line.h"
#include "text/unicode_text.h"

#include <algorithm>
#include <ctime>
#include <fstream>

namespace tallyline {

std::size_t displayWidth(std::string_view text)
{
    std::size_t width = 0;
    // Each step moves on by the byte length of the code point at i, so a two-byte "é" adds one to
    // the width, not two.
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

std::string todayKey()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return dayKey({.year = local.tm_year + 1900, .month = local.tm_mon + 1, .day = local.tm_mday});
}

} // namespace tallyline
