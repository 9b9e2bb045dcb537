#pragma once

// The two actions of the results screen that write files.

#include "analysis/descriptor_and_result.h"
#include "export/save_export.h"

class QWidget;

namespace tallyline {

// Every row of the table as "tallyline-<slug>.csv", confirmed with "<title> saved.".
void exportCsv(QWidget* screen, const ResultTable& table, const ExportServices& services);

// The whole result as "tallyline-report.html", dated by the local clock.
void exportReport(QWidget* screen, const AnalysisResult& result, const Clock& clock, const ExportServices& services);

} // namespace tallyline
