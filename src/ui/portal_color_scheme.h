#pragma once

// The desktop's light or dark preference from the XDG desktop portal. Qt 6.4 has no
// public way to learn it, nor to hear of a change while the program runs; the portal's
// Settings interface gives both on any Linux desktop that runs a portal.

#include "ui/theme.h"

#include <QDBusConnection>
#include <QObject>

#include <optional>

class QDBusVariant;
class QVariant;

namespace tallyline {

// The portal's "color-scheme" value: 1 asks for dark, 2 for light, anything else (0, a
// missing or unreadable value) states no preference. Read replies wrap the number in
// one variant more than change signals do; both forms are accepted.
std::optional<ColorScheme> colorSchemeFromPortal(const QVariant& value);

class PortalColorScheme final : public QObject {
    Q_OBJECT

public:
    // Asks the portal on `bus` without waiting for it, and follows its changes. On a
    // bus that is not connected it never has a preference.
    explicit PortalColorScheme(const QDBusConnection& bus, QObject* parent = nullptr);

    // The one for the session bus, made on first use.
    static PortalColorScheme& session();

    // Nothing until the portal has answered, and when it states no preference.
    std::optional<ColorScheme> preference() const { return preference_; }

signals:
    // The preference became known or changed.
    void changed();

private slots:
    void onSettingChanged(const QString& group, const QString& key, const QDBusVariant& value);

private:
    void take(const QVariant& value);

    std::optional<ColorScheme> preference_;
    bool answered_ = false;
};

} // namespace tallyline
