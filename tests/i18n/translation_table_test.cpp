/*
 * Tests parseTranslationTable, which reads JSON text into a TranslationTable. A member whose value
 * is a non-empty string becomes a plain entry. A member whose value is an object becomes a counted
 * text if it has an other form. Every other member is dropped. Input whose top level is not a JSON
 * object gives no table at all.
 */
#include "i18n/translation_table.h"

#include "qt_printers.h"

#include <gtest/gtest.h>

#include <array>

using namespace tallyline;

TEST(TranslationTable, KeepsOnlyNonEmptyTexts)
{
    // The empty string, the number, null, the list and the flag are dropped. "Object" names no
    // plural form, so it has no other and is dropped too.
    const auto table = parseTranslationTable(R"({
        "Findings": "Befunde",
        "Empty": "",
        "Number": 3,
        "Null": null,
        "List": ["a"],
        "Object": {"a": "b"},
        "Flag": true,
        "{n} rows": "{n} Zeilen"
    })");
    ASSERT_TRUE(table.has_value());
    const TranslationTable expected = {
        {QStringLiteral("Findings"), QStringLiteral("Befunde")},
        {QStringLiteral("{n} rows"), QStringLiteral("{n} Zeilen")},
    };
    EXPECT_EQ(*table, expected);
}

TEST(TranslationTable, ReadsTheFormsOfACountedText)
{
    // In "{n} rows", the unknown name "plural", the number under "one" and the empty "two" are
    // skipped, leaving only other. "{n} pairs" and "{n} days" lack other, so neither is kept.
    const auto table = parseTranslationTable(QByteArray(R"({
        "{n} entries": {"one": "{n} запись", "few": "{n} записи", "many": "{n} записей", "other": "{n} записи"},
        "{n} rows": {"other": "{n} 行", "plural": "ignored", "one": 1, "two": ""},
        "{n} pairs": {"one": "{n} Paar"},
        "{n} days": {}
    })"));
    ASSERT_TRUE(table.has_value());
    std::array<QString, pluralFormCount> russian;
    russian[std::size_t(PluralForm::one)] = QString::fromUtf8("{n} запись");
    russian[std::size_t(PluralForm::few)] = QString::fromUtf8("{n} записи");
    russian[std::size_t(PluralForm::many)] = QString::fromUtf8("{n} записей");
    russian[std::size_t(PluralForm::other)] = QString::fromUtf8("{n} записи");
    std::array<QString, pluralFormCount> chinese;
    chinese[std::size_t(PluralForm::other)] = QString::fromUtf8("{n} 行");
    // Without "other" a counted text has no text for most counts, so it stays English.
    const TranslationTable expected = {
        {QStringLiteral("{n} entries"), Translation(russian)},
        {QStringLiteral("{n} rows"), Translation(chinese)},
    };
    EXPECT_EQ(*table, expected);
    EXPECT_EQ(table->value(QStringLiteral("{n} entries")).textOf(PluralForm::many), QString::fromUtf8("{n} записей"));
    // textOf for a form that was not written gives the other text.
    EXPECT_EQ(table->value(QStringLiteral("{n} rows")).textOf(PluralForm::one), QString::fromUtf8("{n} 行"));
}

TEST(TranslationTable, ReadsUtf8)
{
    const auto table = parseTranslationTable(QByteArray(R"({"Language": "Язык", "Later": "後で"})"));
    ASSERT_TRUE(table.has_value());
    // A plain entry keeps its translation in text, and non-Latin UTF-8 reads through unchanged.
    EXPECT_EQ(table->value(QStringLiteral("Language")).text, QString::fromUtf8("Язык"));
    EXPECT_EQ(table->value(QStringLiteral("Later")).text, QString::fromUtf8("後で"));
}

TEST(TranslationTable, RefusesWhatIsNotAnObject)
{
    struct Case {
        const char* name;
        QByteArray json;
    };
    // Broken JSON and valid JSON with a list or string at the top level are refused alike.
    const Case cases[] = {
        {"empty file", ""},
        {"list", R"(["Findings", "Befunde"])"},
        {"text", R"("Findings")"},
        {"cut off", R"({"Findings": "Befunde")"},
        {"trailing comma", R"({"Findings": "Befunde",})"},
        {"not json", "Findings=Befunde"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(parseTranslationTable(c.json).has_value());
    }
}

TEST(TranslationTable, AnEmptyObjectIsAnEmptyTable)
{
    // "{}" gives a table that is present but empty, which is not the same as a failed read.
    const auto table = parseTranslationTable("{}");
    ASSERT_TRUE(table.has_value());
    EXPECT_TRUE(table->isEmpty());
}
