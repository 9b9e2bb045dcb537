#pragma once

// The running version and how another version compares with it.

#include <QString>

#include <array>
#include <string_view>

namespace tallyline {

inline constexpr std::string_view appVersion = "1.0.1";

// The first three numbers of a version text split at every "." and "+". A part that is
// not a plain run of ASCII digits (or does not fit) counts as 0, and so does a missing
// part: "1.0+7" is 1.0.7, "3-beta" is 0, an HTML page is 0.0.0.
std::array<long long, 3> versionNumbers(QStringView text);

// True when the text names a version newer than `running`, number by number.
bool isNewerVersion(QStringView text, QStringView running);

// The same against appVersion.
bool isNewerVersion(QStringView text);

} // namespace tallyline
