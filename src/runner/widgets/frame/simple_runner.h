#pragma once

#include "route_map.h"
#include "runner/widgets/context/form_lookup.h"
#include "runner/widgets/context/simple_runner_environment.h"
#include "runner/widgets/page/footer_widgets_builder.h"
#include "runner/widgets/page/simple_runner_page.h"
#include "simple_runner_window.h"

#include "runner/worker/worker.h"

#include "controls/base/localizations.h"
#include "foundation/application/i_application.h"
#include "foundation/widgets/zd_provider.h"
#include "local_services/local_service.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>

// What a host application hands the shell besides its form state: its application object, its
// footer item, the local tools it requires, its localisation delegates, its routes, its title,
// the route after start-up, its form view and its worker's two callbacks.
struct SimpleRunnerHostParts {
    std::shared_ptr<IApplication> application;
    FooterWidgetsBuilder::Builder footerWidgetsBuilder;  // none: an empty item
    QList<LocalService> requiredLocalServices;
    Localizations::Delegates localizationsDelegates;
    RouteMap routes;
    QString title;
    QString routeAfterStartup;
    SimpleRunnerPage::FormBuilder form;
    Worker::ParametersCallback workerParametersCallback;
    Worker::Callback workerCallback;
};

// The host's parts and its form state (type T).
template <class T>
struct SimpleRunnerHost : SimpleRunnerHostParts {
    std::shared_ptr<T> formParametersProvider;
};

// The host's parts without the form state's type: the form state's provider and its lookup stand
// for it.
struct SimpleRunnerParts : SimpleRunnerHostParts {
    std::function<ZDProviderScope *()> formProvider;  // provides the form state under its own type
    FormLookup formLookup;
};

// The shell's start; see simpleRunner.
std::unique_ptr<SimpleRunnerWindow> startSimpleRunner(SimpleRunnerParts parts, SimpleRunnerEnvironment environment);

// The one entry of the shell. Call it once, on the user-interface thread, after the application
// (MicrotaskApplication) exists and the host has registered its single instances (the theme
// model, ZDThemeModel, among them); then run the event loop while the returned window lives.
// In this order: the crash hook, the font system's set-up on a thread of its own, the window (the
// colour tables are built after its first picture), logging, the licence entry, the window
// options; the window is shown, focused and sized to 1280 x 720. Then the required local
// tools are checked: when one is missing the window shows the failure screen with their install
// hints, and nothing else is set up. Otherwise the in-process event bus is made and registered
// in the service locator (EventBus), and the window's content is started under 17 providers, the
// first outermost: IApplication, FeedbackData, BusyProvider, SqlApplicationPorts, the list of
// LocalService, HeaderWidgetsBuilder, FooterWidgetsBuilder, MyFormIsValidProvider, T,
// ZDLocaleModel (initLocale started), ZDScaffoldModel, ZDDarkModeModel (load started),
// ZDThemeModel (the locator's), ZDBuildVersion, EventBus (the locator's), Worker and RouteMap
// (the host's routes, then "/runner" and "/empty" set in place).
//
// When the window is destroyed the background worker is closed within the environment's bound.
template <class T>
std::unique_ptr<SimpleRunnerWindow> simpleRunner(SimpleRunnerHost<T> host,
                                                 SimpleRunnerEnvironment environment = SimpleRunnerEnvironment())
{
    SimpleRunnerParts parts;
    static_cast<SimpleRunnerHostParts &>(parts) = std::move(host);
    parts.formProvider = [form = std::move(host.formParametersProvider)]() -> ZDProviderScope * {
        return new ZDProvider<T>([form](QWidget *) { return form; }, false);
    };
    parts.formLookup = formLookupOf<T>();
    return startSimpleRunner(std::move(parts), std::move(environment));
}
