#pragma once

#include "app_test_files.h"
#include "korvel_sim.h"
#include "sim_codec.h"

#include "../runner/runner_fixture.h"
#include "../wait_limit.h"

#include "app/form/my_form_parameters_provider.h"
#include "app/run/my_worker_callbacks.h"
#include "backend/bus/vertx_event_bus_stomp.h"
#include "backend/config/configuration.h"
#include "backend/gateway/korvel.h"
#include "backend/users/zd_api_user_model.h"
#include "foundation/platform/service_locator.h"
#include "runner/shell/my_form_is_valid_provider.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <nlohmann/json.hpp>

#include <chrono>
#include <map>
#include <string>

using OJson = nlohmann::ordered_json;

// The order-limits form with a login name set by the test.
class TestMyForm : public MyFormParametersProvider {
public:
    using MyFormParametersProvider::MyFormParametersProvider;
    std::optional<QString> login = QStringLiteral("u1");

protected:
    std::optional<QString> loginName() const override { return login; }
};

// One gateway request as the stand-in received it: the address without its common prefix and the
// decoded data, e.g. "file.get.file.by.id {"file":"#30:0","_withFingerprint":false}".
inline std::string requestText(const JournalEntry &entry)
{
    const auto fields = SimCodec::formFields(entry.body);
    if (!fields || fields->size() != 2)
        return "<malformed form>";
    std::string address = (*fields)[0].second;
    for (const auto &[from, to] : {std::pair<std::string, std::string>{"zd.file.persister.", "file."},
                                   std::pair<std::string, std::string>{"zd.customer.persister.", "customer."}})
        if (address.rfind(from, 0) == 0)
            address = to + address.substr(from.size());
    const std::string &data = (*fields)[1].second;
    return address + " " + SimCodec::base64Decode(data.substr(7)).value_or("<bad base64>");
}

// The whole order-limits run as the window drives it: the stand-in with the test seed on loopback,
// this thread's back-end registrations and event bus, the real form state, the real run controller
// (with a fake window) and the real worker on the real background worker, with no pause and a
// fixed clock. Files live in a temporary folder.
class AppRunFixture : public testing::Test {
protected:
    static QDateTime backupTime() { return QDateTime(QDate(2024, 3, 7), QTime(14, 5, 1)); }
    static QString backupName(const QString &sheet = QStringLiteral("Bestellimieten"))
    {
        return QStringLiteral("orders_backup_2024-03-07_14_05_01_") + sheet + QStringLiteral(".tsv");
    }

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        sim.loadSeed(appFixture(QStringLiteral("seed.json")).toStdString());
        sim.start();
        startRecords = records();

        auto &locator = ServiceLocator::instance();
        locator.reset();
        locator.registerSingleton<EventBus>(context.bus);
        locator.registerSingleton<Korvel>(Korvel::instance());
        auto configuration = std::make_shared<Configuration>();
        configuration->setResults(
            CommandLineResults::parse({QStringLiteral("--rest=") + QString::fromStdString(sim.baseUrl())}));
        locator.registerSingleton<IConfiguration>(configuration);
        locator.registerSingleton<VertxEventBus>(std::make_shared<VertxEventBusSTOMP>());
        user = std::make_shared<ZDApiUserModel>();
        user->setSessionId(QString::fromStdString(*sim.store().createSession("demo")));
        user->setUserId(QStringLiteral("#5:0"));
        locator.registerSingleton<ZDApiUserModel>(user);

