// The translation files against the texts the screens translate: every file complete,
// every value keeping its key's markers, and the list of texts itself in step with the
// descriptor and with every sentence the analysis and the column checks write.

#include "analysis/analysis_error.h"
#include "analysis/field_keys.h"
#include "analysis/result_texts.h"
#include "analysis/timesheet_analysis.h"
#include "analysis/timesheet_tool.h"
#include "i18n/language_state.h"
#include "i18n/plural_rules.h"
#include "i18n/translatable_texts.h"
#include "mapping/auto_mapping.h"
#include "mapping/column_check.h"
#include "mapping/column_texts.h"
#include "qt_support/qt_text.h"
#include "table_input/file_intake.h"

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
#include <set>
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

QStringList countedKeys()
{
    QStringList keys;
    for (const CountedText& text : texts::countedTexts())
        keys.append(toQString(text.key));
    return keys;
}

// A translation's texts: the text itself, or each form of a counted text.
QStringList textsOf(const QJsonValue& value)
{
    if (!value.isObject())
        return {value.toString()};
    QStringList texts;
    const QJsonObject forms = value.toObject();
    for (auto form = forms.begin(); form != forms.end(); ++form)
        texts.append(form.value().toString());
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

AnalysisResult analyse(const std::string& csv, const FieldValues& overrides = {}, const InvoiceRules& rules = {},
    const TimeOptions& timeOptions = {})
{
    LoadedTables tables;
    tables.emplace("time", loadTable(csv, "time.csv"));
    FieldValues values = autoMap(timesheetTool, tables, defaultFieldValues(timesheetTool));
    for (const auto& [key, value] : overrides)
        values[key] = value;
    return analyzeTimesheet(tables, values, rules, timeOptions);
}

TimeOptions periodOf(std::optional<CalendarDate> from, std::optional<CalendarDate> to)
{
    return {.period = {.from = from, .to = to}};
}

InvoiceRules entryChecks(std::vector<std::int64_t> leftOutRows = {})
{
    return {.entryChecks = {.checkOverlaps = true, .leftOutRows = std::move(leftOutRows)}};
}

// Runs that between them write every sentence of the analysis, with a long-day
// threshold other than the default, a period of each shape, and each count that changes
// the English (one copy, row or pair, or more).
std::vector<AnalysisResult> analysesOfEveryKind()
{
    const std::string sample(timesheetTool.inputs.front().sampleCsv);
    const std::string lowShare = "date,client,project,person,hours,billable,rate\n"
                                 "2026-11-02,Northwind,Web,Maren,1,yes,40\n"
                                 "2026-11-02,Northwind,Web,Maren,3,no,40\n";
    // Rounding adds a metric and a column to every group table.
    InvoiceRules rounded;
    rounded.rounding.incrementMinutes = 15;
    const std::string noFixes = "client,hours,billable,rate\nNorthwind,3,yes,40\n";

    // One entry in November, one in October, one without a date.
    const std::string dated = "date,client,hours,billable,rate\n"
                              "2026-11-02,Northwind,1,yes,40\n2026-10-30,Northwind,2,yes,40\n,Northwind,3,yes,40\n";
    const CalendarDate first{2026, 11, 1};
    const CalendarDate last{2026, 11, 30};

    // Pairs of entries whose times overlap, and copies of one entry.
    const FieldValues times = {{std::string(field_keys::start), "start"}, {std::string(field_keys::end), "end"}};
    const std::string header = "date,client,person,hours,billable,rate,start,end\n";
    const std::string sameClient = "2026-11-02,A,Maren,2,yes,90,09:00,11:00\n2026-11-02,A,Maren,1,yes,80,10:00,11:00\n";
    const std::string twoClients = "2026-11-03,A,Tobin,2,yes,90,09:00,11:00\n2026-11-03,B,Tobin,1,yes,90,10:00,11:00\n";
    const std::string oneBillable = "2026-11-04,A,Ina,2,yes,90,09:00,11:00\n2026-11-04,A,Ina,1,no,90,10:00,11:00\n";
    const std::string noneBillable = "2026-11-05,A,Kim,2,no,90,09:00,11:00\n2026-11-05,A,Kim,1,no,90,10:00,11:00\n";
    const std::string copied = "2026-11-06,A,Lee,1,yes,90,,\n2026-11-06,A,Lee,1,yes,90,,\n";
    const std::string copiedAgain = "2026-11-06,A,Lee,1,yes,90,,\n";

    // Invoiced entries and two currencies.
    const FieldValues invoicing
        = {{std::string(field_keys::invoiced), "invoiced"}, {std::string(field_keys::currency), "currency"}};
    const std::string invoiced = "date,client,hours,billable,rate,invoiced,currency\n"
                                 "2026-11-02,A,1,yes,90,yes,USD\n2026-11-02,A,2,yes,90,no,USD\n"
                                 "2026-11-02,B,3,yes,90,no,EUR\n2026-11-03,B,1,yes,90,no,EUR\n";

    std::vector<AnalysisResult> results = {analyse(sample), analyse(lowShare),
        analyse(sample, {{"maxday", "8"}}, rounded), analyse(noFixes), analyse(dated, {}, {}, periodOf(first, last)),
        analyse(dated, {}, {}, periodOf(first, std::nullopt)), analyse(dated, {}, {}, periodOf(std::nullopt, last)),
        analyse(header + sameClient + copied, times, entryChecks()),
        analyse(header + twoClients + copied + copiedAgain, times, entryChecks()),
        analyse(header + sameClient + oneBillable, times, entryChecks()),
        analyse(header + twoClients + sameClient, times, entryChecks()),
        analyse(header + oneBillable, times, entryChecks()),
        analyse(header + oneBillable + noneBillable, times, entryChecks()),
        analyse(invoiced, invoicing, entryChecks({4})), analyse(invoiced, invoicing, entryChecks({4, 5}))};
    // The rounding sentence of every direction and unit, the increment of one minute among them.
    for (const RoundingUnit unit : {RoundingUnit::entry, RoundingUnit::day}) {
        for (const RoundingDirection direction :
            {RoundingDirection::up, RoundingDirection::nearest, RoundingDirection::down}) {
            InvoiceRules rules;
            rules.rounding
                = {.incrementMinutes = unit == RoundingUnit::day ? 1 : 6, .direction = direction, .unit = unit};
            results.push_back(analyse(noFixes, {}, rules));
        }
    }
    return results;
}

// The error of a period without entries, of every shape: from and to, from, to, each with
// dates the file has and with none that reads.
std::vector<KeyedText> emptyPeriodErrors()
{
    const std::string dated = "date,client,hours,billable,rate\n2026-10-30,Northwind,2,yes,40\n";
    const std::string undated = "date,client,hours,billable,rate\nsoon,Northwind,2,yes,40\n";
    const CalendarDate first{2026, 11, 1};
    const CalendarDate last{2026, 11, 30};
    std::vector<KeyedText> errors;
    for (const std::string* csv : {&dated, &undated}) {
        for (const TimeOptions& time :
            {periodOf(first, last), periodOf(first, std::nullopt), periodOf(std::nullopt, CalendarDate{2026, 10, 1})}) {
            try {
                analyse(*csv, {}, {}, time);
                ADD_FAILURE() << "no error";
            } catch (const AnalysisError& error) {
                EXPECT_TRUE(error.text().has_value()) << error.what();
                if (error.text()) {
                    EXPECT_EQ(englishText(*error.text()), error.what());
                    errors.push_back(*error.text());
                }
            }
        }
    }
    return errors;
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

// The analysis texts the results screen passes to translate. The rounding sentence is
// carried whole and has no entry.
std::vector<ShownText> analysisTextsShown()
{
    std::vector<ShownText> shown;
    for (const AnalysisResult& result : analysesOfEveryKind()) {
        for (const Metric& metric : result.metrics)
            shown.push_back({"metric label", toQString(metric.label)});
        for (const KeyedText& sentence : result.summaryText)
            shown.push_back(shownSentence("summary", sentence));
        for (const Finding& finding : result.findings) {
            shown.push_back(shownSentence("finding title", finding.titleText));
            shown.push_back(shownSentence("finding detail", finding.detailText));
        }
        for (const ResultTable& table : result.tables) {
            shown.push_back({"table title", toQString(table.title)});
            for (const std::string& column : table.columns)
                shown.push_back({"column caption", toQString(column)});
            for (const KeyedText& problem : table.problemTexts.value_or(std::vector<KeyedText>{}))
                shown.push_back(shownSentence("problem cell", problem));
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

TEST(TranslatableTexts, ListEveryCountedTextOnceAmongThem)
{
    const QStringList texts = canonicalTexts();
    const QStringList counted = countedKeys();
    EXPECT_EQ(QSet<QString>(counted.begin(), counted.end()).size(), counted.size());
    for (const CountedText& text : texts::countedTexts()) {
        SCOPED_TRACE(text.key);
        EXPECT_TRUE(texts.contains(toQString(text.key)));
        EXPECT_TRUE(text.key.find("{n}") != std::string_view::npos);
        // The English for one is the same sentence: it keeps every marker of the key.
        if (!text.englishOne.empty()) {
            EXPECT_EQ(markersOf(toQString(text.englishOne)), markersOf(toQString(text.key)));
            EXPECT_NE(text.englishOne, text.key);
        }
    }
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

// Every sentence the analysis or the column checks write is a key of the list, so the
// translation files (checked against the list below) translate each one. The analysis
// writes each finding and summary sentence by a key of result_texts.h, and the runs
// above write every one of those keys.
TEST(TranslatableTexts, HoldEverySentenceTheAnalysisAndTheColumnChecksWrite)
{
    const QStringList texts = canonicalTexts();
    std::set<std::string_view> written;
    for (const AnalysisResult& result : analysesOfEveryKind()) {
        for (const KeyedText& sentence : result.summaryText)
            written.insert(sentence.key);
        for (const Finding& finding : result.findings) {
            EXPECT_EQ(englishText(finding.titleText), finding.title);
            EXPECT_EQ(englishText(finding.detailText), finding.detail);
            written.insert(finding.titleText.key);
            written.insert(finding.detailText.key);
        }
        for (const ResultTable& table : result.tables) {
            if (!table.problemTexts)
                continue;
            ASSERT_EQ(table.problemTexts->size(), table.rows.size());
            for (std::size_t row = 0; row < table.rows.size(); ++row) {
                EXPECT_EQ(englishText((*table.problemTexts)[row]), table.rows[row].back());
                written.insert((*table.problemTexts)[row].key);
            }
        }
    }
    for (const KeyedText& error : emptyPeriodErrors()) {
        EXPECT_EQ(englishText(error).substr(0, 11), "The period ");
        written.insert(error.key);
    }
    EXPECT_EQ(written, std::set<std::string_view>(result_texts::all.begin(), result_texts::all.end()));
    for (const std::string_view key : written)
        EXPECT_TRUE(texts.contains(toQString(key))) << key;

    // Every warning kind, up to the first value past the last, which has no sentence.
    int kinds = 0;
    for (; !columnWarningText(ColumnWarning(kinds)).empty(); ++kinds)
        EXPECT_TRUE(texts.contains(toQString(columnWarningText(ColumnWarning(kinds))))) << kinds;
    EXPECT_EQ(kinds, int(ColumnWarning::fewTimes) + 1);
    EXPECT_EQ(columnPreviewText({"2.5", "3:30"}), "e.g. 2.5 \u00B7 3:30");
    EXPECT_TRUE(texts.contains(toQString(column_texts::previewLead)));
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
        const QStringList counted = countedKeys();
        for (const QString& text : texts) {
            const QJsonValue value = file.value(text);
            if (counted.contains(text))
                EXPECT_TRUE(value.isObject()) << "no plural forms of: " << text.toStdString();
            else
                EXPECT_TRUE(value.isString() && !value.toString().isEmpty())
                    << "no translation of: " << text.toStdString();
        }
        for (const QString& key : file.keys())
            EXPECT_TRUE(texts.contains(key)) << "not a text the screens show: " << key.toStdString();
    }
}

// Each counted text has exactly the forms of its language's plural rule (Russian: one,
// few, many, other; Japanese: other), none of them empty.
TEST(TranslationFiles, WriteEveryPluralFormTheirLanguageNeeds)
{
    for (const QString& code : nonEnglishCodes()) {
        SCOPED_TRACE(code.toStdString());
        QStringList needed;
        for (const PluralForm form : pluralFormsOf(code.toStdString()))
            needed.append(toQString(pluralFormName(form)));
        needed.sort();
        const QJsonObject file = readTranslationFile(code);
        for (const QString& key : countedKeys()) {
            const QJsonObject forms = file.value(key).toObject();
            QStringList written = forms.keys();
            written.sort();
            EXPECT_EQ(written, needed) << key.toStdString();
            for (auto form = forms.begin(); form != forms.end(); ++form) {
                EXPECT_TRUE(form.value().isString() && !form.value().toString().isEmpty())
                    << key.toStdString() << " [" << form.key().toStdString() << "]";
            }
        }
    }
}

// Every text of a file, each plural form included.
TEST(TranslationFiles, KeepTheMarkersNumbersAndLineBreaksOfTheirKeys)
{
    for (const QString& code : nonEnglishCodes()) {
        SCOPED_TRACE(code.toStdString());
        const QJsonObject file = readTranslationFile(code);
        for (auto member = file.begin(); member != file.end(); ++member) {
            for (const QString& text : textsOf(member.value())) {
                EXPECT_EQ(markersOf(text), markersOf(member.key()))
                    << member.key().toStdString() << " -> " << text.toStdString();
            }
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
