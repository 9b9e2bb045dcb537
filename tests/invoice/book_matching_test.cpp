// Drafts and the analysis against what a billing book remembers: entries are found again
// by their keys in a later export, counted, and held, skipped or flagged.

#include "../analysis/timesheet_test_support.h"
#include "analysis/analysis_error.h"
#include "analysis/book_matching.h"
#include "analysis/timesheet_analysis.h"
#include "invoice/invoice_draft.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace tallyline;
using tallyline::timesheet_test::sameNameMapping;
using tallyline::timesheet_test::tableTitled;
using tallyline::timesheet_test::timesheetOf;

namespace {

// Three data rows, numbered 2 to 4 with the header as row 1: Ann's two identical 2-hour entries,
// then Ben's 1.5 hours on 2026-11-03.
constexpr std::string_view november = R"(date,client,project,person,hours,billable,rate
2026-11-02,Acme,Web,Ann,2,yes,50
2026-11-02,Acme,Web,Ann,2,yes,50
2026-11-03,Acme,App,Ben,1.5,yes,50
)";

// The book as issuing November's drafts into invoice 2026-014 leaves it.
BookRecords bookAfterIssuing(std::string_view csv)
{
    // The book here is empty, so no entry is matched and every billable row is drafted;
    // DraftedEntries::yes makes draftInvoices fill drafts.entries, whose keys and hours are then
    // copied into the new book.
    InvoiceRules rules{.book = std::make_shared<const BookRecords>()};
    const InvoiceDrafts drafts
        = draftInvoices(timesheetOf(csv), sameNameMapping(), rules, LineGrouping::project, {}, DraftedEntries::yes);
    BookRecords book;
    // Each drafted entry becomes one record; the client is always written as "Acme", so the sheet
    // passed in should hold only Acme rows.
    for (const DraftedEntry& entry : drafts.entries)
        book.records.push_back(
            {.keys = entry.keys, .client = "Acme", .invoiceNumber = "2026-014", .hours = entry.hours});
    // A single Acme period for all of November, against which later entries count as late and
    // sinceLastInvoice finds Acme's last invoiced day.
    book.periods.push_back(
        {.client = "Acme", .from = {2026, 11, 1}, .to = {2026, 11, 30}, .invoiceNumber = "2026-014"});
    return book;
}

// Entry grouping gives one line per entry, so draftedRows lists exactly the rows that reached a
// draft; the book is copied into a new shared BookRecords.
InvoiceDrafts draftsWith(std::string_view csv, const BookRecords& book, EntryChecks checks = {})
{
    InvoiceRules rules{.entryChecks = std::move(checks), .book = std::make_shared<const BookRecords>(book)};
    return draftInvoices(timesheetOf(csv), sameNameMapping(), rules, LineGrouping::entry);
}

AnalysisResult analysedWith(std::string_view csv, const BookRecords& book)
{
    InvoiceRules rules{.book = std::make_shared<const BookRecords>(book)};
    return analyzeTimesheet(timesheetOf(csv), sameNameMapping(), rules);
}

// Rows come out draft by draft and line by line, in the order the drafts hold them.
std::vector<std::int64_t> draftedRows(const InvoiceDrafts& drafts)
{
    std::vector<std::int64_t> rows;
    for (const InvoiceDraft& draft : drafts.drafts) {
        for (const InvoiceLine& line : draft.lines)
            rows.insert(rows.end(), line.rows.begin(), line.rows.end());
    }
    return rows;
}

// Returns the first finding with exactly that title, or nullptr when none has it; callers assert
// on nullptr before reading through it.
const Finding* findingTitled(const AnalysisResult& result, std::string_view title)
{
    for (const Finding& finding : result.findings) {
        if (finding.title == title)
            return &finding;
    }
    return nullptr;
}

} // namespace

