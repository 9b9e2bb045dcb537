/*
 * Keeps a stack of pages in step with the workspace. The home page is made once. The results page
 * is pushed and popped by its own callbacks. The drafts and book pages are created or deleted when
 * the workspace's changed signal reports a new state. When one of these pages closes, the view
 * falls back to the page below it: book page, then drafts, then results, then home. A dropped
 * local file goes to bringInFile for the descriptor's first input.
 */
#include "ui/app_shell.h"

#include "ui/book_pages.h"
#include "ui/home_page.h"
#include "ui/invoice_drafts_page.h"
#include "ui/pick_table_file.h"
#include "ui/results_page.h"
#include "workspace/workspace.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>

namespace tallyline {

namespace {

// The one local file of a drag, or nothing: several files at once are not taken, as
// the open dialog takes one.
std::optional<QString> droppedFile(const QMimeData* mime)
{
    // Each urls() call builds the list anew, and the checks short-circuit, so front() is reached
    // only once the size is exactly one.
    if (!mime || !mime->hasUrls() || mime->urls().size() != 1 || !mime->urls().front().isLocalFile())
        return std::nullopt;
    return mime->urls().front().toLocalFile();
}

} // namespace

AppShell::AppShell(Workspace& workspace, const ScreenServices& services, QWidget* parent)
    : QStackedWidget(parent)
    , workspace_(workspace)
    , services_(services)
{
    setObjectName(QStringLiteral("appShell"));
    setAcceptDrops(true);
    home_ = new HomePage(
        workspace, services, [this] { openResults(); }, this);
    addWidget(home_);
    // Both slots compare against the page they already show, so a change that touches neither
    // state leaves the stack as it is.
    connect(&workspace, &Workspace::changed, this, &AppShell::syncInvoiceDrafts);
    connect(&workspace, &Workspace::changed, this, &AppShell::syncBookPage);
}

void AppShell::syncBookPage()
{
    const BookPage wanted = workspace_.bookPage();
    // Without this check, every unrelated workspace change would delete and rebuild the book page
    // and lose the edits in its form.
    if (wanted == shownBookPage_)
        return;
    if (bookPage_) {
        removeWidget(bookPage_);
        // Called from the page's own back button, through the workspace.
        bookPage_->deleteLater();
        bookPage_ = nullptr;
    }
    shownBookPage_ = wanted;
    switch (wanted) {
    case BookPage::none:
        // Closing the book page falls back to the topmost remaining page: drafts if open, else
        // results, else home.
        setCurrentWidget(
            drafts_ ? static_cast<QWidget*>(drafts_) : (results_ ? static_cast<QWidget*>(results_) : home_));
        return;
    case BookPage::business:
        bookPage_ = new BusinessPage(workspace_, services_, this);
        break;
    case BookPage::invoices:
        bookPage_ = new InvoicesPage(workspace_, services_, this);
        break;
    }
    addWidget(bookPage_);
    setCurrentWidget(bookPage_);
}

void AppShell::syncInvoiceDrafts()
{
    const bool open = workspace_.invoiceDraftsOpen();
    if (open && !drafts_) {
        drafts_ = new InvoiceDraftsPage(workspace_, services_, this);
        addWidget(drafts_);
        setCurrentWidget(drafts_);
    } else if (!open && drafts_) {
        // A book page above the drafts stays current; only without one does the view drop to
        // results or home.
        if (!bookPage_)
            setCurrentWidget(results_ ? static_cast<QWidget*>(results_) : home_);
        removeWidget(drafts_);
        // Called from the page's own back button, through the workspace.
        drafts_->deleteLater();
        drafts_ = nullptr;
    }
}

void AppShell::openResults()
{
    if (results_)
        return;
    results_ = new ResultsPage(
        workspace_, services_, [this] { closeResults(); }, this);
    addWidget(results_);
    setCurrentWidget(results_);
    results_->focusResult();
}

void AppShell::closeResults()
{
    if (!results_)
        return;
    setCurrentWidget(home_);
    removeWidget(results_);
    // Called from the page's own back button.
    results_->deleteLater();
    results_ = nullptr;
}

void AppShell::dragEnterEvent(QDragEnterEvent* event)
{
    if (droppedFile(event->mimeData()))
        event->acceptProposedAction();
}

void AppShell::dropEvent(QDropEvent* event)
{
    const std::optional<QString> path = droppedFile(event->mimeData());
    if (!path)
        return;
    event->acceptProposedAction();
    // front() needs the descriptor to list at least one input; a dropped file always goes to that
    // first input.
    const auto& input = workspace_.descriptor().inputs.front();
    bringInFile(workspace_, std::string(input.id), path, this, services_.notice);
}

} // namespace tallyline
