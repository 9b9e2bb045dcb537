/*
 * Carries out the Workspace's operations on the UI thread, and hands file loads, analysis runs,
 * column readings and invoice drafting to background workers. Each background job takes a fresh
 * ticket from lastTicket_ and stores it in its awaited slot. Its completion callback applies the
 * outcome only while that slot still holds the ticket, so a later reset or a newer job makes a
 * late outcome drop silently. Changes of the inputs drop the run and drafts and reset the result
 * before emitting changed. A new timesheet goes through automatic mapping, then recognition, then
 * the layout kept for its headers, each step overriding the one before.
 */
#include "workspace/workspace.h"

#include "analysis/analysis_error.h"
#include "mapping/auto_mapping.h"
#include "table_input/file_intake.h"
#include "table_input/table_input_error.h"
#include "table_input/whole_file.h"
#include "workspace/invoice_rules_store.h"
#include "workspace/row_search.h"
#include "workspace/run_in_background.h"

#include <QPromise>

#include <algorithm>
#include <cassert>

namespace tallyline {

namespace {

// How a run's failure reads on the input screen. An AnalysisError already says what to
// do; anything else is unexpected and is shown in a generic frame with its own text.
std::string runFailureMessage(std::exception_ptr error)
{
    constexpr std::string_view prefix = "Could not analyze these files: ";
    try {
        // Rethrown so the exception can be sorted by type; an AnalysisError's own text is shown as
        // it is, without the prefix.
        std::rethrow_exception(error);
    } catch (const AnalysisError& analysisError) {
        return analysisError.what();
    } catch (const std::exception& other) {
        return std::string(prefix) + other.what();
    } catch (...) {
        // Reached only for thrown values that are not std::exception.
        return std::string(prefix) + "unknown error";
    }
}

// The failure's sentence by its key, when the analysis gave one.
std::optional<KeyedText> runFailureText(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const AnalysisError& analysisError) {
        return analysisError.text();
    } catch (...) {
        // Without a key the screens fall back to the English in message_.
        return std::nullopt;
    }
}

} // namespace

Workspace::Workspace(const ToolDescriptor& descriptor, QObject* parent)
    : QObject(parent)
    , descriptor_(descriptor)
{
    // No table is loaded yet, so nothing is guessed: every field starts at the descriptor's
    // default.
    applyDefaults();
}

void Workspace::applyDefaults()
{
    fieldValues_ = defaultFieldValues(descriptor_);
}

void Workspace::autoMap()
{
    // The current values are moved into the free function, and the set it returns replaces them.
    fieldValues_ = tallyline::autoMap(descriptor_, loadedTables_, std::move(fieldValues_));
}

void Workspace::applyRecognition(Recognition recognition)
{
    // The snapshot is taken before any field is overwritten, so putBackPlainMapping can restore
    // exactly the columns, switches and date order that stood before.
    recognised_ = AppliedRecognition{.shape = recognition.shape,
        .plainValues = fieldValues_,
        .plainDateOrder = timeOptions_.dateOrder,
        .checksOverlaps = recognition.checksOverlaps};
    for (const FieldSpec& field : descriptor_.fields) {
        const std::string key(field.key);
        // Column fields always take the recognised value; a toggle takes it only when it is "yes",
        // so a toggle at "yes" that is recognised as "no" stays "yes".
        const std::string& recognised = fieldValueOf(recognition.fieldValues, key);
        // The switches only ever turn on: one the user turned on stays so.
        if (field.kind == OptionKind::column || (field.kind == OptionKind::toggle && recognised == "yes"))
            fieldValues_[key] = recognised;
    }
    // The date order is always replaced by the recognition's.
    timeOptions_.dateOrder = recognition.dateOrder;
}

void Workspace::putBackPlainMapping()
{
    // With no recognition standing, nothing was saved, so nothing changes.
    if (!recognised_)
        return;
    for (const FieldSpec& field : descriptor_.fields) {
        // Only columns and toggles are restored; other kinds keep their values, since
        // applyRecognition never touched them.
        if (field.kind == OptionKind::column || field.kind == OptionKind::toggle) {
            const std::string key(field.key);
            fieldValues_[key] = fieldValueOf(recognised_->plainValues, key);
        }
    }
    timeOptions_.dateOrder = recognised_->plainDateOrder;
    recognised_.reset();
}

