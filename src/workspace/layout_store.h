#pragma once

// The column mappings the user settled on, kept between runs of the program under the
// header set of the file they were made for: the next file with the same columns maps
// itself the same way. Kept in the program's local settings, like the invoice rules.

#include "analysis/descriptor_and_result.h"
#include "table_input/loaded_table.h"

#include <QString>

#include <memory>
#include <optional>
#include <string>

class QSettings;

namespace tallyline {

// What a layout remembers: every column field, the decimal comma and the yes/no words
// (the other options hold for every file), and the date order.
struct SettledMapping {
    FieldValues fieldValues;
    DateOrder dateOrder = DateOrder::auto_;
    bool operator==(const SettledMapping&) const = default;
};

// The part of the field values a layout remembers, with the date order.
SettledMapping settledMappingOf(const ToolDescriptor& descriptor, const FieldValues& fieldValues, DateOrder dateOrder);

// The name of a table's header set: its column keys in order, hashed, so that files of
// one layout share it whatever their rows.
std::string layoutKeyOf(const LoadedTable& table);

class LayoutStore {
public:
    virtual ~LayoutStore() = default;
    // The mapping kept for the layout, or none.
    virtual std::optional<SettledMapping> load(const std::string& layoutKey) const = 0;
    virtual void save(const std::string& layoutKey, const SettledMapping& mapping) = 0;
    virtual void forget(const std::string& layoutKey) = 0;
};

// Each layout under "tallyline.layouts.v1/<key>", as a list of "field=value" texts and
// "dateOrder=<name>". A kept value that no longer reads leaves the layout unread.
class SettingsLayoutStore final : public LayoutStore {
public:
    // The user's own settings of the program.
    SettingsLayoutStore();
    // A settings file of its own, in INI format: for tests.
    explicit SettingsLayoutStore(const QString& iniFilePath);
    ~SettingsLayoutStore() override;

    std::optional<SettledMapping> load(const std::string& layoutKey) const override;
    void save(const std::string& layoutKey, const SettledMapping& mapping) override;
    void forget(const std::string& layoutKey) override;

private:
    std::unique_ptr<QSettings> settings_;
};

} // namespace tallyline
