#pragma once

// The one state object of the running program: loaded tables, field values, the last
// result, the message to show and the results screen's view settings. Screens read it,
// call its operations and rebuild on `changed`; only the UI thread touches it.

#include "analysis/descriptor_and_result.h"
#include "analysis/invoice_rules.h"
#include "analysis/time_options.h"
#include "analysis/timesheet_tool.h"
#include "book/book_store.h"
#include "invoice/invoice_draft.h"
#include "mapping/known_shapes.h"
#include "workspace/column_readings.h"
#include "workspace/layout_store.h"

#include <QFuture>
#include <QObject>

#include <cstddef>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

template <typename T>
class QPromise;

namespace tallyline {

template <typename T>
class BackgroundOutcome;
class InvoiceRulesStore;

// The pages of the billing book: the seller's details and the invoices issued.
enum class BookPage { none, business, invoices };

// What issuing the drafts now would do: the numbers it would take, or why it would
// issue nothing.
struct IssuePlan {
    std::vector<std::string> numbers;
    std::optional<std::string> refusal;
};

class Workspace : public QObject {
    Q_OBJECT

public:
    explicit Workspace(const ToolDescriptor& descriptor = timesheetTool, QObject* parent = nullptr);

    const ToolDescriptor& descriptor() const { return descriptor_; }
    const LoadedTables& loadedTables() const { return loadedTables_; }
    // The table of the descriptor's first input (the timesheet), or null before it is loaded.
    const LoadedTable* firstInputTable() const;
    const FieldValues& fieldValues() const { return fieldValues_; }
    // Rate rules and rounding; they outlive "Start over" and, with a store, the program.
    const InvoiceRules& invoiceRules() const { return invoiceRules_; }
    // The period, the totals by time and the date order. A new file sets the period and
    // the date order back to the file's own; "Start over" sets all three back.
    const TimeOptions& timeOptions() const { return timeOptions_; }
    // Null when no run has succeeded since the inputs last changed.
    const std::shared_ptr<const AnalysisResult>& result() const { return result_; }
    const std::optional<std::string>& message() const { return message_; }
    // The message by its key, for the screens to translate, when the analysis gave one
    // (a period without entries); `message` is its English.
    const std::optional<KeyedText>& messageText() const { return messageText_; }
    // True while a load or a run whose outcome will still be applied is in progress.
    bool busy() const { return awaitedLoad_.has_value() || awaitedRun_.has_value(); }
    std::optional<Severity> findingFilter() const { return findingFilter_; }
    std::int64_t tableIndex() const { return tableIndex_; }
    const std::string& rowQuery() const { return rowQuery_; }
    // The invoice drafts page: whether it is open, how its lines are grouped, and its
    // drafts, null until they are made.
    bool invoiceDraftsOpen() const { return invoiceDraftsOpen_; }
    LineGrouping invoiceGrouping() const { return invoiceGrouping_; }
    const std::shared_ptr<const InvoiceDrafts>& invoiceDrafts() const { return invoiceDrafts_; }

    // Every field's default value. Does not notify.
    void applyDefaults();
    // Guesses the column of every column field whose input is loaded. Does not notify.
    void autoMap();
    // The known export the timesheet was recognised as, while the mapping it set stands:
    // null for a file of another shape, after "Undo", a new file and "Start over".
    const KnownShape* recognisedShape() const { return recognised_ ? recognised_->shape : nullptr; }
    // Puts back the automatic mapping, options and date order the recognition replaced.
    void undoRecognition();
    // Whether the timesheet's columns are the ones the user settled on last time for a
    // file with the same header set.
    bool columnsAsLastTime() const { return asLastTime_; }
    // Forgets the mapping kept for the timesheet's header set and puts back the one the
    // program sets by itself. "Start over" forgets nothing.
    void forgetLayout();
    // Takes the mappings kept in `store` for the files loaded from now on, and keeps
    // there the mapping of every file the user changed it for and then analysed. Does
    // not notify: it is called once, before the screens are built.
    void keepLayoutsIn(std::shared_ptr<LayoutStore> store);