void Workspace::settleOverlapCheck()
{
    // The user's explicit choice wins. Without one, the check is on only while a recognition
    // stands whose shape checks overlaps: no choice and no recognition gives false.
    invoiceRules_.entryChecks.checkOverlaps = overlapChoice_.value_or(recognised_ && recognised_->checksOverlaps);
}

void Workspace::keepLayoutsIn(std::shared_ptr<LayoutStore> store)
{
    layoutStore_ = std::move(store);
}

void Workspace::applySettledMapping(const SettledMapping& mapping)
{
    for (const auto& [key, value] : mapping.fieldValues) {
        // A kept key that the descriptor no longer declares is skipped.
        if (fieldWithKey(descriptor_.fields, key))
            fieldValues_[key] = value;
    }
    timeOptions_.dateOrder = mapping.dateOrder;
}

void Workspace::recallLayout(const LoadedTable& table, SettledMapping automatic)
{
    layoutKey_ = layoutKeyOf(table);
    automaticMapping_ = std::move(automatic);
    asLastTime_ = false;
    // No store, nothing kept, or a kept mapping equal to the automatic one leaves the fields alone
    // and asLastTime_ false.
    const std::optional<SettledMapping> kept = layoutStore_ ? layoutStore_->load(layoutKey_) : std::nullopt;
    if (!kept || *kept == automaticMapping_)
        return;
    asLastTime_ = true;
    applySettledMapping(*kept);
}

void Workspace::forgetLayoutState()
{
    layoutKey_.clear();
    automaticMapping_ = {};
    asLastTime_ = false;
}

void Workspace::forgetLayout()
{
    // Only a kept mapping that is actually applied can be forgotten.
    if (!asLastTime_)
        return;
    if (layoutStore_)
        layoutStore_->forget(layoutKey_);
    dropRunAndDrafts();
    // After the store entry is gone, the program's own mapping for this file is put back.
    applySettledMapping(automaticMapping_);
    asLastTime_ = false;
    result_.reset();
    emit changed();
}

void Workspace::rememberLayout()
{
    if (!layoutStore_ || layoutKey_.empty())
        return;
    const SettledMapping settled = settledMappingOf(descriptor_, fieldValues_, timeOptions_.dateOrder);
    // A mapping that equals the automatic one removes the stored entry instead of saving it, so
    // the layout falls back to the program's choice.
    if (settled == automaticMapping_) {
        layoutStore_->forget(layoutKey_);
        asLastTime_ = false;
    } else {
        layoutStore_->save(layoutKey_, settled);
    }
}

void Workspace::undoRecognition()
{
    if (!recognised_)
        return;
    dropRunAndDrafts();
    putBackPlainMapping();
    settleOverlapCheck();
    result_.reset();
    emit changed();
}

void Workspace::dropRunAndDrafts()
{
    // Clearing the ticket makes finishRun drop the outcome of a run still on its worker.
    awaitedRun_.reset();
    // Drafts are made from the result, which goes with its inputs.
    invoiceDraftsOpen_ = false;
    invoiceDrafts_.reset();
    awaitedDrafts_.reset();
}

void Workspace::forgetFileTimeOptions()
{
    timeOptions_.period = {};
    timeOptions_.sinceLastInvoice = false;
    timeOptions_.dateOrder = DateOrder::auto_;
}

void Workspace::tableReplaced()
{
    invoiceRules_.entryChecks.leftOutRows.clear();
    invoiceRules_.entryChecks.keptInRows.clear();
}

void Workspace::startOver()
{
    // Resetting awaitedLoad_ and the readings ticket makes any load or column reading still on a
    // worker drop its outcome.
    dropRunAndDrafts();
    tableReplaced();
    forgetColumnReadings();
    awaitedLoad_.reset();
    loadedTables_.clear();
    applyDefaults();
    recognised_.reset();
    forgetLayoutState();
    // Resets all three time options, unlike forgetFileTimeOptions, which keeps the totals by time.
    timeOptions_ = {};
    result_.reset();
    message_.reset();
    messageText_.reset();
    emit changed();
}

