#pragma once

#include "analysis/tool_model.h"

namespace tallyline {

// Totals hours by client, project and person, values billable time, and lists the
// entries that would be missed or wrong on an invoice. A pure function of its
// arguments; the default invoice rules (no rate rule, no rounding) change nothing.
// Throws AnalysisError when the timesheet or the hours column is missing, and
// OversizedNumberError (see cell_values.h) for an hours integer beyond 64 bits.
AnalysisResult analyzeTimesheet(
    const LoadedTables& loadedTables, const FieldValues& fieldValues, const InvoiceRules& invoiceRules = {});

} // namespace tallyline