TEST(BookMatching, EachRecordCoversOneEntryAndTheRestAreHeldSkippedOrFlagged)
{
    // One of two honest identical entries was invoiced; Ben's entry grew after it was.
    BookRecords book = bookAfterIssuing(R"(date,client,project,person,hours,billable,rate
2026-11-02,Acme,Web,Ann,2,yes,50
2026-11-03,Acme,App,Ben,2,yes,50
)");
    struct Case {
        const char* name;
        std::string_view csv;
        EntryChecks checks;
        std::vector<std::int64_t> drafted;
    };
    // The book holds Ann's 2 hours and Ben's 2 hours. In november, row 2 takes Ann's record and
    // its identical copy, row 3, is drafted; Ben's row 4 keeps his anchor but not his content, so
    // it is held unless keptInRows names it. In the third case rows 2 and 3 match despite their
    // spelling, row 4 is late but still drafted, and row 5 lies after the period.
    const Case cases[] = {
        // Data rows are numbered as "Entries to fix" numbers them, the header being row 1.
        {"the second copy and nothing changed", november, {}, {3}},
        {"the changed entry left in", november, {.keptInRows = {4}}, {3, 4}},
        // Names compared folded and trimmed, as the book stores them.
        {"names written another way", R"(date,client,project,person,hours,billable,rate
2026-11-02, ACME ,web,ANN,2,yes,50
2026-11-03,Acme,App,Ben,2,yes,50
2026-11-20,Acme,Web,Ann,1,yes,50
2026-12-01,Acme,Web,Ann,1,yes,50
)",
            {}, {4, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(draftedRows(draftsWith(c.csv, book, c.checks)), c.drafted);
    }

    // Row 2 is left out as invoiced, worth 2 × 50 = 100.00; row 4 is held as changed, so only row
    // 3's 2 hours stay billable.
    const AnalysisResult november2 = analysedWith(november, book);
    const Finding* invoiced = findingTitled(november2, "Already invoiced in the book");
    ASSERT_NE(invoiced, nullptr);
    EXPECT_EQ(invoiced->detail, "1 entry is on an invoice already and was left out: 2026-014 (2.00 h, 100.00).");
    const Finding* changed = findingTitled(november2, "Changed after it was invoiced");
    ASSERT_NE(changed, nullptr);
    EXPECT_EQ(changed->severity, Severity::high);
    // The table reports the held entry with its current hours beside the hours the book recorded
    // for it.
    const ResultTable& toFix = tableTitled(november2, "Entries to fix");
    ASSERT_EQ(toFix.rows.size(), 1u);
    EXPECT_EQ(toFix.rows[0],
        (std::vector<std::string>{
            "4", "2026-11-03", "Acme", "Ben", "1.5", "Changed after invoice 2026-014: 2.00 h then, 1.50 h now"}));
    // Only Ann's second copy is billable now.
    EXPECT_EQ(timesheet_test::metric(november2, "Billable hours"), "2.00");

    // Rows 2 and 3 match the book; row 4 falls inside Acme's invoiced November and is reported but
    // stays billable; row 5 is Beta's, which has no period in the book, so it is not late.
    // Billable hours are 1 + 1 = 2.00.
    const AnalysisResult late = analysedWith(R"(date,client,project,person,hours,billable,rate
2026-11-02,Acme,Web,Ann,2,yes,50
2026-11-03,Acme,App,Ben,2,yes,50
2026-11-20,Acme,Web,Ann,1,yes,50
2026-11-21,Beta,Web,Ann,1,yes,50
)",
        book);
    const Finding* lateFinding = findingTitled(late, "Late entries in an invoiced period");
    ASSERT_NE(lateFinding, nullptr);
    EXPECT_EQ(lateFinding->detail,
        "1 entry (1.00 hours) is dated inside a period already invoiced on 2026-014. It "
        "stays billable, for the next invoice.");
    EXPECT_EQ(timesheet_test::metric(late, "Billable hours"), "2.00");
}

