#pragma once

// Thin adapters between one result table and the table view: the model maps cells to
// text and severity tints, the proxy keeps the rows the workspace says are visible.

#include "analysis/descriptor_and_result.h"
#include "ui/theme.h"

#include <QAbstractTableModel>
#include <QSortFilterProxyModel>

#include <memory>
#include <vector>

namespace tallyline {

class ResultTableModel final : public QAbstractTableModel {
    Q_OBJECT

public:
    ResultTableModel(std::shared_ptr<const ResultTable> table, Theme theme, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    std::shared_ptr<const ResultTable> table_;
    Theme theme_;
};

// Accepts exactly the given source rows; the view shows them in source order.
class VisibleRowsProxy final : public QSortFilterProxyModel {
    Q_OBJECT

public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

    void setVisibleRows(const std::vector<std::size_t>& rows);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    std::vector<bool> accepted_;
};

} // namespace tallyline
