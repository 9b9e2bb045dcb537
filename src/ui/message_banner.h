#pragma once

#include <QFrame>

class QLabel;

namespace tallyline {

// The error box of the input screen: the message as given, on a faint tint of the
// status palette's bad colour.
class MessageBanner final : public QFrame {
    Q_OBJECT

public:
    explicit MessageBanner(QWidget* parent = nullptr);

    void setMessage(const QString& message);
    QString message() const;
    // Puts the keyboard focus on the message, so that a screen reader reads it out.
    void takeFocus();

private:
    QLabel* text_ = nullptr;
};

} // namespace tallyline
