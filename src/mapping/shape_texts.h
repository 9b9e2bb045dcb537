#pragma once

// The sentence that names a recognised export, and the exports' names. The command line
// writes them in English; the screens translate the same constants, so the translatable
// list takes them from here. Plain constants, so the Qt-free libraries can include them.

#include <array>
#include <string_view>

namespace tallyline::shape_texts {

// "{shape}" is one of the names below.
inline constexpr std::string_view recognised = "Recognised: {shape}. Columns set for it.";
inline constexpr std::string_view toggl = "a Toggl Track detailed report";
inline constexpr std::string_view clockify = "a Clockify detailed report";
inline constexpr std::string_view harvest = "a Harvest detailed time report";
inline constexpr std::string_view kimai = "a Kimai timesheet export";
inline constexpr std::string_view tempo = "a Tempo worklog export from Jira";
inline constexpr std::string_view solidtime = "a solidtime detailed export";

inline constexpr std::array all = {recognised, toggl, clockify, harvest, kimai, tempo, solidtime};

} // namespace tallyline::shape_texts
