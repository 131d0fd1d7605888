/*
 * Starts the order-limits program: main() creates the Qt application, and start() either ends the
 * process with an exit code or opens the shell window, after which the event loop runs. start()
 * keeps a fixed order: application names, the services registered in the process-wide service
 * locator, logging, the command line read into the registered configuration, endpoint logging, and
 * then the shell. The environment given to the constructor supplies the credentials, login, file
 * dialog, worker and shell options.
 */
#include "norvo_order_limits_program.h"

#include "app/program/entry_point.h"
#include "app/program/my_application_impl.h"
#include "app/form/my_form_parameters_provider.h"
#include "app/run/my_worker_callbacks.h"
#include "app/widgets/login_page.h"
#include "app/widgets/my_form.h"
#include "app/widgets/my_form_context_lookup.h"
#include "app/widgets/my_worker_parameters_callback.h"
#include "app/widgets/norvo_order_limits_korvel_localizations.h"
#include "backend/bus/local_event_bus.h"
#include "backend/bus/vertx_event_bus_stomp.h"
#include "backend/config/configuration.h"
#include "backend/gateway/korvel.h"
#include "backend/users/zd_user_model.h"
#include "backend/widgets/customer_theme_selector.h"
#include "backend/widgets/korvel_localizations.h"
#include "backend/widgets/zd_network_configuration_icon.h"
#include "controls/theme/zd_theme_model.h"
#include "foundation/platform/service_locator.h"
#include "foundation/widgets/font_system.h"
#include "foundation/widgets/microtask_application.h"
#include "runner/shell/shell_logging.h"
#include "runner/widgets/frame/simple_runner.h"

#include "zd_build_config.h"

#include <QCoreApplication>

#include <cstdio>

NorvoOrderLimitsProgram::NorvoOrderLimitsProgram(NorvoOrderLimitsProgramEnvironment environment)
    : m_environment(std::move(environment))
{
}

NorvoOrderLimitsProgram::~NorvoOrderLimitsProgram() = default;

int NorvoOrderLimitsProgram::main(int argc, char **argv)
{
    // Qt needs its application object before any window is made, so it comes before the program.
    MicrotaskApplication app(argc, argv);
    NorvoOrderLimitsProgram program;
    // An exit code from start() ends the process without entering the event loop.
    if (const std::optional<int> exitCode = program.start(EntryPoint::arguments(argc, argv)))
        return *exitCode;
    return app.exec();
}

std::optional<int> NorvoOrderLimitsProgram::start(const QStringList &arguments)
{
    // The preference store (QSettings) reads and writes nothing until both names are set.
    QCoreApplication::setOrganizationName(QStringLiteral(ZD_LEGAL_NAME));
    QCoreApplication::setApplicationName(QStringLiteral(ZD_BUILD_NAME));
    // Must run before the command line is read, because that reads into m_configuration, which is
    // created there.
    registerSingletons();
    if (m_environment.shell.initLogging)
        ShellLogging::initLogging();

    const StartDecision decision = EntryPoint::initCommandLineArguments(*m_configuration, arguments);
    // With an exit code, the collected texts are printed and flushed before returning, so they are
    // out before the process ends and no window opens.
    if (decision.exitCode) {
        std::fputs(decision.standardOutput.toLocal8Bit().constData(), stdout);
        std::fputs(decision.standardError.toLocal8Bit().constData(), stderr);
        std::fflush(stdout);
        std::fflush(stderr);
        return decision.exitCode;
    }

    EntryPoint::logEndpoints(*m_configuration);
    // The first window's text needs the font system: set up while the request is under way, it
    // costs the start nothing.
    EntryPoint::logApiLevel(m_environment.apiLevelWait, &FontSystem::prepare);
    startShell();
    return std::nullopt;
}

void NorvoOrderLimitsProgram::registerSingletons()
{
    auto &locator = ServiceLocator::instance();
    m_configuration = std::make_shared<Configuration>();
    // Set before the configuration is registered, so every lookup sees it.
    m_configuration->setUseRestForSocket(false);
    auto user = std::make_shared<ZDUserModel>();
    auto bus = std::make_shared<LocalEventBus>();

    locator.registerSingleton<IConfiguration>(m_configuration);
    // The same user model is registered again as ZDUserModel below, and the same LocalEventBus
    // under two types, so each pair of lookups shares one object.
    locator.registerSingleton<ZDApiUserModel>(user);
    // Credentials from the environment come first; without them, a new CredentialStore is used.
    locator.registerSingleton<IApplication>(std::make_shared<MyApplicationImpl>(
        m_environment.credentials ? m_environment.credentials : std::make_shared<CredentialStore>()));
    auto themes = std::make_shared<ZDThemeModel>();
    locator.registerSingleton<ZDThemeModel>(themes);
    // A customer's name set on the user model switches this theme model.
    CustomerThemeSelector::registerFor(themes);
    locator.registerSingleton<ZDUserModel>(user);
    locator.registerSingleton<VertxEventBus>(std::make_shared<VertxEventBusSTOMP>());
    locator.registerSingleton<LocalApiEventBus>(bus);
    locator.registerSingleton<LocalEventBus>(bus);
    locator.registerSingleton<Korvel>(Korvel::instance());
}

void NorvoOrderLimitsProgram::startShell()
{
    SimpleRunnerHost<MyFormParametersProvider> host;
    host.application = ServiceLocator::instance().get<IApplication>();
    host.footerWidgetsBuilder = [](QWidget *) { return new ZDNetworkConfigurationIcon; };
    host.requiredLocalServices = {};
    host.localizationsDelegates = {NorvoOrderLimitsKorvelLocalizations::delegate(), KorvelLocalizations::delegate()};
    host.formParametersProvider = std::make_shared<MyFormParametersProvider>(MyFormContextLookup::fromWindow());
    // The only route, and the one startup goes to, so the first page is the login page with the
    // environment's login.
    host.routes = RouteMap{{QStringLiteral("/sample"), [login = m_environment.login](QWidget *) {
                                return new LoginPage(title, login);
                            }}};
    host.title = title;
    host.routeAfterStartup = QStringLiteral("/sample");
    // Each call builds a new form that shares the environment's file dialog.
    host.form = [dialog = m_environment.fileDialog](QWidget *) -> QWidget * { return new MyForm(dialog); };
    host.workerParametersCallback = &myWorkerParametersCallback;
    host.workerCallback = myWorkerCallbackWith(m_environment.worker);
    m_window = simpleRunner(std::move(host), m_environment.shell);
}
