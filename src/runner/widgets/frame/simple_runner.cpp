/*
 * Builds the shell's window and the provider tree its pages read from, using the host's parts and
 * the environment. It installs the crash hook, starts font preparation, defers the colour tables
 * to the first paint, sets up logging, the licence entry and the window options, and then checks
 * the required local services. When a service is missing, the window gets a failure screen and the
 * function returns early. Otherwise it registers one event bus and wraps a SimpleRunnerApp in a
 * multi-provider that holds every shared value, from the host's application to the route map.
 */
#include "simple_runner.h"

#include "application_wrapper_builder.h"
#include "runner/widgets/page/empty_page.h"
#include "runner/widgets/page/header_widgets_builder.h"
#include "simple_runner_app.h"

#include "runner/shell/busy_provider.h"
#include "runner/shell/my_form_is_valid_provider.h"
#include "runner/shell/shell_logging.h"
#include "runner/shell/zd_scaffold_model.h"

#include "colors/color_tables.h"
#include "controls/dialog/zd_failed_application.h"
#include "controls/packages/zd_license_registry.h"
#include "controls/packages/zd_version_texts.h"
#include "controls/text/zd_locale_model.h"
#include "controls/theme/zd_dark_mode_model.h"
#include "controls/theme/zd_theme_model.h"
#include "local_services/local_service_not_present_exception.h"
#include "local_services/local_services.h"
#include "local_services/sql_application_ports.h"

#include "foundation/ordering/event_bus.h"
#include "foundation/platform/service_locator.h"
#include "foundation/widgets/font_system.h"
#include "foundation/widgets/zd_multi_provider.h"

#include "runner/shell_settings.h"

#include <QApplication>

#include <stdexcept>

namespace {

// The shell's routes: the host's in their order, then "/runner" and "/empty", each replacing a
// host entry of that name in its place.
RouteMap initRoutes(const SimpleRunnerParts &parts)
{
    RouteMap routes = parts.routes;
    // The lambda captures title, form and lookup by value, so each page built later uses its own
    // copies rather than the parts object.
    routes.set(QStringLiteral("/runner"), [title = parts.title, form = parts.form, lookup = parts.formLookup](QWidget *) {
        return new SimpleRunnerPage(title, form, lookup);
    });
    routes.set(QStringLiteral("/empty"), [title = parts.title](QWidget *) { return new EmptyPage(title); });
    return routes;
}

// The program's entry of the licence page: the title, and the wording setting with the build year.
void initLicense(const QString &title, const ZDBuildVersion &version)
{
    // QString::arg puts the year into the licence text's lowest-numbered placeholder.
    const QString year = ZDVersionTexts::buildYear(version.buildStamp);
    ZDLicenseRegistry::addLicense({{title}, QStringLiteral(ZD_LICENSE_TEXT).arg(year)});
}

// Wraps an existing shared value in a provider whose builder ignores the widget and returns that
// same pointer every time. The owned flag is passed on unchanged; the callers below give false for
// the host's application, the locator's theme model and bus, and the build version.
template <class T>
ZDProviderScope *provide(std::shared_ptr<T> value, bool owned)
{
    return new ZDProvider<T>([value](QWidget *) { return value; }, owned);
}

}  // namespace

