// Each tax treatment, a credit note and each profile, written and checked by the European
// standard's business rules (the validator runs them in node). Without node there is
// nothing to run them, and the cases are skipped.

#include "documents/e_invoice.h"
#include "run_program.h"
#include "sample_invoices.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iostream>

using namespace tallyline;

namespace {

// Runs the validator on `file`: its exit code and what it printed.
std::pair<int, std::string> validate(const std::filesystem::path& file)
{
    const auto run
        = testing_support::runProgram({"bash", TALLYLINE_EINVOICE_VALIDATOR, file.string()}, file.string() + ".out");
    return {run.exitCode, run.output};
}

struct Case {
    const char* name;
    IssuedInvoice invoice;
};

std::vector<Case> cases()
{
    IssuedInvoice credit = creditNoteFor(samples::standard(), "2026-12-20");
    credit.number = "2026-008";
    IssuedInvoice outsideByTaxNumber = samples::withProfile(samples::outsideScope(), "peppol");
    outsideByTaxNumber.seller.taxNumber = "22/815/08154";
    IssuedInvoice reverseCredit
        = creditNoteFor(samples::withProfile(samples::reverseCharge(), "xrechnung"), "2026-12-20");
    reverseCredit.number = "2026-009";
    return {
        {"standard-core", samples::standard()},
        {"reverse-charge-core", samples::reverseCharge()},
        {"exempt-core", samples::exempt()},
        {"outside-scope-core", samples::outsideScope()},
        {"standard-peppol", samples::withProfile(samples::standard(), "peppol")},
        {"reverse-charge-peppol", samples::withProfile(samples::reverseCharge(), "peppol")},
        {"outside-scope-peppol-tax-number", outsideByTaxNumber},
        {"standard-xrechnung", samples::withProfile(samples::standard(), "xrechnung")},
        {"exempt-xrechnung", samples::withProfile(samples::exempt(), "xrechnung")},
        {"credit-note-core", credit},
        {"credit-note-reverse-charge-xrechnung", reverseCredit},
    };
}

} // namespace

TEST(EInvoiceValidation, EveryTreatmentProfileAndCreditNotePassesTheStandardsRules)
{
    if (!testing_support::programIsInstalled("node"))
        GTEST_SKIP() << "node is not installed, so the rules cannot run";
    const std::filesystem::path folder
        = std::filesystem::temp_directory_path() / ("tallyline-einvoice-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    std::vector<std::filesystem::path> files;
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.name);
        const std::filesystem::path file = folder / (std::string(c.name) + ".xml");
        std::ofstream(file, std::ios::binary) << eInvoiceXml(c.invoice);
        const auto [code, output] = validate(file);
        // Warnings are advice; a fatal rule failing, or the validator not running, fails.
        EXPECT_EQ(code, 0) << output;
        EXPECT_EQ(output.find("[fatal]"), std::string::npos) << output;
        std::cout << c.name << ": " << (output.empty() ? "no rule failed\n" : output);
    }
    // The rules do catch a fault: reverse charge written as standard rated at 0 %.
    std::string wrong = eInvoiceXml(samples::reverseCharge());
    for (std::size_t at = wrong.find("<cbc:ID>AE</cbc:ID>"); at != std::string::npos;
         at = wrong.find("<cbc:ID>AE</cbc:ID>"))
        wrong.replace(at, 19, "<cbc:ID>S</cbc:ID>");
    const std::filesystem::path wrongFile = folder / "reverse-charge-as-standard.xml";
    std::ofstream(wrongFile, std::ios::binary) << wrong;
    const auto [code, output] = validate(wrongFile);
    EXPECT_EQ(code, 1) << output;
    EXPECT_NE(output.find("[fatal]"), std::string::npos) << output;
    std::filesystem::remove_all(folder);
}
