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
// A sentence carried whole, which every screen shows in English: the rounding sentence,
// whose forms have no translations yet.
inline constexpr std::string_view wholeSentence = "{sentence}";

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

// The texts with a count.
inline constexpr std::array counted = {overview, entriesNeedALook, noClientDetail, noRateDetail, longDaysDetail,
    outsideFromToDetail, outsideFromDetail, outsideToDetail, undatedDetail, copiesDetail, pairsBilledTwiceDetail,
    pairsBilledToTwoDetail, pairsOneBillableDetail, alreadyInvoicedDetail};

// Every key above that the screens translate: all but `wholeSentence`.
inline constexpr std::array all
    = {overview.key, entriesNeedALook.key, noEntriesNeedFixing, noClientTitle, noClientDetail.key, noRateTitle,
        noRateDetail.key, longDaysTitle, longDaysDetail.key, lowShareTitle, lowShareDetail, readyToInvoiceTitle,
        readyToInvoiceDetail, outsidePeriodTitle, outsideFromToDetail.key, outsideFromDetail.key, outsideToDetail.key,
        undatedTitle, undatedDetail.key, loggedTwiceTitle, copiesDetail.key, overlapsTitle, pairsBilledTwiceDetail.key,
        pairsBilledToTwoDetail.key, pairsOneBillableDetail.key, alreadyInvoicedTitle, alreadyInvoicedDetail.key,
        severalCurrenciesTitle, severalCurrenciesDetail, rowsLeftOutTitle, oneRowLeftOutDetail, rowsLeftOutDetail};

} // namespace tallyline::result_texts
