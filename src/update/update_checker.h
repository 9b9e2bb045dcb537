#pragma once

// The once-per-run update check and its cache.

#include "update/update_settings.h"
#include "update/version_fetch.h"

#include <QFuture>
#include <QHash>
#include <QNetworkAccessManager>
#include <QObject>

#include <optional>

namespace tallyline {

class UpdateChecker final : public QObject {
    Q_OBJECT

public:
    explicit UpdateChecker(UpdateSettings settings, VersionFetchLimits limits = {}, QObject* parent = nullptr);

    // The instance the header uses, configured from the build and owned by the
    // application object. Needs a QCoreApplication.
    static UpdateChecker& global();

    const UpdateSettings& settings() const;

    // The newer version, or nothing. The first call for an app id starts the request;
    // every later call gets the same future, so there is one request per run whoever
    // asks, and a failed check is not repeated. A build without an installer suffix,
    // or with a server that is not trusted, never asks and yields nothing.
    QFuture<std::optional<QString>> checkForUpdate(const QString& appId);

    // Where "Download update" sends the browser.
    QUrl installerUrl(const QString& appId) const;

private:
    UpdateSettings settings_;
    VersionFetchLimits limits_;
    QNetworkAccessManager network_;
    QHash<QString, QFuture<std::optional<QString>>> checks_;
};

// UpdateChecker::global().checkForUpdate(appId).
QFuture<std::optional<QString>> checkForUpdate(const QString& appId);

} // namespace tallyline
