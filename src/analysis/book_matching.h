#pragma once

// Matching a file's entries against the entries a billing book recorded as invoiced.
// Exports carry no entry id, so an entry is found by its keys (see entry_keys.h), and
// counted: N records of one key cover N entries, no more, so two honest identical
// entries stay two.

#include "analysis/dates.h"
#include "analysis/entry_keys.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tallyline {

// What the analysis needs of one entry the book recorded on an invoice still standing
// (the entries of a cancelled invoice are billable again and never reach it).
struct BilledRecord {
    EntryKeys keys;
    std::string client;
    std::string invoiceNumber;
    // The hours the entry had when it was invoiced.
    double hours = 0;
    bool operator==(const BilledRecord&) const = default;
};

// A client's service period on an invoice still standing.
struct InvoicedPeriod {
    std::string client;
    CalendarDate from;
    CalendarDate to;
    std::string invoiceNumber;
    bool operator==(const InvoicedPeriod&) const = default;
};

// What a book remembers, as the analysis reads it.
struct BookRecords {
    std::vector<BilledRecord> records;
    std::vector<InvoicedPeriod> periods;
    bool operator==(const BookRecords&) const = default;
};

// One billable entry of the file as the matching sees it.
struct KeyedEntry {
    std::size_t tableRow = 0;
    EntryKeys keys;
    std::string client;
    std::optional<CalendarDate> day;
};

struct BookVerdict {
    enum class Kind : std::uint8_t { notInBook, invoiced, changed, late };
    Kind kind = Kind::notInBook;
    // Invoiced or changed: the record it matched; late: the period it falls in.
    std::uint32_t index = 0;
};

// The verdict for every table row (`rowCount` of them): first every entry whose
// content matches a record takes one, in row order; then an entry left over whose anchor
// matches a record left over has changed since; then an entry dated inside a period
// invoiced for its client is late. Records of other key versions never match.
std::vector<BookVerdict> matchAgainstBook(
    const std::vector<KeyedEntry>& entries, const BookRecords& book, std::size_t rowCount);

} // namespace tallyline
