#pragma once

// The keys of the timesheet tool's input and fields, each written only here: the field
// values, the command line, the column checks and the screens all name a field by its
// key, and a mistyped constant does not compile where a mistyped text would.

#include <string_view>

namespace tallyline::field_keys {

inline constexpr std::string_view timesheetInput = "time";

// Column fields.
inline constexpr std::string_view hours = "hours";
inline constexpr std::string_view client = "client";
inline constexpr std::string_view project = "project";
inline constexpr std::string_view person = "person";
inline constexpr std::string_view date = "date";
inline constexpr std::string_view billable = "billable";
inline constexpr std::string_view rate = "rate";
inline constexpr std::string_view amount = "amount";
inline constexpr std::string_view task = "task";
inline constexpr std::string_view description = "description";
inline constexpr std::string_view start = "start";
inline constexpr std::string_view end = "end";
inline constexpr std::string_view invoiced = "invoiced";
inline constexpr std::string_view currency = "currency";

// Options.
inline constexpr std::string_view rateDefault = "rate_default";
inline constexpr std::string_view maxDay = "maxday";
// "yes" means the numbers use a decimal comma.
inline constexpr std::string_view decimalComma = "decimal_comma";
// "yes" reads the words for "no" of every language the program speaks as not billable.
inline constexpr std::string_view yesNoAnyLanguage = "yes_no_any_language";

} // namespace tallyline::field_keys
