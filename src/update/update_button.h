#pragma once

// The header's update control: nothing until the check finds a newer version, then an
// orange "Update" button that opens the update dialog.

#include "update/update_checker.h"

#include <QFutureWatcher>
#include <QPushButton>

namespace tallyline {

class UpdateButton final : public QPushButton {
    Q_OBJECT

public:
    // Starts the check for `appId` (or joins the one already under way), without
    // blocking. A rebuilt header gets the cached outcome straight away.
    explicit UpdateButton(QString appId, QWidget* parent = nullptr, UpdateChecker& checker = UpdateChecker::global());

    // The version found, empty while the check runs and when it found none.
    QString availableVersion() const;

protected:
    bool event(QEvent* event) override;

private:
    void showOutcome(const std::optional<QString>& version);
    void openDialog();

    QString appId_;
    UpdateChecker& checker_;
    QString availableVersion_;
    QFutureWatcher<std::optional<QString>> watcher_;
};

} // namespace tallyline
