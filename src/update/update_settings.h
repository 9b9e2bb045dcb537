#pragma once

// Where the update check looks, fixed when the program is built.

#include <QString>
#include <QUrl>

namespace tallyline {

struct UpdateSettings {
    // The maker's download area, ending in "/downloads/": both files lie right under it.
    QString serverBase;
    // Appended to the app id to name the installer; empty in a build without an
    // installer, which then never checks.
    QString installerSuffix;
    bool operator==(const UpdateSettings&) const = default;
};

// The values this build was configured with.
UpdateSettings buildUpdateSettings();

// serverBase + appId + ".version": a plain-text file holding the latest version.
QUrl versionFileUrl(const UpdateSettings& settings, const QString& appId);

// serverBase + appId + installerSuffix: what the browser is sent to.
QUrl installerUrl(const UpdateSettings& settings, const QString& appId);

// The check only talks to an HTTPS server: the answer decides which installer the user
// is offered. Plain HTTP is accepted for the loopback address alone, where the tests'
// own server runs.
bool isTrustedServerBase(const QString& serverBase);

} // namespace tallyline
