#include "plugins/url_launcher/launchable_address.h"

namespace tallyline::plugins {

std::optional<QUrl> launchableAddress(const QString& text)
{
    const QUrl url(text, QUrl::StrictMode);
    // QUrl lower-cases the scheme, so "HTTPS:" counts as https.
    const bool webScheme = url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https");
    if (!url.isValid() || !webScheme || url.host().isEmpty())
        return std::nullopt;
    return url;
}

} // namespace tallyline::plugins