        form = makeForm();
        context.workerValue = std::make_shared<Worker>(
            myWorkerParametersCallbackWith([this](QWidget *) -> const NorvoOrderLimitsKorvelText & { return *texts; }),
            myWorkerCallbackWith({std::chrono::milliseconds(0), &AppRunFixture::backupTime}));
        controller = std::make_unique<TestController>(
            context, WorkerRunnerController::Options{timers.starter(), [] { return qint64(1000); }});
        controller->didChangeDependencies();
        ready = context.bus->on<ReadyEvent>([this](const ReadyEvent &) { ++readyEvents; });
        progress = context.bus->on<ProgressEvent>([this](const ProgressEvent &e) { progressEvents.push_back(e); });
    }

    void TearDown() override
    {
        settleEvents();
        timers.advanceTo(timers.now() + 60000);
        controller.reset();
        sim.releaseHeld();
        context.workerValue.reset();  // joins the background worker
        sim.stop();
        form.reset();
        ready.cancel();
        progress.cancel();
        ServiceLocator::instance().reset();
        WorkerRunnerModel(ZDBuildVersion{}).clear();
        settleEvents();
    }

    // A form state over this fixture's validity flag and texts (as after a restart, when made anew).
    std::shared_ptr<TestMyForm> makeForm()
    {
        return std::make_shared<TestMyForm>(MyFormParametersProvider::ContextLookup{
            [this](QWidget *) { return validity; },
            [this](QWidget *) -> const NorvoOrderLimitsKorvelText & { return *texts; },
            [](QWidget *) -> QObject * { return nullptr; },
        });
    }

    // A copy of a committed fixture in the temporary folder.
    QString copyFixture(const QString &name, const QString &as = {})
    {
        const QString target = dir.filePath(as.isEmpty() ? name : as);
        QDir().mkpath(QFileInfo(target).absolutePath());
        QFile::remove(target);
        EXPECT_TRUE(QFile::copy(appFixture(name), target));
        QFile(target).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        return target;
    }

    QString writeFile(const QString &name, const QByteArray &bytes)
    {
        const QString target = dir.filePath(name);
        QDir().mkpath(QFileInfo(target).absolutePath());
        QFile file(target);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return target;
    }

    void waitUntilRead()
    {
        ASSERT_TRUE(QTest::qWaitFor([&] { return !form->isReading(); }, kWaitLimitMs));
        settleEvents();
    }

    // As the form view does it: the file, then the sheet, each followed by a validation.
    void choose(const QString &file, const QString &sheet)
    {
        form->setFile(makeFormFile(file));
        form->doValidate(nullptr);
        waitUntilRead();
        form->setSheet(sheet);
        form->doValidate(nullptr);
        waitUntilRead();
    }

    // Start, and wait until the run has ended (or failed) and its last lines are in the log.
    void runToEnd()
    {
        const int before = readyEvents;
        progressEvents.clear();
        sim.clearJournal();
        controller->ON_Process(form);
        ASSERT_TRUE(QTest::qWaitFor([&] { return readyEvents == before + 1; }, kWaitLimitMs));
        settleEvents();
    }

    QStringList requests() const
    {
        QStringList texts;
        for (const JournalEntry &entry : sim.journal())
            texts.append(QString::fromStdString(requestText(entry)));
        return texts;
    }

    // The data of every save, in order.
    std::vector<OJson> saves() const
    {
        std::vector<OJson> bodies;
        for (const JournalEntry &entry : sim.journal()) {
            const std::string text = requestText(entry);
            if (text.rfind("file.save ", 0) == 0)
                bodies.push_back(OJson::parse(text.substr(10)));
        }
        return bodies;
    }

    // The stand-in's file records, by id.
    std::map<std::string, OJson> records()
    {
        std::map<std::string, OJson> all;
        for (int i = 0; i <= 40; ++i) {
            const std::string rid = "#30:" + std::to_string(i);
            if (auto record = sim.store().fileRecord(rid))
                all[rid] = OJson::parse(*record);
        }
        return all;
    }

    // A record of the start with another limit: what a save must send (after "@payload") and what
    // the back end then holds.
    OJson startRecordWithLimit(const std::string &rid, qint64 limit) const
    {
        OJson record = startRecords.at(rid);
        record["shop_order_amount_limit"] = limit;
        return record;
    }

    static OJson saveBody(const OJson &record)
    {
        OJson body = {{"@payload", {{"user", "#5:0"}}}};
        for (const auto &[key, value] : record.items())
            body[key] = value;
        return body;
    }

    QStringList fileNames() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot); }
    QString header() const { return LogHeader::line(context.version); }
    QStringList startLines() const { return {"I " + header(), "I .", "I Start", "I ."}; }

    QTemporaryDir dir;
    KorvelSim sim;
    std::map<std::string, OJson> startRecords;
    std::shared_ptr<ZDApiUserModel> user;
    FakeRunnerContext context;
    FakeTimers timers;
    std::shared_ptr<MyFormIsValidProvider> validity = std::make_shared<MyFormIsValidProvider>();
    const NorvoOrderLimitsKorvelText *texts = &lookupNorvoOrderLimitsKorvelText(QLocale(QStringLiteral("en_US")));
    std::shared_ptr<TestMyForm> form;
    std::unique_ptr<TestController> controller;
    int readyEvents = 0;
    std::vector<ProgressEvent> progressEvents;
    EventBusSubscription ready, progress;
};
