#include "ui/input_panel.h"

#include "i18n/translatable_texts.h"
#include "i18n/translations.h"
#include "qt_support/qt_text.h"
#include "qt_support/retire_widget.h"
#include "ui/field_control.h"
#include "ui/file_card.h"
#include "ui/icons.h"
#include "ui/mapping_note.h"
#include "ui/message_banner.h"
#include "ui/period_card.h"
#include "ui/rates_card.h"
#include "ui/rounding_card.h"
#include "ui/theme.h"
#include "ui/widget_helpers.h"
#include "workspace/workspace.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace tallyline {

namespace {

bool isVisibleField(const Workspace& workspace, const FieldSpec& field)
{
    return field.kind != OptionKind::column || workspace.loadedTables().contains(std::string(field.inputId));
}

} // namespace

InputPanel::InputPanel(Workspace& workspace, const ScreenServices& services, RunAction run, QWidget* parent)
    : QScrollArea(parent)
    , workspace_(workspace)
    , services_(services)
    , run_(std::move(run))
{
    setObjectName(QStringLiteral("inputPanel"));
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Not a stop of its own on the Tab chain: it scrolls to whichever control has focus.
    setFocusPolicy(Qt::NoFocus);

    auto* body = new QWidget(viewport());
    body->setObjectName(QStringLiteral("pageBody"));
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(16);

    const ToolDescriptor& descriptor = workspace.descriptor();
    auto* title = makeLabel(translate(descriptor.tagline), "title", body);
    title->setObjectName(QStringLiteral("tagline"));
    column->addWidget(title);
    auto* description = makeLabel(translate(descriptor.description), "secondary", body);
    description->setObjectName(QStringLiteral("description"));
    column->addWidget(description);
    column->addSpacing(4);

    int position = 1;
    for (const InputSpec& input : descriptor.inputs) {
        auto* card = new FileCard(workspace, input, position++, services, body);
        fileCards_.push_back(card);
        column->addWidget(card);
    }

    fieldsCard_ = makeCard(body);
    fieldsCard_->setObjectName(QStringLiteral("fieldsCard"));
    fieldsLayout_ = new QVBoxLayout(fieldsCard_);
    fieldsLayout_->setContentsMargins(16, 16, 16, 16);
    fieldsLayout_->setSpacing(14);
    mappingNote_ = new MappingNote(workspace, fieldsCard_);
    fieldsLayout_->addWidget(mappingNote_);
    column->addWidget(fieldsCard_);
    column_ = column;

    banner_ = new MessageBanner(body);
    column->addWidget(banner_);

    progress_ = new QProgressBar(body);
    progress_->setObjectName(QStringLiteral("progress"));
    progress_->setRange(0, 0);
    progress_->setTextVisible(false);
    column->addWidget(progress_);

    runButton_
        = new QPushButton(glyphIcon(Glyph::play, currentTheme().onPrimary, 18), translate(descriptor.runLabel), body);
    runButton_->setObjectName(QStringLiteral("runButton"));
    runButton_->setProperty("role", QStringLiteral("primary"));
    runButton_->setCursor(Qt::PointingHandCursor);
    column->addWidget(runButton_);
    connect(runButton_, &QPushButton::clicked, this, [this] {
        if (run_)
            run_();
    });
    // Analyze from anywhere on the screen, without tabbing past every card: Ctrl with
    // either Enter key, whichever control has the focus.
    const QKeySequence runKeys(Qt::CTRL | Qt::Key_Enter);
    runButton_->setToolTip(runKeys.toString(QKeySequence::NativeText));
    for (const QKeySequence& keys : {runKeys, QKeySequence(Qt::CTRL | Qt::Key_Return)}) {
        auto* shortcut = new QShortcut(keys, this);
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        connect(shortcut, &QShortcut::activated, this, [this] {
            if (runButton_->isEnabled() && run_)
                run_();
        });
    }

    auto* privacy = makeLabel(translate("Your files are read on this device and never uploaded."), "small", body);
    privacy->setObjectName(QStringLiteral("privacyNote"));
    privacy->setAlignment(Qt::AlignCenter);
    column->addWidget(privacy);
    column->addStretch(1);

    connect(&workspace, &Workspace::changed, this, &InputPanel::rebuild);
    rebuild();
    // Placed once complete: the scroll area measures (and so polishes) what it is given,
    // and the first rebuild would otherwise throw that measure away.
    setWidget(body);
}

