/*
 * Remembers column mappings per header set in QSettings. layoutKeyOf hashes the column keys into a
 * hex name. settledMappingOf keeps the column and toggle fields with the date order. save stores
 * them as "name=value" texts under that name, and load parses them back, dropping the whole layout
 * on any entry that does not read.
 */
#include "workspace/layout_store.h"

#include "analysis/time_options.h"
#include "qt_support/qt_text.h"

#include <QCryptographicHash>
#include <QSettings>
#include <QStringList>

namespace tallyline {

namespace {

const QString layoutsGroup = QStringLiteral("tallyline.layouts.v1/");
constexpr std::string_view dateOrderEntry = "dateOrder";

} // namespace

SettledMapping settledMappingOf(const ToolDescriptor& descriptor, const FieldValues& fieldValues, DateOrder dateOrder)
{
    SettledMapping mapping{.dateOrder = dateOrder};
    for (const FieldSpec& field : descriptor.fields) {
        if (field.kind == OptionKind::column || field.kind == OptionKind::toggle)
            mapping.fieldValues[std::string(field.key)] = fieldValueOf(fieldValues, field.key);
    }
    return mapping;
}

std::string layoutKeyOf(const LoadedTable& table)
{
    QCryptographicHash hash(QCryptographicHash::Sha1);
    for (const std::string& key : table.columnKeys()) {
        hash.addData(QByteArrayView(key.data(), qsizetype(key.size())));
        // The newline after each key keeps the keys apart, so "ab","c" and "a","bc" hash
        // differently.
        hash.addData(QByteArrayView("\n"));
    }
    // A SHA-1 result as hex is 40 characters, which serves as a settings key.
    return hash.result().toHex().toStdString();
}

SettingsLayoutStore::SettingsLayoutStore()
    : settings_(std::make_unique<QSettings>(QStringLiteral("corvane"), QStringLiteral("Tallyline")))
{ }

SettingsLayoutStore::SettingsLayoutStore(const QString& iniFilePath)
    : settings_(std::make_unique<QSettings>(iniFilePath, QSettings::IniFormat))
{ }

SettingsLayoutStore::~SettingsLayoutStore() = default;

std::optional<SettledMapping> SettingsLayoutStore::load(const std::string& layoutKey) const
{
    const QStringList entries = settings_->value(layoutsGroup + toQString(layoutKey)).toStringList();
    if (entries.isEmpty())
        return std::nullopt;
    SettledMapping mapping;
    for (const QString& entry : entries) {
        // The first "=" splits the entry, so a value may contain "=" and a name may not.
        const qsizetype equals = entry.indexOf(QLatin1Char('='));
        // -1 (no "=") and 0 (an empty name) both reject the whole layout instead of loading part
        // of it.
        if (equals <= 0)
            return std::nullopt;
        const std::string name = entry.left(equals).toStdString();
        const std::string value = entry.mid(equals + 1).toStdString();
        if (name != dateOrderEntry) {
            // Any other name is kept as it stands, whether or not the descriptor still has that
            // field.
            mapping.fieldValues[name] = value;
            continue;
        }
        const std::optional<DateOrder> order = dateOrderNamed(value);
        if (!order)
            return std::nullopt;
        mapping.dateOrder = *order;
    }
    return mapping;
}

void SettingsLayoutStore::save(const std::string& layoutKey, const SettledMapping& mapping)
{
    QStringList entries;
    for (const auto& [name, value] : mapping.fieldValues)
        entries.append(toQString(name + "=" + value));
    // The date order is written last, while load takes it from any position; when it is missing,
    // the mapping keeps DateOrder::auto_.
    entries.append(toQString(std::string(dateOrderEntry) + "=" + std::string(dateOrderName(mapping.dateOrder))));
    // The whole list is one value, so saving replaces the previous mapping entirely.
    settings_->setValue(layoutsGroup + toQString(layoutKey), entries);
}

void SettingsLayoutStore::forget(const std::string& layoutKey)
{
    settings_->remove(layoutsGroup + toQString(layoutKey));
}

} // namespace tallyline
