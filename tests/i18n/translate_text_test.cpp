/*
 * Tests how texts are translated. translateWith looks a text up in a table for a language and
 * fills its placeholders. It picks the plural form that matches the count. When no entry matches
 * and no values are given, it tries the number template of the text's first digit run.
 * numberTemplateOf and fillPlaceholders are also checked on their own. Each test walks a list of
 * named cases under SCOPED_TRACE, so a failure names its case.
 */
#include "i18n/translate_text.h"

#include "qt_printers.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>

using namespace tallyline;

namespace {

// Holds a direct entry, number templates keyed by {n}, a text with two named markers, and "{n} of
// {n}", which shows that every {n} takes the same run.
TranslationTable germanTable()
{
    return {
        {QStringLiteral("Findings"), QStringLiteral("Befunde")},
        {QStringLiteral("{n} entries need a look before you invoice."),
            QStringLiteral("{n} Einträge sollten vor der Rechnung geprüft werden.")},
        {QStringLiteral("Only {n}% of logged time is billable."),
            QStringLiteral("Nur {n} % der erfassten Zeit sind abrechenbar.")},
        {QStringLiteral("Version {v} is ready (you have {cur})."),
            QStringLiteral("Version {v} ist da (Sie haben {cur}).")},
        {QStringLiteral("{n} of {n}"), QStringLiteral("{n} von {n}")},
    };
}

// Russian forms of a counted text, each written so that the test sees which was taken.
TranslationTable russianTable()
{
    // Forms are indexed by PluralForm cast to std::size_t, and any form left unset stays an empty
    // QString.
    std::array<QString, pluralFormCount> forms;
    forms[std::size_t(PluralForm::one)] = QStringLiteral("{n} запись");
    forms[std::size_t(PluralForm::few)] = QStringLiteral("{n} записи");
    forms[std::size_t(PluralForm::many)] = QStringLiteral("{n} записей");
    // The other form carries "(other)", so a case that falls back to it is told apart from few.
    forms[std::size_t(PluralForm::other)] = QStringLiteral("{n} записи (other)");
    // Only other is written here, so a count that needs one, few or many still gets this text: n =
    // 1 shows "1 (nur other)".
    std::array<QString, pluralFormCount> onlyOther;
    onlyOther[std::size_t(PluralForm::other)] = QStringLiteral("{n} (nur other)");
    return {
        {QStringLiteral("{n} entries"), Translation(forms)},
        {QStringLiteral("{month}: {n} entries"), Translation(onlyOther)},
    };
}

} // namespace

