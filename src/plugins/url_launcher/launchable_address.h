#pragma once

// Which addresses the URL launcher hands to the desktop.

#include <QString>
#include <QUrl>

#include <optional>

namespace tallyline::plugins {

// The address as a URL when it is an absolute http or https address with a host;
// nothing otherwise. Other schemes (file:, javascript:, a custom handler's) would let
// whoever controls the text open local files or start other programs, and the
// program only ever opens web pages.
std::optional<QUrl> launchableAddress(const QString& text);

} // namespace tallyline::plugins
