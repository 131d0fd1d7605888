#pragma once

#include "sim_fixture.h"

#include "../wait_limit.h"

#include "backend/auth/zd_login_dialog_state.h"
#include "backend/bus/local_event_bus.h"
#include "backend/config/zd_desktop_configuration_model.h"
#include "backend/text/korvel_text.h"
#include "foundation/application/i_application.h"
#include "foundation/ordering/microtask_queue.h"

#include <QFuture>
#include <QTest>
#include <QThreadPool>

#include <chrono>
#include <functional>
#include <memory>

// An application object that writes down what the login does with it, in order.
class RecordingApplication : public IApplication {
public:
    explicit RecordingApplication(QStringList &calls) : m_calls(calls) {}

    void doAuthenticate(const QString &customerId, const QString &customerName, const QString &sessionId,
                        const QString &userId, const QString &userName) override
    {
        m_calls << QStringLiteral("doAuthenticate %1 %2 %3 %4").arg(customerId, customerName, userId, userName);
        authenticatedSessionId = sessionId;
    }
    QFuture<QString> getCookie(const QString &) override { return QtFuture::makeReadyFuture(QString()); }
    QFuture<void> setCookie(const QString &key, const QString &value) override
    {
        m_calls << QStringLiteral("setCookie ") + key;
        cookies.insert(key, value);
        return QtFuture::makeReadyFuture();
    }

    QString authenticatedSessionId;
    QHash<QString, QString> cookies;

private:
    QStringList &m_calls;
};

// The login dialog's state against the stand-in: the configuration, the local bus and a recording
// application object registered as the entry point registers them, the request delay driven by
// the test, and everything the dialog would show written down in calls.
class LoginFixture : public SimFixture {
protected:
    void SetUp() override
    {
        SimFixture::SetUp();
        auto &locator = ServiceLocator::instance();
        locator.registerSingleton<LocalEventBus>(bus);
        locator.registerSingleton<IApplication>(application);
        bus->userEventHandling().OnUserLoggedIn(this, &LoginFixture::onLoggedIn);
        configuration->addListener([this] { calls << QStringLiteral("configuration ") + configuration->configurationName(); });
    }

    void TearDown() override
    {
        state.reset();
        bus->disconnect(this, &LoginFixture::onLoggedIn);
        SimFixture::TearDown();
        // A test that ends early must not leave a request to a later one.
        QThreadPool::globalInstance()->waitForDone(10000);
    }

    ZDLoginDialogState::Environment environment(const KorvelText &texts)
    {
        ZDLoginDialogState::Environment env;
        env.texts = [&texts]() -> const KorvelText & { return texts; };
        env.localeText = [] { return QStringLiteral("nl_NL"); };
        env.showSnackBar = [this](const QString &message) { calls << QStringLiteral("snackBar ") + message; };
        env.endAutofill = [this] { calls << QStringLiteral("endAutofill"); };
        env.startTimer = [this](std::chrono::milliseconds delay, std::function<void()> callback) {
            delays.push_back(delay);
            pendingDelay = std::move(callback);
            return SingleShotTimer::Cancel([this] { pendingDelay = nullptr; });
        };
        return env;
    }

    void makeState(const KorvelText &texts = lookupKorvelText(QLocale(QStringLiteral("en_US"))))
    {
        state = std::make_unique<ZDLoginDialogState>(environment(texts));
    }

    // Ends the request delay: the request goes out.
    void elapseDelay()
    {
        ASSERT_TRUE(pendingDelay) << "no request delay running";
        auto callback = std::move(pendingDelay);
        pendingDelay = nullptr;
        callback();
    }

    // Waits for the answer of the request under way and for what the bus delivers after it.
    void awaitIdle()
    {
        EXPECT_TRUE(QTest::qWaitFor([this] { return !state->isBusy(); }, kWaitLimitMs));
        MicrotaskQueue::current().drain();
    }

    // The requests run on the global pool and queue their answers to this thread: once the pool
    // is idle and the queued events have run, whatever a request started so far could do has happened.
    static void finishRequests()
    {
        EXPECT_TRUE(QThreadPool::globalInstance()->waitForDone(kWaitLimitMs));
        QCoreApplication::processEvents();
        MicrotaskQueue::current().drain();
    }

    bool login(const QString &user, const QString &password)
    {
        state->setUserName(user);
        state->setPassword(password);
        const bool started = state->submitLogin(configuration);
        elapseDelay();
        awaitIdle();
        return started;
    }

    // Points the client at another back-end address from now on.
    static void pointAt(const QString &restUrl)
    {
        auto configuration = std::make_shared<Configuration>();
        configuration->setResults(CommandLineResults::parse({QStringLiteral("--rest=") + restUrl}));
        ServiceLocator::instance().unregister<IConfiguration>();
        ServiceLocator::instance().registerSingleton<IConfiguration>(configuration);
    }

    int requestsTo(const std::string &pathPart) const
    {
        int n = 0;
        for (const auto &entry : sim.journal())
            n += entry.target.find(pathPart) != std::string::npos ? 1 : 0;
        return n;
    }

    void onLoggedIn(const UserLoggedInEvent &) { calls << QStringLiteral("UserLoggedInEvent"); }

    QStringList calls;
    std::vector<std::chrono::milliseconds> delays;
    std::function<void()> pendingDelay;
    std::shared_ptr<LocalEventBus> bus = std::make_shared<LocalEventBus>();
    std::shared_ptr<RecordingApplication> application = std::make_shared<RecordingApplication>(calls);
    std::shared_ptr<ZDDesktopConfigurationModel> configuration = std::make_shared<ZDDesktopConfigurationModel>();
    std::unique_ptr<ZDLoginDialogState> state;
};
