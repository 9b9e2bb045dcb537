#include "update/update_checker.h"

#include <QCoreApplication>

namespace tallyline {

UpdateChecker::UpdateChecker(UpdateSettings settings, VersionFetchLimits limits, QObject* parent)
    : QObject(parent)
    , settings_(std::move(settings))
    , limits_(limits)
{ }

UpdateChecker& UpdateChecker::global()
{
    // Parented to the application so that its network access goes away with the event
    // loop it runs on, not after it during static destruction.
    static UpdateChecker* checker = new UpdateChecker(buildUpdateSettings(), {}, QCoreApplication::instance());
    return *checker;
}

const UpdateSettings& UpdateChecker::settings() const
{
    return settings_;
}

QFuture<std::optional<QString>> UpdateChecker::checkForUpdate(const QString& appId)
{
    const bool checks = !settings_.installerSuffix.isEmpty() && isTrustedServerBase(settings_.serverBase);
    if (!checks)
        return QtFuture::makeReadyFuture(std::optional<QString>{});

    auto cached = checks_.constFind(appId);
    if (cached == checks_.cend())
        cached = checks_.insert(appId, fetchAvailableVersion(network_, versionFileUrl(settings_, appId), limits_));
    return *cached;
}

QUrl UpdateChecker::installerUrl(const QString& appId) const
{
    return tallyline::installerUrl(settings_, appId);
}

QFuture<std::optional<QString>> checkForUpdate(const QString& appId)
{
    return UpdateChecker::global().checkForUpdate(appId);
}

} // namespace tallyline
