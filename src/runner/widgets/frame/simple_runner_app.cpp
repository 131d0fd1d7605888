/*
 * Acts as the shell's root widget under the providers. It builds a root with a navigator, snack
 * bars, toasts and the feedback overlay, and puts a localisation provider and an environment
 * provider above that root. On its first rebuild it reads the models and tools from context,
 * listens to the models, and schedules the start-up as a microtask. When the SQL query tool is
 * required, start-up waits until the connector reports a process id; otherwise it waits for the
 * environment's delay. Failures turn into red snack bars. Finishing switches the texts from US
 * English to the chosen locale and navigates to the host's route, and the destructor undoes the
 * listeners and timers before closing the worker.
 */
#include "simple_runner_app.h"

#include "runner/widgets/context/simple_runner_localizations.h"
#include "runner/widgets/feedback/feedback_overlay_text.h"
#include "runner/widgets/feedback/zd_feedback_overlay.h"
#include "runner/widgets/notices/zd_snack_bar_host.h"
#include "runner/widgets/notices/zd_toast_overlay.h"
#include "simple_runner_window.h"
#include "zd_navigator.h"

#include "runner/failure/failure.h"
#include "runner/worker/worker.h"

#include "controls/text/locale_text.h"
#include "controls/text/widget_kit_text.h"
#include "controls/text/zd_locale_model.h"
#include "controls/theme/zd_dark_mode_model.h"
#include "controls/theme/zd_theme_model.h"
#include "local_services/brew_service.h"
#include "local_services/sql_query_service.h"

#include "foundation/ordering/microtask_queue.h"
#include "foundation/ordering/ui_continuation.h"
#include "foundation/widgets/navigator_key.h"
#include "foundation/widgets/read_context.h"
#include "foundation/widgets/zd_provider.h"

#include <QEvent>
#include <QVBoxLayout>

namespace {

// The window's texts while the start-up goes on.
const QLocale &startupLocale()
{
    // Made once and returned by reference on every call.
    static const QLocale english(QLocale::English, QLocale::UnitedStates);
    return english;
}

Localizations::Delegates allDelegates(Localizations::Delegates host)
{
    // The host's delegates keep their order ahead of the shell's four, which are appended after
    // them.
    Localizations::Delegates all = std::move(host);
    all.push_back(SimpleRunnerLocalizations::delegate());
    all.push_back(LocaleText::delegate());
    all.push_back(WidgetKitText::delegate());
    all.push_back(FeedbackOverlayText::delegate());
    return all;
}

}  // namespace

SimpleRunnerApp::SimpleRunnerApp(QString title, Localizations::Delegates hostDelegates, QString routeAfterStartup,
                                 SimpleRunnerEnvironment environment, QWidget *parent)
    : QWidget(parent),
      m_title(std::move(title)),
      m_delegates(allDelegates(std::move(hostDelegates))),
      m_routeAfterStartup(std::move(routeAfterStartup)),
      m_environment(std::move(environment))
{
    setObjectName(QStringLiteral("zdSimpleRunnerApp"));
    // The root is made without a parent and is handed to the texts provider below. The navigator
    // and the three overlays are stacked in it as children.
    m_root = new QWidget;
    m_root->setObjectName(QStringLiteral("zdSimpleRunnerRoot"));
    m_navigator = new ZDNavigator(m_root);
    m_snackBars = new ZDSnackBarHost(m_environment.startTimer, m_root);
    m_toasts = new ZDToastOverlay(m_environment.startTimer, m_root);
    // The overlay is given the root both as the widget its screenshot shows and as its parent, so
    // it covers the same area it captures.
    m_feedback = new ZDFeedbackOverlay(m_root, m_root);
    // The app watches the root's resizes; eventFilter keeps the navigator, and the feedback
    // overlay while it is open, sized to the root.
    m_root->installEventFilter(this);

    // The builder reads currentLocalizations, so before start-up finishes the texts are US
    // English.
    m_textsProvider =
        new ZDProvider<Localizations>([this](QWidget *) { return currentLocalizations(); }, false, m_root);
    // Each build of this provider gives a fresh copy of m_environment, not a pointer to the app's
    // own copy.
    m_environmentProvider = new ZDProvider<SimpleRunnerEnvironment>(
        [this](QWidget *) { return std::make_shared<SimpleRunnerEnvironment>(m_environment); }, false, m_textsProvider);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_environmentProvider);
    // Setup waits for the first rebuild, because setUp reads providers through this widget, and
    // the widget is placed under ZDMultiProvider only after construction.
    markNeedsBuild();
}

