/*
 * Connects one shared, read-only result table to a Qt table view. The model reports rows and
 * columns only at the top level and shows each cell as text, with a faint severity tint per row
 * and translated headers. The proxy keeps a flag for each source row, set by setVisibleRows. Those
 * flags are sized from the source model's row count at the time of that call, so it has to be
 * called after the source model is set.
 */
#include "ui/result_table_model.h"

#include "i18n/translations.h"
#include "qt_support/qt_text.h"
#include "ui/widget_helpers.h"

#include <QFont>

namespace tallyline {

ResultTableModel::ResultTableModel(std::shared_ptr<const ResultTable> table, Theme theme, QObject* parent)
    : QAbstractTableModel(parent)
    , table_(std::move(table))
    , theme_(std::move(theme))
{ }

int ResultTableModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent asks for the children of a cell, and the table is flat, so only the root has
    // rows.
    return parent.isValid() ? 0 : int(table_->rows.size());
}

int ResultTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(table_->columns.size());
}

QVariant ResultTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const auto& row = table_->rows[std::size_t(index.row())];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole: {
        const std::size_t column = std::size_t(index.column());
        // A row shorter than the header gives an empty cell rather than reading past its end.
        if (column >= row.size())
            return QString();
        // The Problem cell in the screen's language; the search and the exports keep its English.
        const bool keyed = table_->problemTexts && column + 1 == table_->columns.size();
        return keyed ? translatedText((*table_->problemTexts)[std::size_t(index.row())], row[column])
                     : toQString(row[column]);
    }
    case Qt::BackgroundRole:
        // Rows past the end of the severity list get no tint.
        if (table_->rowSeverities && std::size_t(index.row()) < table_->rowSeverities->size())
            return withOpacity(severityColor(theme_, (*table_->rowSeverities)[std::size_t(index.row())]), 0.08);
        return {};
    case Qt::TextAlignmentRole:
        return int(Qt::AlignLeading | Qt::AlignVCenter);
    default:
        return {};
    }
}

QVariant ResultTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Vertical headers and out-of-range sections fall back to the base class.
    if (orientation != Qt::Horizontal || section < 0 || std::size_t(section) >= table_->columns.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole)
        return translate(table_->columns[std::size_t(section)]);
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignLeading | Qt::AlignVCenter);
    return {};
}

void VisibleRowsProxy::setVisibleRows(const std::vector<std::size_t>& rows)
{
    const int total = sourceModel() ? sourceModel()->rowCount() : 0;
    // Starts from nothing, so rows shown before are dropped; with rows {0, 5} on 3 source rows,
    // only row 0 is kept.
    accepted_.assign(std::size_t(total), false);
    for (const std::size_t row : rows) {
        if (row < accepted_.size())
            accepted_[row] = true;
    }
    // Makes the proxy run filterAcceptsRow again for every source row.
    invalidateRowsFilter();
}

bool VisibleRowsProxy::filterAcceptsRow(int sourceRow, const QModelIndex&) const
{
    return sourceRow >= 0 && std::size_t(sourceRow) < accepted_.size() && accepted_[std::size_t(sourceRow)];
}

} // namespace tallyline
