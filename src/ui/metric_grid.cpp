/*
 * Places metric tiles by hand in a grid whose column count depends on the width and the tile
 * count. Each tile is a card with a label of at most two lines and a large, tone-coloured value.
 * Every tile gets the height of the tallest one. heightForWidth reports the height the tiles will
 * take, and resizeEvent puts them there, mirrored for right-to-left.
 */
#include "ui/metric_grid.h"

#include "i18n/translations.h"
#include "qt_support/qt_text.h"
#include "ui/eliding_label.h"
#include "ui/theme.h"
#include "ui/widget_helpers.h"

#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

namespace tallyline {

namespace {

constexpr int gap = 8;
constexpr int wideGridAbove = 700;

QWidget* makeTile(const Metric& metric, QWidget* parent)
{
    auto* tile = makeCard(parent, "tile");
    tile->setObjectName(QStringLiteral("metricTile"));
    auto* layout = new QVBoxLayout(tile);
    layout->setContentsMargins(14, 12, 14, 12);
    layout->setSpacing(4);
    auto* label = makeLabel(translate(metric.label), "metricLabel", tile);
    label->setObjectName(QStringLiteral("metricLabel"));
    // At most two lines of label, so every tile of a row has the same shape.
    label->setMaximumHeight(label->fontMetrics().lineSpacing() * 2 + 2);
    label->setAlignment(label->alignment() | Qt::AlignTop);
    layout->addWidget(label);
    layout->addStretch(1);
    auto* value = new ElidingLabel(toQString(metric.value), tile, ElidingLabel::Overflow::shrink);
    value->setObjectName(QStringLiteral("metricValue"));
    QFont font = value->font();
    font.setPointSizeF(font.pointSizeF() * 1.6);
    font.setWeight(QFont::Bold);
    value->setFont(font);
    value->setStyleSheet(QStringLiteral("color: %1;").arg(toneColor(currentTheme(), metric.tone).name()));
    value->setProperty("tone", QString::fromLatin1(toneName(metric.tone).data(), toneName(metric.tone).size()));
    alignLeading(value);
    layout->addWidget(value);
    return tile;
}

} // namespace

int metricGridColumns(int width, std::size_t metricCount)
{
    if (width <= wideGridAbove)
        return 2;
    // Wide space gives four columns only for a multiple of four: 8 tiles at 900 px make two rows
    // of four, while 6 make two rows of three. Zero tiles also count as a multiple of four.
    return metricCount % 4 == 0 ? 4 : 3;
}

MetricGrid::MetricGrid(const std::vector<Metric>& metrics, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("metricGrid"));
    for (const Metric& metric : metrics)
        tiles_.push_back(makeTile(metric, this));
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

int MetricGrid::columnCount() const
{
    return metricGridColumns(width(), tiles_.size());
}

int MetricGrid::tileHeight() const
{
    int height = 0;
    for (const QWidget* tile : tiles_)
        height = std::max(height, tile->sizeHint().height());
    return height;
}

int MetricGrid::heightForWidth(int width) const
{
    if (tiles_.empty())
        return 0;
    const int columns = metricGridColumns(width, tiles_.size());
    // Rows round up: 5 tiles in 2 columns take 3 rows, so the height is 3 tile heights plus 2 gaps
    // of 8.
    const int rows = int((tiles_.size() + columns - 1) / columns);
    return rows * tileHeight() + (rows - 1) * gap;
}

QSize MetricGrid::sizeHint() const
{
    // The preferred size is measured at 600 px, which is narrow enough for two columns.
    return {600, heightForWidth(600)};
}

QSize MetricGrid::minimumSizeHint() const
{
    return {160, 0};
}

void MetricGrid::resizeEvent(QResizeEvent*)
{
    placeTiles(width());
}

void MetricGrid::placeTiles(int width)
{
    const int columns = metricGridColumns(width, tiles_.size());
    // The tiles share what the gaps leave: at 1000 px and 4 columns each tile is (1000 - 24) / 4 =
    // 244 wide, and integer division leaves any spare pixels at the far end.
    const int tileWidth = (width - gap * (columns - 1)) / columns;
    const int height = tileHeight();
    const bool rightToLeft = layoutDirection() == Qt::RightToLeft;
    for (std::size_t i = 0; i < tiles_.size(); ++i) {
        const int row = int(i) / columns;
        const int column = int(i) % columns;
        const int x = column * (tileWidth + gap);
        // Right-to-left mirrors x: at 1000 px the third column, at x = 504, moves to 1000 - 504 -
        // 244 = 252.
        tiles_[i]->setGeometry(rightToLeft ? width - x - tileWidth : x, row * (height + gap), tileWidth, height);
    }
}

} // namespace tallyline
