#pragma once

// One result table at a time: its title or the table dropdown, the row search, a
// sideways-scrolling table of at most 200 lines, and a note when there are more.

#include "analysis/descriptor_and_result.h"

#include <QWidget>

#include <cstdint>
#include <memory>
#include <optional>

class QLabel;
class QModelIndex;
class QPushButton;
class QLineEdit;
class QTableView;
class QVBoxLayout;

namespace tallyline {

class ResultTableModel;
class VisibleRowsProxy;
class Workspace;

// "Showing 200 of 450 rows. Export the CSV for all of them."
QString rowsCapNote(std::size_t visibleCount);
inline constexpr std::size_t maxTableLines = 200;
inline constexpr int maxCellWidth = 280;

class TableSection final : public QWidget {
    Q_OBJECT

public:
    // Built for the workspace's current table; a different table gets a new section.
    explicit TableSection(Workspace& workspace, QWidget* parent = nullptr);

    // Shows the rows that match the workspace's current search.
    void syncRows();

private:
    void keepLineInView(const QModelIndex& current);
    // "Entries to fix" only: the button and the context action that leave the row with
    // the focus out of every figure.
    void addLeaveOut(QVBoxLayout* layout);
    // Whether the line is an entry changed after it was invoiced.
    bool changedAfterInvoiceAt(const QModelIndex& index) const;
    // The data row number of a line, or nothing for a line that is no data row (a long day).
    std::optional<std::int64_t> rowNumberAt(const QModelIndex& index) const;

    Workspace& workspace_;
    std::shared_ptr<const ResultTable> table_;
    QLineEdit* search_ = nullptr;
    QTableView* view_ = nullptr;
    ResultTableModel* model_ = nullptr;
    VisibleRowsProxy* proxy_ = nullptr;
    QLabel* note_ = nullptr;
    QPushButton* leaveOut_ = nullptr;
    QPushButton* billAgain_ = nullptr;
};

} // namespace tallyline
