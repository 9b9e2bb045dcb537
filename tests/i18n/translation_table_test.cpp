#include "i18n/translation_table.h"

#include "qt_printers.h"

#include <gtest/gtest.h>

using namespace tallyline;

TEST(TranslationTable, KeepsOnlyNonEmptyTexts)
{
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

TEST(TranslationTable, ReadsUtf8)
{
    const auto table = parseTranslationTable(QByteArray(R"({"Language": "Язык", "Later": "後で"})"));
    ASSERT_TRUE(table.has_value());
    EXPECT_EQ(table->value(QStringLiteral("Language")), QString::fromUtf8("Язык"));
    EXPECT_EQ(table->value(QStringLiteral("Later")), QString::fromUtf8("後で"));
}

TEST(TranslationTable, RefusesWhatIsNotAnObject)
{
    struct Case {
        const char* name;
        QByteArray json;
    };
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
    const auto table = parseTranslationTable("{}");
    ASSERT_TRUE(table.has_value());
    EXPECT_TRUE(table->isEmpty());
}