    void startOver();
    // Loads each input's built-in sample directly, on this thread: it is small.
    void loadSample();
    // Reads the file on a worker with the user-file limit. The future finishes once the
    // outcome has been applied or dropped; it carries any error other than a
    // TableInputError, which is not shown. The outcome is dropped when a newer load,
    // "Sample" or "Start over" came after it.
    QFuture<void> loadFile(std::string inputId, std::string bytes, std::string fileName);
    // As loadFile, with the file read on the worker too, straight into the buffer the
    // intake takes. A file that cannot be read changes nothing.
    QFuture<void> loadFileAt(std::string inputId, std::string path, std::string fileName);
    void setValue(const std::string& key, std::string text);
    // Takes the rules kept in `store` and keeps every later change of them there.
    // Does not notify: it is called once, before the screens are built.
    void keepInvoiceRulesIn(std::shared_ptr<InvoiceRulesStore> store);
    // A rule added, changed or removed, the replace switch or the rounding: the new
    // rules are kept and, like any change of the inputs, clear the result.
    void setInvoiceRules(InvoiceRules rules);
    // Like any change of the inputs, clears the result.
    void setTimeOptions(TimeOptions options);
    // Analyses copies of the tables and values on a worker. The future gives true for a
    // new result and false for a failure or a dropped outcome. The outcome is dropped
    // when anything the run read changed after it began, or a newer run began.
    QFuture<bool> runAnalysis();
    // The check for entries logged twice or overlapping, on or off: the user's word,
    // kept with the rules, which otherwise leaves it on for a recognised export with
    // start and end or description columns and off for any other file. Like a rule,
    // it clears the result.
    void setCheckOverlaps(bool on);
    // Leaves a data row (numbered as "Entries to fix" numbers it) out of every figure
    // and runs the analysis again. A new file, "Sample" or "Start over" brings every
    // row back.
    QFuture<bool> leaveOutRow(std::int64_t rowNumber);
    void toggleFindingFilter(Severity severity);
    void selectTable(std::int64_t index);
    void setRowQuery(std::string query);
    // Opens the drafts page and drafts the result's invoices on a worker, grouped as
    // chosen. The future gives true once they are there; false when the inputs changed
    // meanwhile (which closes the page) or drafting failed. Any change of the inputs
    // closes the page.
    QFuture<bool> openInvoiceDrafts();
    QFuture<bool> setInvoiceGrouping(LineGrouping grouping);
    void closeInvoiceDrafts();

    // The billing book. Without one (the default), nothing is remembered and every
    // figure is as before; `useBook` takes what the book remembers into the invoice rules
    // and notifies. A failure of the book is shown as the message.
    // The book lives at `path`; it is opened now when it exists, and made the first time
    // something is saved or issued, so that merely starting the program writes no file.
    void useBookAt(std::filesystem::path path);
    void useBook(std::shared_ptr<BookStore> book);
    bool hasBook() const { return book_ != nullptr || !bookPath_.empty(); }
    BookPage bookPage() const { return bookPage_; }
    void openBookPage(BookPage page);
    SellerDetails sellerDetails() const;
    // False, with the message set, when the book refuses the change.
    bool saveSellerDetails(const SellerDetails& seller);
    // The client's details, or for a client the book does not know yet its name as its
    // billing name.
    ClientDetails clientDetails(const std::string& name) const;
    bool saveClientDetails(const ClientDetails& client);
    // Issuing the drafts on the page, dated `issueDate`.
    IssuePlan planIssue(const CalendarDate& issueDate) const;
    // Issues them: on success the book remembers their entries, the drafts and the result
    // are made again from the inputs, and the invoices page opens; on refusal the message
    // says why and nothing is issued. Returns the numbers taken.
    std::vector<std::string> issueInvoices(const CalendarDate& issueDate);
    std::vector<InvoiceSummary> issuedInvoices() const;
    // An issued invoice or credit note as the book stores it, with the entries billed on it.
    std::optional<IssuedInvoice> issuedInvoice(const std::string& number) const;
    std::vector<BilledEntry> billedEntriesOf(const std::string& number) const;
    // Bills an entry changed after it was invoiced again, as it reads now, and runs the
    // analysis again; rows left in are forgotten with the file, like rows left out.
    QFuture<bool> billRowAgain(std::int64_t rowNumber);
    // Cancels by a credit note dated `date`; the invoice's entries are billable again.
    bool cancelInvoice(const std::string& number, const CalendarDate& date);

