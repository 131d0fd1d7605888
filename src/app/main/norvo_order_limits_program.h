#pragma once

#include "app/program/credential_store.h"
#include "app/run/norvo_order_limits_korvel_worker.h"
#include "backend/auth/api_version_service.h"
#include "backend/widgets/zd_login_dialog.h"
#include "controls/inputs/zd_file_dialog.h"
#include "runner/widgets/context/simple_runner_environment.h"

#include <QString>
#include <QStringList>

#include <chrono>
#include <memory>
#include <optional>

class Configuration;
class SimpleRunnerWindow;

// What tests change in the program; main uses the defaults.
struct NorvoOrderLimitsProgramEnvironment {
    SimpleRunnerEnvironment shell;
    ZDLoginDialogOptions login;
    NorvoOrderLimitsKorvelWorker::Options worker;
    std::shared_ptr<ZDFileDialog> fileDialog;      // none: the platform's file-open dialog
    std::shared_ptr<CredentialStore> credentials;  // none: the store under the build's name
    std::chrono::milliseconds apiLevelWait = ApiVersionService::defaultMaxWait;
};

// The order-limits program as main starts it, after the application (MicrotaskApplication) exists:
//   0. the organisation and application names, under which the preferences are kept;
//   1. the single instances in the user-interface thread's locator: the configuration
//      (IConfiguration), one ZDUserModel (ZDApiUserModel and ZDUserModel), the application object
//      (IApplication, keeping the session id in the credential store), the theme model
//      (ZDThemeModel, with the customer-theme selector over it), the message-bus client
//      (VertxEventBus), one LocalEventBus (LocalApiEventBus and LocalEventBus) and Korvel;
//   2. the process's logging (root level WARNING);
//   3. the command line ("help", "rest"/"r", "socket"/"s"): "--help" prints the usage and ends
//      with 0, a rejected command line prints why and the usage to the error stream and ends with
//      64, both before any window;
//   4. the endpoint lines and the back end's API level (waited for at most apiLevelWait; the
//      font system is set up meanwhile);
//   5. the shell with the login page under "/sample" (shown after start-up) and the runner page
//      with the form and the worker.
// The registrations stay for the process; the window lives as long as this object.
class NorvoOrderLimitsProgram {
public:
    static inline const QString title = QStringLiteral("NORVO - order limits (Korvel 3.0)");

    explicit NorvoOrderLimitsProgram(NorvoOrderLimitsProgramEnvironment environment = {});
    ~NorvoOrderLimitsProgram();
    NorvoOrderLimitsProgram(const NorvoOrderLimitsProgram &) = delete;
    NorvoOrderLimitsProgram &operator=(const NorvoOrderLimitsProgram &) = delete;

    // The steps above with the program's arguments (without its name). The exit code when the
    // command line ends the program (its texts are printed); none when the window is up.
    std::optional<int> start(const QStringList &arguments);

    SimpleRunnerWindow *window() const { return m_window.get(); }
    const std::shared_ptr<Configuration> &configuration() const { return m_configuration; }

    // The whole program: the application, start, the event loop.
    static int main(int argc, char **argv);

private:
    void registerSingletons();
    void startShell();

    NorvoOrderLimitsProgramEnvironment m_environment;
    std::shared_ptr<Configuration> m_configuration;
    std::unique_ptr<SimpleRunnerWindow> m_window;
};
