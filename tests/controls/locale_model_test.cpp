/*
 * Tests how `ZDLocaleModel` picks and changes its locale. The fixture fakes the system locale
 * through `IntlLocale::resetForTest`, runs `initLocale` until its future finishes, and collects
 * the model's log lines. The cases show that a stored "userlocale" cookie wins over the system
 * locale, that only nl_NL and en_US are accepted with nl_NL as the fallback, and that the
 * application object is found through an injected function, the service locator or a provider by
 * the navigator. Later cases cover the deferred notifications of `setLocale` and the static
 * helpers.
 */
#include "fake_application.h"
#include "test_support.h"

#include "controls/text/intl_locale.h"
#include "controls/text/zd_locale_model.h"
#include "foundation/logging/logger.h"
#include "foundation/platform/service_locator.h"
#include "foundation/widgets/navigator_key.h"
#include "foundation/widgets/zd_provider.h"

#include <QLocale>

namespace {

class LocaleModelTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        // Restores the real locale lookup, unregisters any application and removes the log
        // listener, so no state leaks into the next test.
        IntlLocale::resetForTest();
        ServiceLocator::instance().unregister<IApplication>();
        Logger::removeListener(m_logListener);
    }

    void systemLocale(const QString &code)
    {
        // Replaces the system lookup with one that returns `code`.
        IntlLocale::resetForTest([code] { return code; });
    }

    // Runs initLocale to its end.
    void init(ZDLocaleModel &model)
    {
        // Pumping events lets the work started by `initLocale` finish. A failed ASSERT here only
        // returns from this helper, not from the test.
        QFuture<void> done = model.initLocale();
        pump();
        ASSERT_TRUE(done.isFinished());
    }

    void captureLog()
    {
        // Keeps only records from the "ZDLocaleModel" logger, as "LEVEL:message".
        m_logListener = Logger::addListener([this](const LogRecord &r) {
            if (r.loggerName == "ZDLocaleModel")
                log << r.level.toString() + ":" + r.message;
        });
    }

    QStringList log;
    // Listener id; it stays 0 in tests that never call `captureLog`, and `TearDown` passes it to
    // `removeListener` either way.
    int m_logListener = 0;
};

}  // namespace

