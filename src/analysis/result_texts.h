#pragma once

// The keys of the analysis's sentences (see KeyedText in descriptor_and_result.h). The screens
// translate each one; the translatable list takes every key from `all` below.

#include <array>
#include <string_view>

namespace tallyline::result_texts {

// Summary; the values are formatted as the metrics show them.
inline constexpr std::string_view overview
    = "{logged} hours logged, {billable} billable ({share}), worth {value} across {clients} clients.";
inline constexpr std::string_view entriesNeedALook = "{n} entries need a look before you invoice.";
inline constexpr std::string_view noEntriesNeedFixing = "No entries need fixing.";
// A sentence carried whole, which every screen shows in English: the rounding sentence,
// whose forms have no translations yet.
inline constexpr std::string_view wholeSentence = "{sentence}";

// Findings.
inline constexpr std::string_view noClientTitle = "Billable time without a client";
inline constexpr std::string_view noClientDetail
    = "{n} entries are billable but have no client, so they will be missed on invoices.";
inline constexpr std::string_view noRateTitle = "Billable time without a rate";
inline constexpr std::string_view noRateDetail
    = "{n} billable entries have no rate. Set a default rate or add rates to value them.";
inline constexpr std::string_view longDaysTitle = "Very long days";
inline constexpr std::string_view longDaysDetail
    = "{n} person-days have more than {threshold} hours: check for double entries.";
inline constexpr std::string_view lowShareTitle = "Low billable share";
// The share in per cent with one decimal, without the sign.
inline constexpr std::string_view lowShareDetail = "Only {n}% of logged time is billable.";
inline constexpr std::string_view readyToInvoiceTitle = "{client}: ready to invoice";
inline constexpr std::string_view readyToInvoiceDetail = "{n} billable hours.";

// The period's findings. "{from}" and "{to}" are the period's days (2026-11-30), "{hours}"
// and "{billable}" hours with two decimals; each bound the period lacks has a sentence of
// its own.
inline constexpr std::string_view outsidePeriodTitle = "Entries outside the period";
inline constexpr std::string_view outsideFromToDetail
    = "Period {from} to {to}: {n} entries outside it were left out ({hours} hours, {billable} billable).";
inline constexpr std::string_view outsideFromDetail
    = "Period from {from}: {n} entries outside it were left out ({hours} hours, {billable} billable).";
inline constexpr std::string_view outsideToDetail
    = "Period up to {to}: {n} entries outside it were left out ({hours} hours, {billable} billable).";
inline constexpr std::string_view undatedTitle = "Entries without a date";
inline constexpr std::string_view undatedDetail
    = "{n} entries without a readable date were left out of the period ({hours} hours).";

// Billing each entry once. "{hours}" is hours with two decimals, "{value}" an amount as the
// metrics write it; a count of one has its own sentence where the English changes with it.
inline constexpr std::string_view loggedTwiceTitle = "Entries logged twice";
inline constexpr std::string_view oneCopyDetail = "{n} extra copy adds {hours} billable hours, worth {value}.";
inline constexpr std::string_view copiesDetail = "{n} extra copies add {hours} billable hours, worth {value}.";
inline constexpr std::string_view overlapsTitle = "Overlapping entries";
inline constexpr std::string_view onePairBilledTwiceDetail
    = "{n} pair of entries overlap: {hours} hours billed twice, worth {value} at the lower rate.";
inline constexpr std::string_view pairsBilledTwiceDetail
    = "{n} pairs of entries overlap: {hours} hours billed twice, worth {value} at the lower rate.";
// "{clients}" is the number of those pairs whose two entries are for different clients.
inline constexpr std::string_view onePairBilledToTwoDetail
    = "{n} pair of entries overlap: {hours} hours billed twice, worth {value} at the lower rate; {clients} billed to "
      "two clients.";
inline constexpr std::string_view pairsBilledToTwoDetail
    = "{n} pairs of entries overlap: {hours} hours billed twice, worth {value} at the lower rate; {clients} billed to "
      "two clients.";
inline constexpr std::string_view onePairOneBillableDetail
    = "{n} pair of entries overlap, with at most one entry of each billable.";
inline constexpr std::string_view pairsOneBillableDetail
    = "{n} pairs of entries overlap, with at most one entry of each billable.";
// Also the label of the column that marks invoiced entries.
inline constexpr std::string_view alreadyInvoicedTitle = "Already invoiced";
inline constexpr std::string_view alreadyInvoicedDetail
    = "{n} entries already invoiced were left out: {hours} billable hours, worth {value}.";
inline constexpr std::string_view severalCurrenciesTitle = "Amounts in several currencies were added together";
// "{amounts}" lists each currency code with its value: "USD 675.00, EUR 165.00".
inline constexpr std::string_view severalCurrenciesDetail = "Value by currency: {amounts}.";
inline constexpr std::string_view rowsLeftOutTitle = "Rows left out";
// "{rows}" lists the row numbers: "6, 7".
inline constexpr std::string_view oneRowLeftOutDetail = "Left out: row {rows} ({hours} hours)";
inline constexpr std::string_view rowsLeftOutDetail = "Left out: rows {rows} ({hours} hours)";

// Every key above that the screens translate: all but `wholeSentence`.
inline constexpr std::array all = {overview, entriesNeedALook, noEntriesNeedFixing, noClientTitle, noClientDetail,
    noRateTitle, noRateDetail, longDaysTitle, longDaysDetail, lowShareTitle, lowShareDetail, readyToInvoiceTitle,
    readyToInvoiceDetail, outsidePeriodTitle, outsideFromToDetail, outsideFromDetail, outsideToDetail, undatedTitle,
    undatedDetail, loggedTwiceTitle, oneCopyDetail, copiesDetail, overlapsTitle, onePairBilledTwiceDetail,
    pairsBilledTwiceDetail, onePairBilledToTwoDetail, pairsBilledToTwoDetail, onePairOneBillableDetail,
    pairsOneBillableDetail, alreadyInvoicedTitle, alreadyInvoicedDetail, severalCurrenciesTitle,
    severalCurrenciesDetail, rowsLeftOutTitle, oneRowLeftOutDetail, rowsLeftOutDetail};

} // namespace tallyline::result_texts
