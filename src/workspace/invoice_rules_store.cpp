/*
 * Keeps the invoice rules and the overlap-check switch in QSettings, either the user's settings of
 * the program or an INI file given by path. save writes each rate rule as an indexed array entry,
 * then the replace flag and the rounding values. load reads them back, skipping any rule whose
 * scope word no longer parses and reading the rounding only for an increment on offer. The overlap
 * switch is read on its own, so that a value never saved stays apart from off.
 */
#include "workspace/invoice_rules_store.h"

#include "qt_support/qt_text.h"

#include <QSettings>

namespace tallyline {

namespace {

// Changing any of these keys leaves the values kept under the old key unread.
const QString ratesKey = QStringLiteral("tallyline.rates.v1");
const QString replaceKey = QStringLiteral("tallyline.ratesReplace.v1");
const QString roundKey = QStringLiteral("tallyline.round.v1");
const QString directionKey = QStringLiteral("tallyline.roundDirection.v1");
const QString unitKey = QStringLiteral("tallyline.roundPer.v1");
const QString overlapCheckKey = QStringLiteral("tallyline.checkOverlaps.v1");

// A missing key reads as an invalid QVariant, whose text is empty.
std::string textOf(const QSettings& settings, const QString& key)
{
    return settings.value(key).toString().toStdString();
}

} // namespace

SettingsInvoiceRulesStore::SettingsInvoiceRulesStore()
    : settings_(std::make_unique<QSettings>(QStringLiteral("corvane"), QStringLiteral("Tallyline")))
{ }

SettingsInvoiceRulesStore::SettingsInvoiceRulesStore(const QString& iniFilePath)
    : settings_(std::make_unique<QSettings>(iniFilePath, QSettings::IniFormat))
{ }

SettingsInvoiceRulesStore::~SettingsInvoiceRulesStore() = default;

InvoiceRules SettingsInvoiceRulesStore::load() const
{
    QSettings& settings = *settings_;
    InvoiceRules rules;
    const int count = settings.beginReadArray(ratesKey);
    for (int i = 0; i < count; ++i) {
        settings.setArrayIndex(i);
        const std::optional<RateScope> scope = rateScopeFromWord(textOf(settings, QStringLiteral("scope")));
        // Only that rule is dropped; the rest of the list still loads.
        if (!scope)
            continue;
        rules.rateRules.push_back({.scope = *scope,
            .client = textOf(settings, QStringLiteral("client")),
            .project = textOf(settings, QStringLiteral("project")),
            .person = textOf(settings, QStringLiteral("person")),
            .rate = textOf(settings, QStringLiteral("rate"))});
    }
    settings.endArray();
    rules.rulesReplaceFileRates = settings.value(replaceKey, false).toBool();
    const int increment = settings.value(roundKey, 0).toInt();
    // Unless the increment passes isRoundingIncrement, direction and unit are not read and the
    // rounding keeps InvoiceRules' default.
    if (isRoundingIncrement(increment)) {
        rules.rounding.incrementMinutes = increment;
        rules.rounding.direction
            = roundingDirectionFromWord(textOf(settings, directionKey)).value_or(RoundingDirection::up);
        rules.rounding.unit = roundingUnitFromWord(textOf(settings, unitKey)).value_or(RoundingUnit::entry);
    }
    return rules;
}

void SettingsInvoiceRulesStore::save(const InvoiceRules& rules)
{
    QSettings& settings = *settings_;
    // Without removing the array first, saving 2 rules after 5 would leave entries 3 to 5 behind
    // as stale keys.
    settings.remove(ratesKey);
    settings.beginWriteArray(ratesKey, static_cast<int>(rules.rateRules.size()));
    for (std::size_t i = 0; i < rules.rateRules.size(); ++i) {
        const RateRule& rule = rules.rateRules[i];
        settings.setArrayIndex(static_cast<int>(i));
        settings.setValue(QStringLiteral("scope"), toQString(rateScopeWord(rule.scope)));
        settings.setValue(QStringLiteral("client"), toQString(rule.client));
        settings.setValue(QStringLiteral("project"), toQString(rule.project));
        settings.setValue(QStringLiteral("person"), toQString(rule.person));
        settings.setValue(QStringLiteral("rate"), toQString(rule.rate));
    }
    settings.endArray();
    settings.setValue(replaceKey, rules.rulesReplaceFileRates);
    // The increment is written even when it is not on offer; load then ignores it together with
    // the direction and unit.
    settings.setValue(roundKey, rules.rounding.incrementMinutes);
    settings.setValue(directionKey, toQString(roundingDirectionWord(rules.rounding.direction)));
    settings.setValue(unitKey, toQString(roundingUnitWord(rules.rounding.unit)));
}

std::optional<bool> SettingsInvoiceRulesStore::loadOverlapCheck() const
{
    const QVariant kept = settings_->value(overlapCheckKey);
    // A key never saved reads as an invalid QVariant, so it yields nullopt, not false.
    return kept.isValid() ? std::optional(kept.toBool()) : std::nullopt;
}

void SettingsInvoiceRulesStore::saveOverlapCheck(bool on)
{
    settings_->setValue(overlapCheckKey, on);
}

} // namespace tallyline
