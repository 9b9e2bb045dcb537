#pragma once

// The one conversion from the core's UTF-8 texts to Qt's strings.

#include <QString>

#include <string_view>

namespace tallyline {

inline QString toQString(std::string_view utf8)
{
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

} // namespace tallyline
