/*
 * Turns version texts into three numbers and compares them as arrays, so the first part that
 * differs decides: 1.2.0 is newer than 1.1.9.
 */
#include "update/version.h"

#include <charconv>

namespace tallyline {

namespace {

long long partNumber(QStringView part)
{
    if (part.isEmpty())
        return 0;
    std::string digits;
    digits.reserve(static_cast<std::size_t>(part.size()));
    for (const QChar c : part) {
        // Any other character, a sign included, makes the whole part 0 instead of keeping the
        // digits read before it.
        if (c < u'0' || c > u'9')
            return 0;
        digits.push_back(static_cast<char>(c.unicode()));
    }
    long long number = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    // Digits too many for long long report out of range and also count as 0.
    return error == std::errc{} && end == digits.data() + digits.size() ? number : 0;
}

} // namespace

std::array<long long, 3> versionNumbers(QStringView text)
{
    std::array<long long, 3> numbers{};
    qsizetype start = 0;
    for (std::size_t index = 0; index < numbers.size() && start <= text.size(); ++index) {
        qsizetype end = start;
        while (end < text.size() && text[end] != u'.' && text[end] != u'+')
            ++end;
        numbers[index] = partNumber(text.mid(start, end - start));
        start = end + 1;
    }
    return numbers;
}

bool isNewerVersion(QStringView text, QStringView running)
{
    return versionNumbers(text) > versionNumbers(running);
}

bool isNewerVersion(QStringView text)
{
    return isNewerVersion(text, QString::fromLatin1(appVersion.data(), static_cast<qsizetype>(appVersion.size())));
}

} // namespace tallyline
