#pragma once

// The "Period" card of the input screen: the whole file, one of the months the file's
// dates fall in, or a first and a last day; then the totals by time and how dates that
// could read either way are read. It edits the workspace's time options and nothing else.

#include "analysis/entry_dates.h"

#include <QFrame>

#include <memory>
#include <vector>

class QComboBox;
class QLineEdit;

namespace tallyline {

struct ColumnReadings;
class Workspace;

class PeriodCard final : public QFrame {
    Q_OBJECT

public:
    explicit PeriodCard(Workspace& workspace, QWidget* parent = nullptr);

    // Shows the workspace's time options and the months of its file.
    void sync();

private:
    QLineEdit* addDateBox(const char* objectName, const QString& label);
    // Fills the month list again only for new readings of the file's columns.
    void refreshMonths();
    void choosePeriod(int index);
    void typeDate();

    Workspace& workspace_;
    QComboBox* period_ = nullptr;
    QLineEdit* from_ = nullptr;
    QLineEdit* to_ = nullptr;
    QComboBox* totalsBy_ = nullptr;
    QComboBox* dateOrder_ = nullptr;
    std::vector<MonthCount> months_;
    // Whether the list offers "Since the last invoice", which needs an invoice in the book.
    bool offersSinceLastInvoice_ = false;
    // The readings the month list shows.
    std::shared_ptr<const ColumnReadings> monthsReadings_;
};

} // namespace tallyline
