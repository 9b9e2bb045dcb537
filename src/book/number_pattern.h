#pragma once

// Invoice numbers from the seller's pattern: "{YYYY}-{SEQ:3}" gives 2026-001, 2026-002,
// and 2027-001 once the year changes. A sequence is kept per year part of the pattern
// (and per client where the pattern names the client), so it restarts when that part
// changes and stays gapless within it.

#include "analysis/dates.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tallyline {

inline constexpr std::string_view defaultNumberPattern = "{YYYY}-{SEQ:3}";

// Why a pattern cannot number invoices, or none. A pattern holds exactly one {SEQ:n}
// (n from 1 to 9 digits), any of {YYYY}, {YY}, {MM} and {CLIENT}, and otherwise letters,
// digits, "-", "_" and "."; a number also names its files, so nothing else is allowed.
std::optional<std::string> numberPatternProblem(std::string_view pattern);

// The client as a number writes it: its ASCII letters and digits in capitals, at most 12;
// "C" when the name has none.
std::string clientCode(std::string_view clientName);

// Which sequence an invoice of this date and client counts in.
std::string sequenceKeyOf(std::string_view pattern, const CalendarDate& issueDate, std::string_view clientName);

// The number with sequence number `sequence`; the pattern must have no problem.
std::string invoiceNumberOf(
    std::string_view pattern, const CalendarDate& issueDate, std::string_view clientName, std::int64_t sequence);

} // namespace tallyline
