#pragma once

#include "export/export_seams.h"

namespace tallyline {

// The platform's save dialog (native where there is one), then the bytes written to
// the chosen path.
class PlatformSaveFileDialog final : public SaveFileDialog {
public:
    SaveOutcome save(QWidget* parent, const QString& suggestedName, const QByteArray& bytes) override;
};

class SystemClock final : public Clock {
public:
    QDate today() const override;
};

} // namespace tallyline