void Workspace::loadSample()
{
    LoadedTables samples;
    // Every sample is loaded before any state changes, so a throwing loadTable leaves the
    // workspace as it was.
    for (const InputSpec& input : descriptor_.inputs) {
        const std::string fileName = "sample-" + std::string(input.id) + ".csv";
        samples.insert_or_assign(std::string(input.id), loadTable(std::string(input.sampleCsv), fileName));
    }
    dropRunAndDrafts();
    tableReplaced();
    forgetColumnReadings();
    awaitedLoad_.reset();
    loadedTables_ = std::move(samples);
    // Runs in order: defaults, then the overlap switch (with no recognition, this is the user's
    // choice or off), then the guessed columns. layoutKey_ stays empty, so rememberLayout keeps
    // nothing for the sample.
    applyDefaults();
    recognised_.reset();
    forgetLayoutState();
    settleOverlapCheck();
    forgetFileTimeOptions();
    autoMap();
    result_.reset();
    message_.reset();
    messageText_.reset();
    emit changed();
}

QFuture<void> Workspace::loadFile(std::string inputId, std::string bytes, std::string fileName)
{
    return startLoad(std::move(inputId), [bytes = std::move(bytes), fileName = std::move(fileName)]() mutable {
        // The user-file size limit is applied here, unlike for the built-in samples.
        return std::optional<LoadedTable>(loadTable(std::move(bytes), fileName, userFileMaxBytes));
    });
}

QFuture<void> Workspace::loadFileAt(std::string inputId, std::string path, std::string fileName)
{
    return startLoad(std::move(inputId), [path = std::move(path), fileName = std::move(fileName)] {
        std::optional<std::string> bytes = readWholeFile(path);
        // An unreadable file gives nothing, which finishLoad takes as nothing to apply.
        return bytes ? std::optional<LoadedTable>(loadTable(std::move(*bytes), fileName, userFileMaxBytes))
                     : std::nullopt;
    });
}

QFuture<void> Workspace::startLoad(std::string inputId, std::function<std::optional<LoadedTable>()> job)
{
    // Shared between the caller's future and the completion callback; started so the future
    // reports running until finishLoad ends it.
    auto applied = std::make_shared<QPromise<void>>();
    applied->start();
    const JobTicket ticket = ++lastTicket_;
    awaitedLoad_ = ticket;
    emit changed();
    // The timesheet is the descriptor's first input, so the descriptor needs at least one input.
    // Only the timesheet is recognised.
    const bool timesheet = inputId == descriptor_.inputs.front().id;
    runInBackground(
        this,
        [job = std::move(job), &descriptor = descriptor_, timesheet]() -> std::optional<LoadedInput> {
            std::optional<LoadedTable> table = job();
            if (!table)
                return std::nullopt;
            std::optional<Recognition> recognition
                = timesheet ? recogniseShape(descriptor, *table, defaultFieldValues(descriptor)) : std::nullopt;
            return LoadedInput{.table = std::move(*table), .recognition = std::move(recognition)};
        },
        [this, ticket, inputId = std::move(inputId), applied](BackgroundOutcome<std::optional<LoadedInput>> outcome) {
            finishLoad(ticket, inputId, std::move(outcome), applied);
        });
    return applied->future();
}