    bool allInputsLoaded() const;
    // The whole-column reads of the timesheet for its mapping and date order, or null
    // without a timesheet. After a file load a worker makes them, and they are null until
    // they arrive (with `changed`); for any later mapping or date order they are read
    // here, when first asked for.
    std::shared_ptr<const ColumnReadings> columnReadings() const;
    // The result table on display, `tableIndex` clamped into the result's tables; null
    // without a result or tables. It shares ownership of the result.
    std::shared_ptr<const ResultTable> selectedTable() const;
    std::vector<Finding> visibleFindings() const;
    // Indices, ascending, of the selected table's rows that match the row search.
    std::vector<std::size_t> visibleRows() const;

signals:
    // Sent once at the end of every operation that changes the state; loads and runs
    // send it when they start and again when their outcome is applied.
    void changed();

private:
    // Each job gets a ticket when it starts; its outcome is applied only while its ticket
    // is still the awaited one, so no result ever sits beside inputs it was not made from.
    using JobTicket = std::uint64_t;
    // A table read on a worker, and for the timesheet the known export it was
    // recognised as, there too.
    struct LoadedInput {
        LoadedTable table;
        std::optional<Recognition> recognition;
    };
    // The job gives the table, or nothing when there is no file to read.
    QFuture<void> startLoad(std::string inputId, std::function<std::optional<LoadedTable>()> job);
    // Finishes `applied` once the outcome is applied or dropped and, after a new
    // timesheet, its columns are read.
    void finishLoad(JobTicket ticket, const std::string& inputId, BackgroundOutcome<std::optional<LoadedInput>> outcome,
        std::shared_ptr<QPromise<void>> applied);
    // Sets the recognised export's columns, options and date order over the automatic
    // ones, which it keeps for "Undo".
    void applyRecognition(Recognition recognition);
    // The columns, the options a recognition sets and the date order as they were
    // before it: they belong to the recognised file alone.
    void putBackPlainMapping();
    // The check's switch after a new file or mapping: the user's word, else its default.
    void settleOverlapCheck();
    // For a timesheet from a file: notes its layout and the mapping the program sets for
    // it by itself, and sets the one kept for the layout, if any, over the current one.
    void recallLayout(const LoadedTable& table, SettledMapping automatic);
    // Sets the columns, the switches and the date order of a settled mapping.
    void applySettledMapping(const SettledMapping& mapping);
    // After a successful run: keeps the mapping it read with for the layout, or forgets
    // the layout's when the mapping is the program's own again.
    void rememberLayout();
    void forgetLayoutState();
    // Reads the new timesheet's columns on a worker, then finishes `applied`.
    void startColumnReadings(std::shared_ptr<QPromise<void>> applied);
    void forgetColumnReadings();
    bool finishRun(JobTicket ticket, BackgroundOutcome<std::shared_ptr<const AnalysisResult>> outcome);
    // The tables or the values a run reads are about to change: a run still on its worker
    // and the drafts, made from the result, belong to the old ones.
    void dropRunAndDrafts();
    // A different file is in: its period and date order start from the file's own.
    void forgetFileTimeOptions();
    QFuture<bool> startDrafting();
    // Another table, or none: the rows left out belonged to the one before.
    void tableReplaced();
    // Adds the row to `rows` (ascending, each once), a list of the invoice rules, and runs
    // the analysis again.
    QFuture<bool> runWithRowMarked(std::vector<std::int64_t>& rows, std::int64_t rowNumber);
    // What the book remembers now, into the invoice rules; clears the result.
    void refreshBookRecords();
    // The drafts on the page as invoices to issue; throws BookError when any lacks a detail.
    std::vector<InvoiceToIssue> invoicesToIssue(const CalendarDate& issueDate) const;
    void showBookError(const std::exception& error);
    // The book, made at its path when it is not there yet; throws BookError.
    BookStore& bookToChange();

    const ToolDescriptor& descriptor_;
    LoadedTables loadedTables_;
    FieldValues fieldValues_;
    InvoiceRules invoiceRules_;
    std::shared_ptr<InvoiceRulesStore> rulesStore_;
    TimeOptions timeOptions_;
    std::shared_ptr<const AnalysisResult> result_;
    std::optional<std::string> message_;
    std::optional<KeyedText> messageText_;
    JobTicket lastTicket_ = 0;
    std::optional<JobTicket> awaitedLoad_;
    std::optional<JobTicket> awaitedRun_;
    // What a recognition replaced, while its mapping stands.
    struct AppliedRecognition {
        const KnownShape* shape = nullptr;
        FieldValues plainValues;
        DateOrder plainDateOrder = DateOrder::auto_;
        bool checksOverlaps = false;
    };
    std::optional<AppliedRecognition> recognised_;
    // The user's word on the check for entries logged twice; none until they give it.
    std::optional<bool> overlapChoice_;
    std::shared_ptr<LayoutStore> layoutStore_;
    // The header set of a timesheet from a file (empty for none or the sample), and the
    // mapping the program sets for such a file by itself, from which a settled one
    // differs: a choice carried over from an earlier file is the user's.
    std::string layoutKey_;
    SettledMapping automaticMapping_;
    // The mapping kept for the layout stands over the program's own.
    bool asLastTime_ = false;
    std::optional<Severity> findingFilter_;
    std::int64_t tableIndex_ = 0;
    std::string rowQuery_;
    bool invoiceDraftsOpen_ = false;
    LineGrouping invoiceGrouping_ = LineGrouping::project;
    std::shared_ptr<const InvoiceDrafts> invoiceDrafts_;
    std::optional<JobTicket> awaitedDrafts_;
    std::shared_ptr<BookStore> book_;
    std::filesystem::path bookPath_;
    BookPage bookPage_ = BookPage::none;
    // The last column readings, kept while their inputs hold; read on demand from a
    // const accessor, hence mutable.
    mutable std::shared_ptr<const ColumnReadings> columnReadings_;
    // The readings a worker is making for the new timesheet, and what they are read from.
    std::optional<JobTicket> awaitedReadings_;
    FieldValues readingColumns_;
    DateOrder readingDateOrder_ = DateOrder::auto_;
};

} // namespace tallyline
