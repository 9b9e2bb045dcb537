/*
 * Builds one labelled line edit per given field, in the given order, and remembers each box with
 * its field name. assignments reads the boxes back as trimmed FIELD=VALUE strings. The warning
 * label below the form is shown only while a non-empty problem is set.
 */
#include "ui/details_form.h"

#include "i18n/book_page_texts.h"
#include "i18n/translations.h"
#include "qt_support/qt_text.h"
#include "ui/widget_helpers.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace tallyline {

DetailsForm::DetailsForm(const std::vector<std::pair<std::string, std::string>>& values, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("detailsForm"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    auto* form = new QFormLayout;
    form->setRowWrapPolicy(QFormLayout::WrapLongRows);
    form->setFieldGrowthPolicy(QFormLayout::ExpandingFieldsGrow);
    for (const auto& [field, value] : values) {
        auto* label = makeLabel(translate(book_page_texts::fieldLabel(field)), "fieldLabel", this, false);
        auto* box = new QLineEdit(toQString(value), this);
        // Each box is named detail-<field>, so field email gives detail-email, and its accessible
        // name is the translated label.
        box->setObjectName(QStringLiteral("detail-") + toQString(field));
        box->setAccessibleName(label->text());
        label->setBuddy(box);
        form->addRow(label, box);
        boxes_.emplace_back(field, box);
    }
    column->addLayout(form);
    problem_ = makeLabel(QString(), "warning", this);
    problem_->setObjectName(QStringLiteral("detailsProblem"));
    problem_->hide();
    column->addWidget(problem_);
}

std::vector<std::string> DetailsForm::assignments() const
{
    std::vector<std::string> out;
    for (const auto& [field, box] : boxes_)
        out.push_back(field + "=" + box->text().trimmed().toStdString());
    return out;
}

void DetailsForm::showProblem(const QString& problem)
{
    problem_->setText(problem);
    problem_->setVisible(!problem.isEmpty());
}

} // namespace tallyline
