#pragma once

// One GET of the version file, with a hard time limit.

#include <QByteArray>
#include <QFuture>
#include <QString>
#include <QUrl>

#include <chrono>
#include <optional>

class QNetworkAccessManager;

namespace tallyline {

struct VersionFetchLimits {
    // For the whole request, the body included. Qt's own transfer timeout only
    // measures inactivity, so a server that trickles bytes would beat it.
    std::chrono::milliseconds time{6000};
    // A version file is a few bytes; anything this large is not one, and reading on
    // would only hold memory for a body that can never be used.
    qint64 maxBodyBytes = 64 * 1024;
};

// The trimmed body when it is UTF-8 and names a version newer than `running`;
// nothing otherwise. An HTML page counts as version 0.0.0.
std::optional<QString> newerVersionFromBody(const QByteArray& body, QStringView running);

// GETs the version file and yields its version when the status is exactly 200 and the
// version is newer than appVersion. Every failure (no connection, a status other than
// 200, the time limit, an oversized or undecodable body) yields nothing and is not
// reported. Runs on the calling thread's event loop; `network` must outlive the reply.
QFuture<std::optional<QString>> fetchAvailableVersion(
    QNetworkAccessManager& network, const QUrl& versionFile, VersionFetchLimits limits = {});

} // namespace tallyline
