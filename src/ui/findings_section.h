#pragma once

// The findings of a result: heading, a severity chip per severity present, and at most
// 300 cards of the visible findings with a note when there are more.

#include <QWidget>

class QVBoxLayout;

namespace tallyline {

class Workspace;

// "Showing 300 of 412. The printable report lists them all."
QString findingsCapNote(std::size_t visibleCount);
inline constexpr std::size_t maxFindingCards = 300;

class FindingsSection final : public QWidget {
    Q_OBJECT

public:
    explicit FindingsSection(Workspace& workspace, QWidget* parent = nullptr);

    // Rebuilds the chips' states and the cards from the workspace's filter.
    void sync();

private:
    Workspace& workspace_;
    QWidget* chips_ = nullptr;
    QWidget* cards_ = nullptr;
    QVBoxLayout* layout_ = nullptr;
};

} // namespace tallyline