TEST(BookMatching, SinceTheLastInvoiceKeepsEachClientsEntriesAfterItsLastInvoicedDay)
{
    // Acme's last invoiced day is 2026-11-30, the end of its later period.
    BookRecords book;
    book.periods = {{.client = "Acme", .from = {2026, 10, 1}, .to = {2026, 10, 31}, .invoiceNumber = "2026-009"},
        {.client = "Acme", .from = {2026, 11, 1}, .to = {2026, 11, 30}, .invoiceNumber = "2026-014"}};
    const InvoiceRules rules{.book = std::make_shared<const BookRecords>(book)};
    const TimeOptions since{.sinceLastInvoice = true};
    const LoadedTables file = timesheetOf(R"(date,client,project,person,hours,billable,rate
2026-11-20,Acme,Web,Ann,2,yes,50
2026-12-01,Acme,Web,Ann,3,yes,50
2026-11-21,Beta,Web,Ann,1,yes,50
,Beta,Web,Ann,1,yes,50
)");
    // Row 2 (Acme, 2026-11-20) is on or before that day and is left out; rows 3 and 4 are kept,
    // Beta having no invoice at all, for 3 + 1 = 4.00 hours; the undated row 5 counts in neither
    // the hours nor the drafts and gets a finding of its own.
    const AnalysisResult result = analyzeTimesheet(file, sameNameMapping(), rules, since);
    EXPECT_EQ(timesheet_test::metric(result, "Billable hours"), "4.00");
    const Finding* before = findingTitled(result, "Entries up to each client's last invoice");
    ASSERT_NE(before, nullptr);
    EXPECT_EQ(before->detail,
        "Since the last invoice: 1 entry dated up to its client's last invoiced day was left out (2.00 hours).");
    EXPECT_NE(findingTitled(result, "Entries without a date"), nullptr);
    // Drafting with the same TimeOptions keeps the same rows as the analysis does.
    EXPECT_EQ(draftedRows(draftInvoices(file, sameNameMapping(), rules, LineGrouping::entry, since)),
        (std::vector<std::int64_t>{3, 4}));
    // Nothing new to bill is said as such.
    EXPECT_THAT(
        [&] {
            // When every entry is up to its client's last invoiced day, analyzeTimesheet throws
            // AnalysisError rather than returning an empty result.
            analyzeTimesheet(
                timesheetOf("date,client,project,person,hours,billable,rate\n2026-11-20,Acme,Web,Ann,2,yes,50\n"),
                sameNameMapping(), rules, since);
        },
        testing::ThrowsMessage<AnalysisError>(
            testing::StrEq("No entry is dated after its client's last invoice: there is nothing new to bill.")));
}

TEST(BookMatching, WithoutABookNothingChangesAndAnEmptyBookMatchesNothing)
{
    const AnalysisResult plain = analyzeTimesheet(timesheetOf(november), sameNameMapping());
    // An empty book must leave findings, metrics and tables equal to an analysis given no rules at
    // all.
    EXPECT_EQ(analysedWith(november, {}), plain);
}

TEST(EntryKeys, NamesFoldedTimesInWholeMinutesAndTheAnchorIgnoresTheDuration)
{
    const EntryFacts facts{.person = "Ann",
        .day = CalendarDate{2026, 11, 2},
        .hours = 2,
        .client = "Acme",
        .project = "Web",
        .description = "Home page"};
    // Only the "1:" prefix and the 34-character length of the content key are pinned here, not its
    // other characters.
    const EntryKeys keys = entryKeysOf(facts);
    EXPECT_EQ(keys.content.substr(0, 2), "1:");
    EXPECT_EQ(keys.content.size(), 34u);
    // Trimming, case folding, folding the no-break space and the run of spaces, and reading the
    // full-width A as A all give the same keys; 2.004 hours is 120.24 minutes, the same whole 120
    // minutes as 2 hours.
    EntryFacts spelled = facts;
    spelled.person = " ANN ";
    spelled.description = "home\u00A0  PAGE";
    spelled.client = "\uFF21cme"; // a full-width A
    spelled.hours = 2.004;
    EXPECT_EQ(entryKeysOf(spelled), keys);
    // 2.25 hours is 135 minutes, so the content key changes while the anchor, which leaves the
    // duration out, does not.
    EntryFacts longer = facts;
    longer.hours = 2.25;
    EXPECT_NE(entryKeysOf(longer).content, keys.content);
    EXPECT_EQ(entryKeysOf(longer).anchor, keys.anchor);
    // A start time of 9 × 3600 seconds, 09:00, goes into the anchor and so changes it.
    EntryFacts started = facts;
    started.startSecond = 9 * 3600;
    EXPECT_NE(entryKeysOf(started).anchor, keys.anchor);
}
