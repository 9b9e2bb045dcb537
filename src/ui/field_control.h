#pragma once

// One field of the descriptor on the input screen: a column dropdown with a preview of
// the chosen column, a warning when its values do not fit and a better column one click
// away, an option text box, or an on/off switch.

#include "analysis/descriptor_and_result.h"
#include "mapping/column_check.h"
#include "mapping/column_suggestion.h"
#include "table_input/loaded_table.h"

#include <QWidget>

#include <optional>
#include <string>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tallyline {

class Dropdown;
class Workspace;

class FieldControl final : public QWidget {
    Q_OBJECT

public:
    FieldControl(Workspace& workspace, const FieldSpec& field, QWidget* parent = nullptr);

    // The control is built afresh when this changes: for a dropdown the field key and
    // the loaded table's column keys, for a text box the key and the number of tables.
    static std::string buildKeyOf(const Workspace& workspace, const FieldSpec& field);
    const std::string& buildKey() const { return buildKey_; }

    // Shows the workspace's current value; a text box keeps its text while that text,
    // trimmed, is the stored value.
    void sync();

private:
    void buildColumnDropdown();
    void buildNumberBox();
    void buildChoiceDropdown();
    void buildSwitch();
    QPushButton* addLink(const char* namePrefix);
    // Sets the value a link under the dropdown offers.
    void followLink(const std::string& key, std::string value);
    void syncTextBox();
    void showColumnCheck();

    Workspace& workspace_;
    const FieldSpec& field_;
    std::string buildKey_;
    Dropdown* dropdown_ = nullptr;
    QLineEdit* textBox_ = nullptr;
    QLabel* preview_ = nullptr;
    QWidget* warning_ = nullptr;
    QLabel* warningText_ = nullptr;
    // Turns on the decimal comma, offered beside the warning that the column needs it.
    QPushButton* decimalCommaLink_ = nullptr;
    // Under the date dropdown when its dates could read either way: the other order.
    QPushButton* dateOrderLink_ = nullptr;
    DateOrder dateOrderOffered_ = DateOrder::monthFirst;
    // Turns on reading yes/no in every language, beside the warning about a foreign "no".
    QPushButton* yesNoLink_ = nullptr;
    QPushButton* suggestionLink_ = nullptr;
    // Under hours that are clock times: count each entry from its start to its end.
    QPushButton* startToEndLink_ = nullptr;
    std::optional<StartAndEnd> startAndEnd_;
    std::string suggestedColumn_;
    QCheckBox* switch_ = nullptr;
    // What the preview and the warning were last computed for, and what of them does not
    // depend on the date column's readings, which arrive after the table.
    bool checked_ = false;
    std::optional<LoadedTable> checkedTable_;
    std::string checkedInputs_;
    bool checkedWithReadings_ = false;
    std::optional<FitWarning> fitWarning_;
};

} // namespace tallyline
