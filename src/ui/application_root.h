#pragma once

// The one entry of the screens for the app library: the platform services in, the
// window's root widget out.

#include "export/export_seams.h"
#include "i18n/asset_bundle.h"
#include "i18n/secure_storage.h"
#include "ui/screen_services.h"
#include "ui/theme.h"
#include "update/external_url_opener.h"
#include "workspace/invoice_rules_store.h"
#include "workspace/layout_store.h"

#include <filesystem>
#include <functional>
#include <memory>

class QWidget;

namespace tallyline {

// Every service is optional: a missing one gets the platform's own (dialogs, the
// bottom notice, the local clock, the platform's colour scheme, the program's settings
// for the invoice rules) or, for storage, the
// assets and the URL opener, the silent fallback of an optional service.
struct ApplicationServices {
    std::shared_ptr<SecureStorage> storage;
    std::shared_ptr<ExternalUrlOpener> urlOpener;
    std::shared_ptr<AssetBundle> assets;
    // Folder holding assets/fonts/*.ttf; the Public Sans files are loaded from there.
    QString assetsPath;
    std::shared_ptr<OpenFileDialog> openDialog;
    std::shared_ptr<SaveFileDialog> saveDialog;
    std::shared_ptr<TransientNotice> notice;
    std::shared_ptr<Clock> clock;
    // The platform's light or dark setting, asked at start and on every theme change.
    std::function<ColorScheme()> colorScheme;
    // Where rate rules and rounding are kept between runs: the program's settings.
    std::shared_ptr<InvoiceRulesStore> rulesStore;
    // The billing book's file; empty: the user's data folder (see book/book_location.h).
    std::filesystem::path bookPath;
    // Where the mappings settled for each header set are kept: the program's settings.
    std::shared_ptr<LayoutStore> layoutStore;
};

// Creates the Workspace and the root (window title, theme, LanguageScope, pages) in
// the language that is active now. The widget owns the Workspace.
QWidget* createApplicationRoot(const ApplicationServices& services);

// The start-up steps: hands storage, assets and opener to their users, loads the
// fonts, applies the theme, awaits the start-up language and then calls `present` with
// the new root, on the UI thread.
void startApplication(const ApplicationServices& services, std::function<void(QWidget*)> present);

} // namespace tallyline
