#include "ui/field_control.h"

#include "analysis/field_keys.h"
#include "analysis/number_style.h"
#include "i18n/translatable_texts.h"
#include "i18n/translations.h"
#include "mapping/auto_mapping.h"
#include "mapping/column_check.h"
#include "mapping/column_suggestion.h"
#include "mapping/date_order_check.h"
#include "qt_support/qt_text.h"
#include "text/unicode_text.h"
#include "ui/dropdown.h"
#include "ui/eliding_label.h"
#include "ui/icons.h"
#include "ui/theme.h"
#include "ui/widget_helpers.h"
#include "ui/wrapping_check_box.h"
#include "workspace/column_readings.h"
#include "workspace/workspace.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>

namespace tallyline {

namespace {

const LoadedTable* tableFor(const Workspace& workspace, const FieldSpec& field)
{
    return columnTableOf(field, workspace.loadedTables());
}

QString isolated(const std::string& text)
{
    return tallyline::isolated(toQString(text));
}

QString warningText(const FitWarning& warning)
{
    const std::string_view sentence = columnWarningText(warning.kind);
    if (warning.value.empty())
        return translate(sentence);
    return translate(sentence,
        {{QStringLiteral("value"), isolated(warning.value)}, {QStringLiteral("reading"), isolated(warning.reading)}});
}

// The samples joined by a middle dot after the translated "e.g." lead.
QString previewText(const std::vector<std::string>& samples)
{
    if (samples.empty())
        return {};
    QStringList parts;
    for (const std::string& sample : samples)
        parts.append(isolated(sample));
    return translate(texts::columnPreviewLead, {{QStringLiteral("samples"), parts.join(QStringLiteral(" \u00B7 "))}});
}

// What the preview, the fit check and the suggestion read besides the table: every
// column choice (a suggestion avoids columns that other fields use), the number style
// and the billable words.
std::string columnInputsOf(const Workspace& workspace)
{
    std::string inputs;
    for (const FieldSpec& field : workspace.descriptor().fields) {
        if (field.kind == OptionKind::column)
            inputs += fieldValueOf(workspace.fieldValues(), field.key) + '\n';
    }
    return inputs + std::to_string(static_cast<int>(numberStyleOf(workspace.fieldValues()))) + '\n'
        + std::to_string(static_cast<int>(workspace.timeOptions().dateOrder))
        + std::to_string(static_cast<int>(billableWordsOf(workspace.fieldValues())));
}

} // namespace

FieldControl::FieldControl(Workspace& workspace, const FieldSpec& field, QWidget* parent)
    : QWidget(parent)
    , workspace_(workspace)
    , field_(field)
    , buildKey_(buildKeyOf(workspace, field))
{
    setObjectName(QStringLiteral("field-") + toQString(field.key));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    // A switch carries its own label.
    QLabel* label = nullptr;
    if (field.kind != OptionKind::toggle) {
        label = makeLabel(translate(field.label), "fieldLabel", this);
        layout->addWidget(label);
    }
    if (!field.help.empty())
        layout->addWidget(makeLabel(translate(field.help), "small", this));
    switch (field.kind) {
    case OptionKind::column:
        buildColumnDropdown();
        break;
    case OptionKind::number:
        buildNumberBox();
        break;
    case OptionKind::choice:
        buildChoiceDropdown();
        break;
    case OptionKind::toggle:
        buildSwitch();
        break;
    }
    // Screen readers name the control by its label (a switch by its own text), and the
    // buddy link lets a click on the label focus the control.
    QWidget* control = dropdown_ ? static_cast<QWidget*>(dropdown_) : textBox_;
    if (label && control) {
        label->setBuddy(control);
        control->setAccessibleName(label->text());
    }
    if (!field.help.empty())
        (control ? control : static_cast<QWidget*>(switch_))->setAccessibleDescription(translate(field.help));
    sync();
}

std::string FieldControl::buildKeyOf(const Workspace& workspace, const FieldSpec& field)
{
    std::string key(field.key);
    key += '-';
    if (field.kind == OptionKind::number)
        return key + std::to_string(workspace.loadedTables().size());
    if (field.kind == OptionKind::column) {
        if (const LoadedTable* table = tableFor(workspace, field)) {
            for (std::size_t i = 0; i < table->columnKeys().size(); ++i)
                key += (i > 0 ? "|" : "") + table->columnKeys()[i];
        }
    }
    return key;
}

void FieldControl::buildColumnDropdown()
{
    dropdown_ = new Dropdown(this);
    dropdown_->setObjectName(QStringLiteral("dropdown-") + toQString(field_.key));
    dropdown_->sizeForCharacters(12);
    if (field_.optional)
        dropdown_->addItem(QStringLiteral("(none)"), QString());
    // No hours column: each entry lasts from its start to its end.
    const bool countsFromTimes = field_.key == field_keys::hours;
    if (const LoadedTable* table = tableFor(workspace_, field_)) {
        for (std::size_t i = 0; i < table->columnKeys().size(); ++i) {
            const std::string& key = table->columnKeys()[i];
            const std::string header = i < table->headers().size() ? table->headers()[i] : std::string();
            const bool blank = isBlank(header);
            dropdown_->addItem(toQString(blank ? key : header), toQString(key));
        }
        // A name split in two reads as one person.
        if (field_.key == field_keys::person) {
            if (const std::optional<std::string> joined = joinedNameColumns(*table))
                dropdown_->addItem(toQString(columnTitle(*table, *joined)), toQString(*joined));
        }
    }
    if (countsFromTimes)
        dropdown_->addItem(translate(texts::startToEnd), QString());
    layout()->addWidget(dropdown_);

    // One line, cut with an ellipsis: a long sample must not widen the panel.
    preview_ = new ElidingLabel({}, this);
    preview_->setProperty("role", QStringLiteral("preview"));
    preview_->setTextFormat(Qt::PlainText);
    alignLeading(preview_);
    preview_->setObjectName(QStringLiteral("preview-") + toQString(field_.key));
    layout()->addWidget(preview_);

    warning_ = new QWidget(this);
    warning_->setObjectName(QStringLiteral("warning-") + toQString(field_.key));
    auto* warningRow = new QHBoxLayout(warning_);
    warningRow->setContentsMargins(0, 0, 0, 0);
    warningRow->setSpacing(6);
    auto* icon = new QLabel(warning_);
    icon->setPixmap(glyphPixmap(Glyph::warning, currentTheme().status.warn, 14));
    icon->setAlignment(Qt::AlignTop);
    warningRow->addWidget(icon, 0, Qt::AlignTop);
    warningText_ = makeLabel({}, "warning", warning_);
    warningRow->addWidget(warningText_, 1);
    layout()->addWidget(warning_);

    decimalCommaLink_ = addLink("decimalCommaLink-");
    decimalCommaLink_->setText(translate(texts::readWithDecimalComma));
    connect(decimalCommaLink_, &QPushButton::clicked, this,
        [this] { followLink(std::string(field_keys::decimalComma), "yes"); });
    dateOrderLink_ = addLink("dateOrderLink-");
    connect(dateOrderLink_, &QPushButton::clicked, this, [this] {
        TimeOptions options = workspace_.timeOptions();
        options.dateOrder = dateOrderOffered_;
        workspace_.setTimeOptions(std::move(options));
    });
    yesNoLink_ = addLink("yesNoLink-");
    yesNoLink_->setText(translate(texts::yesNoAnyLanguageSwitch));
    connect(yesNoLink_, &QPushButton::clicked, this,
        [this] { followLink(std::string(field_keys::yesNoAnyLanguage), "yes"); });
    suggestionLink_ = addLink("suggestion-");
    connect(suggestionLink_, &QPushButton::clicked, this,
        [this] { followLink(std::string(field_.key), suggestedColumn_); });
    startToEndLink_ = addLink("startToEndLink-");
    startToEndLink_->setText(translate(texts::countFromStartToEnd));
    connect(startToEndLink_, &QPushButton::clicked, this, [this] {
        if (!startAndEnd_)
            return;
        // Copies: each change rebuilds the controls and their state.
        const StartAndEnd columns = *startAndEnd_;
        workspace_.setValue(std::string(field_keys::start), columns.start);
        workspace_.setValue(std::string(field_keys::end), columns.end);
        followLink(std::string(field_.key), "");
    });

    connect(dropdown_, &QComboBox::activated, this, [this](int index) {
        workspace_.setValue(std::string(field_.key), dropdown_->itemData(index).toString().toStdString());
    });
}

void FieldControl::buildNumberBox()
{
    textBox_ = new QLineEdit(this);
    textBox_->setObjectName(QStringLiteral("option-") + toQString(field_.key));
    textBox_->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    textBox_->setText(toQString(fieldValueOf(workspace_.fieldValues(), field_.key)));
    layout()->addWidget(textBox_);
    connect(textBox_, &QLineEdit::textEdited, this, [this](const QString& text) {
        const std::string typed = text.toStdString();
        workspace_.setValue(std::string(field_.key), std::string(trimText(typed)));
    });
}

void FieldControl::buildChoiceDropdown()
{
    dropdown_ = new Dropdown(this);
    dropdown_->setObjectName(QStringLiteral("dropdown-") + toQString(field_.key));
    for (const std::string_view choice : field_.choices)
        dropdown_->addItem(toQString(choice), toQString(choice));
    layout()->addWidget(dropdown_);
    connect(dropdown_, &QComboBox::activated, this, [this](int index) {
        workspace_.setValue(std::string(field_.key), dropdown_->itemData(index).toString().toStdString());
    });
}

QPushButton* FieldControl::addLink(const char* namePrefix)
{
    auto* link = new QPushButton(this);
    link->setObjectName(QString::fromLatin1(namePrefix) + toQString(field_.key));
    link->setProperty("role", QStringLiteral("text"));
    link->setCursor(Qt::PointingHandCursor);
    layout()->addWidget(link);
    layout()->setAlignment(link, Qt::AlignLeading);
    return link;
}

void FieldControl::followLink(const std::string& key, std::string value)
{
    workspace_.setValue(key, std::move(value));
    // A used link hides itself, and Qt hands its focus on to the next control, the next
    // column dropdown, which the user never touched. The focus stays with this field.
    dropdown_->setFocus(Qt::OtherFocusReason);
}

void FieldControl::buildSwitch()
{
    // Its text wraps: "Read yes/no in every language" is wider than a 360-px window in some
    // languages.
    auto* wrapping = new WrappingCheckBox(translate(field_.label), this);
    switch_ = wrapping->box();
    switch_->setObjectName(QStringLiteral("switch-") + toQString(field_.key));
    layout()->addWidget(wrapping);
    connect(switch_, &QCheckBox::toggled, this,
        [this](bool on) { workspace_.setValue(std::string(field_.key), on ? "yes" : "no"); });
}

void FieldControl::sync()
{
    if (switch_) {
        const QSignalBlocker blocker(switch_);
        switch_->setChecked(fieldValueOf(workspace_.fieldValues(), field_.key) == "yes");
        return;
    }
    if (textBox_) {
        syncTextBox();
        return;
    }
    const QString value = toQString(fieldValueOf(workspace_.fieldValues(), field_.key));
    const int index = dropdown_->findData(value);
    // A value that is not an entry shows the first entry without replacing the value.
    const QSignalBlocker blocker(dropdown_);
    dropdown_->setCurrentIndex(index >= 0 ? index : 0);
    if (field_.kind == OptionKind::column)
        showColumnCheck();
}

void FieldControl::syncTextBox()
{
    // The box shows what the analysis will use. While the user types, the stored text is
    // the box's own text trimmed, so it is left alone, with its cursor and blanks.
    const std::string stored = fieldValueOf(workspace_.fieldValues(), field_.key);
    const std::string shown = textBox_->text().toStdString();
    if (trimText(shown) == stored)
        return;
    const int cursor = textBox_->cursorPosition();
    textBox_->setText(toQString(stored));
    textBox_->setCursorPosition(std::min(cursor, int(textBox_->text().size())));
}

void FieldControl::showColumnCheck()
{
    const LoadedTable* table = tableFor(workspace_, field_);
    // What the analysis will read: the stored column, not the entry shown in its place.
    const std::string key = fieldValueOf(workspace_.fieldValues(), field_.key);
    // These reads walk columns that may be 200000 rows long: only a new table, a new
    // column choice or another number style calls for them, not a keystroke in the row
    // search or an option box. The kept copy holds the checked table's storage, so its
    // address cannot be reused meanwhile.
    // The date's order is read with the file's other whole columns, by the workspace:
    // the check is made again when those readings arrive, and only what depends on them
    // is worked out again then.
    const bool dateField = field_.key == field_keys::date;
    const std::shared_ptr<const ColumnReadings> readings = dateField ? workspace_.columnReadings() : nullptr;
    const std::string inputs = columnInputsOf(workspace_);
    const bool sameTable = checkedTable_ && table ? &checkedTable_->rows() == &table->rows() : !checkedTable_ && !table;
    const bool sameInputs = checked_ && sameTable && checkedInputs_ == inputs;
    if (sameInputs && checkedWithReadings_ == (readings != nullptr))
        return;
    checked_ = true;
    checkedTable_ = table ? std::optional<LoadedTable>(*table) : std::nullopt;
    checkedInputs_ = inputs;
    checkedWithReadings_ = readings != nullptr;
    if (!sameInputs) {
        const QString preview = table && !key.empty() ? previewText(columnPreview(*table, key)) : QString();
        preview_->setText(preview);
        preview_->setVisible(!preview.isEmpty());
        const NumberStyle style = numberStyleOf(workspace_.fieldValues());
        const BillableWords words = billableWordsOf(workspace_.fieldValues());
        fitWarning_ = table && !key.empty() ? checkColumnFit(*table, key, field_.key, style, words) : std::nullopt;
        suggestedColumn_ = table ? suggestColumn(*table, workspace_.fieldValues(), field_.key).value_or(std::string())
                                 : std::string();
    }
    std::optional<FitWarning> warning = fitWarning_;
    if (!warning && readings && !key.empty())
        warning = readings->dateOrderWarning;
    warningText_->setText(warning ? warningText(*warning) : QString());
    warning_->setVisible(warning.has_value());
    decimalCommaLink_->setVisible(warning && warning->kind == ColumnWarning::decimalComma);
    yesNoLink_->setVisible(warning && warning->kind == ColumnWarning::foreignNo);
    const bool timesOfDay = warning && warning->kind == ColumnWarning::timesOfDay;
    startAndEnd_ = timesOfDay ? startAndEndColumns(*table, workspace_.fieldValues()) : std::nullopt;
    startToEndLink_->setVisible(startAndEnd_.has_value());
    const bool offersOrder
        = warning && (warning->kind == ColumnWarning::readDayFirst || warning->kind == ColumnWarning::readMonthFirst);
    if (offersOrder) {
        dateOrderOffered_ = otherDateOrder(*warning);
        dateOrderLink_->setText(translate(
            dateOrderOffered_ == DateOrder::monthFirst ? texts::readMonthFirstLink : texts::readDayFirstLink));
    }
    dateOrderLink_->setVisible(offersOrder);

    // A column key is never empty, so an empty one says there is no suggestion.
    const bool suggests = !suggestedColumn_.empty();
    suggestionLink_->setText(suggests ? translate(texts::useColumnInstead,
                                 {{QStringLiteral("column"), isolated(columnTitle(*table, suggestedColumn_))}})
                                      : QString());
    suggestionLink_->setVisible(suggests);
}

} // namespace tallyline