TEST(TranslateText, LooksUpFillsAndFallsBack)
{
    struct Case {
        const char* name;
        bool german;
        QString text;
        TranslationValues values;
        QString shown;
    };
    // A run starts at an ASCII digit and takes the digits, commas and stops after it. For example,
    // "1,234.5 entries need a look before you invoice." becomes the key "{n} entries need a look
    // before you invoice." with the run "1,234.5", and the German entry takes the run in place of
    // {n}. A second number left in the text ("... invoice. 4") makes a key the table lacks, so the
    // text stays English.
    const Case cases[] = {
        {"english fills placeholders", false, "Version {v} is ready (you have {cur}).",
            {{"v", "1.2.0"}, {"cur", "1.0.1"}}, "Version 1.2.0 is ready (you have 1.0.1)."},
        {"english never uses the number template", false, "3 entries need a look before you invoice.", {},
            "3 entries need a look before you invoice."},
        {"direct entry", true, "Findings", {}, "Befunde"},
        {"direct entry with placeholders", true, "Version {v} is ready (you have {cur}).",
            {{"v", "2"}, {"cur", "1.0.1"}}, "Version 2 ist da (Sie haben 1.0.1)."},
        {"missing entry stays english, filled", true, "Hello {who}", {{"who", "Maren"}}, "Hello Maren"},
        {"count through the number template", true, "3 entries need a look before you invoice.", {},
            "3 Einträge sollten vor der Rechnung geprüft werden."},
        {"the whole run of digits, commas and stops", true, "1,234.5 entries need a look before you invoice.", {},
            "1,234.5 Einträge sollten vor der Rechnung geprüft werden."},
        {"number inside the text", true, "Only 45.0% of logged time is billable.", {},
            "Nur 45.0 % der erfassten Zeit sind abrechenbar."},
        {"every {n} of the entry gets the run", true, "7 of {n}", {}, "7 von 7"},
        {"only the first number is templated", true, "3 entries need a look before you invoice. 4", {},
            "3 entries need a look before you invoice. 4"},
        {"no template when values are given", true, "3 entries need a look before you invoice.", {{"x", "y"}},
            "3 entries need a look before you invoice."},
        {"text without digits and no entry", true, "Search rows", {}, "Search rows"},
        {"a run starts with a digit, not a comma", true, ",5 entries need a look before you invoice.", {},
            ",5 entries need a look before you invoice."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // English gets an empty table, so every text falls back to itself with its values filled.
        const TranslationTable table = c.german ? germanTable() : TranslationTable{};
        EXPECT_EQ(translateWith(table, c.german ? "de" : "en", c.text, c.values), c.shown);
    }
}

TEST(TranslateText, TakesTheFormOfTheCount)
{
    struct Case {
        const char* name;
        const char* language;
        QString text;
        TranslationValues values;
        QString englishOne;
        QString shown;
    };
    const QString entries = QStringLiteral("{n} entries");
    const QString oneEntry = QStringLiteral("{n} entry");
    // The count is read from the value of n. Under the Russian rule, 21 takes one, 3 takes few and
    // 11 takes many. A fraction such as "1.5", or no n at all, takes other, and a missing n leaves
    // {n} unfilled. English treats "1.00" as other, because the count's written decimals are kept.
    // With no table entry, the English one-text and the key are chosen by the English rule even
    // for Russian, so 21 gives "21 rows". With an empty one-text, the key is used even for 1.
    const Case cases[] = {
        {"one", "ru", entries, {{"n", 21}}, oneEntry, "21 запись"},
        {"few", "ru", entries, {{"n", 3}}, oneEntry, "3 записи"},
        {"many", "ru", entries, {{"n", 11}}, oneEntry, "11 записей"},
        {"other, for a fraction", "ru", entries, {{"n", "1.5"}}, oneEntry, "1.5 записи (other)"},
        {"no count is other", "ru", entries, {{"x", 1}}, oneEntry, "{n} записи (other)"},
        {"a form the file lacks is other", "ru", "{month}: {n} entries", {{"n", 1}, {"month", "May"}}, {},
            "1 (nur other)"},
        {"the number template takes the form of its number", "ru", "2 entries", {}, {}, "2 записи"},
        {"english one", "en", entries, {{"n", 1}}, oneEntry, "1 entry"},
        {"english other", "en", entries, {{"n", 2}}, oneEntry, "2 entries"},
        {"english 1.00 is other", "en", entries, {{"n", "1.00"}}, oneEntry, "1.00 entries"},
        {"english keeps the key without a one-text", "en", entries, {{"n", 1}}, {}, "1 entries"},
        {"a missing entry falls back to the english forms", "ru", "{n} rows", {{"n", 1}}, "{n} row", "1 row"},
        {"english forms follow the english rule", "ru", "{n} rows", {{"n", 21}}, "{n} row", "21 rows"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // English has no table.
        const TranslationTable table = c.language == std::string_view("en") ? TranslationTable{} : russianTable();
        // The fifth argument is the English text for one, used when the key is shown untranslated.
        EXPECT_EQ(translateWith(table, c.language, c.text, c.values, c.englishOne), c.shown);
    }
}

TEST(TranslateText, FindsTheFirstNumberRun)
{
    struct Case {
        const char* name;
        QString text;
        std::optional<NumberTemplate> found;
    };
    // The template swaps only the first run for {n}. A trailing stop stays in the run ("4."),
    // while "%" ends it. Non-ASCII digits and an empty text give no template.
    const Case cases[] = {
        {"leading count", "12 entries", NumberTemplate{"{n} entries", "12"}},
        {"grouped decimal", "worth 1,977.50 in total", NumberTemplate{"worth {n} in total", "1,977.50"}},
        {"trailing stop belongs to the run", "ends with 4.", NumberTemplate{"ends with {n}", "4."}},
        {"percent sign is not part of it", "85.5%", NumberTemplate{"{n}%", "85.5"}},
        {"first of two", "1 and 2", NumberTemplate{"{n} and 2", "1"}},
        {"no digit", "Billable hours", std::nullopt},
        {"arabic-indic digits are not ASCII", QString::fromUtf8("٣ entries"), std::nullopt},
        {"empty", "", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(numberTemplateOf(c.text), c.found);
    }
}

TEST(TranslateText, FillsPlaceholdersInTheOrderGiven)
{
    struct Case {
        const char* name;
        QString text;
        TranslationValues values;
        QString filled;
    };
    // Values are filled one after another in the order given. A marker that a value brings in is
    // therefore filled only by a later value: "{a}" with a = "{b}" then b = "y" gives "y". In the
    // reverse order, "{a}" is left as is. Integers are written in plain decimal and doubles in
    // their shortest plain form, so 1234567.25 keeps every digit. Markers without a value stay.
    const Case cases[] = {
        {"every occurrence", "{a}-{a}", {{"a", "x"}}, "x-x"},
        {"a value holding a later marker is filled too", "{a}", {{"a", "{b}"}, {"b", "y"}}, "y"},
        {"a value holding an earlier marker stays", "{b}", {{"a", "x"}, {"b", "{a}"}}, "{a}"},
        {"integer in plain decimal", "{n} rows", {{"n", 1234567}}, "1234567 rows"},
        {"negative integer", "{n}", {{"n", -3}}, "-3"},
        {"double in shortest plain form", "{n}", {{"n", 1.5}}, "1.5"},
        {"double keeps its digits", "{n}", {{"n", 1234567.25}}, "1234567.25"},
        {"unknown marker stays", "{x} and {y}", {{"x", "1"}}, "1 and {y}"},
        {"no values", "{x}", {}, "{x}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(fillPlaceholders(c.text, c.values), c.filled);
    }
}