SimpleRunnerApp::~SimpleRunnerApp()
{
    // Cancels every pending start-up timer and snack-bar timer, so none of them fires into a
    // destroyed object.
    for (const auto &cancel : m_timers)
        cancel();
    for (const auto &[notifier, handle] : m_listening)
        notifier->removeListener(handle);
    // Following null models stops the applier from following the theme and dark-mode models.
    m_applier.follow(nullptr, nullptr);
    if (m_window)
        m_window->removeCloseListener(m_closeListener);
    if (m_connectorListener)
        SqlQueryService::instance().removeFailureListener(m_connectorListener);
    // The pages go first (they hold the runs), then the worker's thread ends within its bound.
    delete m_environmentProvider;
    // m_worker is set only in setUp, so an app that was never set up closes no worker.
    if (m_worker)
        m_worker->background().close(m_environment.workerCloseBound);
}

bool SimpleRunnerApp::requiresConnector() const { return m_tools.contains(LocalService::sqlQuery); }

std::shared_ptr<Localizations> SimpleRunnerApp::currentLocalizations() const
{
    // The texts stay US English until finishStartup, and also whenever no locale model was read.
    const QLocale locale = m_startupDone && m_locale ? m_locale->localeObject() : startupLocale();
    return std::make_shared<Localizations>(locale, m_delegates);
}

void SimpleRunnerApp::performRebuild()
{
    // setUp runs once, on the first rebuild; later rebuilds, triggered by the model listeners,
    // only refresh the texts.
    if (!m_setUp)
        setUp();
    m_textsProvider->setValue(currentLocalizations());  // dependants hear of it only when it differs
}

void SimpleRunnerApp::setUp()
{
    // Set at the start, so a rebuild asked for during setup does not run setUp a second time.
    m_setUp = true;
    // When the top-level window is not a SimpleRunnerWindow, no close listener is added, and
    // onWindowClose never stops the connector.
    m_window = qobject_cast<SimpleRunnerWindow *>(window());
    if (m_window)
        m_closeListener = m_window->addCloseListener([this] { onWindowClose(); });

    m_darkMode = ReadContext::read<ZDDarkModeModel>(this);
    m_themes = ReadContext::read<ZDThemeModel>(this);
    m_locale = ReadContext::read<ZDLocaleModel>(this);
    // A change to the dark mode, the theme or the locale marks a rebuild, which refreshes the
    // texts. The handles are kept so the destructor can remove them.
    for (const std::shared_ptr<ChangeNotifier> &notifier : {std::static_pointer_cast<ChangeNotifier>(m_darkMode),
                                                            std::static_pointer_cast<ChangeNotifier>(m_themes),
                                                            std::static_pointer_cast<ChangeNotifier>(m_locale)})
        m_listening.emplace_back(notifier, notifier->addListener([this] { markNeedsBuild(); }));
    m_applier.follow(m_themes, m_darkMode);
    m_worker = ReadContext::read<Worker>(this);
    m_tools = *ReadContext::read<QList<LocalService>>(this);
    m_port = *ReadContext::read<SqlApplicationPorts>(this);

    navigatorKey().attach(m_navigator);
    // The navigator shows "/empty" until finishStartup navigates to the host's route.
    m_navigator->replace(QStringLiteral("/empty"));

    // If the app is destroyed before the microtask runs, the weak pointer has expired and
    // startupTask is skipped.
    const std::weak_ptr<int> alive = m_alive;
    scheduleMicrotask([this, alive] {
        if (!alive.expired())
            startupTask();
    });
    // The brew check runs synchronously, here in setUp, before the start-up microtask.
    checkOutdatedPackages();
}

void SimpleRunnerApp::checkOutdatedPackages()
{
    bool outdated = false;
    try {
        BrewService &brew = BrewService::instance();
        outdated = brew.isPresent() && brew.hasOutdatedFormulae();
    } catch (...) {
        // A brew that cannot be checked counts as no brew.
        outdated = false;
    }
    if (outdated)
        showRedSnackBarLater([this] { return SimpleRunnerLocalizations::of(m_navigator).brewUpgradeHint(); },
                             kBrewSnackBar);
}

