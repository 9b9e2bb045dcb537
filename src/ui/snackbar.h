#pragma once

#include "export/export_seams.h"

namespace tallyline {

// The transient notice as a dark pill at the bottom centre of the anchor's window; a
// new notice replaces the one on screen and starts its own time.
class SnackbarNotice final : public TransientNotice {
public:
    void show(QWidget* anchor, const QString& text, std::chrono::milliseconds duration) override;
};

} // namespace tallyline