std::unique_ptr<SimpleRunnerWindow> startSimpleRunner(SimpleRunnerParts parts, SimpleRunnerEnvironment environment)
{
    // Widgets cannot be made before the application object exists, so this fails at once rather
    // than later inside the window.
    if (!QApplication::instance())
        throw std::logic_error("simpleRunner: the application (MicrotaskApplication) must exist first");

    if (environment.installCrashHook) {
        CrashHook::Options options;
        // A crash-hook options object given by the caller is used whole; otherwise the defaults
        // are filled in with the environment's mail and build version.
        if (environment.crashHook) {
            options = *environment.crashHook;
        } else {
            options = CrashHook::defaultOptions();
            options.mail = environment.mail;
            options.version = environment.buildVersion;
        }
        CrashHook::install(std::move(options));
    }
    // The first page's text waits for the font system; it gets ready beside the work up to there.
    FontSystem::prepareInBackground();
    auto window = std::make_unique<SimpleRunnerWindow>();
    // The colour tables are built and normalised once the first picture is on the screen: nothing
    // in it reads them, and building them costs more than the rest of the start.
    window->afterFirstPaint(&colorsInit);
    if (environment.initLogging)
        ShellLogging::initLogging();
    initLicense(parts.title, environment.buildVersion);
    window->applyOptions(parts.title);
    window->ready();
    // The identity wrapper returns its argument, so both the failure screen and the provider tree
    // become the window's content unchanged.
    const ApplicationWrapperBuilder wrapper = ApplicationWrapperBuilder::identity();

    try {
        // On a missing service, no bus, worker or provider is created, and the returned window
        // shows only the failure screen.
        LocalServices::require(parts.requiredLocalServices);
    } catch (const LocalServiceNotPresentException &missing) {
        window->setContent(wrapper.wrap(new ZDFailedApplication(parts.title, missing.message())));
        return window;
    }

    auto bus = std::make_shared<EventBus>();
    // The bus is registered before the providers are built, so the locator and the EventBus
    // provider below hand out the same instance.
    ServiceLocator::instance().registerSingleton<EventBus>(bus);
    const std::shared_ptr<ZDThemeModel> themes = ServiceLocator::instance().get<ZDThemeModel>();

    // A host without a footer builder gets the empty header builder's function instead.
    FooterWidgetsBuilder footer{parts.footerWidgetsBuilder ? parts.footerWidgetsBuilder : HeaderWidgetsBuilder::empty().builder};
    auto worker = std::make_shared<Worker>(parts.workerParametersCallback, parts.workerCallback);
    // Every entry is made here with new and handed over to ZDMultiProvider. The locale and
    // dark-mode models are made inside builder lambdas, so initLocale and load run when ZDProvider
    // calls those builders, not at this line.
    const std::vector<ZDProviderScope *> providers{
        provide(parts.application, false),
        provide(std::make_shared<FeedbackData>(environment.feedbackData), true),
        provide(std::make_shared<BusyProvider>(), true),
        provide(std::make_shared<SqlApplicationPorts>(SqlApplicationPorts::example), true),
        provide(std::make_shared<QList<LocalService>>(parts.requiredLocalServices), true),
        provide(std::make_shared<HeaderWidgetsBuilder>(HeaderWidgetsBuilder::empty()), true),
        provide(std::make_shared<FooterWidgetsBuilder>(std::move(footer)), true),
        provide(std::make_shared<MyFormIsValidProvider>(), true),
        parts.formProvider(),
        new ZDProvider<ZDLocaleModel>(
            [](QWidget *) {
                auto model = std::make_shared<ZDLocaleModel>();
                model->initLocale();
                return model;
            },
            true),
        provide(std::make_shared<ZDScaffoldModel>(), true),
        new ZDProvider<ZDDarkModeModel>(
            [](QWidget *) {
                auto model = std::make_shared<ZDDarkModeModel>();
                model->load();
                return model;
            },
            true),
        provide(themes, false),
        provide(std::make_shared<ZDBuildVersion>(environment.buildVersion), false),
        provide(bus, false),
        provide(worker, true),
        new ZDProvider<RouteMap>([parts](QWidget *) { return std::make_shared<RouteMap>(initRoutes(parts)); }, true),
    };
    // The environment is moved only here, after the providers above have copied its feedback data
    // and build version; moving it earlier would leave those copies with moved-from values.
    auto *app = new SimpleRunnerApp(parts.title, parts.localizationsDelegates, parts.routeAfterStartup,
                                    std::move(environment));
    // The app goes in as the multi-provider's child, which places it under every provider in the
    // list above.
    window->setContent(wrapper.wrap(new ZDMultiProvider(providers, app)));
    return window;
}
