#pragma once

// Stand-ins for the platform pieces the screens reach, and small helpers to drive the
// real widgets on the offscreen platform.

#include "ui/application_root.h"
#include "ui/screen_services.h"

#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QWheelEvent>
#include <QWidget>
#include <QtTest/qtestspontaneevent.h>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tallyline::test_support {

class ScriptedOpenDialog final : public OpenFileDialog {
public:
    std::optional<QString> answer;
    int calls = 0;
    QStringList offeredExtensions;

    std::optional<QString> choose(QWidget*, const QStringList& extensions) override
    {
        ++calls;
        offeredExtensions = extensions;
        return answer;
    }
};

// Stands in for the user's choice only: the bytes are stored at the chosen path by the
// app's own writing, so a path that cannot be written fails as it would for real.
class ScriptedSaveDialog final : public SaveFileDialog {
public:
    // Nothing: the user cancels.
    std::optional<QString> answer;
    std::function<void()> whileOpen;
    QString suggestedName;
    QByteArray bytes;
    int calls = 0;

    SaveOutcome save(QWidget*, const QString& name, const QByteArray& stored) override
    {
        ++calls;
        suggestedName = name;
        bytes = stored;
        if (whileOpen)
            whileOpen();
        return answer ? storeFile(*answer, stored) : SaveOutcome{};
    }
};

struct ShownNotice {
    QString text;
    std::chrono::milliseconds duration;
    bool operator==(const ShownNotice&) const = default;
};

class RecordingNotice final : public TransientNotice {
public:
    std::vector<ShownNotice> shown;
    void show(QWidget*, const QString& text, std::chrono::milliseconds duration) override
    {
        shown.push_back({text, duration});
    }
};

class FixedClock final : public Clock {
public:
    QDate day{2026, 11, 2};
    QDate today() const override { return day; }
};

// Rules kept in memory, so that no test reads or writes the user's settings.
class MemoryRulesStore final : public InvoiceRulesStore {
public:
    InvoiceRules kept;
    int saves = 0;
    InvoiceRules load() const override { return kept; }
    void save(const InvoiceRules& rules) override
    {
        kept = rules;
        ++saves;
    }
    std::optional<bool> overlapCheck;
    std::optional<bool> loadOverlapCheck() const override { return overlapCheck; }
    void saveOverlapCheck(bool on) override { overlapCheck = on; }
};

// Mappings kept in memory, so that no test reads or writes the user's settings.
class MemoryLayoutStore final : public LayoutStore {
public:
    std::map<std::string, SettledMapping> kept;
    std::optional<SettledMapping> load(const std::string& layoutKey) const override
    {
        const auto found = kept.find(layoutKey);
        return found == kept.end() ? std::nullopt : std::optional(found->second);
    }
    void save(const std::string& layoutKey, const SettledMapping& mapping) override { kept[layoutKey] = mapping; }
    void forget(const std::string& layoutKey) override { kept.erase(layoutKey); }
};

struct Doubles {
    std::shared_ptr<ScriptedOpenDialog> openDialog = std::make_shared<ScriptedOpenDialog>();
    std::shared_ptr<ScriptedSaveDialog> saveDialog = std::make_shared<ScriptedSaveDialog>();
    std::shared_ptr<RecordingNotice> notice = std::make_shared<RecordingNotice>();
    std::shared_ptr<FixedClock> clock = std::make_shared<FixedClock>();
    std::shared_ptr<MemoryRulesStore> rulesStore = std::make_shared<MemoryRulesStore>();
    // A book of the test's own, made only when something is saved, never the user's.
    std::shared_ptr<QTemporaryDir> bookFolder = std::make_shared<QTemporaryDir>();
    std::shared_ptr<MemoryLayoutStore> layoutStore = std::make_shared<MemoryLayoutStore>();

    ScreenServices screens() const
    {
        return {.openDialog = *openDialog, .saveDialog = *saveDialog, .notice = *notice, .clock = *clock};
    }

    ApplicationServices application() const
    {
        ApplicationServices services;
        services.openDialog = openDialog;
        services.saveDialog = saveDialog;
        services.notice = notice;
        services.clock = clock;
        services.colorScheme = [] { return ColorScheme::light; };
        services.rulesStore = rulesStore;
        services.bookPath = bookFolder->filePath(QStringLiteral("book.sqlite")).toStdString();
        services.layoutStore = layoutStore;
        return services;
    }
};

// Runs the event loop until `done` holds; gives up after a generous while so that a
// fault fails the test's own assertion instead of hanging the run.
inline bool waitUntil(const std::function<bool()>& done)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < 20000)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    QApplication::processEvents();
    return done();
}

inline void settle()
{
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
}

// The whole window, shown and active, so that it can hold the keyboard focus.
inline std::unique_ptr<QWidget> showWindow(const Doubles& doubles, int width, int height)
{
    std::unique_ptr<QWidget> root(createApplicationRoot(doubles.application()));
    root->resize(width, height);
    root->show();
    QApplication::setActiveWindow(root.get());
    settle();
    return root;
}

// Notches down with the pointer over the widget, as the mouse delivers them: Qt passes
// an ignored wheel event on to the parents only when it came from the platform, and
// sendEvent would mark it as the program's own.
inline void turnWheel(QWidget* widget, int notches)
{
    const QPointF at(widget->width() / 2.0, widget->height() / 2.0);
    for (int notch = 0; notch < notches; ++notch) {
        QWheelEvent wheel(at, widget->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
            Qt::NoScrollPhase, false);
        QSpontaneKeyEvent::setSpontaneous(&wheel);
        QApplication::instance()->notify(widget, &wheel);
    }
    settle();
}

// The widget of that type and name, searched below `root`; null when there is none
// or it is hidden.
template <typename T>
T* shown(const QWidget* root, const QString& name)
{
    for (T* widget : root->findChildren<T*>(name)) {
        if (widget->isVisibleTo(root->window()))
            return widget;
    }
    return nullptr;
}

} // namespace tallyline::test_support
