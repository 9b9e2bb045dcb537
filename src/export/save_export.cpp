/*
 * Runs one export save. The dialog picks a path and writes the bytes, then a transient notice
 * reports success or failure if the screen that asked is still shown. storeFile writes through
 * QSaveFile, so a failed write leaves any existing file at the path untouched.
 */
#include "export/save_export.h"

#include "i18n/translatable_texts.h"
#include "i18n/translations.h"
#include "qt_support/qt_text.h"

#include <QFileInfo>
#include <QPointer>
#include <QSaveFile>
#include <QWidget>

namespace tallyline {

void saveExport(QWidget* screen, std::string_view suggestedName, std::string_view text, std::string_view message,
    const ExportServices& services)
{
    // The dialog runs its own event loop, during which the screen may be rebuilt away.
    const QPointer<QWidget> watched(screen);
    const QByteArray bytes(text.data(), static_cast<qsizetype>(text.size()));
    const SaveOutcome outcome = services.saveDialog.save(screen, toQString(suggestedName), bytes);
    // A cancel shows nothing. A screen that was deleted or hidden during the dialog also gets no
    // notice, since the notice needs a live widget of the window.
    const bool stillShown = watched && watched->isVisible();
    if (!stillShown)
        return;
    if (outcome.status == SaveOutcome::Status::saved)
        services.notice.show(watched, toQString(message), noticeDuration);
    else if (outcome.status == SaveOutcome::Status::failed)
        services.notice.show(watched, saveFailedMessage(outcome.path), noticeDuration);
}

SaveOutcome storeFile(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    // A failed open or a short write skips commit, and QSaveFile's destructor then discards the
    // temporary file.
    const bool stored = file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
    return {.status = stored ? SaveOutcome::Status::saved : SaveOutcome::Status::failed, .path = path};
}

QString saveFailedMessage(const QString& path)
{
    // Only the file name, not the full path, goes into the message, and it is first passed through
    // isolated.
    return translate(texts::couldNotSave, {{QStringLiteral("file"), isolated(QFileInfo(path).fileName())}});
}

} // namespace tallyline