void Workspace::finishLoad(JobTicket ticket, const std::string& inputId,
    BackgroundOutcome<std::optional<LoadedInput>> outcome, std::shared_ptr<QPromise<void>> applied)
{
    // A newer load, "Sample" or "Start over" replaced what this load was for.
    if (awaitedLoad_ != ticket) {
        // A dropped load still finishes its future, so a caller waiting on it does not hang.
        applied->finish();
        return;
    }
    awaitedLoad_.reset();
    bool timesheetReplaced = false;
    try {
        // take rethrows the job's exception. An unreadable file gives nothing here, which still
        // clears the ticket and finishes the future.
        if (std::optional<LoadedInput> input = outcome.take()) {
            dropRunAndDrafts();
            tableReplaced();
            timesheetReplaced = inputId == descriptor_.inputs.front().id;
            if (timesheetReplaced) {
                // What the earlier file's kept mapping and recognition set went with it.
                if (asLastTime_)
                    applySettledMapping(automaticMapping_);
                putBackPlainMapping();
            }
            loadedTables_.insert_or_assign(inputId, std::move(input->table));
            forgetFileTimeOptions();
            // What the program sets for this file by itself, whatever the earlier one kept.
            const SettledMapping automatic = input->recognition
                ? settledMappingOf(descriptor_, input->recognition->fieldValues, input->recognition->dateOrder)
                : settledMappingOf(descriptor_,
                    tallyline::autoMap(descriptor_, loadedTables_, defaultFieldValues(descriptor_)), DateOrder::auto_);
            autoMap();
            if (input->recognition)
                applyRecognition(std::move(*input->recognition));
            if (timesheetReplaced) {
                // Looked up again because the table was moved into loadedTables_.
                recallLayout(loadedTables_.at(inputId), automatic);
                settleOverlapCheck();
            }
            message_.reset();
            messageText_.reset();
            result_.reset();
        }
    } catch (const TableInputError& error) {
        // The earlier table, mappings and result stay on screen beside the message.
        message_ = error.what();
        messageText_.reset();
    } catch (...) {
        // Any other failure goes to the caller through the future and is not shown.
        applied->setException(std::current_exception());
    }
    // After a new timesheet the future finishes only when the column readings arrive; otherwise it
    // finishes here.
    if (timesheetReplaced)
        startColumnReadings(applied);
    emit changed();
    if (!timesheetReplaced)
        applied->finish();
}

void Workspace::startColumnReadings(std::shared_ptr<QPromise<void>> applied)
{
    const JobTicket ticket = ++lastTicket_;
    awaitedReadings_ = ticket;
    // Kept so that columnReadings() can tell that a read for the same mapping and date order is
    // under way.
    readingColumns_ = columnFieldValues(descriptor_, fieldValues_);
    readingDateOrder_ = timeOptions_.dateOrder;
    runInBackground(
        this,
        [table = *firstInputTable(), columns = readingColumns_, order = readingDateOrder_] {
            return std::make_shared<const ColumnReadings>(readColumns(table, columns, order));
        },
        [this, ticket, applied](BackgroundOutcome<std::shared_ptr<const ColumnReadings>> outcome) {
            // Readings of a table or mapping that changed meanwhile are dropped: the
            // screens have read the new ones themselves by then.
            if (awaitedReadings_ == ticket) {
                awaitedReadings_.reset();
                try {
                    columnReadings_ = outcome.take();
                } catch (...) {
                    // Read again on the UI thread when next asked for, where a failure shows.
                    columnReadings_.reset();
                }
                emit changed();
            }
            // The promise finishes whether the readings were applied or dropped.
            applied->finish();
        });
}

void Workspace::forgetColumnReadings()
{
    awaitedReadings_.reset();
    columnReadings_.reset();
}

std::shared_ptr<const ColumnReadings> Workspace::columnReadings() const
{
    const LoadedTable* table = firstInputTable();
    if (table == nullptr)
        return nullptr;
    FieldValues columns = columnFieldValues(descriptor_, fieldValues_);
    const DateOrder order = timeOptions_.dateOrder;
    // Cached readings are reused only when they were read from this table, mapping and date order.
    if (columnReadings_ && columnReadings_->readFrom(*table, columns, order))
        return columnReadings_;
    // While the worker is reading for this same mapping, null is returned and the caller waits for
    // changed; for any other mapping the columns are read here, synchronously.
    if (awaitedReadings_ && readingColumns_ == columns && readingDateOrder_ == order)
        return nullptr;
    columnReadings_ = std::make_shared<const ColumnReadings>(readColumns(*table, std::move(columns), order));
    return columnReadings_;
}

void Workspace::setValue(const std::string& key, std::string text)
{
    // Checked only in debug builds; elsewhere an unknown key is simply stored.
    assert(fieldWithKey(descriptor_.fields, key));
    dropRunAndDrafts();
    fieldValues_.insert_or_assign(key, std::move(text));
    // A result computed with the old value would no longer match the controls.
    result_.reset();
    emit changed();
}

void Workspace::keepInvoiceRulesIn(std::shared_ptr<InvoiceRulesStore> store)
{
    rulesStore_ = std::move(store);
    if (rulesStore_) {
        // The loaded rules' overlap switch is then overridden by settleOverlapCheck.
        invoiceRules_ = rulesStore_->load();
        overlapChoice_ = rulesStore_->loadOverlapCheck();
        settleOverlapCheck();
    }
}

