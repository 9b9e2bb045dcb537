#pragma once

// The bar above the body: brand badge, name and byline, the update and language
// controls, and the header actions as buttons (wide) or a "More" menu (narrow).

#include <QFrame>
#include <QIcon>

#include <functional>
#include <optional>
#include <vector>

class QToolButton;

namespace tallyline {

struct HeaderAction {
    QString label;
    std::function<void()> handler;
    std::optional<QIcon> icon;
    std::optional<QString> menuLabel;
};

class HeaderBar final : public QFrame {
    Q_OBJECT

public:
    HeaderBar(std::vector<HeaderAction> actions, bool wide, QWidget* parent = nullptr);

    void setWide(bool wide);

private:
    void placeActions();

    std::vector<HeaderAction> actions_;
    bool wide_ = true;
    QWidget* actionsBox_ = nullptr;
};

} // namespace tallyline
