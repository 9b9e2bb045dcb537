/*
 * Shows one result table of the workspace and keeps it in step with the workspace's table choice
 * and row search. The constructor builds a title or dropdown, a search box, a table view reading
 * the table through ResultTableModel and a VisibleRowsProxy, and a note; syncRows then fills the
 * proxy with the workspace's visible rows, capped at maxTableLines, and sizes the view to fit
 * them. Edits and choices go to the workspace rather than changing the view directly. For the
 * "entries to fix" table, addLeaveOut adds buttons and a context menu that act on the line holding
 * the focus, found through rowNumberAt.
 */
#include "ui/table_section.h"

#include "analysis/timesheet_tally.h"
#include "i18n/book_page_texts.h"
#include "i18n/translatable_texts.h"
#include "i18n/translations.h"
#include "qt_support/qt_text.h"
#include "ui/dropdown.h"
#include "ui/icons.h"
#include "ui/result_table_model.h"
#include "ui/theme.h"
#include "ui/widget_helpers.h"
#include "workspace/workspace.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <charconv>

namespace tallyline {

// The count fills %1, while the 200 is fixed text that matches maxTableLines; syncRows passes the
// number of matching rows, so 450 matches gives "Showing 200 of 450 rows".
QString rowsCapNote(std::size_t visibleCount)
{
    return QStringLiteral("Showing 200 of %1 rows. Export the CSV for all of them.").arg(visibleCount);
}

TableSection::TableSection(Workspace& workspace, QWidget* parent)
    : QWidget(parent)
    , workspace_(workspace)
    , table_(workspace.selectedTable())
{
    setObjectName(QStringLiteral("tableSection"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);

    const std::vector<ResultTable>& tables = workspace.result()->tables;
    if (tables.size() == 1) {
        auto* title = makeLabel(translate(table_->title), "heading", this);
        title->setObjectName(QStringLiteral("tableTitle"));
        layout->addWidget(title);
    } else {
        auto* dropdown = new Dropdown(this);
        dropdown->setObjectName(QStringLiteral("tableDropdown"));
        for (const ResultTable& table : tables)
            dropdown->addItem(QStringLiteral("%1 (%2)").arg(translate(table.title)).arg(table.rows.size()));
        // Keeps the workspace index inside the list, so with three tables an index of 5 selects
        // entry 2 and -1 selects entry 0.
        const auto clamped = std::clamp<std::int64_t>(workspace.tableIndex(), 0, std::int64_t(tables.size()) - 1);
        dropdown->setCurrentIndex(int(clamped));
        dropdown->sizeForEntries();
        dropdown->setAccessibleName(translate(texts::table));
        layout->addWidget(dropdown, 0, Qt::AlignLeading);
        // activated fires only on a user's choice, so setting the index above does not call
        // selectTable back.
        connect(dropdown, &QComboBox::activated, this, [this](int index) { workspace_.selectTable(index); });
    }

    // A new section comes with every table choice, so the box starts empty for it.
    search_ = new QLineEdit(this);
    // The table index is part of the name, for example "search-2".
    search_->setObjectName(QStringLiteral("search-%1").arg(workspace.tableIndex()));
    search_->setProperty("role", QStringLiteral("search"));
    search_->setPlaceholderText(translate("Search rows"));
    search_->setAccessibleName(search_->placeholderText());
    search_->addAction(glyphIcon(Glyph::search, currentTheme().secondaryText, 18), QLineEdit::LeadingPosition);
    search_->setClearButtonEnabled(true);
    // The text is set before textChanged is connected, so filling the box does not send the query
    // back to the workspace.
    search_->setText(toQString(workspace.rowQuery()));
    layout->addWidget(search_);
    connect(search_, &QLineEdit::textChanged, this,
        [this](const QString& text) { workspace_.setRowQuery(text.toStdString()); });

    // The view shows the proxy, so its indices are proxy rows; the helpers below map them to
    // source rows before reading table_->rows.
    model_ = new ResultTableModel(table_, currentTheme(), this);
    proxy_ = new VisibleRowsProxy(this);
    proxy_->setSourceModel(model_);

    view_ = new QTableView(this);
    view_->setObjectName(QStringLiteral("resultTable"));
    view_->setModel(proxy_);
    view_->setWordWrap(true);
    view_->setTextElideMode(Qt::ElideRight);
    view_->setShowGrid(false);
    // Nothing is selected, but the selection model still tracks the current index, which drives
    // keepLineInView and the leave-out buttons.
    view_->setSelectionMode(QAbstractItemView::NoSelection);
    // Keyboard users move through the lines with the arrow keys; the page keeps the
    // line with the focus in view.
    view_->setFocusPolicy(Qt::StrongFocus);
    // Tab leaves the table for the next control instead of walking its cells.
    view_->setTabKeyNavigation(false);
    view_->setAccessibleName(translate(table_->title));
    view_->verticalHeader()->hide();
    // syncRows sets the view's height to fit every line, so the table itself never scrolls
    // vertically.
    view_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    view_->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    view_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    view_->horizontalHeader()->setHighlightSections(false);
    view_->horizontalHeader()->setDefaultAlignment(Qt::AlignLeading | Qt::AlignVCenter);
    // Two lines of text per cell, then the ellipsis.
    const int lineHeight = view_->fontMetrics().lineSpacing();
    view_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Each line is two text lines plus 14 px of padding; with a line spacing of 17 px a line is 48
    // px tall.
    view_->verticalHeader()->setDefaultSectionSize(lineHeight * 2 + 14);
    layout->addWidget(view_);
    connect(view_->selectionModel(), &QItemSelectionModel::currentChanged, this,
        [this](const QModelIndex& current) { keepLineInView(current); });

    note_ = makeLabel({}, "note", this);
    note_->setObjectName(QStringLiteral("rowsNote"));
    layout->addWidget(note_);
    // The leave-out controls exist only for the "entries to fix" table, so leaveOut_ and
    // billAgain_ stay null elsewhere.
    if (table_->title == texts::entriesToFix)
        addLeaveOut(layout);
    // Fills the rows and sets the height before the section is first shown.
    syncRows();
}

// One leaveOut lambda serves both the button and the context menu. Lines without a row number,
// such as a long day, do nothing.
void TableSection::addLeaveOut(QVBoxLayout* layout)
{
    leaveOut_ = new QPushButton(translate(texts::leaveRowOut), this);
    leaveOut_->setObjectName(QStringLiteral("leaveOutButton"));
    // Stays disabled until the focused line has a row number.
    leaveOut_->setEnabled(false);
    layout->addWidget(leaveOut_, 0, Qt::AlignLeading);
    const auto leaveOut = [this](const QModelIndex& index) {
        if (const auto row = rowNumberAt(index))
            workspace_.leaveOutRow(*row);
    };
    // Reads the focused line when clicked, not when connected.
    connect(leaveOut_, &QPushButton::clicked, this, [this, leaveOut] { leaveOut(view_->currentIndex()); });
    // An entry changed after it was invoiced waits for the user's word: out, or billed again.
    billAgain_ = new QPushButton(translate(book_page_texts::billAgain), this);
    billAgain_->setObjectName(QStringLiteral("billAgainButton"));
    billAgain_->setEnabled(false);
    // Shown only when the workspace has a book.
    billAgain_->setVisible(workspace_.hasBook());
    layout->addWidget(billAgain_, 0, Qt::AlignLeading);
    connect(billAgain_, &QPushButton::clicked, this, [this] {
        if (const auto row = rowNumberAt(view_->currentIndex()))
            workspace_.billRowAgain(*row);
    });
    // A second connection to currentChanged; it runs alongside keepLineInView and updates both
    // buttons for the new line.
    connect(view_->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& current) {
        leaveOut_->setEnabled(rowNumberAt(current).has_value());
        billAgain_->setEnabled(changedAfterInvoiceAt(current));
    });
    view_->setContextMenuPolicy(Qt::CustomContextMenu);
    // A right-click on a line without a row number opens no menu. Otherwise the line becomes
    // current, so the buttons update, and the action uses the index captured at the click.
    connect(view_, &QWidget::customContextMenuRequested, this, [this, leaveOut](const QPoint& position) {
        const QModelIndex index = view_->indexAt(position);
        if (!rowNumberAt(index))
            return;
        view_->setCurrentIndex(index);
        QMenu menu(view_);
        connect(menu.addAction(translate(texts::leaveRowOut)), &QAction::triggered, this,
            [index, leaveOut] { leaveOut(index); });
        // exec blocks until the menu closes, so the menu can live on the stack.
        menu.exec(view_->viewport()->mapToGlobal(position));
    });
}

// Only data rows count. The last cell of the source row holds the problem text, and only its start
// is compared with changedAfterInvoiceProblem.
bool TableSection::changedAfterInvoiceAt(const QModelIndex& index) const
{
    if (!index.isValid() || !rowNumberAt(index))
        return false;
    const std::string& problem = table_->rows.at(std::size_t(proxy_->mapToSource(index).row())).back();
    return std::string_view(problem).starts_with(changedAfterInvoiceProblem);
}

// The first cell must parse completely as an integer: "42" gives 42, while "42a" (text left over)
// and "Mon" (no number) give nothing.
std::optional<std::int64_t> TableSection::rowNumberAt(const QModelIndex& index) const
{
    if (!index.isValid())
        return std::nullopt;
    const std::string& cell = table_->rows.at(std::size_t(proxy_->mapToSource(index).row())).front();
    std::int64_t row = 0;
    const auto [end, error] = std::from_chars(cell.data(), cell.data() + cell.size(), row);
    if (cell.empty() || error != std::errc() || end != cell.data() + cell.size())
        return std::nullopt;
    return row;
}

// Looks through the ancestors for the nearest scroll area that has a content widget, then stops.
// If there is none, nothing scrolls.
void TableSection::keepLineInView(const QModelIndex& current)
{
    // The table is as tall as its lines and the page scrolls, so the page must follow
    // the arrow keys.
    for (QWidget* outer = parentWidget(); outer; outer = outer->parentWidget()) {
        auto* page = qobject_cast<QScrollArea*>(outer);
        if (!page || !page->widget())
            continue;
        const QRect cell = view_->visualRect(current);
        // The cell's centre is mapped from the viewport into the scroll area's content widget,
        // which is the coordinate space ensureVisible uses.
        const QPoint centre = view_->viewport()->mapTo(page->widget(), cell.center());
        // Margins of half the cell plus 8 px keep the whole cell in view with 8 px to spare on
        // each side.
        page->ensureVisible(centre.x(), centre.y(), cell.width() / 2 + 8, cell.height() / 2 + 8);
        return;
    }
}

void TableSection::syncRows()
{
    // Choosing the table already on display clears the search without a new section.
    const QString query = toQString(workspace_.rowQuery());
    // The text is set only when it differs, and signals are blocked, so textChanged does not write
    // the same query back to the workspace.
    if (search_->text() != query) {
        const QSignalBlocker blocker(search_);
        search_->setText(query);
    }
    std::vector<std::size_t> rows = workspace_.visibleRows();
    const std::size_t matching = rows.size();
    // 450 matching rows become 200 lines; matching keeps 450 for the note.
    rows.resize(std::min(matching, maxTableLines));
    proxy_->setVisibleRows(rows);

    view_->resizeColumnsToContents();
    for (int column = 0; column < model_->columnCount(); ++column)
        view_->setColumnWidth(column, std::min(view_->columnWidth(column) + 8, maxCellWidth));
    // The page scrolls, not the table: it is as tall as its lines.
    const int scrollBar = view_->horizontalScrollBar()->sizeHint().height();
    // The height is the header, plus every line, plus both frame edges, plus room for the
    // horizontal scroll bar. For example, 30 + 200×48 + 2 + 12 = 9644 px.
    const int height = view_->horizontalHeader()->sizeHint().height()
        + int(rows.size()) * view_->verticalHeader()->defaultSectionSize() + 2 * view_->frameWidth() + scrollBar;
    view_->setFixedHeight(height);

    // The note appears only when rows were cut off.
    note_->setText(matching > maxTableLines ? rowsCapNote(matching) : QString());
    note_->setVisible(matching > maxTableLines);
}

} // namespace tallyline
