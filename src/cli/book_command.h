#pragma once

// The command line's billing book: which book a command uses, issuing the drafts into it,
// and `tallyline book`.

#include "analysis/book_matching.h"
#include "cli/command_line.h"
#include "invoice/invoice_draft.h"
#include "table_input/loaded_table.h"

#include <iosfwd>
#include <memory>

namespace tallyline {

// What the book in use remembers: none with --no-book; the book of --book PATH, which must
// exist; otherwise the book at the default place when one lies there, and none when not,
// so that a user without a book sees every output as before. Throws BookError.
std::shared_ptr<const BookRecords> commandLineBookRecords(const CommandLine& line);

// invoice --issue: issues `drafts` (made with their entries listed) into the book of
// --book PATH or the default place, made when missing, and prints each number with its
// client and total. Throws BookError naming every missing detail when a draft lacks one,
// and then issues nothing.
// `seen` is what the book remembered when the drafts were made.
int issueDrafts(const CommandLine& line, const LoadedTable& table, const InvoiceDrafts& drafts, const BookRecords& seen,
    std::ostream& out);

// tallyline book …; returns the exit code (1 when `book check` finds a fault).
int runBookCommand(const CommandLine& line, std::ostream& out);

} // namespace tallyline
