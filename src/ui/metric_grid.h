#pragma once

// The headline metrics as tiles in rows: four columns when the count is a multiple of
// four and there is room, three otherwise, two in narrow space; 8 px gaps.

#include "analysis/descriptor_and_result.h"

#include <QWidget>

#include <vector>

namespace tallyline {

// Columns for `metricCount` tiles in `width` logical pixels.
int metricGridColumns(int width, std::size_t metricCount);

class MetricGrid final : public QWidget {
    Q_OBJECT

public:
    explicit MetricGrid(const std::vector<Metric>& metrics, QWidget* parent = nullptr);

    int columnCount() const;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeTiles(int width);
    int tileHeight() const;

    std::vector<QWidget*> tiles_;
};

} // namespace tallyline
