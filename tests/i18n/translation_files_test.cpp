// The translation files against the texts the screens translate: every file complete,
// every value keeping its key's markers, and the list of texts itself in step with the
// descriptor and with what the analysis produces.

#include "analysis/timesheet_analysis.h"
#include "analysis/timesheet_tool.h"
#include "i18n/language_state.h"
#include "i18n/translatable_texts.h"
#include "table_input/file_intake.h"
#include "mapping/auto_mapping.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>

#include "qt_printers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using namespace tallyline;

namespace {

QString qText(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

QStringList nonEnglishCodes()
{
    QStringList codes;
    for (const Language& language : supportedLanguages()) {
        if (language.code != u"en")
            codes.append(language.code);
    }
    return codes;
}

QString translationFilePath(const QString& code)
{
    return QStringLiteral(TALLYLINE_ASSET_ROOT "/assets/l10n/") + code + QStringLiteral(".json");
}

QJsonObject readTranslationFile(const QString& code)
{
    QFile file(translationFilePath(code));
    if (!file.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "cannot open " << file.fileName().toStdString();
        return {};
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << code.toStdString() << ": " << error.errorString().toStdString();
    EXPECT_TRUE(document.isObject()) << code.toStdString();
    return document.object();
}

QStringList canonicalTexts()
{
    QStringList texts;
    for (const std::string_view text : texts::translatableTexts())
        texts.append(qText(text));
    return texts;
}

// Everything a translation must carry over unchanged: placeholder markers, the digits
// written into a key, and line breaks. Sorted, so their order may change.
QStringList markersOf(const QString& text)
{
    static const QRegularExpression marker(QStringLiteral("\\{[A-Za-z_]+\\}|[0-9]+|\\n"));
    QStringList found;
    for (auto match = marker.globalMatch(text); match.hasNext();)
        found.append(match.next().captured());
    found.sort();
    return found;
}

AnalysisResult analyse(const std::string& csv, const FieldValues& overrides = {}, const InvoiceRules& rules = {})
{
    LoadedTables tables;
    tables.emplace("time", loadTable(csv, "time.csv"));
    FieldValues values = autoMap(timesheetTool, tables, defaultFieldValues(timesheetTool));
    for (const auto& [key, value] : overrides)
        values[key] = value;
    return analyzeTimesheet(tables, values, rules);
}

struct ShownText {
    std::string where;
    QString text;
};

// The analysis texts the results screen passes to translate, from runs that produce
// every kind of finding. A client's ": ready to invoice" title carries the client's
// name and cannot have an entry; the summary holds several numbers, which the number
// template does not cover.
std::vector<ShownText> analysisTextsShown()
{
    const std::string sample(timesheetTool.inputs.front().sampleCsv);
    const std::string lowShare = "date,client,project,person,hours,billable,rate\n"
                                 "2026-11-02,Northwind,Web,Maren,1,yes,40\n"
                                 "2026-11-02,Northwind,Web,Maren,3,no,40\n";
    std::vector<ShownText> shown;
    // Rounding adds a metric and a column to every group table.
    InvoiceRules rounded;
    rounded.rounding.incrementMinutes = 15;
    for (const AnalysisResult& result : {analyse(sample), analyse(lowShare), analyse(sample, {}, rounded)}) {
        for (const Metric& metric : result.metrics)
            shown.push_back({"metric label", qText(metric.label)});
        for (const Finding& finding : result.findings) {
            if (!finding.title.ends_with(": ready to invoice"))
                shown.push_back({"finding title", qText(finding.title)});
            shown.push_back({"finding detail", qText(finding.detail)});
        }
        for (const ResultTable& table : result.tables) {
            shown.push_back({"table title", qText(table.title)});
            for (const std::string& column : table.columns)
                shown.push_back({"column caption", qText(column)});
        }
    }
    return shown;
}

} // namespace

TEST(TranslatableTexts, AreEachListedOnce)
{
    const QStringList texts = canonicalTexts();
    EXPECT_EQ(QSet<QString>(texts.begin(), texts.end()).size(), texts.size());
}

TEST(TranslatableTexts, HoldTheDescriptorTextsTheInputScreenShows)
{
    const QStringList texts = canonicalTexts();
    std::vector<std::string_view> shown = {timesheetTool.tagline, timesheetTool.description, timesheetTool.runLabel};
    for (const InputSpec& input : timesheetTool.inputs) {
        shown.push_back(input.label);
        shown.push_back(input.hint);
    }
    for (const FieldSpec& field : timesheetTool.fields) {
        shown.push_back(field.label);
        if (!field.help.empty())
            shown.push_back(field.help);
    }
    for (const std::string_view text : shown)
        EXPECT_TRUE(texts.contains(qText(text))) << text;
}

TEST(TranslatableTexts, HoldTheAnalysisTextsTheResultsScreenTranslates)
{
    const QStringList texts = canonicalTexts();
    const auto shown = analysisTextsShown();
    ASSERT_FALSE(shown.empty());
    for (const ShownText& item : shown) {
        const auto numbered = numberTemplateOf(item.text);
        const bool listed = texts.contains(item.text) || (numbered && texts.contains(numbered->key));
        EXPECT_TRUE(listed) << item.where << ": " << item.text.toStdString();
    }
}

TEST(TranslationFiles, ThereIsOneForEveryLanguageButEnglish)
{
    QStringList found = QDir(QStringLiteral(TALLYLINE_ASSET_ROOT "/assets/l10n"))
                            .entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name);
    for (QString& name : found)
        name.chop(5);
    QStringList expected = nonEnglishCodes();
    expected.sort();
    EXPECT_EQ(found, expected);
}

TEST(TranslationFiles, TranslateEveryScreenTextAndNothingElse)
{
    const QStringList texts = canonicalTexts();
    for (const QString& code : nonEnglishCodes()) {
        SCOPED_TRACE(code.toStdString());
        const QJsonObject file = readTranslationFile(code);
        for (const QString& text : texts) {
            const QJsonValue value = file.value(text);
            EXPECT_TRUE(value.isString() && !value.toString().isEmpty()) << "no translation of: " << text.toStdString();
        }
        for (const QString& key : file.keys())
            EXPECT_TRUE(texts.contains(key)) << "not a text the screens show: " << key.toStdString();
    }
}

TEST(TranslationFiles, KeepTheMarkersNumbersAndLineBreaksOfTheirKeys)
{
    for (const QString& code : nonEnglishCodes()) {
        SCOPED_TRACE(code.toStdString());
        const QJsonObject file = readTranslationFile(code);
        for (auto member = file.begin(); member != file.end(); ++member) {
            EXPECT_EQ(markersOf(member.value().toString()), markersOf(member.key()))
                << member.key().toStdString() << " -> " << member.value().toString().toStdString();
        }
    }
}

TEST(TranslationFiles, TranslateTheAnalysisOfTheSample)
{
    const auto shown = analysisTextsShown();
    auto assets = std::make_shared<DirectoryAssetBundle>(QDir(QStringLiteral(TALLYLINE_ASSET_ROOT)));
    for (const QString& code : nonEnglishCodes()) {
        SCOPED_TRACE(code.toStdString());
        const QJsonObject file = readTranslationFile(code);
        LanguageState state({.assets = assets});
        state.loadLanguage(code);
        for (const ShownText& item : shown) {
            const auto numbered = numberTemplateOf(item.text);
            const QString key = file.contains(item.text) || !numbered ? item.text : numbered->key;
            // A few words are the same in some languages ("Date" in French).
            const bool sameWord = file.value(key).toString() == key;
            const QString translated = state.translate(item.text);
            if (!sameWord) {
                EXPECT_NE(translated, item.text) << item.where;
            }
            if (numbered) {
                EXPECT_TRUE(translated.contains(numbered->number)) << translated.toStdString();
            }
        }
    }
}
