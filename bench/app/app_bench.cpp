// A patch run of 2,000 rows (one shop file each) through the whole program path: the form state,
// the run controller on the user-interface thread of the program's application, the worker on the
// background worker with no pause, the reply port, the run log and the backup file. Compared in
// the same process with a plain loop of the back-end client on its own thread that sends the same
// 10,001 requests (the customer; per row the search, the path and the record; per row the record
// again and the save) to the same stand-in on loopback. Each round saves every record anew (new
// quantities). A first round of both warms up and is not counted; then the order alternates, so that
// neither side always finds the other's closed connections (every save has a connection of its own)
// still waiting in the kernel. The best round of each counts.
//   app_bench [rows=2000] [rounds=5]     exit code 1 when the run takes more than 1.2 times the loop
#include "korvel_sim.h"

#include "app/my_form_parameters_provider.h"
#include "app/my_worker_callbacks.h"
#include "backend/configuration.h"
#include "backend/customer_persister.h"
#include "backend/file_persister.h"
#include "backend/korvel.h"
#include "backend/vertx_event_bus_stomp.h"
#include "backend/zd_api_user_model.h"
#include "foundation/event_bus.h"
#include "foundation/service_locator.h"
#include "foundation/widgets/microtask_application.h"
#include "foundation/zd_log_viewer_store.h"
#include "runner/my_form_is_valid_provider.h"
#include "runner/ready_event.h"
#include "runner/worker_runner_controller.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

// CPU seconds of the whole process (the stand-in's threads included, which do the same work for
// both sides): what the run costs beyond the requests shows here even on a busy machine.
double processCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

struct Timing {
    double wall = 0;
    double cpu = 0;
};

[[noreturn]] void fail(const char *what)
{
    std::fprintf(stderr, "app_bench: %s\n", what);
    std::exit(2);
}

QString article(int row) { return QStringLiteral("B%1").arg(row, 6, 10, QLatin1Char('0')); }
std::string rid(int row) { return "#30:" + std::to_string(row); }

// The window as the run controller sees it.
class BenchContext : public WorkerRunnerContext {
public:
    std::shared_ptr<EventBus> bus = std::make_shared<EventBus>();
    std::shared_ptr<Worker> workerValue;

    QWidget *buildContext() const override { return nullptr; }
    std::shared_ptr<EventBus> eventBus() const override { return bus; }
    ZDBuildVersion buildVersion() const override { return ZDBuildVersion::defaultVersion(); }
    std::shared_ptr<Worker> worker() const override { return workerValue; }
    const SimpleRunnerText &simpleRunnerText() const override { return lookupSimpleRunnerText(QLocale("en_US")); }
    void showExceptionToast(const QString &) override {}
};

class Controller : public WorkerRunnerController {
public:
    using WorkerRunnerController::ON_Process;
    using WorkerRunnerController::WorkerRunnerController;
};

// Turns the event loop until the condition holds.
void waitUntil(const std::function<bool()> &condition)
{
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (condition())
            loop.quit();
    });
    poll.start(1);
    loop.exec();
}

void registerBackend(const QString &restUrl, const QString &session)
{
    auto &locator = ServiceLocator::instance();
    auto configuration = std::make_shared<Configuration>();
    configuration->setResults(CommandLineResults::parse({QStringLiteral("--rest=") + restUrl}));
    locator.registerSingleton<IConfiguration>(configuration);
    auto user = std::make_shared<ZDApiUserModel>();
    user->setSessionId(session);
    user->setUserId(QStringLiteral("#5:0"));
    locator.registerSingleton<ZDApiUserModel>(user);
}

