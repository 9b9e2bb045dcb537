#pragma once

// Opening an address outside the program, in the system's default application for it
// (for a web address, the browser). The app reaches the platform through the engine's
// message channels; tests hand in a double.

#include <QUrl>

#include <memory>

namespace tallyline {

class ExternalUrlOpener {
public:
    virtual ~ExternalUrlOpener() = default;

    // Hands the address over and returns; whether it opened is not reported, since
    // nobody acts on it.
    virtual void open(const QUrl& address) = 0;
};

// The opener openExternalUrl uses; none at first, and then nothing is opened.
void setExternalUrlOpener(std::shared_ptr<ExternalUrlOpener> opener);

// Opens the address with the opener that was set, if any. Never reports a failure.
void openExternalUrl(const QUrl& address);

} // namespace tallyline
