#pragma once

// Where the invoice rules are kept between runs of the program: the program's local
// settings, not the secure storage, since rates and rounding are no secret.

#include "analysis/invoice_rules.h"

#include <QString>

#include <memory>
#include <optional>

class QSettings;

namespace tallyline {

class InvoiceRulesStore {
public:
    virtual ~InvoiceRulesStore() = default;
    // The rules kept last time; the default value when none were kept.
    virtual InvoiceRules load() const = 0;
    virtual void save(const InvoiceRules& rules) = 0;
    // The user's own word on the check for entries logged twice or overlapping; none
    // until they turn it on or off, which leaves the check to its default.
    virtual std::optional<bool> loadOverlapCheck() const = 0;
    virtual void saveOverlapCheck(bool on) = 0;
};

// The rules under the keys "tallyline.rates.v1" (a list of scope, client, project,
// person and rate), "tallyline.ratesReplace.v1", "tallyline.round.v1",
// "tallyline.roundDirection.v1" and "tallyline.roundPer.v1", and the check's switch
// under "tallyline.checkOverlaps.v1". Kept values that no longer read (an unknown scope,
// an increment not offered) are left out on loading.
class SettingsInvoiceRulesStore final : public InvoiceRulesStore {
public:
    // The user's own settings of the program.
    SettingsInvoiceRulesStore();
    // A settings file of its own, in INI format: for tests.
    explicit SettingsInvoiceRulesStore(const QString& iniFilePath);
    ~SettingsInvoiceRulesStore() override;

    InvoiceRules load() const override;
    void save(const InvoiceRules& rules) override;
    std::optional<bool> loadOverlapCheck() const override;
    void saveOverlapCheck(bool on) override;

private:
    std::unique_ptr<QSettings> settings_;
};

} // namespace tallyline
