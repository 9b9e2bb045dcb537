#pragma once

// One invoice draft per client: lines that each check by hand (shown quantity × rate,
// rounded to cents), built from the entries exactly as the analysis read and valued them.

#include "analysis/descriptor_and_result.h"
#include "analysis/entry_keys.h"
#include "analysis/invoice_rules.h"
#include "analysis/time_options.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tallyline {

// What shares a line, besides the client, the rate and where the value came from.
enum class LineGrouping { project, projectTask, person, day, entry };

// The words the command line and the app use: "project", "task", "person", "day",
// "entry", in this order.
inline constexpr LineGrouping lineGroupings[]
    = {LineGrouping::project, LineGrouping::projectTask, LineGrouping::person, LineGrouping::day, LineGrouping::entry};
std::string_view lineGroupingName(LineGrouping grouping);
std::optional<LineGrouping> lineGroupingNamed(std::string_view name);

struct InvoiceLine {
    std::string text;
    // The text by its key (draft_texts.h) where it names the line's rate or billed
    // amounts, its first value "line" the line's own words; an empty key where the text is
    // the line's own words alone.
    KeyedText label;
    // The project always; the task, person and date only where the grouping adds them.
    std::string project;
    std::string task;
    std::string person;
    std::string date;
    // Hours with two decimals; the unit price is empty on a line of billed amounts.
    std::string quantity;
    std::string unitPrice;
    std::string amount;
    // The data rows the line came from, numbered as in "Entries to fix".
    std::vector<std::int64_t> rows;
    // The same figures as numbers, for an invoice made from the line: the quantity in
    // hundredths of an hour, the amount in cents, and the hourly rate unless the line holds
    // billed amounts.
    std::int64_t quantityHundredths = 0;
    std::int64_t amountCents = 0;
    double rate = 0;
    bool fromAmount = false;
    bool operator==(const InvoiceLine&) const = default;
};

// Entries counted and their logged hours.
struct EntryCount {
    std::size_t entries = 0;
    std::string hours = "0.00";
    bool operator==(const EntryCount&) const = default;
};

struct InvoiceDraft {
    std::string client;
    // With a currency column, the currency code of every entry on the draft (a client
    // billed in two currencies gets a draft for each); empty without one.
    std::string currency;
    // The first and last dates of the draft's entries; empty when none has a date.
    std::string periodStart;
    std::string periodEnd;
    std::vector<InvoiceLine> lines;
    std::string subtotal;
    // The analysis' value for this client, and how far the subtotal is above it (a
    // signed amount such as "+0.02") when the shown quantities make them differ.
    std::string analysisValue;
    std::optional<std::string> differenceFromAnalysis;
    // Billable entries of this client that have no rate, so no line.
    EntryCount withoutRate;
    bool operator==(const InvoiceDraft&) const = default;
};

// The client, followed by the currency when the draft has one ("Acme Corp · EUR").
std::string draftTitle(const InvoiceDraft& draft);

// Billable time without a client, on no draft, with its value at the rates it has.
struct TimeWithoutClient {
    EntryCount count;
    std::string value = "0.00";
    bool operator==(const TimeWithoutClient&) const = default;
};

// An entry on a draft, as a billing book remembers it once the draft is issued.
struct DraftedEntry {
    std::int64_t rowNumber = 0;
    std::optional<CalendarDate> day;
    std::string person;
    double hours = 0;
    // With each day's total rounded, an entry's own hours and value at its rate: the
    // rounded total belongs to the day, not to one of its entries.
    double billedHours = 0;
    double value = 0;
    EntryKeys keys;
    bool operator==(const DraftedEntry&) const = default;
};

// Whether the drafts list their entries one by one as well, which issuing needs.
enum class DraftedEntries { no, yes };

struct InvoiceDrafts {
    std::vector<InvoiceDraft> drafts;
    TimeWithoutClient withoutClient;
    // Only with DraftedEntries::yes: every entry on a line of a draft, in row order.
    std::vector<DraftedEntry> entries;
    bool operator==(const InvoiceDrafts&) const = default;
};

// The drafts of every client with billable, valued time, in the order the clients first
// appear; with a currency column, one per client and currency. Reads the timesheet as the analysis does (same checks, options, rate rules,
// rounding and amounts); with each day's total rounded, that rounded total is the
// smallest piece a line can hold. With a period, only its entries are drafted and each
// draft's service period is the chosen one (an open end taken from the entries). Throws
// what `analyzeTimesheet` throws.
InvoiceDrafts draftInvoices(const LoadedTables& loadedTables, const FieldValues& fieldValues,
    const InvoiceRules& invoiceRules, LineGrouping grouping, const TimeOptions& time = {},
    DraftedEntries listed = DraftedEntries::no);

} // namespace tallyline
