#pragma once

// The rates file of the command line: a CSV file of rate rules under the header
// scope,client,project,person,rate.

#include "analysis/invoice_rules.h"

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace tallyline {

// A rates file that cannot become rules. The message is one complete English sentence
// naming the line at fault.
class RatesFileError : public std::runtime_error {
public:
    explicit RatesFileError(std::string_view message)
        : std::runtime_error(std::string(message))
    { }
};

// The rules of a rates file, in file order. The text is decoded as a timesheet is
// (UTF-8 or UTF-16 with byte-order mark, else ISO-8859-1) and split at commas,
// semicolons or tabs, whichever the file uses; a field may be quoted. Blank lines are
// skipped. Each line names its scope (client, project, person or person-project, any
// case), fills exactly the names that scope uses (a project rule's client may be
// empty, for entries without one) and a rate, where a comma is a decimal point.
// Throws RatesFileError for a missing header, a wrong number of fields, an unknown
// scope, a missing or extra name, a rate that is not a finite number, or a rule that
// repeats an earlier line's names.
std::vector<RateRule> readRatesFile(std::string bytes);

} // namespace tallyline
