#include "update/update_button.h"

#include "i18n/translatable_texts.h"
#include "i18n/translations.h"
#include "update/update_dialog.h"

#include <QEvent>

namespace tallyline {

namespace {

std::optional<QString> outcomeOf(const QFuture<std::optional<QString>>& check)
{
    // A check torn down with the program finishes without a result.
    return check.resultCount() > 0 ? check.result() : std::nullopt;
}

} // namespace

UpdateButton::UpdateButton(QString appId, QWidget* parent, UpdateChecker& checker)
    : QPushButton(parent)
    , appId_(std::move(appId))
    , checker_(checker)
{
    setObjectName(QStringLiteral("updateButton"));
    setFlat(true);
    setCursor(Qt::PointingHandCursor);
    // The frame stays transparent until the button has the keyboard focus.
    setStyleSheet(
        QStringLiteral("QPushButton { color: #E65100; font-weight: 600; border: 1px solid transparent; "
                       "border-radius: 8px; padding: 3px 9px; } QPushButton:focus { border-color: #E65100; }"));
    connect(this, &QPushButton::clicked, this, &UpdateButton::openDialog);

    const QFuture<std::optional<QString>> check = checker_.checkForUpdate(appId_);
    if (check.isFinished()) {
        // A rebuilt header shows the cached outcome in its first frame.
        showOutcome(outcomeOf(check));
        return;
    }
    setVisible(false);
    connect(&watcher_, &QFutureWatcher<std::optional<QString>>::finished, this,
        [this] { showOutcome(outcomeOf(watcher_.future())); });
    watcher_.setFuture(check);
}

QString UpdateButton::availableVersion() const
{
    return availableVersion_;
}

void UpdateButton::showOutcome(const std::optional<QString>& version)
{
    if (!version) {
        setVisible(false);
        return;
    }
    availableVersion_ = *version;
    setText(translate(texts::update));
    // Without a parent, showing would open the button as a window of its own; it then
    // shows itself once it is placed (see event()).
    if (parentWidget())
        setVisible(true);
}

bool UpdateButton::event(QEvent* event)
{
    if (event->type() == QEvent::ParentChange && parentWidget() && !availableVersion_.isEmpty())
        setVisible(true);
    return QPushButton::event(event);
}

void UpdateButton::openDialog()
{
    auto* dialog = new UpdateDialog(availableVersion_, checker_.installerUrl(appId_), window());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}

} // namespace tallyline
