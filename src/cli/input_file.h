#pragma once

#include "cli/command_line.h"
#include "table_input/loaded_table.h"

namespace tallyline {

// Loads the command line's file (with the user-file limit, or --max-bytes) or the
// built-in sample (as "sample-time.csv" with the intake's default limit, as the app
// does). Throws TableInputError for anything the user should be told.
LoadedTable loadCommandLineInput(const CommandLine& line);

} // namespace tallyline
