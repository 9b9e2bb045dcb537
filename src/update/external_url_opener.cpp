/*
 * Holds one shared opener in a function-local static. setExternalUrlOpener replaces it, and
 * openExternalUrl forwards the address to it, doing nothing when none is set.
 */
#include "update/external_url_opener.h"

namespace tallyline {

namespace {

std::shared_ptr<ExternalUrlOpener>& installedOpener()
{
    static std::shared_ptr<ExternalUrlOpener> opener;
    return opener;
}

} // namespace

void setExternalUrlOpener(std::shared_ptr<ExternalUrlOpener> opener)
{
    installedOpener() = std::move(opener);
}

void openExternalUrl(const QUrl& address)
{
    if (const auto& opener = installedOpener())
        opener->open(address);
}

} // namespace tallyline
