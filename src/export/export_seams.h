#pragma once

// The platform pieces an export touches, behind small interfaces: the app hands in the
// real ones, tests hand in doubles.

#include <QByteArray>
#include <QDate>
#include <QString>

#include <chrono>
#include <optional>

class QWidget;

namespace tallyline {

// What became of one save.
struct SaveOutcome {
    enum class Status { saved, cancelled, failed };
    Status status = Status::cancelled;
    // The chosen file: where the bytes now are, or where they could not be written.
    // Empty on cancel.
    QString path;
    bool operator==(const SaveOutcome&) const = default;
};

class SaveFileDialog {
public:
    virtual ~SaveFileDialog() = default;

    // Lets the user choose where to store `bytes`, offering `suggestedName`, and stores
    // them there.
    virtual SaveOutcome save(QWidget* parent, const QString& suggestedName, const QByteArray& bytes) = 0;
};

// A short message at the bottom of the window that goes away by itself.
class TransientNotice {
public:
    virtual ~TransientNotice() = default;

    // `anchor` is any widget of the window that should show the notice.
    virtual void show(QWidget* anchor, const QString& text, std::chrono::milliseconds duration) = 0;
};

class Clock {
public:
    virtual ~Clock() = default;

    // The calendar day on the machine's local clock.
    virtual QDate today() const = 0;
};

// Both transient notices of the screens (file too large, export saved) stay this long.
inline constexpr std::chrono::milliseconds noticeDuration{4000};

} // namespace tallyline
