/*
 * Builds the window's root widget and runs the start-up steps. startApplication hands storage,
 * assets and the URL opener to their users, then loads the fonts. After the translations are
 * ready, it creates the root. The root fills every empty service with a platform default and
 * builds ScreenServices as references into those services. It then applies the theme and places a
 * LanguageScope that holds an AppShell. A colour scheme change re-themes the window and replaces
 * that scope, while the Workspace the root owns survives.
 */
#include "ui/application_root.h"

#include "book/book_location.h"
#include "export/platform_save_dialog.h"
#include "i18n/language_scope.h"
#include "i18n/language_state.h"
#include "i18n/translations.h"
#include "qt_support/retire_widget.h"
#include "trace/startup_trace.h"
#include "ui/app_shell.h"
#include "ui/platform_services.h"
#include "ui/portal_color_scheme.h"
#include "ui/snackbar.h"
#include "workspace/workspace.h"

#include <QDir>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

namespace tallyline {

namespace {

// The root: owns the Workspace and the services for the screens, applies the theme
// and rebuilds everything inside LanguageScope when the language or the platform's
// colour scheme changes.
class ApplicationRoot final : public QWidget {
public:
    // services_ is declared before screens_, so withDefaults fills it first, and every reference
    // screens_ takes points at a service that is not null.
    explicit ApplicationRoot(ApplicationServices services)
        : services_(withDefaults(std::move(services)))
        , screens_{.openDialog = *services_.openDialog,
              .saveDialog = *services_.saveDialog,
              .notice = *services_.notice,
              .clock = *services_.clock}
        , workspace_(new Workspace(timesheetTool, this))
    {
        workspace_->keepInvoiceRulesIn(services_.rulesStore);
        workspace_->keepLayoutsIn(services_.layoutStore);
        setObjectName(QStringLiteral("applicationRoot"));
        setWindowTitle(QStringLiteral("Tallyline \u2013 corvane"));
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        scheme_ = services_.colorScheme();
        traceStartup("colour scheme");
        applyTheme(themeFor(scheme_));
        traceStartup("palette and style sheet");
        buildScope();
        traceStartup("screens built");
        // The portal answers after start-up and announces every later change; Qt 6.4
        // sends no event for either.
        connect(&PortalColorScheme::session(), &PortalColorScheme::changed, this, [this] { followColorScheme(); });
        // The book is opened once the first frame is out, so that start-up never waits on
        // the disk for it.
        QTimer::singleShot(0, this, [this] {
            // An explicit path wins; otherwise the default location is used, and an empty default
            // leaves the book unopened.
            const std::filesystem::path path = services_.bookPath.empty() ? defaultBookPath() : services_.bookPath;
            if (!path.empty())
                workspace_->useBookAt(path);
        });
    }

protected:
    bool event(QEvent* event) override
    {
        // A ThemeChange can arrive with the scheme unchanged; the comparison in followColorScheme
        // turns such events into no-ops.
        if (event->type() == QEvent::ThemeChange)
            followColorScheme();
        return QWidget::event(event);
    }

private:
    static ApplicationServices withDefaults(ApplicationServices services)
    {
        if (!services.openDialog)
            services.openDialog = std::make_shared<PlatformOpenFileDialog>();
        if (!services.saveDialog)
            services.saveDialog = std::make_shared<PlatformSaveFileDialog>();
        if (!services.notice)
            services.notice = std::make_shared<SnackbarNotice>();
        if (!services.clock)
            services.clock = std::make_shared<SystemClock>();
        if (!services.colorScheme)
            services.colorScheme = platformColorScheme;
        if (!services.rulesStore)
            services.rulesStore = std::make_shared<SettingsInvoiceRulesStore>();
        if (!services.layoutStore)
            services.layoutStore = std::make_shared<SettingsLayoutStore>();
        return services;
    }

    void followColorScheme()
    {
        const ColorScheme scheme = services_.colorScheme();
        // With the same scheme nothing is rebuilt, so the state of the widgets inside the scope is
        // kept.
        if (scheme == scheme_)
            return;
        scheme_ = scheme;
        applyTheme(themeFor(scheme));
        buildScope();
    }

    void buildScope()
    {
        // The previous scope goes through retireWidget with the layout before the new one is made;
        // the new scope's factory creates the AppShell inside it.
        if (scope_)
            retireWidget(layout(), scope_);
        scope_
            = new LanguageScope([this](QWidget* parent) { return new AppShell(*workspace_, screens_, parent); }, this);
        layout()->addWidget(scope_);
    }

    ApplicationServices services_;
    ScreenServices screens_;
    Workspace* workspace_;
    ColorScheme scheme_ = ColorScheme::light;
    QPointer<LanguageScope> scope_;
};

} // namespace

QWidget* createApplicationRoot(const ApplicationServices& services)
{
    return new ApplicationRoot(services);
}

void startApplication(const ApplicationServices& services, std::function<void(QWidget*)> present)
{
    // The language services take only storage and assets from the application's services; the rest
    // stay with the root.
    LanguageServices language;
    language.storage = services.storage;
    language.assets = services.assets;
    LanguageState::global().setServices(std::move(language));
    setExternalUrlOpener(services.urlOpener);
    // With no assets folder, the font loader is still called, with an empty path.
    if (!services.assetsPath.isEmpty())
        useBrandFont(QDir(services.assetsPath).filePath(QStringLiteral("fonts")));
    else
        useBrandFont({});
    traceStartup("fonts");
    // services is captured by copy, so the root is built from the same services whenever the
    // callback runs.
    initTranslations([services, present = std::move(present)] {
        traceStartup("stored language read, translations loaded");
        present(createApplicationRoot(services));
    });
}

} // namespace tallyline
