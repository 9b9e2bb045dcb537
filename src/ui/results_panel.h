#pragma once

// The results screen: the empty state, or the metrics, summary, export actions,
// findings and one table of the workspace's result.

#include "analysis/descriptor_and_result.h"
#include "ui/screen_services.h"

#include <QScrollArea>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class QVBoxLayout;

namespace tallyline {

class FindingsSection;
class TableSection;
class Workspace;

class ResultsPanel final : public QScrollArea {
    Q_OBJECT

public:
    ResultsPanel(Workspace& workspace, const ScreenServices& services, QWidget* parent = nullptr);

    // Puts the keyboard focus on the summary of the result, where reading it starts;
    // nothing without a result.
    void focusResult();

private:
    void rebuild();
    void showEmptyState();
    void showResult();

    Workspace& workspace_;
    const ScreenServices& services_;
    QWidget* content_ = nullptr;
    FindingsSection* findings_ = nullptr;
    TableSection* table_ = nullptr;
    QVBoxLayout* tableSlot_ = nullptr;

    // What the content was built for, so that a keystroke in the search box redraws
    // only the table's rows and keeps the box (and its focus).
    std::shared_ptr<const AnalysisResult> shownResult_;
    std::optional<Severity> shownFilter_;
    std::int64_t shownTableIndex_ = 0;
    bool built_ = false;
};

} // namespace tallyline
