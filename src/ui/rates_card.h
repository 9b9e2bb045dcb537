#pragma once

// The "Rates" card of the input screen: one line per rate rule (a scope, the names it
// needs, a rate and a remove button), "Add rate", and the switch that lets the rules
// replace the rates in the file. It edits the workspace's invoice rules and nothing else.

#include "analysis/invoice_rules.h"

#include <QFrame>

#include <functional>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QVBoxLayout;

namespace tallyline {

class Dropdown;
class Workspace;

class RatesCard final : public QFrame {
    Q_OBJECT

public:
    explicit RatesCard(Workspace& workspace, QWidget* parent = nullptr);

    // Shows the workspace's rules. Lines are rebuilt only when the number of rules or
    // the names of the loaded file change, so a box keeps its text and focus while the
    // user types.
    void sync();

private:
    struct RuleLine {
        QWidget* widget = nullptr;
        Dropdown* scope = nullptr;
        QComboBox* client = nullptr;
        QComboBox* project = nullptr;
        QComboBox* person = nullptr;
        QLineEdit* rate = nullptr;
    };

    void rebuildLines();
    RuleLine makeLine(std::size_t index);
    void showRule(const RuleLine& line, std::size_t index);
    // Changes the rule at `index` through `edit` and hands the new rules to the workspace.
    void editRule(std::size_t index, const std::function<void(RateRule&)>& edit);

    Workspace& workspace_;
    QVBoxLayout* linesLayout_ = nullptr;
    QCheckBox* replace_ = nullptr;
    std::vector<RuleLine> lines_;
    // What the lines were built for: the file's names and the number of rules.
    bool linesBuilt_ = false;
    std::vector<std::string> clientNames_;
    std::vector<std::string> projectNames_;
    std::vector<std::string> personNames_;
};

} // namespace tallyline