void Workspace::setInvoiceRules(InvoiceRules rules)
{
    dropRunAndDrafts();
    invoiceRules_ = std::move(rules);
    if (rulesStore_)
        rulesStore_->save(invoiceRules_);
    result_.reset();
    emit changed();
}

void Workspace::setTimeOptions(TimeOptions options)
{
    dropRunAndDrafts();
    timeOptions_ = std::move(options);
    result_.reset();
    emit changed();
}

QFuture<bool> Workspace::runAnalysis()
{
    assert(descriptor_.analyze != nullptr);
    auto applied = std::make_shared<QPromise<bool>>();
    applied->start();
    // Copies: the tables share their immutable storage, so this costs little, and the
    // worker never sees a later change.
    LoadedTables tables = loadedTables_;
    FieldValues values = fieldValues_;
    InvoiceRules rules = invoiceRules_;
    TimeOptions time = timeOptions_;
    // A newer run replaces an older one still on its worker: same inputs, and the view
    // settings a late outcome would reset belong to the newer one.
    const JobTicket ticket = ++lastTicket_;
    awaitedRun_ = ticket;
    emit changed();
    runInBackground(
        this,
        [analyze = descriptor_.analyze, tables = std::move(tables), values = std::move(values),
            rules = std::move(rules), time = std::move(time)] {
            return std::shared_ptr<const AnalysisResult>(
                std::make_shared<AnalysisResult>(analyze(tables, values, rules, time)));
        },
        [this, ticket, applied](BackgroundOutcome<std::shared_ptr<const AnalysisResult>> outcome) {
            applied->addResult(finishRun(ticket, std::move(outcome)));
            applied->finish();
        });
    return applied->future();
}

void Workspace::setCheckOverlaps(bool on)
{
    // Recording the choice makes later calls to settleOverlapCheck keep it; setInvoiceRules then
    // saves the rules, drops the result and notifies.
    overlapChoice_ = on;
    if (rulesStore_)
        rulesStore_->saveOverlapCheck(on);
    InvoiceRules rules = invoiceRules_;
    rules.entryChecks.checkOverlaps = on;
    setInvoiceRules(std::move(rules));
}

QFuture<bool> Workspace::leaveOutRow(std::int64_t rowNumber)
{
    return runWithRowMarked(invoiceRules_.entryChecks.leftOutRows, rowNumber);
}

QFuture<bool> Workspace::runWithRowMarked(std::vector<std::int64_t>& rows, std::int64_t rowNumber)
{
    // Sorted insert that skips duplicates: {3, 7} with 5 gives {3, 5, 7}, and 7 again leaves it
    // unchanged, though the analysis still runs again.
    const auto at = std::lower_bound(rows.begin(), rows.end(), rowNumber);
    if (at == rows.end() || *at != rowNumber)
        rows.insert(at, rowNumber);
    dropRunAndDrafts();
    result_.reset();
    return runAnalysis();
}

bool Workspace::finishRun(JobTicket ticket, BackgroundOutcome<std::shared_ptr<const AnalysisResult>> outcome)
{
    // The inputs moved on while the run was on its worker: its result would describe
    // tables or values that are no longer on screen.
    if (awaitedRun_ != ticket)
        return false;
    awaitedRun_.reset();
    bool succeeded = false;
    try {
        result_ = outcome.take();
        // A new result starts with no filter, the first table and an empty search.
        findingFilter_.reset();
        tableIndex_ = 0;
        rowQuery_.clear();
        message_.reset();
        messageText_.reset();
        succeeded = true;
        // Only a successful run keeps the mapping it read with.
        rememberLayout();
    } catch (...) {
        message_ = runFailureMessage(std::current_exception());
        messageText_ = runFailureText(std::current_exception());
        result_.reset();
    }
    emit changed();
    return succeeded;
}

void Workspace::toggleFindingFilter(Severity severity)
{
    // Choosing the severity already filtered on clears the filter.
    if (findingFilter_ == severity)
        findingFilter_.reset();
    else
        findingFilter_ = severity;
    emit changed();
}