void InputPanel::rebuild()
{
    for (FileCard* card : fileCards_)
        card->sync();
    rebuildFields();
    syncInvoiceRules();
    const std::optional<std::string>& message = workspace_.message();
    const std::optional<KeyedText>& messageText = workspace_.messageText();
    banner_->setVisible(message.has_value());
    banner_->setMessage(!message ? QString()
            : messageText        ? translatedText(*messageText, *message)
                                 : toQString(*message));
    // A focused control that is disabled or hidden hands the focus on along the Tab
    // chain, which wraps round into the header. The run button pressed to start a run
    // gives it to the progress bar instead, and that gives it back when the run ends.
    const bool busy = workspace_.busy();
    const bool runnable = workspace_.allInputsLoaded() && !busy;
    if (busy) {
        progress_->setVisible(true);
        if (runButton_->hasFocus())
            progress_->setFocus(Qt::OtherFocusReason);
    }
    runButton_->setEnabled(runnable);
    if (!busy) {
        if (runnable && progress_->hasFocus())
            runButton_->setFocus(Qt::OtherFocusReason);
        progress_->setVisible(false);
    }
}

void InputPanel::focusMessage()
{
    if (banner_->isVisible()) {
        banner_->takeFocus();
        ensureWidgetVisible(banner_);
    }
}

void InputPanel::syncInvoiceRules()
{
    // Like the column dropdowns, the invoice rules come with a file, whose names they
    // are chosen from; the cards are made when the first file arrives.
    const bool anyLoaded = !workspace_.loadedTables().empty();
    if (anyLoaded && !ratesCard_) {
        QWidget* body = fieldsCard_->parentWidget();
        const int below = column_->indexOf(fieldsCard_) + 1;
        ratesCard_ = new RatesCard(workspace_, body);
        roundingCard_ = new RoundingCard(workspace_, body);
        column_->insertWidget(below, ratesCard_);
        column_->insertWidget(below + 1, roundingCard_);
        checksCard_ = makeCard(body);
        checksCard_->setObjectName(QStringLiteral("checksCard"));
        auto* checks = new QHBoxLayout(checksCard_);
        checks->setContentsMargins(16, 16, 16, 16);
        // The sentence wraps beside the box: a check box's own text cannot, and it is
        // wider than the narrowest window in most languages.
        const QString sentence = translate(texts::checkOverlapsSwitch);
        overlapSwitch_ = new QCheckBox(checksCard_);
        overlapSwitch_->setObjectName(QStringLiteral("switch-check-overlaps"));
        overlapSwitch_->setAccessibleName(sentence);
        checks->addWidget(overlapSwitch_, 0, Qt::AlignTop);
        auto* caption = makeLabel(sentence, "fieldLabel", checksCard_);
        caption->setBuddy(overlapSwitch_);
        checks->addWidget(caption, 1);
        column_->insertWidget(below + 2, checksCard_);
        connect(overlapSwitch_, &QCheckBox::toggled, this, [this](bool on) { workspace_.setCheckOverlaps(on); });
        // The period belongs to the file: its card follows the file cards.
        periodCard_ = new PeriodCard(workspace_, body);
        column_->insertWidget(column_->indexOf(fieldsCard_), periodCard_);
    }
    if (!ratesCard_)
        return;
    periodCard_->setVisible(anyLoaded);
    ratesCard_->setVisible(anyLoaded);
    roundingCard_->setVisible(anyLoaded);
    checksCard_->setVisible(anyLoaded);
    periodCard_->sync();
    ratesCard_->sync();
    roundingCard_->sync();
    const QSignalBlocker blocker(overlapSwitch_);
    overlapSwitch_->setChecked(workspace_.invoiceRules().entryChecks.checkOverlaps);
}

void InputPanel::rebuildFields()
{
    // Controls are kept while their build key holds, so a text box keeps its text and
    // focus while the user types, and rebuilt in descriptor order when it changes. They
    // follow the note on the mapping.
    mappingNote_->sync();
    bool anyVisible = false;
    int position = 1;
    for (const FieldSpec& field : workspace_.descriptor().fields) {
        const std::string key(field.key);
        const auto found = fields_.find(key);
        if (!isVisibleField(workspace_, field)) {
            if (found != fields_.end()) {
                retireWidget(fieldsLayout_, found->second);
                fields_.erase(found);
            }
            continue;
        }
        anyVisible = true;
        FieldControl* control = found == fields_.end() ? nullptr : found->second;
        if (control && control->buildKey() != FieldControl::buildKeyOf(workspace_, field)) {
            retireWidget(fieldsLayout_, control);
            control = nullptr;
        }
        if (!control) {
            control = new FieldControl(workspace_, field, fieldsCard_);
            fields_[key] = control;
            fieldsLayout_->insertWidget(position, control);
        } else {
            control->sync();
        }
        ++position;
    }
    fieldsCard_->setVisible(anyVisible);
}

} // namespace tallyline
