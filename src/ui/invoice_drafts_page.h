#pragma once

// The invoice drafts of the current result on a page of their own: how lines are
// grouped, one card per client, and the two files that take them elsewhere.

#include "ui/screen_services.h"

#include <QWidget>

#include <memory>

class QVBoxLayout;

namespace tallyline {

struct InvoiceDrafts;
class Workspace;

class InvoiceDraftsPage final : public QWidget {
    Q_OBJECT

public:
    InvoiceDraftsPage(Workspace& workspace, const ScreenServices& services, QWidget* parent = nullptr);

private:
    void rebuildCards();
    // Shows the numbers issuing would take, with the buttons that issue or keep the
    // drafts, or why nothing can be issued.
    void askToIssue();

    Workspace& workspace_;
    const ScreenServices& services_;
    QVBoxLayout* cards_ = nullptr;
    QVBoxLayout* issueArea_ = nullptr;
    // The drafts the cards show, so that other changes of the workspace keep them.
    std::shared_ptr<const InvoiceDrafts> shownDrafts_;
};

} // namespace tallyline
