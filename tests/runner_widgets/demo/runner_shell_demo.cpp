// The shell with the sample host, to look at: `runner_shell_demo [--dark] [--nl] [--shots DIR]`.
// Without --shots it stays open: Start runs three stages with a warning (a run of about 5 s).
// With --shots it walks through the start page, the runner page before, during and after a run,
// an abort, a failed run's toast, the feedback overlay and a red warning, writes a PNG of the window at each, and
// exits.
#include "../sample_host.h"

#include "runner/failure/programming_error.h"
#include "runner/widgets/context/simple_runner_localizations.h"
#include "runner/widgets/feedback/zd_feedback_overlay.h"
#include "runner/widgets/frame/simple_runner_app.h"
#include "runner/widgets/frame/zd_navigator.h"
#include "runner/widgets/notices/zd_snack_bar_host.h"
#include "runner/widgets/run/worker_runner_view.h"

#include "controls/buttons/zd_filled_button.h"
#include "foundation/application/zd_preferences.h"
#include "foundation/widgets/microtask_application.h"

#include <QDir>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <functional>
#include <vector>

namespace {

// afterMs counts from the moment the previous step ran, not from the start.
struct Step {
    int afterMs;
    std::function<void()> action;
};

// Runs the steps one after the other, each `afterMs` after the one before.
void runSteps(std::vector<Step> steps, std::size_t index = 0)
{
    // Ends the chain after the last step, and does nothing for an empty list.
    if (index >= steps.size())
        return;
    const int wait = steps[index].afterMs;
    // The list moves into each timer's lambda, so it lives as long as the next timer is pending;
    // mutable lets the lambda move it on again.
    QTimer::singleShot(wait, [steps = std::move(steps), index]() mutable {
        steps[index].action();
        runSteps(std::move(steps), index + 1);
    });
}

}  // namespace