TEST_F(LocaleModelTest, ChoosesTheStoredThenTheSystemLanguage)
{
    struct Case {
        QString stored, system, expected;
    };
    // Any system locale other than en_US falls back to nl_NL, for example en_GB and en_NL. A
    // stored unsupported code (fr_FR) also ends at nl_NL rather than the system's en_US, and
    // en_US_POSIX is not treated as en_US.
    const Case cases[] = {
        {"", "en_US", "en_US"},      {"", "de_DE", "nl_NL"},      {"", "en_GB", "nl_NL"},
        {"", "en_NL", "nl_NL"},      {"", "nl_BE", "nl_NL"},      {"en_US", "de_DE", "en_US"},
        {"en_US", "nl_NL", "en_US"}, {"nl_NL", "en_US", "nl_NL"}, {"fr_FR", "en_US", "nl_NL"},
        {"", "en_US_POSIX", "nl_NL"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE((c.stored + " / " + c.system).toStdString());
        systemLocale(c.system);
        // Each case gets a fresh application, so cookies and recorded writes do not carry over
        // between cases.
        auto app = std::make_shared<FakeApplication>();
        if (!c.stored.isEmpty())
            app->cookies["userlocale"] = c.stored;
        ZDLocaleModel model([app] { return app; });
        init(model);
        EXPECT_EQ(model.locale(), c.expected);
        EXPECT_EQ(QLocale().name(), c.expected) << "the process-wide default follows";
        EXPECT_TRUE(app->writes.isEmpty()) << "reading does not store";
    }
}

TEST_F(LocaleModelTest, WithoutApplicationObjectItIsDutch)
{
    systemLocale("en_US");
    // With no application object, the en_US system locale is ignored and the model settles on
    // nl_NL with one notification.
    ZDLocaleModel model([] { return std::shared_ptr<IApplication>(); });
    NotifyCounter counter(model);
    init(model);
    EXPECT_EQ(model.locale(), "nl_NL");
    EXPECT_EQ(counter.count, 1);
}

TEST_F(LocaleModelTest, AFailedReadLogsNoCookieAndKeepsTheCurrentCode)
{
    captureLog();
    systemLocale("en_US");
    auto app = std::make_shared<FakeApplication>();
    // When the cookie read fails, the model logs "NO COOKIE" as severe and keeps its current code,
    // which here is the system's en_US.
    app->failReads = true;
    ZDLocaleModel model([app] { return app; });
    init(model);
    EXPECT_EQ(model.locale(), "en_US") << "the system's code, the current one";
    EXPECT_TRUE(log.contains("SEVERE:NO COOKIE")) << log.join(" | ").toStdString();
    EXPECT_TRUE(log.contains("INFO:initlocale"));
    EXPECT_TRUE(log.contains("INFO:Locale:  en_US"));
}

TEST_F(LocaleModelTest, AFailingSystemLookupEndsDutch)
{
    captureLog();
    // When the system lookup throws, its message is logged at INFO and the model ends at nl_NL.
    IntlLocale::resetForTest([]() -> QString { throw std::runtime_error("no locale service"); });
    ZDLocaleModel model([] { return std::make_shared<FakeApplication>(); });
    init(model);
    EXPECT_EQ(model.locale(), "nl_NL");
    EXPECT_TRUE(log.contains("INFO:no locale service")) << log.join(" | ").toStdString();
}

TEST_F(LocaleModelTest, TheStoredChoiceWinsBeforeTheWindowExists)
{
    // No navigator yet: the application object registered by the entry point is used.
    systemLocale("de_DE");
    auto app = std::make_shared<FakeApplication>();
    app->cookies["userlocale"] = "en_US";
    // The registration is undone in `TearDown`.
    ServiceLocator::instance().registerSingleton<IApplication>(app);
    ASSERT_EQ(navigatorKey().currentContext(), nullptr);
    ZDLocaleModel model;
    init(model);
    EXPECT_EQ(model.locale(), "en_US");
}

TEST_F(LocaleModelTest, FindsTheApplicationProvidedAboveTheNavigator)
{
    systemLocale("de_DE");
    auto app = std::make_shared<FakeApplication>();
    app->cookies["userlocale"] = "en_US";
    auto *navigator = new QWidget;
    // With a navigator attached, the model finds the application through this provider built with
    // the navigator widget.
    ZDProvider<IApplication> provider([app](QWidget *) { return app; }, false, navigator);
    navigatorKey().attach(navigator);
    ZDLocaleModel model;
    init(model);
    // Detaching keeps later tests free of a navigator.
    navigatorKey().attach(nullptr);
    EXPECT_EQ(model.locale(), "en_US");
}

TEST_F(LocaleModelTest, SettingTheLocale)
{
    systemLocale("de_DE");
    ZDLocaleModel model([] { return std::shared_ptr<IApplication>(); });
    init(model);
    ASSERT_EQ(model.locale(), "nl_NL");

    NotifyCounter counter(model);
    model.setLocale("nl_NL");
    pump();
    // Setting the current locale again sends no notification.
    EXPECT_EQ(counter.count, 0);

    model.setLocale("en_US");
    EXPECT_EQ(counter.count, 0) << "deferred";
    pump();
    // Notifications are deferred to the event loop, and one change produces two of them.
    EXPECT_EQ(counter.count, 2);
    EXPECT_EQ(model.language(), "en");
    EXPECT_EQ(model.country(), "US");
    EXPECT_EQ(model.localeObject(), QLocale(QLocale::English, QLocale::UnitedStates));

    // An unsupported code becomes nl_NL and again notifies twice, bringing the count to 4.
    model.setLocale("fr_FR");  // unsupported: Dutch
    pump();
    EXPECT_EQ(model.locale(), "nl_NL");
    EXPECT_EQ(model.country(), "NL");
    EXPECT_EQ(model.language(), "nl");
    EXPECT_EQ(counter.count, 4);
}

TEST_F(LocaleModelTest, StaticsAndNormalizing)
{
    EXPECT_EQ(ZDLocaleModel::normalizeLocale("en_US"), "en_US");
    // The case pinned here: a code with a third part does not keep "en_US" as its result.
    EXPECT_EQ(ZDLocaleModel::normalizeLocale("en_US_POSIX"), "en_IX");
    // A code without an underscore, such as "C", is returned unchanged.
    EXPECT_EQ(ZDLocaleModel::normalizeLocale("C"), "C");
    const auto locales = ZDLocaleModel::locales();
    // Exactly two locales are offered, Dutch first.
    ASSERT_EQ(locales.size(), 2u);
    EXPECT_EQ(locales[0].code, "nl_NL");
    EXPECT_EQ(locales[1].code, "en_US");
    EXPECT_EQ(ZDLocaleModel::supportedLocales(),
              QList<QLocale>({QLocale(QLocale::Dutch, QLocale::Netherlands), QLocale(QLocale::English, QLocale::UnitedStates)}));
}