void SimpleRunnerApp::startupTask()
{
    if (!requiresConnector()) {
        // With no connector to wait for, start-up finishes after the environment's delay; the
        // cancel function is kept for the destructor.
        m_timers.push_back(m_environment.startTimer(m_environment.startupDelay, [this] { finishStartup(); }));
        return;
    }
    SqlQueryService &sql = SqlQueryService::instance();
    // A connector that fails after it was handed out is as much a failure as one that never started.
    m_connectorListener = sql.addFailureListener([this](const SqlConnectorFailure &failure) { connectorFailed(failure); });
    QFuture<qint64> started;
    try {
        started = sql.start();
    } catch (...) {
        // A synchronous throw from start becomes an exceptional future, so both kinds of failure
        // reach connectorStarted by the same path.
        started = QtFuture::makeExceptionalFuture<qint64>(std::current_exception());
    }
    // The result is handled on the user-interface thread, where the navigator and the snack bars
    // live.
    continueOnUiThread(started, m_alive, [this](QFuture<qint64> finished) { connectorStarted(finished); });
}

void SimpleRunnerApp::connectorStarted(const QFuture<qint64> &started)
{
    qint64 processId = -1;
    try {
        // result rethrows the start's exception; its captured text is shown in the connector snack
        // bar.
        processId = started.result();
    } catch (...) {
        const QString error = Failure::capture(std::current_exception()).text;
        showRedSnackBarLater([error] { return error; }, kConnectorSnackBar);
        return;
    }
    if (m_connectorFailed)  // it failed between its answer and now: no hand-over
        return;
    // A process id such as 4321 finishes start-up; zero or the default of -1 leads on to the
    // failure check below.
    if (processId > 0) {
        finishStartup();
        return;
    }
    // No failure: it was stopped during its start wait, which only the window's closing does.
    if (const std::optional<SqlConnectorFailure> &failure = SqlQueryService::instance().failure())
        connectorFailed(*failure);
}

void SimpleRunnerApp::connectorFailed(const SqlConnectorFailure &failure)
{
    // The flag stops a later connectorStarted from finishing start-up after this failure.
    m_connectorFailed = true;
    showRedSnackBarLater(
        [this, failure] {
            const SimpleRunnerText &texts = SimpleRunnerLocalizations::of(m_navigator);
            // addressInUse gives the address-in-use text. ended gives "stopped" if it came after a
            // successful start and "cannot start" otherwise. notStarted falls through to "cannot
            // start".
            switch (failure.kind) {
            case SqlConnectorFailure::Kind::addressInUse: return texts.sqlConnectorAddressInUse();
            case SqlConnectorFailure::Kind::ended:
                return failure.afterStart ? texts.sqlConnectorStopped() : texts.sqlConnectorCannotStart();
            case SqlConnectorFailure::Kind::notStarted: break;
            }
            return texts.sqlConnectorCannotStart();
        },
        kConnectorSnackBar);
}

void SimpleRunnerApp::finishStartup()
{
    // Set before the texts are refreshed, so currentLocalizations picks up the locale model.
    m_startupDone = true;
    // The new language first, so that the first page is built in it.
    m_textsProvider->setValue(currentLocalizations());
    navigateTo(m_navigator, m_routeAfterStartup);
}

void SimpleRunnerApp::showRedSnackBarLater(std::function<QString()> text, std::chrono::milliseconds duration)
{
    // Each call adds its own timer. When the timer fires after kSnackBarDelay, it clears any snack
    // bars on screen, so the new red one replaces them for the given duration.
    m_timers.push_back(m_environment.startTimer(kSnackBarDelay, [this, text = std::move(text), duration] {
        m_snackBars->clearSnackBars();
        m_snackBars->showSnackBar({text(), QColor::fromRgba(ZDSnackBar::kRed), duration});
    }));
}

void SimpleRunnerApp::onWindowClose()
{
    // Stopping the connector during its start wait makes connectorStarted see an id that is not
    // positive.
    if (requiresConnector())
        SqlQueryService::instance().stop();
}

bool SimpleRunnerApp::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_root && event->type() == QEvent::Resize) {
        m_navigator->setGeometry(m_root->rect());
        if (m_feedback->isVisible())
            m_feedback->setGeometry(m_root->rect());
    }
    // The resize is only observed, never consumed, so the root still handles it itself.
    return QWidget::eventFilter(watched, event);
}