// The same requests as the run, in the same order, from a thread of their own.
double loopRound(const QString &restUrl, const QString &session, int rows, int quantity)
{
    double seconds = 0;
    std::thread thread([&] {
        registerBackend(restUrl, session);
        const auto start = Clock::now();
        CustomerPersisterGetCustomerByNameParameters customer;
        customer.name(QStringLiteral("Norvo"));
        const auto found = customerPersister().GetCustomerByName(customer);
        if (!found.isOk())
            fail("customer request failed");
        const QString customerRid = found.result().json.getString(QStringLiteral("@rid"));
        QStringList ids;
        for (int row = 0; row < rows; ++row) {
            FilePersisterGetFilesByNameParameters search;
            search.customer(customerRid);
            search.name(article(row) + QStringLiteral(".pdf"));
            const auto answer = filePersister().GetFilesByName(search);
            if (!answer.isOk() || !answer.result().ids() || answer.result().ids()->size() != 1)
                fail("search failed");
            const QString id = answer.result().ids()->first();
            FilePersisterGetPhysicalPathFragmentByIdParameters path;
            path.file(id);
            if (!filePersister().GetPhysicalPathFragmentById(path).isOk())
                fail("path request failed");
            FilePersisterGetFileByIdParameters read;
            read.file(id);
            read.withFingerprint(false);
            if (!filePersister().GetFileById(read).isOk())
                fail("record request failed");
            ids.append(id);
        }
        for (const QString &id : ids) {
            FilePersisterGetFileByIdParameters read;
            read.file(id);
            read.withFingerprint(false);
            auto record = filePersister().GetFileById(read);
            if (!record.isOk())
                fail("record request failed");
            JsonObject json = record.result().json;
            json.set(QStringLiteral("shop_order_amount_limit"), quantity);
            if (!filePersister().Save(FilePersisterSaveParameters::fromMap(json)).isOk())
                fail("save failed");
        }
        seconds = std::chrono::duration<double>(Clock::now() - start).count();
        ServiceLocator::instance().reset();
    });
    thread.join();
    return seconds;
}

}  // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    MicrotaskApplication app(argc, argv);
    const int rows = argc > 1 ? std::atoi(argv[1]) : 2000;
    int rounds = argc > 2 ? std::atoi(argv[2]) : 5;
    if (rows < 1 || rounds < 1)
        fail("rows and rounds must be at least 1");
    ++rounds;  // the warm-up

    QTemporaryDir dir;
    KorvelSim sim;
    sim.store().addCustomer("#21:0", "Norvo", R"({"@rid":"#21:0","@class":"Customer","name":"Norvo"})");
    sim.store().addUser("#5:0", "demo", "demo@norvo.example", "bench-only", "#21:0");
    for (int row = 0; row < rows; ++row) {
        const std::string name = article(row).toStdString() + ".pdf";
        sim.store().addFile(rid(row), "#21:0", name, "/Shop/Norvo/Bench/",
                            R"({"@rid":")" + rid(row) + R"(","@class":"File","name":")" + name
                                + R"(","shop_order_amount_limit":1,"media_land":"NL","media_formaat":"A4","media_omschrijving":"Bench )"
                                + std::to_string(row) + R"("})");
    }
    sim.start();
    const QString restUrl = QString::fromStdString(sim.baseUrl());
    const QString session = QString::fromStdString(*sim.store().createSession("demo"));

    BenchContext context;
    auto &locator = ServiceLocator::instance();
    locator.registerSingleton<EventBus>(context.bus);
    locator.registerSingleton<Korvel>(Korvel::instance());
    locator.registerSingleton<VertxEventBus>(std::make_shared<VertxEventBusSTOMP>());
    registerBackend(restUrl, session);
    const NorvoOrderLimitsKorvelText &texts = lookupNorvoOrderLimitsKorvelText(QLocale("en_US"));
    context.workerValue = std::make_shared<Worker>(
        myWorkerParametersCallbackWith([&](QWidget *) -> const NorvoOrderLimitsKorvelText & { return texts; }),
        myWorkerCallbackWith({std::chrono::milliseconds(0), &QDateTime::currentDateTime}));
    auto validity = std::make_shared<MyFormIsValidProvider>();
    auto form = std::make_shared<MyFormParametersProvider>(MyFormParametersProvider::ContextLookup{
        [&](QWidget *) { return validity; },
        [&](QWidget *) -> const NorvoOrderLimitsKorvelText & { return texts; },
        [](QWidget *) -> QObject * { return nullptr; },
    });
    Controller controller(context);
    controller.didChangeDependencies();
    QEventLoop *running = nullptr;  // quits when the run is ready
    auto ready = context.bus->on<ReadyEvent>([&](const ReadyEvent &) {
        if (running)
            running->quit();
    });

    double bestRun = 1e9;
    double bestLoop = 1e9;
    double bestRunCpu = 1e9;
    double bestLoopCpu = 1e9;
    for (int round = 0; round < rounds; ++round) {
        // A new sheet each round, read before the clock starts.
        const int quantity = 10 + 2 * round;
        QByteArray sheet = "artikelnr.\tmax. bestel. Hoev.\n";
        for (int row = 0; row < rows; ++row)
            sheet += article(row).toUtf8() + "\t" + QByteArray::number(quantity) + "\n";
        const QString file = dir.filePath(QStringLiteral("orders_%1.tsv").arg(round));
        QFile out(file);
        if (!out.open(QIODevice::WriteOnly) || out.write(sheet) != sheet.size())
            fail("cannot write the sheet");
        out.close();
        form->setFile(makeFormFile(file));
        waitUntil([&] { return !form->isReading(); });
        form->setSheet(QStringLiteral("Sheet1"));
        form->setDryRun(false);
        waitUntil([&] { return !form->isReading(); });
        if (form->patchData().size() != rows)
            fail("the sheet was not read");

        const auto timeRun = [&] {
            sim.clearJournal();
            QEventLoop loop;
            running = &loop;
            const double cpu = processCpuSeconds();
            const auto start = Clock::now();
            controller.ON_Process(form);
            loop.exec();
            const Timing timing{std::chrono::duration<double>(Clock::now() - start).count(), processCpuSeconds() - cpu};
            running = nullptr;
            // Ready comes behind every line of the worker: the log is complete for this check.
            if (sim.journal().size() != size_t(1 + 5 * rows) || WorkerRunnerModel::store().hasErrors()
                || WorkerRunnerModel::store().hasWarnings())
                fail("the run did not save every row");
            return timing;
        };
        const auto timeLoop = [&] {
            sim.clearJournal();
            const double cpu = processCpuSeconds();
            const double wall = loopRound(restUrl, session, rows, quantity + 1);
            const Timing timing{wall, processCpuSeconds() - cpu};
            if (sim.journal().size() != size_t(1 + 5 * rows))
                fail("the loop did not send every request");
            return timing;
        };
        Timing run;
        Timing loop;
        if (round % 2 == 0) {
            run = timeRun();
            loop = timeLoop();
        } else {
            loop = timeLoop();
            run = timeRun();
        }
        std::printf("round %d%s: run %.3f s (cpu %.3f s), plain loop %.3f s (cpu %.3f s)\n", round,
                    round == 0 ? " (warm-up)" : "", run.wall, run.cpu, loop.wall, loop.cpu);
        if (round == 0)
            continue;
        bestRun = std::min(bestRun, run.wall);
        bestLoop = std::min(bestLoop, loop.wall);
        bestRunCpu = std::min(bestRunCpu, run.cpu);
        bestLoopCpu = std::min(bestLoopCpu, loop.cpu);
    }
    ready.cancel();
    const double ratio = bestRun / bestLoop;
    std::printf("process cpu: best run %.3f s, best plain loop %.3f s, ratio %.3f\n", bestRunCpu, bestLoopCpu,
                bestRunCpu / bestLoopCpu);
    std::printf("%d rows, %d requests: best run %.3f s, best plain loop %.3f s, ratio %.3f (goal: at most 1.2)\n", rows,
                1 + 5 * rows, bestRun, bestLoop, ratio);
    context.workerValue.reset();
    sim.stop();
    return ratio <= 1.2 ? 0 : 1;
}
