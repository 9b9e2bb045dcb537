#pragma once

// The URL launcher's one method over the desktop's "open this address".

#include "plugins/common/method_reply.h"

#include <QByteArray>
#include <QUrl>

#include <functional>

namespace tallyline::plugins {

class UrlLauncherChannel {
public:
    // Hands the address to the desktop; false when the desktop refused it.
    using Opener = std::function<bool(const QUrl&)>;

    // QDesktopServices::openUrl unless told otherwise.
    explicit UrlLauncherChannel(Opener opener = {});

    // launch {"url": text}: true once the desktop took the address; an error for an
    // address that is not http or https, one the desktop refused, malformed arguments
    // and unknown methods.
    void handle(const QByteArray& method, const char* argumentsJson, const MethodReply& reply) const;

private:
    Opener opener_;
};

} // namespace tallyline::plugins
