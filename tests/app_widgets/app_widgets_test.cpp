// The order-limits application at its place in the window: its texts through the localisations,
// the form state's view of the provided values, and the worker's parameters at Start.
#include "../wait_limit.h"
#include "app/run/my_worker_callbacks.h"
#include "app/widgets/my_form_context_lookup.h"
#include "app/widgets/my_worker_parameters_callback.h"
#include "app/widgets/norvo_order_limits_korvel_localizations.h"
#include "backend/bus/vertx_event_bus_stomp.h"
#include "backend/config/configuration.h"
#include "backend/gateway/korvel.h"
#include "backend/users/zd_api_user_model.h"
#include "controls/base/localizations.h"
#include "foundation/ordering/event_bus.h"
#include "foundation/ordering/microtask_queue.h"
#include "foundation/platform/service_locator.h"
#include "foundation/widgets/zd_provider.h"
#include "runner/events/form_info_event.h"
#include "runner/shell/my_form_is_valid_provider.h"
#include "runner/text/simple_runner_text.h"

#include <QCoreApplication>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// Each call builds a fresh Localizations for the given locale with only the order-limits delegate,
// so a window can only resolve this application's texts, and only in locales that delegate
// supports.
std::shared_ptr<Localizations> localizations(const char *locale)
{
    return std::make_shared<Localizations>(QLocale(QString::fromLatin1(locale)),
                                           Localizations::Delegates{NorvoOrderLimitsKorvelLocalizations::delegate()});
}

// The window above the form: the localisations and the form-validity flag.
class Window {
public:
    // The flag provider wraps a bare QWidget, and the localisations provider wraps the flag
    // provider. Both lambdas run when a lookup asks, so the flag provider hands out whatever
    // `flag` holds at that moment.
    explicit Window(const char *locale)
        : flagProvider(new ZDProvider<MyFormIsValidProvider>([this](QWidget *) { return flag; }, false, new QWidget)),
          localizationsProvider([locale](QWidget *) { return localizations(locale); }, false, flagProvider)
    {
    }
    // Lookups start from the innermost widget, so both providers above it are within reach.
    QWidget *context() const { return flagProvider->child(); }

    std::shared_ptr<MyFormIsValidProvider> flag = std::make_shared<MyFormIsValidProvider>();
    // Declared before `localizationsProvider` because that member's constructor receives this
    // pointer as its child; reversing the declarations would pass an unset pointer.
    ZDProvider<MyFormIsValidProvider> *flagProvider;
    ZDProvider<Localizations> localizationsProvider;
};

// nl_BE resolves to Dutch and reports the locale name "nl", so the delegate matches on language
// rather than country. de_DE is not supported, so `of()` on the German window throws
// std::logic_error instead of falling back to another language.
TEST(AppWidgetsTest, TextsFollowTheWindowsLanguage)
{
    Window english("en_GB");
    Window dutch("nl_BE");
    EXPECT_EQ(NorvoOrderLimitsKorvelLocalizations::of(english.context()).table(), "Table");
    EXPECT_EQ(NorvoOrderLimitsKorvelLocalizations::of(dutch.context()).table(), "Werkblad");
    EXPECT_EQ(NorvoOrderLimitsKorvelLocalizations::of(dutch.context()).localeName(), "nl");

    const auto delegate = NorvoOrderLimitsKorvelLocalizations::delegate();
    EXPECT_TRUE(delegate->isSupported(QLocale("nl_NL")));
    EXPECT_FALSE(delegate->isSupported(QLocale("de_DE")));
    EXPECT_FALSE(delegate->shouldReload(*delegate));
    Window german("de_DE");
    EXPECT_THROW(NorvoOrderLimitsKorvelLocalizations::of(german.context()), std::logic_error);
}

class StartTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The locator is reset first so no registration left over from an earlier test reaches the
        // callback. Every later registration is a service the worker-parameters callback reads.
        auto &locator = ServiceLocator::instance();
        locator.reset();
        locator.registerSingleton<EventBus>(bus);
        locator.registerSingleton<Korvel>(Korvel::instance());
        auto configuration = std::make_shared<Configuration>();
        configuration->setResults(CommandLineResults::parse({"--rest=http://127.0.0.1:9"}));
        locator.registerSingleton<IConfiguration>(configuration);
        locator.registerSingleton<VertxEventBus>(std::make_shared<VertxEventBusSTOMP>());
        user->setSessionId("s1");
        user->setUserId("#5:0");
        locator.registerSingleton<ZDApiUserModel>(user);
        log = bus->on<FormInfoEvent>([this](const FormInfoEvent &e) { infos.append(e.message); });
    }
    void TearDown() override
    {
        // Cancelled before the locator is reset, because the handler writes into this fixture's
        // `infos`.
        log.cancel();
        ServiceLocator::instance().reset();
    }

    // A form with the sheet chosen, as the view leaves it, validated at the window's place.
    std::shared_ptr<MyFormParametersProvider> chosenForm(Window &window)
    {
        auto form = std::make_shared<MyFormParametersProvider>(MyFormContextLookup::fromWindow());
        form->setFile(makeFormFile(QStringLiteral(ZD_TEST_DATA_DIR "/app/patch_small.tsv")));
        form->setSheet("Sheet1");
        form->doValidate(window.context());
        // `doValidate` starts an asynchronous read. Waiting for it, then processing events and
        // draining microtasks, delivers the validity flag and the info line before the form is
        // returned.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !form->isReading(); }, kWaitLimitMs));
        QCoreApplication::processEvents();
        MicrotaskQueue::current().drain();
        return form;
    }

    std::shared_ptr<EventBus> bus = std::make_shared<EventBus>();
    std::shared_ptr<ZDApiUserModel> user = std::make_shared<ZDApiUserModel>();
    QStringList infos;
    EventBusSubscription log;
};

// patch_small.tsv holds three items. The count line comes out in Dutch because the texts are taken
// from the window the form was validated in.
TEST_F(StartTest, FormValidatesAtItsPlaceInTheWindow)
{
    Window dutch("nl_NL");
    auto form = chosenForm(dutch);
    EXPECT_TRUE(dutch.flag->isValid());
    EXPECT_EQ(infos, QStringList({"3 patch data items gelezen uit de spreadsheet."}));
}

TEST_F(StartTest, ParametersAreCopiesWithTheTextsOfTheWindow)
{
    Window dutch("nl_NL");
    auto form = chosenForm(dutch);
    form->setDryRun(false);
    // The base parameters carry the Dutch runner texts; the built parameters must keep them
    // alongside the order-limits texts.
    const WorkerParameters base(ReplyPort(), lookupSimpleRunnerText(QLocale("nl_NL")));

    const auto built = std::dynamic_pointer_cast<NorvoOrderLimitsKorvelWorkerParameters>(
        myWorkerParametersCallback(dutch.context(), *form, base));
    ASSERT_TRUE(built);
    EXPECT_EQ(built->norvoOrderLimitsKorvelText->dryRunDescription(), "Dry-run (geen aanpassingen aan de database)");
    EXPECT_EQ(built->simpleRunnerText().abortProcessing(), "Stop verwerking");
    EXPECT_EQ(built->file, QStringLiteral(ZD_TEST_DATA_DIR "/app/patch_small.tsv"));
    EXPECT_EQ(built->sheet, "Sheet1");
    EXPECT_EQ(built->patchData, form->patchData());
    EXPECT_TRUE(built->restoreData.isEmpty());
    EXPECT_FALSE(built->dryRun);
    EXPECT_EQ(built->configuration->restUrl(), "http://127.0.0.1:9");
    EXPECT_EQ(built->korvel, Korvel::instance());

    // The worker's copies, not the window's objects: a later change here does not reach them.
    EXPECT_NE(built->userModel, user);
    user->setSessionId("s2");
    EXPECT_EQ(built->userModel->sessionId(), "s1");
    EXPECT_EQ(built->userModel->userId(), "#5:0");
    // The configuration and the Vert.x bus are the worker's own objects, yet the REST URL above
    // was carried over into the copy.
    EXPECT_NE(built->configuration, ServiceLocator::instance().get<IConfiguration>());
    EXPECT_NE(built->vertxEventBus, ServiceLocator::instance().get<VertxEventBus>());
    // `dryRun` was read when the parameters were built, so turning it back on afterwards leaves
    // the built value false.
    form->setDryRun(true);
    EXPECT_FALSE(built->dryRun);

    // Without the back end's registrations the run cannot start.
    ServiceLocator::instance().unregister<ZDApiUserModel>();
    EXPECT_THROW(myWorkerParametersCallback(dutch.context(), *form, base), std::logic_error);
}

}  // namespace
