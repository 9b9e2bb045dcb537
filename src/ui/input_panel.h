#pragma once

// The input screen: title, file cards, the mapping and options, the message, progress
// and the run button. Rebuilt from the workspace after every change.

#include "ui/screen_services.h"

#include <QScrollArea>

#include <functional>
#include <map>
#include <string>
#include <vector>

class QCheckBox;
class QFrame;
class QProgressBar;
class QPushButton;
class QVBoxLayout;

namespace tallyline {

class FieldControl;
class FileCard;
class MappingNote;
class MessageBanner;
class PeriodCard;
class RatesCard;
class RoundingCard;
class Workspace;

class InputPanel final : public QScrollArea {
    Q_OBJECT

public:
    using RunAction = std::function<void()>;

    InputPanel(Workspace& workspace, const ScreenServices& services, RunAction run, QWidget* parent = nullptr);

    // Puts the keyboard focus on the message of a failed load or run.
    void focusMessage();

private:
    void rebuild();
    void rebuildFields();
    void syncInvoiceRules();

    Workspace& workspace_;
    const ScreenServices& services_;
    RunAction run_;
    std::vector<FileCard*> fileCards_;
    QVBoxLayout* column_ = nullptr;
    QFrame* fieldsCard_ = nullptr;
    QVBoxLayout* fieldsLayout_ = nullptr;
    // First in the fields card: where the columns came from, when not from the guess alone.
    MappingNote* mappingNote_ = nullptr;
    // Field key to its control, kept while the control's build key holds.
    std::map<std::string, FieldControl*> fields_;
    PeriodCard* periodCard_ = nullptr;
    RatesCard* ratesCard_ = nullptr;
    RoundingCard* roundingCard_ = nullptr;
    // The check for time billed twice, in a card of its own under the rounding.
    QFrame* checksCard_ = nullptr;
    QCheckBox* overlapSwitch_ = nullptr;
    MessageBanner* banner_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QPushButton* runButton_ = nullptr;
};

} // namespace tallyline
