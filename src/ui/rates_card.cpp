/*
 * Shows one editable line for each rate rule in the workspace's invoice rules, plus an add button
 * and a checkbox for whether the rules replace the file's rates. sync rebuilds every line through
 * rebuildLines and makeLine only when the rule count or the offered client, project or person
 * names change. Otherwise showRule just refreshes each line's values, so a box keeps focus while
 * the user types. Each line's handlers capture its index and go through editRule, which copies the
 * rules, edits one and writes them back only on a change. A count change makes sync rebuild the
 * lines, which renumbers the captured indexes.
 */
#include "ui/rates_card.h"

#include "analysis/field_keys.h"
#include "i18n/translatable_texts.h"
#include "i18n/translations.h"
#include "qt_support/qt_text.h"
#include "qt_support/retire_widget.h"
#include "text/unicode_text.h"
#include "ui/dropdown.h"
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
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace tallyline {

namespace {

// A rate of a few digits fits 110 pixels. Beside the text, the box takes 10 pixels of
// padding, a 1-pixel border and Qt's own 2-pixel margin on each side.
constexpr int minimumRateBoxWidth = 110;
// 2 * (10 + 1 + 2) + 2 = 28 pixels around the text.
constexpr int rateBoxMargins = 2 * (10 + 1 + 2) + 2;

// These two arrays run in parallel: label i names scopesInOrder[i]. makeLine adds them in this
// order, with the scope's number as item data.
constexpr std::string_view scopeLabels[] = {texts::client, texts::project, texts::person, texts::personOnProject};
constexpr RateScope scopesInOrder[]
    = {RateScope::client, RateScope::project, RateScope::person, RateScope::personProject};

QComboBox* makeNameBox(
    const std::vector<std::string>& names, std::string_view placeholder, const QString& objectName, QWidget* parent)
{
    auto* box = new Dropdown(parent);
    box->setObjectName(objectName);
    box->setEditable(true);
    // NoInsert keeps typed names out of the list; the typed text itself becomes the stored name.
    box->setInsertPolicy(QComboBox::NoInsert);
    box->sizeForCharacters(6);
    for (const std::string& name : names)
        box->addItem(toQString(name));
    box->lineEdit()->setPlaceholderText(translate(placeholder));
    box->setAccessibleName(translate(placeholder));
    return box;
}

// A box being typed in keeps its own text: the stored name is that text trimmed.
void showText(QComboBox* box, const std::string& text)
{
    const QString wanted = toQString(text);
    if (!box->hasFocus() && box->currentText() != wanted) {
        const QSignalBlocker blocker(box);
        // The blocker is needed because currentTextChanged is connected to editRule; without it,
        // setEditText would write the shown text back into the rule.
        box->setEditText(wanted);
    }
}

} // namespace

RatesCard::RatesCard(Workspace& workspace, QWidget* parent)
    : QFrame(parent)
    , workspace_(workspace)
{
    setObjectName(QStringLiteral("ratesCard"));
    setProperty("role", QStringLiteral("card"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(10);
    column->addWidget(makeLabel(translate(texts::ratesCard), "cardTitle", this));

    auto* lines = new QWidget(this);
    linesLayout_ = new QVBoxLayout(lines);
    linesLayout_->setContentsMargins(0, 0, 0, 0);
    linesLayout_->setSpacing(10);
    column->addWidget(lines);

    auto* add = new QPushButton(translate(texts::addRate), this);
    add->setObjectName(QStringLiteral("addRate"));
    add->setProperty("role", QStringLiteral("tonal"));
    add->setCursor(Qt::PointingHandCursor);
    column->addWidget(add, 0, Qt::AlignLeading);
    connect(add, &QPushButton::clicked, this, [this] {
        InvoiceRules rules = workspace_.invoiceRules();
        // A default-constructed rule is appended, and the line count changes with it.
        rules.rateRules.push_back({});
        workspace_.setInvoiceRules(std::move(rules));
    });

    auto* replace = new WrappingCheckBox(translate(texts::rulesReplaceRates), this);
    replace_ = replace->box();
    replace_->setObjectName(QStringLiteral("ratesReplace"));
    column->addWidget(replace);
    // toggled also fires on programmatic setChecked, which is why sync blocks this box's signals.
    connect(replace_, &QCheckBox::toggled, this, [this](bool on) {
        InvoiceRules rules = workspace_.invoiceRules();
        rules.rulesReplaceFileRates = on;
        workspace_.setInvoiceRules(std::move(rules));
    });
    sync();
}

void RatesCard::sync()
{
    // The names are read with the file's other whole columns, by the workspace; while a
    // new file's are read, the boxes offer none.
    const std::shared_ptr<const ColumnReadings> readings = workspace_.columnReadings();
    // The static empty list lets each conditional bind a reference whether or not readings exist.
    static const std::vector<std::string> none;
    const auto& clients = readings ? readings->clientNames : none;
    const auto& projects = readings ? readings->projectNames : none;
    const auto& people = readings ? readings->personNames : none;
    const std::size_t ruleCount = workspace_.invoiceRules().rateRules.size();
    // Rebuilding destroys the line widgets, so it is kept for changes existing lines cannot
    // absorb. A new count matters because each line's handlers capture their index; new name lists
    // matter because a name box's items are fixed when it is built.
    if (!linesBuilt_ || ruleCount != lines_.size() || clients != clientNames_ || projects != projectNames_
        || people != personNames_) {
        linesBuilt_ = true;
        clientNames_ = clients;
        projectNames_ = projects;
        personNames_ = people;
        rebuildLines();
    }
    // showRule indexes rateRules by i, relying on lines_ having just been matched to the rule
    // count.
    for (std::size_t i = 0; i < lines_.size(); ++i)
        showRule(lines_[i], i);
    const QSignalBlocker blocker(replace_);
    replace_->setChecked(workspace_.invoiceRules().rulesReplaceFileRates);
}

void RatesCard::rebuildLines()
{
    // The old lines go first, so the new ones are built with indexes from 0.
    for (const RuleLine& line : lines_)
        retireWidget(linesLayout_, line.widget);
    lines_.clear();
    for (std::size_t i = 0; i < workspace_.invoiceRules().rateRules.size(); ++i) {
        lines_.push_back(makeLine(i));
        linesLayout_->addWidget(lines_.back().widget);
    }
}

RatesCard::RuleLine RatesCard::makeLine(std::size_t index)
{
    // The index is part of every object name; for example, the third rule's scope box is
    // "rateScope-2".
    const QString suffix = QStringLiteral("-") + QString::number(index);
    RuleLine line;
    line.widget = new QWidget(this);
    line.widget->setObjectName(QStringLiteral("rateRule") + suffix);
    auto* rows = new QVBoxLayout(line.widget);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(6);

    auto* top = new QHBoxLayout;
    top->setSpacing(6);
    line.scope = new Dropdown(line.widget);
    line.scope->setObjectName(QStringLiteral("rateScope") + suffix);
    line.scope->setAccessibleName(translate(texts::ratesCard));
    // Its longest entry, "Person on project", may be cut in a narrow window rather than
    // push the rate box out of the card.
    line.scope->sizeForCharacters(3);
    for (std::size_t i = 0; i < std::size(scopesInOrder); ++i)
        line.scope->addItem(translate(scopeLabels[i]), static_cast<int>(scopesInOrder[i]));
    top->addWidget(line.scope, 1);
    line.rate = new QLineEdit(line.widget);
    line.rate->setObjectName(QStringLiteral("rateValue") + suffix);
    line.rate->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    line.rate->setPlaceholderText(translate(texts::hourlyRate));
    line.rate->setAccessibleName(translate(texts::hourlyRate));
    // Wide enough for the placeholder in every language, the rest going to the scope.
    line.rate->ensurePolished();
    // ensurePolished applies the style first, so the measured font is the one drawn. Example: a
    // 100-pixel placeholder gives max(110, 128) = 128, while a 60-pixel one gives 110.
    const int placeholderWidth = line.rate->fontMetrics().horizontalAdvance(line.rate->placeholderText());
    line.rate->setFixedWidth(std::max(minimumRateBoxWidth, placeholderWidth + rateBoxMargins));
    top->addWidget(line.rate);
    auto* remove = new QToolButton(line.widget);
    remove->setObjectName(QStringLiteral("rateRemove") + suffix);
    remove->setText(QStringLiteral("\u2715"));
    remove->setToolTip(translate(texts::removeRate));
    remove->setAccessibleName(translate(texts::removeRate));
    top->addWidget(remove);
    rows->addLayout(top);

    auto* names = new QHBoxLayout;
    names->setSpacing(6);
    line.client = makeNameBox(clientNames_, texts::client, QStringLiteral("rateClient") + suffix, line.widget);
    line.project = makeNameBox(projectNames_, texts::project, QStringLiteral("rateProject") + suffix, line.widget);
    line.person = makeNameBox(personNames_, texts::person, QStringLiteral("ratePerson") + suffix, line.widget);
    for (QComboBox* box : {line.client, line.project, line.person})
        names->addWidget(box, 1);
    rows->addLayout(names);

    // The index is fixed when the line is built; only a rebuild renumbers it.
    connect(line.scope, &QComboBox::activated, this, [this, index, scope = line.scope](int entry) {
        editRule(index, [&](RateRule& rule) { rule.scope = static_cast<RateScope>(scope->itemData(entry).toInt()); });
    });
    const auto connectName = [&](QComboBox* box, std::string RateRule::*name) {
        // currentTextChanged fires on each keystroke and when an item is picked. The member
        // pointer picks which name field the edit writes.
        connect(box, &QComboBox::currentTextChanged, this, [this, index, name](const QString& text) {
            const std::string typed = text.toStdString();
            editRule(index, [&](RateRule& rule) { rule.*name = std::string(trimText(typed)); });
        });
    };
    connectName(line.client, &RateRule::client);
    connectName(line.project, &RateRule::project);
    connectName(line.person, &RateRule::person);
    // textEdited fires only for user edits, so showRule's setText never comes back here.
    connect(line.rate, &QLineEdit::textEdited, this, [this, index](const QString& text) {
        const std::string typed = text.toStdString();
        editRule(index, [&](RateRule& rule) { rule.rate = std::string(trimText(typed)); });
    });
    connect(remove, &QToolButton::clicked, this, [this, index] {
        InvoiceRules rules = workspace_.invoiceRules();
        // An index past the end erases nothing, but the unchanged rules are still written.
        if (index < rules.rateRules.size())
            rules.rateRules.erase(rules.rateRules.begin() + static_cast<std::ptrdiff_t>(index));
        workspace_.setInvoiceRules(std::move(rules));
    });
    return line;
}

void RatesCard::showRule(const RuleLine& line, std::size_t index)
{
    const RateRule& rule = workspace_.invoiceRules().rateRules[index];
    {
        const QSignalBlocker blocker(line.scope);
        // If the rule's scope is missing from the list, findData gives -1 and the box shows no
        // entry.
        line.scope->setCurrentIndex(line.scope->findData(static_cast<int>(rule.scope)));
    }
    // Only the names the scope uses are offered; the others keep what was typed.
    const RuleNames used = scopeNamesOf(rule.scope).used;
    // Hidden boxes keep the names stored in the rule; they are only not offered.
    line.client->setVisible(used.client);
    line.project->setVisible(used.project);
    line.person->setVisible(used.person);
    showText(line.client, rule.client);
    showText(line.project, rule.project);
    showText(line.person, rule.person);
    // A box being typed in keeps its own text: the stored rate is that text trimmed.
    if (!line.rate->hasFocus() && line.rate->text() != toQString(rule.rate))
        line.rate->setText(toQString(rule.rate));
}

void RatesCard::editRule(std::size_t index, const std::function<void(RateRule&)>& edit)
{
    InvoiceRules rules = workspace_.invoiceRules();
    // An index past the end, from a line built before the rules shrank, is ignored.
    if (index >= rules.rateRules.size())
        return;
    edit(rules.rateRules[index]);
    // The rules are written only when the edit changed them, so typing the same text again sets
    // nothing.
    if (rules != workspace_.invoiceRules())
        workspace_.setInvoiceRules(std::move(rules));
}

} // namespace tallyline
