#pragma once

// The pages of the window: the main page, with the results page pushed on top of it in
// a narrow window, the invoice drafts page on top of both while it is open, and the
// billing book's pages on top of all. Files dropped anywhere on it are brought in like
// picked ones.

#include "ui/invoice_drafts_page.h"
#include "ui/results_page.h"
#include "ui/screen_services.h"
#include "workspace/workspace.h"

#include <QPointer>
#include <QStackedWidget>

namespace tallyline {

class HomePage;
class Workspace;

class AppShell final : public QStackedWidget {
    Q_OBJECT

public:
    AppShell(Workspace& workspace, const ScreenServices& services, QWidget* parent = nullptr);

    HomePage* homePage() const { return home_; }
    // The open results page, or null.
    ResultsPage* resultsPage() const { return results_; }

    void openResults();
    void closeResults();
    // The open invoice drafts page, or null; it is on top while the workspace has it open.
    InvoiceDraftsPage* invoiceDraftsPage() const { return drafts_; }

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void syncInvoiceDrafts();
    // The book's page the workspace has open, on top of every other page.
    void syncBookPage();

    Workspace& workspace_;
    const ScreenServices& services_;
    HomePage* home_ = nullptr;
    QPointer<ResultsPage> results_;
    QPointer<InvoiceDraftsPage> drafts_;
    QPointer<QWidget> bookPage_;
    BookPage shownBookPage_ = BookPage::none;
};

} // namespace tallyline
