// Runs the screens in a plain window: translations from the source tree's assets, the
// language choice kept in memory for this run, the platform's dialogs.

#include "ui/application_root.h"

#include <QApplication>
#include <QHash>
#include <QTimer>
#include <QWidget>

namespace {

// Answers reads on the next turn of the event loop, as asynchronous storage would; writes take
// effect at once and last only for this run.
class MemoryStorage final : public tallyline::SecureStorage {
public:
    void read(const QString& key, ReadDone done) override
    {
        std::optional<QString> value;
        if (values_.contains(key))
            value = values_.value(key);
        // The value is looked up before the timer fires, so a write made in between does not
        // change what this read returns.
        QTimer::singleShot(0, [done = std::move(done), value] { done(value); });
    }
    void write(const QString& key, const QString& value) override { values_.insert(key, value); }

private:
    QHash<QString, QString> values_;
};

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    // Assets and fonts come from the source tree, whose path the build defines.
    const QString root = QStringLiteral(TALLYLINE_SOURCE_DIR);
    tallyline::ApplicationServices services;
    services.storage = std::make_shared<MemoryStorage>();
    services.assets = std::make_shared<tallyline::DirectoryAssetBundle>(QDir(root));
    services.assetsPath = root + QStringLiteral("/assets");
    // --dark fixes the scheme to dark for the whole run; otherwise the root falls back to the
    // platform's scheme.
    if (application.arguments().contains(QStringLiteral("--dark")))
        services.colorScheme = [] { return tallyline::ColorScheme::dark; };
    tallyline::startApplication(services, [](QWidget* rootWidget) {
        rootWidget->resize(1280, 800);
        rootWidget->show();
    });
    return application.exec();
}
