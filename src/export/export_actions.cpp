/*
 * Wires the results screen's two export actions to saveExport, taking each file's name, contents
 * and confirmation from the CSV and HTML builders.
 */
#include "export/export_actions.h"

#include "analysis/dates.h"
#include "export/csv_export.h"
#include "export/html_report.h"

namespace tallyline {

void exportCsv(QWidget* screen, const ResultTable& table, const ExportServices& services)
{
    saveExport(screen, csvFileName(table), tableToCsv(table), csvSavedMessage(table), services);
}

void exportReport(QWidget* screen, const AnalysisResult& result, const Clock& clock, const ExportServices& services)
{
    const QDate today = clock.today();
    // The local day is turned into the date text that the report header prints.
    const std::string reportDate = dayKey({.year = today.year(), .month = today.month(), .day = today.day()});
    saveExport(
        screen, reportFileName, buildHtmlReport(result, reportDate, makerWebAddress()), reportSavedMessage, services);
}

} // namespace tallyline