void Workspace::selectTable(std::int64_t index)
{
    // Not checked here; selectedTable clamps it.
    tableIndex_ = index;
    rowQuery_.clear();
    emit changed();
}

void Workspace::setRowQuery(std::string query)
{
    rowQuery_ = std::move(query);
    emit changed();
}

QFuture<bool> Workspace::openInvoiceDrafts()
{
    invoiceDraftsOpen_ = true;
    return startDrafting();
}

QFuture<bool> Workspace::setInvoiceGrouping(LineGrouping grouping)
{
    // A new grouping drafts again, and the new ticket makes drafts still in progress for the old
    // grouping drop.
    invoiceGrouping_ = grouping;
    return startDrafting();
}

void Workspace::closeInvoiceDrafts()
{
    invoiceDraftsOpen_ = false;
    invoiceDrafts_.reset();
    awaitedDrafts_.reset();
    emit changed();
}

QFuture<bool> Workspace::startDrafting()
{
    auto applied = std::make_shared<QPromise<bool>>();
    applied->start();
    const JobTicket ticket = ++lastTicket_;
    // Replaces any earlier drafting ticket; dropRunAndDrafts and closeInvoiceDrafts clear it.
    awaitedDrafts_ = ticket;
    emit changed();
    runInBackground(
        this,
        [tables = loadedTables_, values = fieldValues_, rules = invoiceRules_, grouping = invoiceGrouping_,
            time = timeOptions_] {
            // With a book, each draft lists its entries, which issuing remembers.
            const DraftedEntries listed = rules.book ? DraftedEntries::yes : DraftedEntries::no;
            return std::shared_ptr<const InvoiceDrafts>(
                std::make_shared<InvoiceDrafts>(draftInvoices(tables, values, rules, grouping, time, listed)));
        },
        [this, ticket, applied](BackgroundOutcome<std::shared_ptr<const InvoiceDrafts>> outcome) {
            // Drafts of inputs that changed meanwhile, or of a grouping chosen since, are dropped.
            bool succeeded = false;
            // Only the newest drafting, not since closed or dropped, is applied.
            if (awaitedDrafts_ == ticket) {
                awaitedDrafts_.reset();
                try {
                    invoiceDrafts_ = outcome.take();
                    succeeded = true;
                } catch (...) {
                    // The run that made the result read the same inputs; a failure here
                    // leaves the page without drafts.
                    invoiceDrafts_.reset();
                }
                emit changed();
            }
            applied->addResult(succeeded);
            applied->finish();
        });
    return applied->future();
}

bool Workspace::allInputsLoaded() const
{
    // A descriptor with no inputs counts as all loaded.
    return std::all_of(descriptor_.inputs.begin(), descriptor_.inputs.end(),
        [&](const InputSpec& input) { return loadedTables_.contains(std::string(input.id)); });
}

std::shared_ptr<const ResultTable> Workspace::selectedTable() const
{
    if (!result_ || result_->tables.empty())
        return nullptr;
    const auto last = static_cast<std::int64_t>(result_->tables.size()) - 1;
    // With three tables, index 5 gives 2 and index -1 gives 0.
    const auto index = static_cast<std::size_t>(std::clamp<std::int64_t>(tableIndex_, 0, last));
    // The aliasing pointer keeps the whole result alive for as long as the table is held.
    return std::shared_ptr<const ResultTable>(result_, &result_->tables[index]);
}

std::vector<Finding> Workspace::visibleFindings() const
{
    std::vector<Finding> findings;
    if (!result_)
        return findings;
    std::copy_if(result_->findings.begin(), result_->findings.end(), std::back_inserter(findings),
        [&](const Finding& finding) { return !findingFilter_ || finding.severity == *findingFilter_; });
    return findings;
}

std::vector<std::size_t> Workspace::visibleRows() const
{
    const std::shared_ptr<const ResultTable> table = selectedTable();
    // Without a selected table, no rows are visible.
    return table ? matchingRows(*table, rowQuery_) : std::vector<std::size_t>{};
}

const LoadedTable* Workspace::firstInputTable() const
{
    // front() requires the descriptor to have at least one input.
    const auto found = loadedTables_.find(std::string(descriptor_.inputs.front().id));
    return found == loadedTables_.end() ? nullptr : &found->second;
}

} // namespace tallyline
