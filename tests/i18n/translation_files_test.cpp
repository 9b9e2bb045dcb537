// The translation files against the texts the screens translate: every file complete,
// every value keeping its key's markers, and the list of texts itself in step with the
// descriptor and with what the analysis produces.

#include "analysis/result_texts.h"
#include "analysis/timesheet_analysis.h"
#include "analysis/timesheet_tool.h"
#include "i18n/language_state.h"
#include "i18n/translatable_texts.h"
#include "table_input/file_intake.h"
#include "mapping/auto_mapping.h"
#include "qt_support/qt_text.h"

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
        texts.append(toQString(text));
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

// A text the results screen translates: a label as it is, or a sentence's key with the
// values filled into it.
struct ShownText {
    std::string where;
    QString text;
    TranslationValues values = {};
};

ShownText shownSentence(std::string where, const KeyedText& sentence)
{
    ShownText shown{.where = std::move(where), .text = toQString(sentence.key)};
    for (const auto& [name, value] : sentence.values)
        shown.values.emplace_back(toQString(name), toQString(value));
    return shown;
}

// The analysis texts the results screen passes to translate, from runs that produce
// every kind of finding and summary sentence, at a long-day threshold other than the
// default. The rounding sentence is carried whole and has no entry.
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
    const std::string noFixes = "client,hours,billable,rate\nNorthwind,3,yes,40\n";
    for (const AnalysisResult& result : {analyse(sample), analyse(lowShare), analyse(sample, {{"maxday", "8"}}, rounded),
             analyse(noFixes)}) {
        for (const Metric& metric : result.metrics)
            shown.push_back({"metric label", toQString(metric.label)});
        for (const KeyedText& sentence : result.summaryText) {
            if (sentence.key != result_texts::wholeSentence)
                shown.push_back(shownSentence("summary", sentence));
        }
        for (const Finding& finding : result.findings) {
            shown.push_back(shownSentence("finding title", finding.titleText));
            shown.push_back(shownSentence("finding detail", finding.detailText));
        }
        for (const ResultTable& table : result.tables) {
            shown.push_back({"table title", toQString(table.title)});
            for (const std::string& column : table.columns)
                shown.push_back({"column caption", toQString(column)});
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
        EXPECT_TRUE(texts.contains(toQString(text))) << text;
}

TEST(TranslatableTexts, HoldTheAnalysisTextsTheResultsScreenTranslates)
{
    const QStringList texts = canonicalTexts();
    const auto shown = analysisTextsShown();
    ASSERT_FALSE(shown.empty());
    for (const ShownText& item : shown)
        EXPECT_TRUE(texts.contains(item.text)) << item.where << ": " << item.text.toStdString();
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
            // A few words are the same in some languages ("Date" in French).
            const bool sameWord = file.value(item.text).toString() == item.text;
            const QString translated = state.translate(item.text, item.values);
            if (!sameWord) {
                EXPECT_NE(translated, fillPlaceholders(item.text, item.values)) << item.where;
            }
            for (const TranslationValue& value : item.values)
                EXPECT_TRUE(translated.contains(value.value)) << translated.toStdString();
        }
    }
}
