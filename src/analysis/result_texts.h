#pragma once

// The keys of the analysis's sentences (see KeyedText in descriptor_and_result.h). The screens
// translate each one; the translatable list holds every key, which a test checks.

#include <string_view>

namespace tallyline::result_texts {

// Summary; the values are formatted as the metrics show them.
inline constexpr std::string_view overview =
    "{logged} hours logged, {billable} billable ({share}), worth {value} across {clients} clients.";
inline constexpr std::string_view entriesNeedALook = "{n} entries need a look before you invoice.";
inline constexpr std::string_view noEntriesNeedFixing = "No entries need fixing.";
// A sentence carried whole, which every screen shows in English: the rounding sentence,
// whose forms have no translations yet.
inline constexpr std::string_view wholeSentence = "{sentence}";

// Findings.
inline constexpr std::string_view noClientTitle = "Billable time without a client";
inline constexpr std::string_view noClientDetail =
    "{n} entries are billable but have no client, so they will be missed on invoices.";
inline constexpr std::string_view noRateTitle = "Billable time without a rate";
inline constexpr std::string_view noRateDetail =
    "{n} billable entries have no rate. Set a default rate or add rates to value them.";
inline constexpr std::string_view longDaysTitle = "Very long days";
inline constexpr std::string_view longDaysDetail =
    "{n} person-days have more than {threshold} hours: check for double entries.";
inline constexpr std::string_view lowShareTitle = "Low billable share";
// The share in per cent with one decimal, without the sign.
inline constexpr std::string_view lowShareDetail = "Only {n}% of logged time is billable.";
inline constexpr std::string_view readyToInvoiceTitle = "{client}: ready to invoice";
inline constexpr std::string_view readyToInvoiceDetail = "{n} billable hours.";

} // namespace tallyline::result_texts
