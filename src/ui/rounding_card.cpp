/*
 * Builds three dropdowns for the rounding part of the workspace's invoice rules and keeps them in
 * step in both directions. Each user choice copies the rules, changes one field and hands them
 * back only if something changed. sync shows the stored values without emitting any choice signal.
 */
#include "ui/rounding_card.h"

#include "i18n/translatable_texts.h"
#include "i18n/translations.h"
#include "ui/dropdown.h"
#include "ui/widget_helpers.h"
#include "workspace/workspace.h"

#include <QComboBox>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace tallyline {

namespace {

// Signals are blocked so that setting the shown item never comes back as a user choice; a value
// missing from the items (findData gives -1) selects the first item.
void select(QComboBox* dropdown, int data)
{
    const QSignalBlocker blocker(dropdown);
    dropdown->setCurrentIndex(std::max(0, dropdown->findData(data)));
}

} // namespace

RoundingCard::RoundingCard(Workspace& workspace, QWidget* parent)
    : QFrame(parent)
    , workspace_(workspace)
{
    setObjectName(QStringLiteral("roundingCard"));
    setProperty("role", QStringLiteral("card"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(4);
    column->addWidget(makeLabel(translate(texts::roundingCard), "cardTitle", this));

    increment_ = addCaptionedDropdown(this, column, "roundTo", translate(texts::roundTo));
    // An increment of 0 means no rounding and is listed first.
    increment_->addItem(translate(texts::noRounding), 0);
    for (const int minutes : roundingIncrements)
        increment_->addItem(translate(texts::minutesStep, {{QStringLiteral("n"), minutes}}), minutes);
    direction_ = addCaptionedDropdown(this, column, "roundDirection", translate(texts::roundingDirection));
    direction_->addItem(translate(texts::roundUp), static_cast<int>(RoundingDirection::up));
    direction_->addItem(translate(texts::roundNearest), static_cast<int>(RoundingDirection::nearest));
    direction_->addItem(translate(texts::roundDown), static_cast<int>(RoundingDirection::down));
    unit_ = addCaptionedDropdown(this, column, "roundPer", translate(texts::roundPer));
    unit_->addItem(translate(texts::eachEntry), static_cast<int>(RoundingUnit::entry));
    unit_->addItem(translate(texts::eachDaysTotal), static_cast<int>(RoundingUnit::day));

    // Listens to activated, which Qt emits only for a user's choice, so sync's setCurrentIndex
    // calls do not trigger it.
    const auto onChoice = [this](QComboBox* dropdown, const std::function<void(Rounding&, int)>& apply) {
        connect(dropdown, &QComboBox::activated, this, [this, dropdown, apply](int index) {
            InvoiceRules rules = workspace_.invoiceRules();
            apply(rules.rounding, dropdown->itemData(index).toInt());
            // Picking the item already shown leaves the rules equal, so the workspace sees no
            // change.
            if (rules != workspace_.invoiceRules())
                workspace_.setInvoiceRules(std::move(rules));
        });
    };
    onChoice(increment_, [](Rounding& rounding, int minutes) { rounding.incrementMinutes = minutes; });
    onChoice(
        direction_, [](Rounding& rounding, int value) { rounding.direction = static_cast<RoundingDirection>(value); });
    onChoice(unit_, [](Rounding& rounding, int value) { rounding.unit = static_cast<RoundingUnit>(value); });
    sync();
}

void RoundingCard::sync()
{
    const Rounding& rounding = workspace_.invoiceRules().rounding;
    select(increment_, rounding.incrementMinutes);
    select(direction_, static_cast<int>(rounding.direction));
    select(unit_, static_cast<int>(rounding.unit));
    // With no rounding, direction and unit have no effect, so they are greyed out while keeping
    // their stored values.
    direction_->setEnabled(rounding.isOn());
    unit_->setEnabled(rounding.isOn());
}

} // namespace tallyline
