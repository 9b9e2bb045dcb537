#pragma once

// A form of details, a labelled text box per field, for the seller's and the clients'
// details alike: it shows the values it is given and hands back what the boxes hold. The
// details' own field check judges them on saving, so the form and the command line
// accept and refuse the same values.

#include <QWidget>

#include <string>
#include <utility>
#include <vector>

class QLabel;
class QLineEdit;

namespace tallyline {

class DetailsForm final : public QWidget {
    Q_OBJECT

public:
    // `values` are the fields' names with their values, in the order shown.
    DetailsForm(const std::vector<std::pair<std::string, std::string>>& values, QWidget* parent = nullptr);

    // Each field as "FIELD=VALUE", in the order shown.
    std::vector<std::string> assignments() const;
    // Shows why the details were not saved, or nothing.
    void showProblem(const QString& problem);

private:
    std::vector<std::pair<std::string, QLineEdit*>> boxes_;
    QLabel* problem_ = nullptr;
};

} // namespace tallyline
