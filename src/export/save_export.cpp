#include "export/save_export.h"

#include <QPointer>
#include <QWidget>

namespace tallyline {

namespace {

QString qText(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

void saveExport(QWidget* screen, std::string_view suggestedName, std::string_view text, std::string_view message,
    const ExportServices& services)
{
    // The dialog runs its own event loop, during which the screen may be rebuilt away.
    const QPointer<QWidget> watched(screen);
    const QByteArray bytes(text.data(), static_cast<qsizetype>(text.size()));
    const std::optional<QString> path = services.saveDialog.save(screen, qText(suggestedName), bytes);
    const bool stillShown = watched && watched->isVisible();
    if (path && stillShown)
        services.notice.show(watched, qText(message), noticeDuration);
}

} // namespace tallyline
