#pragma once

#include "runner/widgets/context/simple_runner_environment.h"

#include "controls/base/localizations.h"
#include "controls/theme/theme_applier.h"
#include "local_services/local_service.h"
#include "local_services/sql_query_service.h"
#include "local_services/sql_application_ports.h"

#include "foundation/state/change_notifier.h"
#include "foundation/widgets/frame_element.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <memory>
#include <vector>

class SimpleRunnerWindow;
class Worker;
class ZDDarkModeModel;
class ZDFeedbackOverlay;
class ZDLocaleModel;
class ZDNavigator;
class ZDSnackBarHost;
class ZDThemeModel;
class ZDToastOverlay;
template <class T>
class ZDProvider;

// The root of the shell's window, below the provider stack: the theme of the theme and dark-mode
// models on the application, the window's localisations, the navigator with its pages, and over
// them the snack bars, the toast layer and the feedback overlay.
//
// Set-up (its first build): it listens to the window's closing, shows the start page "/empty",
// schedules the start-up task and checks brew for outdated packages (a red snack bar 1 s later
// for 5 s; brew missing, or a check that fails, shows nothing). The start-up task starts the SQL
// connector when the host requires it (then hands over at once, or shows a red snack bar 1 s
// later for 99 s when it cannot start), else hands over to the route after start-up after
// `startupDelay` (1 s). A connector that fails after the hand-over (an address conflict, or it
// ends) gets the same red snack bar, in the window's language then; the page stays. Until then the
// window's texts are English; from then on they follow the language model. Closing the window
// stops a connector the host required. When the root goes it closes the background worker: the
// worker is asked to stop, a request in flight is aborted, and the thread is joined within the
// environment's bound, never destroyed while it runs.
class SimpleRunnerApp : public QWidget, public FrameElement {
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds kSnackBarDelay{1000};
    static constexpr std::chrono::seconds kBrewSnackBar{5};
    static constexpr std::chrono::seconds kConnectorSnackBar{99};

    // hostDelegates: the host's, in their order; the shell's own and the kit's follow them.
    SimpleRunnerApp(QString title, Localizations::Delegates hostDelegates, QString routeAfterStartup,
                    SimpleRunnerEnvironment environment, QWidget *parent = nullptr);
    ~SimpleRunnerApp() override;

    const QString &title() const { return m_title; }
    bool startupDone() const { return m_startupDone; }
    const Localizations::Delegates &delegates() const { return m_delegates; }

    ZDNavigator *navigator() const { return m_navigator; }
    ZDSnackBarHost *snackBars() const { return m_snackBars; }
    ZDToastOverlay *toasts() const { return m_toasts; }
    ZDFeedbackOverlay *feedback() const { return m_feedback; }

    // What the window controller calls when the window closes.
    void onWindowClose();

    QWidget *frameWidget() override { return this; }
    void performRebuild() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setUp();
    void startupTask();
    void checkOutdatedPackages();
    void connectorStarted(const QFuture<qint64> &started);
    void connectorFailed(const SqlConnectorFailure &failure);
    void finishStartup();
    // Clears the snack bars and shows a red one, `kSnackBarDelay` from now.
    void showRedSnackBarLater(std::function<QString()> text, std::chrono::milliseconds duration);
    std::shared_ptr<Localizations> currentLocalizations() const;
    bool requiresConnector() const;

    QString m_title;
    Localizations::Delegates m_delegates;
    QString m_routeAfterStartup;
    SimpleRunnerEnvironment m_environment;
    bool m_setUp = false;
    bool m_startupDone = false;

    ZDProvider<SimpleRunnerEnvironment> *m_environmentProvider;
    ZDProvider<Localizations> *m_textsProvider;
    QWidget *m_root;
    ZDNavigator *m_navigator;
    ZDSnackBarHost *m_snackBars;
    ZDToastOverlay *m_toasts;
    ZDFeedbackOverlay *m_feedback;

    std::shared_ptr<ZDDarkModeModel> m_darkMode;
    std::shared_ptr<ZDThemeModel> m_themes;
    std::shared_ptr<ZDLocaleModel> m_locale;
    std::vector<std::pair<std::shared_ptr<ChangeNotifier>, int>> m_listening;
    ThemeApplier m_applier;
    std::shared_ptr<Worker> m_worker;
    QList<LocalService> m_tools;
    SqlApplicationPorts m_port = SqlApplicationPorts::example;
    QPointer<SimpleRunnerWindow> m_window;
    int m_closeListener = 0;
    int m_connectorListener = 0;
    bool m_connectorFailed = false;
    std::vector<SingleShotTimer::Cancel> m_timers;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};
