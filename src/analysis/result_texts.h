#pragma once

// The keys of the analysis's sentences (see KeyedText in descriptor_and_result.h). The screens
// translate each one; the translatable list takes every key from `all` below, and the
// texts with a count from `counted`.

#include "analysis/counted_text.h"

#include <array>
#include <string_view>

namespace tallyline::result_texts {

// Summary; the values are formatted as the metrics show them, "{n}" in `overview` is the
// number of clients. The summary and the findings below keep their first English for every
// count ("1 entries"), so their counted texts have no English for one; their translations
// have a form for each count.
inline constexpr CountedText overview
    = {"{logged} hours logged, {billable} billable ({share}), worth {value} across {n} clients."};
inline constexpr CountedText entriesNeedALook = {"{n} entries need a look before you invoice."};
inline constexpr std::string_view noEntriesNeedFixing = "No entries need fixing.";
// The summary's last sentence when rounding is on; "{n}" is the increment in minutes.
inline constexpr CountedText roundedUpPerEntry
    = {"Rounded up to {n} minutes per entry.", "Rounded up to {n} minute per entry."};
inline constexpr CountedText roundedNearestPerEntry
    = {"Rounded to the nearest {n} minutes per entry.", "Rounded to the nearest {n} minute per entry."};
inline constexpr CountedText roundedDownPerEntry
    = {"Rounded down to {n} minutes per entry.", "Rounded down to {n} minute per entry."};
inline constexpr CountedText roundedUpPerDay
    = {"Rounded up to {n} minutes per day's total of each person, client, project and rate.",
        "Rounded up to {n} minute per day's total of each person, client, project and rate."};
inline constexpr CountedText roundedNearestPerDay
    = {"Rounded to the nearest {n} minutes per day's total of each person, client, project and rate.",
        "Rounded to the nearest {n} minute per day's total of each person, client, project and rate."};
inline constexpr CountedText roundedDownPerDay
    = {"Rounded down to {n} minutes per day's total of each person, client, project and rate.",
        "Rounded down to {n} minute per day's total of each person, client, project and rate."};

// Findings.
inline constexpr std::string_view noClientTitle = "Billable time without a client";
inline constexpr CountedText noClientDetail
    = {"{n} entries are billable but have no client, so they will be missed on invoices."};
inline constexpr std::string_view noRateTitle = "Billable time without a rate";
inline constexpr CountedText noRateDetail
    = {"{n} billable entries have no rate. Set a default rate or add rates to value them."};
inline constexpr std::string_view longDaysTitle = "Very long days";
inline constexpr CountedText longDaysDetail
    = {"{n} person-days have more than {threshold} hours: check for double entries."};
inline constexpr std::string_view lowShareTitle = "Low billable share";
// The share in per cent with one decimal, without the sign.
inline constexpr std::string_view lowShareDetail = "Only {n}% of logged time is billable.";
inline constexpr std::string_view readyToInvoiceTitle = "{client}: ready to invoice";
inline constexpr std::string_view readyToInvoiceDetail = "{n} billable hours.";

// The period's findings. "{from}" and "{to}" are the period's days (2026-11-30), "{hours}"
// and "{billable}" hours with two decimals; each bound the period lacks has a sentence of
// its own.
inline constexpr std::string_view outsidePeriodTitle = "Entries outside the period";
inline constexpr CountedText outsideFromToDetail
    = {"Period {from} to {to}: {n} entries outside it were left out ({hours} hours, {billable} billable).",
        "Period {from} to {to}: {n} entry outside it was left out ({hours} hours, {billable} billable)."};
inline constexpr CountedText outsideFromDetail
    = {"Period from {from}: {n} entries outside it were left out ({hours} hours, {billable} billable).",
        "Period from {from}: {n} entry outside it was left out ({hours} hours, {billable} billable)."};
inline constexpr CountedText outsideToDetail
    = {"Period up to {to}: {n} entries outside it were left out ({hours} hours, {billable} billable).",
        "Period up to {to}: {n} entry outside it was left out ({hours} hours, {billable} billable)."};
inline constexpr std::string_view undatedTitle = "Entries without a date";
inline constexpr CountedText undatedDetail
    = {"{n} entries without a readable date were left out of the period ({hours} hours).",
        "{n} entry without a readable date was left out of the period ({hours} hours)."};

// Billing each entry once. "{hours}" is hours with two decimals, "{value}" an amount as the
// metrics write it.
inline constexpr std::string_view loggedTwiceTitle = "Entries logged twice";
inline constexpr CountedText copiesDetail = {"{n} extra copies add {hours} billable hours, worth {value}.",
    "{n} extra copy adds {hours} billable hours, worth {value}."};
inline constexpr std::string_view overlapsTitle = "Overlapping entries";
inline constexpr CountedText pairsBilledTwiceDetail
    = {"{n} pairs of entries overlap: {hours} hours billed twice, worth {value} at the lower rate.",
        "{n} pair of entries overlap: {hours} hours billed twice, worth {value} at the lower rate."};
// "{clients}" is the number of those pairs whose two entries are for different clients.
inline constexpr CountedText pairsBilledToTwoDetail
    = {"{n} pairs of entries overlap: {hours} hours billed twice, worth {value} at the lower rate; {clients} billed "
       "to two clients.",
        "{n} pair of entries overlap: {hours} hours billed twice, worth {value} at the lower rate; {clients} billed "
        "to two clients."};
inline constexpr CountedText pairsOneBillableDetail
    = {"{n} pairs of entries overlap, with at most one entry of each billable.",
        "{n} pair of entries overlap, with at most one entry of each billable."};
// Also the label of the column that marks invoiced entries.
inline constexpr std::string_view alreadyInvoicedTitle = "Already invoiced";
inline constexpr CountedText alreadyInvoicedDetail
    = {"{n} entries already invoiced were left out: {hours} billable hours, worth {value}.",
        "{n} entry already invoiced was left out: {hours} billable hours, worth {value}."};
inline constexpr std::string_view severalCurrenciesTitle = "Amounts in several currencies were added together";
// "{amounts}" lists each currency code with its value: "USD 675.00, EUR 165.00".
inline constexpr std::string_view severalCurrenciesDetail = "Value by currency: {amounts}.";
inline constexpr std::string_view rowsLeftOutTitle = "Rows left out";
// "{rows}" lists the row numbers: "6, 7". Two texts rather than a count's forms: what
// changes is whether one row or a list follows, and the plural rules would call a list
// of 21 rows "one" in Russian.
inline constexpr std::string_view oneRowLeftOutDetail = "Left out: row {rows} ({hours} hours)";
inline constexpr std::string_view rowsLeftOutDetail = "Left out: rows {rows} ({hours} hours)";

// The error of a period without entries. "{from}" and "{to}" are the period's days,
// "{first}" and "{last}" the first and last dates the file's entries have.
inline constexpr std::string_view emptyPeriodFromTo
    = "The period {from} to {to} holds no entries: the file's dates run from {first} to {last}.";
inline constexpr std::string_view emptyPeriodFrom
    = "The period from {from} holds no entries: the file's dates run from {first} to {last}.";
inline constexpr std::string_view emptyPeriodTo
    = "The period up to {to} holds no entries: the file's dates run from {first} to {last}.";
inline constexpr std::string_view emptyPeriodFromToUnread
    = "The period {from} to {to} holds no entries: no date in the file reads.";
inline constexpr std::string_view emptyPeriodFromUnread
    = "The period from {from} holds no entries: no date in the file reads.";
inline constexpr std::string_view emptyPeriodToUnread
    = "The period up to {to} holds no entries: no date in the file reads.";

// The Problem cells of "Entries to fix", which the screens translate by these keys.
// "{threshold}" is hours without decimals, "{row}" a row number.
inline constexpr std::string_view noClientProblem = "Billable time with no client: it cannot be invoiced";
inline constexpr std::string_view noRateProblem = "Billable time with no rate";
inline constexpr std::string_view unreadableHoursProblem = "Zero, negative or unreadable hours";
inline constexpr std::string_view longDayProblem = "More than {threshold} hours logged in one day";
inline constexpr std::string_view loggedTwiceProblem = "Logged twice: same as row {row}";
inline constexpr std::string_view overlapsProblem = "Overlaps row {row}";
inline constexpr std::string_view overlapsTwoClientsProblem = "Overlaps row {row}: billed to two clients";

// The texts with a count.
inline constexpr std::array counted = {overview, entriesNeedALook, roundedUpPerEntry, roundedNearestPerEntry,
    roundedDownPerEntry, roundedUpPerDay, roundedNearestPerDay, roundedDownPerDay, noClientDetail, noRateDetail,
    longDaysDetail, outsideFromToDetail, outsideFromDetail, outsideToDetail, undatedDetail, copiesDetail,
    pairsBilledTwiceDetail, pairsBilledToTwoDetail, pairsOneBillableDetail, alreadyInvoicedDetail};

// Every key above.
inline constexpr std::array all = {overview.key, entriesNeedALook.key, noEntriesNeedFixing, roundedUpPerEntry.key,
    roundedNearestPerEntry.key, roundedDownPerEntry.key, roundedUpPerDay.key, roundedNearestPerDay.key,
    roundedDownPerDay.key, noClientTitle, noClientDetail.key, noRateTitle, noRateDetail.key, longDaysTitle,
    longDaysDetail.key, lowShareTitle, lowShareDetail, readyToInvoiceTitle, readyToInvoiceDetail, outsidePeriodTitle,
    outsideFromToDetail.key, outsideFromDetail.key, outsideToDetail.key, undatedTitle, undatedDetail.key,
    loggedTwiceTitle, copiesDetail.key, overlapsTitle, pairsBilledTwiceDetail.key, pairsBilledToTwoDetail.key,
    pairsOneBillableDetail.key, alreadyInvoicedTitle, alreadyInvoicedDetail.key, severalCurrenciesTitle,
    severalCurrenciesDetail, rowsLeftOutTitle, oneRowLeftOutDetail, rowsLeftOutDetail, noClientProblem, noRateProblem,
    unreadableHoursProblem, longDayProblem, loggedTwiceProblem, overlapsProblem, overlapsTwoClientsProblem,
    emptyPeriodFromTo, emptyPeriodFrom, emptyPeriodTo, emptyPeriodFromToUnread, emptyPeriodFromUnread,
    emptyPeriodToUnread};

} // namespace tallyline::result_texts
