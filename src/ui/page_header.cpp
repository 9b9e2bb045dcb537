/*
 * Builds a framed header row for a pushed page: a back button whose arrow is drawn in the theme's
 * on-surface colour, then the title, which takes the rest of the width. Clicking the button runs
 * the caller's `back` callback.
 */
#include "ui/page_header.h"

#include "i18n/translatable_texts.h"
#include "i18n/translations.h"
#include "ui/icons.h"
#include "ui/theme.h"
#include "ui/widget_helpers.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QTransform>

namespace tallyline {

QFrame* makePageHeader(QWidget* page, const QString& name, const QString& title, std::function<void()> back)
{
    auto* header = new QFrame(page);
    header->setObjectName(name + QStringLiteral("Header"));
    header->setProperty("role", QStringLiteral("header"));
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(8, 8, 16, 8);
    row->setSpacing(8);
    auto* backButton = new QToolButton(header);
    backButton->setObjectName(QStringLiteral("backButton"));
    // The arrow points to where the reading starts, so it turns round right to left.
    QPixmap arrow = glyphPixmap(Glyph::back, currentTheme().onSurface, 22);
    // For right-to-left pages the arrow is mirrored horizontally. The pixmap is 22 pixels, the
    // same as the icon size set below.
    if (page->layoutDirection() == Qt::RightToLeft)
        arrow = arrow.transformed(QTransform::fromScale(-1, 1));
    backButton->setIcon(QIcon(arrow));
    backButton->setIconSize(QSize(22, 22));
    backButton->setCursor(Qt::PointingHandCursor);
    backButton->setToolTip(translate(texts::back));
    // The translated tooltip doubles as the accessible name, so the two never differ.
    backButton->setAccessibleName(backButton->toolTip());
    row->addWidget(backButton);
    auto* titleLabel = makeLabel(title, "heading", header, false);
    titleLabel->setObjectName(name + QStringLiteral("Title"));
    row->addWidget(titleLabel, 1);
    // The header is the connection's context, so the connection ends when the header is destroyed.
    // `back` is moved into the lambda, which then owns it.
    QObject::connect(backButton, &QToolButton::clicked, header, [back = std::move(back)] { back(); });
    return header;
}

} // namespace tallyline
