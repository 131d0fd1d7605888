// The shell's start to its first shown window: a host without local tools, the start page
// painted once, then the program exits. Timed as a whole process against bare_window_bench, a
// program that shows an empty QMainWindow of the same size and exits at its first paint.
//   shell_startup_bench [--exit-at-main]     (QT_QPA_PLATFORM=offscreen or a display)
// --exit-at-main ends the program as main begins: what loading its libraries costs.
#include "first_paint_exit.h"

#include "runner/widgets/frame/simple_runner.h"

#include "controls/theme/zd_theme_model.h"
#include "foundation/application/zd_preferences.h"
#include "foundation/platform/service_locator.h"
#include "foundation/widgets/microtask_application.h"

#include <QDir>

#include <cstring>

namespace {

class MemoryApplication : public IApplication {
public:
    void doAuthenticate(const QString &, const QString &, const QString &, const QString &, const QString &) override {}
    QFuture<QString> getCookie(const QString &) override { return QtFuture::makeReadyFuture(QString()); }
    QFuture<void> setCookie(const QString &, const QString &) override { return QtFuture::makeReadyFuture(); }
};

class BenchForm : public FormParametersProvider {
public:
    bool doValidate(QWidget *) override { return false; }
    JsonObject toJson() const override { return {}; }
    void fromJson(const JsonObject &) override {}
};

}  // namespace

int main(int argc, char **argv)
{
    if (argc > 1 && std::strcmp(argv[1], "--exit-at-main") == 0)
        return 0;
    MicrotaskApplication app(argc, argv);
    ZDPreferences::setStoreFile(QDir::temp().filePath(QStringLiteral("shell_startup_bench.ini")));
    ServiceLocator::instance().registerSingleton<ZDThemeModel>(std::make_shared<ZDThemeModel>());
    SimpleRunnerHost<BenchForm> host;
    host.application = std::make_shared<MemoryApplication>();
    host.formParametersProvider = std::make_shared<BenchForm>();
    host.title = QStringLiteral("NORVO - order limits (Korvel 3.0)");
    host.routeAfterStartup = QStringLiteral("/empty");
    host.form = [](QWidget *) { return new QWidget; };
    host.workerParametersCallback = [](QWidget *, FormParametersProvider &, const WorkerParameters &p) {
        return std::make_shared<WorkerParameters>(p);
    };
    host.workerCallback = [](std::shared_ptr<WorkerParameters>) {};
    SimpleRunnerEnvironment environment;
    environment.installCrashHook = false;
    const std::unique_ptr<SimpleRunnerWindow> window = simpleRunner(host, environment);
    FirstPaintExit watcher;
    window->installEventFilter(&watcher);
    return app.exec();
}