int main(int argc, char **argv)
{
    MicrotaskApplication app(argc, argv);
    const QStringList args = app.arguments();
    const bool dark = args.contains(QStringLiteral("--dark"));
    const bool dutch = args.contains(QStringLiteral("--nl"));
    const qsizetype shotsAt = args.indexOf(QStringLiteral("--shots"));
    // A --shots with no following argument leaves shots empty, so the demo stays open as if it
    // were absent.
    const QString shots = shotsAt >= 0 && shotsAt + 1 < args.size() ? args[shotsAt + 1] : QString();

    QTemporaryDir dir;
    // The preferences go to a file in the temporary directory, so the theme set next does not
    // touch the user's own preferences; the directory is removed when dir goes out of scope.
    ZDPreferences::setStoreFile(dir.filePath(QStringLiteral("prefs.ini")));
    ZDPreferences::set(QStringLiteral("theme.mode"), dark ? QStringLiteral("dark") : QStringLiteral("light"));
    SampleHost host;
    // The locale cookie picks Dutch (nl_NL) or English (en_US) for the shell's texts.
    host.application->cookies[QStringLiteral("userlocale")] = dutch ? QStringLiteral("nl_NL") : QStringLiteral("en_US");
    host.registerSingletons();
    host.form->setFile(makeFormFile(dir.filePath(QStringLiteral("data/orders.xlsx"))));

    SimpleRunnerEnvironment environment;
    environment.installCrashHook = false;
    std::unique_ptr<SimpleRunnerWindow> window = simpleRunner(host.host(), environment);

    // Does nothing without --shots; otherwise it saves files such as
    // 03_runner_running_dark_nl.png.
    const auto shoot = [&](const QString &name) {
        if (shots.isEmpty())
            return;
        QDir().mkpath(shots);
        const QString suffix = QStringLiteral("_%1_%2.png").arg(dark ? "dark" : "light", dutch ? "nl" : "en");
        window->grab().save(shots + QLatin1Char('/') + name + suffix);
    };
    // Looked up on every call because the runner page exists only after navigating to /runner;
    // before that it returns null.
    const auto runner = [&] { return window->findChild<WorkerRunnerView *>(); };
    // Ignores a null button, so a step whose page is missing clicks nothing.
    const auto press = [](ZDFilledButton *button) {
        if (button)
            button->click();
    };
    const auto openRunner = [&] {
        auto *navigator = window->findChild<ZDNavigator *>();
        navigateTo(navigator, QStringLiteral("/runner"));
        // Validates the form 100 ms after navigating, once the runner view can be found.
        QTimer::singleShot(100, [&] { host.form->doValidate(runner()); });
    };

    if (shots.isEmpty()) {
        // Opens the runner 1.5 s after start and leaves the rest to the user.
        QTimer::singleShot(1500, openRunner);
        return app.exec();
    }
    // Cumulative times: start shot at 0.6 s, runner open at 1.6 s, idle shot at 2.2 s, Start at
    // 2.3 s, running shot at 4.7 s and done shot at 9.2 s, 6.9 s after Start and so past the
    // roughly 5 s run; the aborting shot comes 30 ms after Abort, while the abort is still
    // underway.
    runSteps({
        {600, [&] { shoot(QStringLiteral("01_start")); }},
        {1000, openRunner},
        {600, [&] { shoot(QStringLiteral("02_runner_idle")); }},
        {100, [&] { press(runner()->startButton()); }},
        {2400, [&] { shoot(QStringLiteral("03_runner_running")); }},
        {4500, [&] { shoot(QStringLiteral("04_runner_done")); }},
        {100, [&] { press(runner()->startButton()); }},
        {1200, [&] { press(runner()->abortButton()); }},
        {30, [&] { shoot(QStringLiteral("05_runner_aborting")); }},
        {1500, [&] { shoot(QStringLiteral("06_runner_aborted")); }},
        {100,
         [&] {
             // Replaces the script so the next run leaves a breadcrumb and a message, then fails
             // with a ProgrammingError whose toast the following shot captures.
             host.setScript([](const WorkerParameters &p) {
                 ReplyPortExtension::sendBreadCrumb(p.sendPort(), QStringLiteral("Collect"));
                 p.sendPort().send(QStringLiteral("Reading the customer"));
                 throw ProgrammingError(QStringLiteral("Row 12: the record has no \"@rid\""));
             });
             press(runner()->startButton());
         }},
        {700, [&] { shoot(QStringLiteral("07_toast")); }},
        {100,
         [&] {
             auto *overlay = window->findChild<ZDFeedbackOverlay *>();
             // The callback ignores whatever the overlay submits.
             overlay->open([](const QString &, const QByteArray &) {});
             QList<QPointF> circle;
             // 41 points tracing an ellipse of radii 180 by 90 around (640, 420); the last point's
             // angle is 40 × 0.157 = 6.28.
             for (int i = 0; i <= 40; ++i)
                 circle << QPointF(640 + 180 * std::cos(i * 0.157), 420 + 90 * std::sin(i * 0.157));
             overlay->addStroke(circle);
             overlay->textField()->setPlainText(dutch ? QStringLiteral("De regel met het artikel klopt niet")
                                                      : QStringLiteral("The row with the article is wrong"));
         }},
        {400, [&] { shoot(QStringLiteral("08_feedback")); }},
        {100,
         [&] {
             // The look of the shell's red warnings (the connector's, brew's).
             window->findChild<ZDFeedbackOverlay *>()->close();
             auto *snackBars = window->findChild<ZDSnackBarHost *>();
             // Clearing the earlier bars leaves only the red one, and 99 s keeps it visible
             // through the shot.
             snackBars->clearSnackBars();
             snackBars->showSnackBar({SimpleRunnerLocalizations::of(runner()).sqlConnectorAddressInUse(),
                                      QColor::fromRgba(ZDSnackBar::kRed), std::chrono::seconds(99)});
         }},
        {300, [&] { shoot(QStringLiteral("09_red_snack_bar")); }},
        {100,
         [&] {
             // A connector that ended after the hand-over: the same bar over the page in use.
             auto *snackBars = window->findChild<ZDSnackBarHost *>();
             // Clears the previous red bar so only the stopped-connector bar is shown.
             snackBars->clearSnackBars();
             snackBars->showSnackBar({SimpleRunnerLocalizations::of(runner()).sqlConnectorStopped(),
                                      QColor::fromRgba(ZDSnackBar::kRed), std::chrono::seconds(99)});
         }},
        {300, [&] { shoot(QStringLiteral("10_connector_stopped")); }},
        {100, [&] { app.quit(); }},
    });
    const int code = app.exec();
    // Printed after the event loop ends, to show where the PNGs went.
    std::fprintf(stderr, "shots in %s\n", qPrintable(shots));
    return code;
}
