/*
 * Builds the error banner: an error icon and a text label in a row, on a tinted, bordered frame
 * coloured from the theme's bad status colour. setMessage and message go straight to the label,
 * and takeFocus moves the keyboard focus onto it.
 */
#include "ui/message_banner.h"

#include "ui/icons.h"
#include "ui/theme.h"
#include "ui/widget_helpers.h"

#include <QHBoxLayout>
#include <QLabel>

namespace tallyline {

MessageBanner::MessageBanner(QWidget* parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("messageBanner"));
    const QColor bad = currentTheme().status.bad;
    const auto rgba = [](const QColor& c) { return c.name(QColor::HexArgb); };
    // The selector names this object because QLabel is itself a QFrame, so a bare QFrame rule
    // would also frame the icon and the text. Colours are written as #AARRGGBB so that the 8% and
    // 40% opacity are kept.
    setStyleSheet(QStringLiteral("QFrame#messageBanner { background: %1; border: 1px solid %2; border-radius: 12px; }")
                      .arg(rgba(withOpacity(bad, 0.08)), rgba(withOpacity(bad, 0.40))));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(14, 12, 14, 12);
    layout->setSpacing(10);
    auto* icon = new QLabel(this);
    icon->setPixmap(glyphPixmap(Glyph::error, bad, 20));
    layout->addWidget(icon, 0, Qt::AlignTop);
    text_ = makeLabel({}, "body", this);
    text_->setObjectName(QStringLiteral("messageText"));
    // The text is selectable by mouse so the message can be copied.
    text_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(text_, 1);
}

void MessageBanner::setMessage(const QString& message)
{
    text_->setText(message);
}

QString MessageBanner::message() const
{
    return text_->text();
}

void MessageBanner::takeFocus()
{
    text_->setFocus(Qt::OtherFocusReason);
}

} // namespace tallyline
