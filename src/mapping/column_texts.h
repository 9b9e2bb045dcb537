#pragma once

// The sentences shown beside a column dropdown: the preview's lead, the fit warnings and
// the links that fix them. The mapping and the command-line tool write them in English;
// the screens translate the same constants, so the translatable list takes them from here.
// Plain constants, so the Qt-free libraries can include them.

#include <array>
#include <string_view>

namespace tallyline::column_texts {

// The samples are cell texts and stay as written.
inline constexpr std::string_view previewLead = "e.g. {samples}";

// Fit warnings. "{value}" is a cell text as written; "{reading}" what it is read as now:
// "25" for a decimal comma, the day ("2024-04-03") for a date.
inline constexpr std::string_view fewHours = "Few of these values read as hours.";
inline constexpr std::string_view fewAmounts = "Few of these values read as amounts.";
inline constexpr std::string_view yesNoRates = "These values are yes/no flags, not rates.";
inline constexpr std::string_view fewDates = "Few of these values read as dates.";
inline constexpr std::string_view manyFlagValues = "This column holds more than five different values.";
inline constexpr std::string_view notNames = "Most of these values look like times, dates or yes/no flags.";
inline constexpr std::string_view decimalComma = "These values use a decimal comma: {value} is read as {reading}.";
inline constexpr std::string_view foreignNo = "\u201C{value}\u201D means no, but counts as billable.";
inline constexpr std::string_view readDayFirst
    = "No date shows whether the day or the month comes first: {value} is read day first, as {reading}.";
inline constexpr std::string_view readMonthFirst
    = "No date shows whether the day or the month comes first: {value} is read month first, as {reading}.";
inline constexpr std::string_view timesOfDay = "These values are times of day, not durations.";
inline constexpr std::string_view fewTimes = "Few of these values read as times.";

// What fixes a warning or an unfitting column: the decimal-comma switch, the other date
// order, counting hours from the start and end columns, and a better column by its header.
inline constexpr std::string_view readWithDecimalComma = "Read with a decimal comma";
inline constexpr std::string_view readMonthFirstLink = "Read them month first";
inline constexpr std::string_view readDayFirstLink = "Read them day first";
inline constexpr std::string_view countFromStartToEnd = "Count hours from start to end";
inline constexpr std::string_view useColumnInstead = "Use {column} instead";

// Every sentence above, for the translatable list.
inline constexpr std::array all = {previewLead, fewHours, fewAmounts, yesNoRates, fewDates, manyFlagValues, notNames,
    decimalComma, foreignNo, readDayFirst, readMonthFirst, timesOfDay, fewTimes, readWithDecimalComma,
    readMonthFirstLink, readDayFirstLink, countFromStartToEnd, useColumnInstead};

} // namespace tallyline::column_texts
