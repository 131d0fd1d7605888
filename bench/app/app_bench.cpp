// A patch run of 2,000 rows (one shop file each) through the whole program path, compared in the
// same process with a plain loop of the back-end client on its own thread that sends the same
// 10,001 requests (the customer; per row the search, the path and the record; per row the record
// again and the save) to the same stand-in on loopback.
//
//   app_bench [rows=2000] [rounds=5] [--window]
//
// Without --window the run is the run controller alone on the user-interface thread of the
// program's application (the form state, ON_Process, the worker on the background worker with no
// pause, the reply port, the run log, the backup file); no window shows the log. With --window it
// is the program itself (NorvoOrderLimitsProgram, offscreen, 1280 x 720) on its runner page: the
// form, the run log in the log viewer, the progress box, Start pressed. Either way the clock stops
// when the run-log file beside the sheet is written, the last thing a run does.
//
// Each round saves every record anew (new quantities). A first round of both warms up and is not
// counted; then the order alternates, so that neither side always finds the other's closed
// connections (every save has a connection of its own) still waiting in the kernel. It prints the
// best round of each, the medians, and the median of the rounds' own ratios (run / loop of the
// pair that ran back to back), which the goal is judged by. During each run the user-interface thread is watched: its CPU share, the longest
// time it did not come back to its event loop (a 1 ms heartbeat's longest gap, and how much of that
// gap the thread itself was busy), and with the window the window's repaints per second.
// Exit code 1 when a goal is missed: the run at most 1.2 times the loop (the median of the rounds'
// ratios); with the window at most 60 repaints a second and no stall over 16 ms of the thread's own
// work between two heartbeats (the wall-clock gap, which a busy machine stretches, is printed too).
#include "korvel_sim.h"

#include "app/main/norvo_order_limits_program.h"
#include "app/form/my_form_parameters_provider.h"
#include "app/run/my_worker_callbacks.h"
#include "backend/bus/vertx_event_bus_stomp.h"
#include "backend/config/configuration.h"
#include "backend/gateway/korvel.h"
#include "backend/persisters/customer_persister.h"
#include "backend/persisters/file_persister.h"
#include "backend/users/zd_api_user_model.h"
#include "controls/buttons/zd_filled_button.h"
#include "foundation/application/zd_preferences.h"
#include "foundation/logging/logger.h"
#include "foundation/ordering/event_bus.h"
#include "foundation/platform/service_locator.h"
#include "foundation/runlog/zd_log_viewer_store.h"
#include "foundation/widgets/microtask_application.h"
#include "foundation/widgets/read_context.h"
#include "runner/events/ready_event.h"
#include "runner/run/worker_runner_controller.h"
#include "runner/shell/my_form_is_valid_provider.h"
#include "runner/widgets/frame/simple_runner_app.h"
#include "runner/widgets/frame/simple_runner_window.h"
#include "runner/widgets/frame/zd_navigator.h"
#include "runner/widgets/run/worker_runner_view.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

double cpuSeconds(clockid_t clock)
{
    timespec now{};
    clock_gettime(clock, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// CPU seconds of the whole process (the stand-in's threads included, which do the same work for
// both sides): what the run costs beyond the requests shows here even on a busy machine.
double processCpuSeconds() { return cpuSeconds(CLOCK_PROCESS_CPUTIME_ID); }
double threadCpuSeconds() { return cpuSeconds(CLOCK_THREAD_CPUTIME_ID); }

[[noreturn]] void fail(const char *what)
{
    std::fprintf(stderr, "app_bench: %s\n", what);
    std::exit(2);
}

QString article(int row) { return QStringLiteral("B%1").arg(row, 6, 10, QLatin1Char('0')); }
std::string rid(int row) { return "#30:" + std::to_string(row); }

// What the user-interface thread did while a run went on. A heartbeat timer every millisecond
// gives the longest time the thread stayed away from its event loop (its longest gap) and how much
// of that gap the thread itself was on a processor (the rest is the machine's other load). A
// repaint is one pass in which the window paints, however many of its widgets paint in it.
class UiThreadWatch : public QObject {
public:
    struct Figures {
        double wall = 0;
        double cpu = 0;
        double longestGapMs = 0;
        double longestGapCpuMs = 0;  // the thread's own time within that gap
        double busiestGapCpuMs = 0;  // the most the thread worked between two heartbeats
        double busiestAt = 0;        // when that gap ended, seconds into the run
        int repaints = 0;
        int paints = 0;  // widgets painted, over all repaints
    };

    explicit UiThreadWatch(QWidget *window) : m_window(window)
    {
        m_heartbeat.setTimerType(Qt::PreciseTimer);
        m_heartbeat.setInterval(1);
        connect(&m_heartbeat, &QTimer::timeout, this, [this] { beat(); });
        if (m_window)
            m_window->installEventFilter(this);
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~UiThreadWatch() override { QCoreApplication::instance()->removeEventFilter(this); }

    void start()
    {
        m_figures = {};
        m_startWall = Clock::now();
        m_startCpu = threadCpuSeconds();
        m_lastWall = m_startWall;
        m_lastCpu = m_startCpu;
        m_watching = true;
        m_passOpen = false;
        m_heartbeat.start();
    }
    Figures stop()
    {
        beat();
        m_heartbeat.stop();
        m_watching = false;
        m_figures.wall = std::chrono::duration<double>(Clock::now() - m_startWall).count();
        m_figures.cpu = threadCpuSeconds() - m_startCpu;
        return m_figures;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!m_watching)
            return false;
        if (qEnvironmentVariableIsSet("APP_BENCH_TRACE")) {
            // The value is the threshold in milliseconds; 1 (or no number) stands for 6 ms.
            static const double threshold = [] {
                const int ms = qEnvironmentVariableIntValue("APP_BENCH_TRACE");
                return (ms > 1 ? ms : 6) / 1000.0;
            }();
            static double since = -1;
            static QString last;
            const double cpu = threadCpuSeconds();
            if (since >= 0 && cpu - since > threshold)
                std::fprintf(stderr, "%.1f ms busy after %s at %.3f s\n", (cpu - since) * 1000, qPrintable(last),
                             std::chrono::duration<double>(Clock::now() - m_startWall).count());
            since = cpu;
            last = QString::fromLatin1(watched->metaObject()->className()) + QLatin1Char(' ')
                   + QString::number(int(event->type()));
        }
        if (event->type() == QEvent::UpdateRequest && watched == m_window)
            m_passOpen = false;
        if (event->type() == QEvent::Paint) {
            ++m_figures.paints;
            if (!m_passOpen) {
                ++m_figures.repaints;
                m_passOpen = true;
            }
        }
        return false;
    }

private:
    void beat()
    {
        const auto wall = Clock::now();
        const double cpu = threadCpuSeconds();
        const double gapMs = std::chrono::duration<double, std::milli>(wall - m_lastWall).count();
        const double gapCpuMs = (cpu - m_lastCpu) * 1000;
        if (gapMs > m_figures.longestGapMs) {
            m_figures.longestGapMs = gapMs;
            m_figures.longestGapCpuMs = gapCpuMs;
        }
        if (gapCpuMs > m_figures.busiestGapCpuMs) {
            m_figures.busiestGapCpuMs = gapCpuMs;
            m_figures.busiestAt = std::chrono::duration<double>(wall - m_startWall).count();
        }
        m_lastWall = wall;
        m_lastCpu = cpu;
    }

    QWidget *m_window;
    QTimer m_heartbeat;
    bool m_watching = false;
    bool m_passOpen = false;
    Clock::time_point m_startWall;
    Clock::time_point m_lastWall;
    double m_startCpu = 0;
    double m_lastCpu = 0;
    Figures m_figures;
};

// The window as the run controller sees it (the run without a window).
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

// Turns the event loop until the condition holds (between runs only: it polls).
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

// The run's side: how the form is given its sheet, how Start is pressed and where the end shows.
class RunSide {
public:
    virtual ~RunSide() = default;
    virtual std::shared_ptr<MyFormParametersProvider> form() = 0;
    virtual void pressStart() = 0;
    virtual EventBus &bus() = 0;
    virtual QWidget *window() { return nullptr; }
};

// The run controller alone, with the program's worker.
class HeadlessSide : public RunSide {
public:
    explicit HeadlessSide(const NorvoOrderLimitsKorvelText &texts) : m_texts(texts)
    {
        auto &locator = ServiceLocator::instance();
        locator.registerSingleton<EventBus>(m_context.bus);
        locator.registerSingleton<Korvel>(Korvel::instance());
        locator.registerSingleton<VertxEventBus>(std::make_shared<VertxEventBusSTOMP>());
        m_context.workerValue = std::make_shared<Worker>(
            myWorkerParametersCallbackWith([this](QWidget *) -> const NorvoOrderLimitsKorvelText & { return m_texts; }),
            myWorkerCallbackWith({std::chrono::milliseconds(0), &QDateTime::currentDateTime}));
        m_form = std::make_shared<MyFormParametersProvider>(MyFormParametersProvider::ContextLookup{
            [this](QWidget *) { return m_validity; },
            [this](QWidget *) -> const NorvoOrderLimitsKorvelText & { return m_texts; },
            [](QWidget *) -> QObject * { return nullptr; },
        });
        m_controller.didChangeDependencies();
    }
    ~HeadlessSide() override { m_context.workerValue.reset(); }

    std::shared_ptr<MyFormParametersProvider> form() override { return m_form; }
    void pressStart() override { m_controller.ON_Process(m_form); }
    EventBus &bus() override { return *m_context.bus; }

private:
    const NorvoOrderLimitsKorvelText &m_texts;
    BenchContext m_context;
    std::shared_ptr<MyFormIsValidProvider> m_validity = std::make_shared<MyFormIsValidProvider>();
    std::shared_ptr<MyFormParametersProvider> m_form;
    Controller m_controller{m_context};
};

// The program with its window, on its runner page (the login is taken as done: the session is on
// the user model, as the login leaves it).
class WindowSide : public RunSide {
public:
    WindowSide(const QString &restUrl, const QString &session)
    {
        NorvoOrderLimitsProgramEnvironment environment;
        environment.shell.installCrashHook = false;
        environment.worker.pause = std::chrono::milliseconds(0);
        m_program = std::make_unique<NorvoOrderLimitsProgram>(std::move(environment));
        if (m_program->start({QStringLiteral("--rest=") + restUrl}))
            fail("the program did not start");
        auto user = ServiceLocator::instance().get<ZDApiUserModel>();
        user->setSessionId(session);
        user->setUserId(QStringLiteral("#5:0"));
        waitUntil([this] { return navigator()->currentRoute() == QStringLiteral("/sample"); });
        navigateTo(navigator()->currentPage(), QStringLiteral("/runner"));
        waitUntil([this] { return view() != nullptr; });
    }

    std::shared_ptr<MyFormParametersProvider> form() override
    {
        return ReadContext::read<MyFormParametersProvider>(navigator()->currentPage());
    }
    void pressStart() override
    {
        form()->doValidate(navigator()->currentPage());
        waitUntil([this] { return view()->startButton() && view()->startButton()->isPressable(); });
        view()->startButton()->click();
    }
    EventBus &bus() override { return *ServiceLocator::instance().get<EventBus>(); }
    QWidget *window() override { return m_program->window(); }

private:
    ZDNavigator *navigator() const { return m_program->window()->findChild<SimpleRunnerApp *>()->navigator(); }
    WorkerRunnerView *view() const { return m_program->window()->findChild<WorkerRunnerView *>(); }

    std::unique_ptr<NorvoOrderLimitsProgram> m_program;
};

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

struct Timing {
    double wall = 0;
    double cpu = 0;
    UiThreadWatch::Figures ui;
};

}  // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir dir;
    // The program keeps its preferences; the benchmark's go to its own folder.
    qputenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config")).toLocal8Bit());
    MicrotaskApplication app(argc, argv);
    QStringList numbers;
    bool withWindow = false;
    for (int i = 1; i < argc; ++i) {
        if (QByteArray(argv[i]) == "--window")
            withWindow = true;
        else
            numbers << QString::fromLocal8Bit(argv[i]);
    }
    const int rows = numbers.size() > 0 ? numbers[0].toInt() : 2000;
    int rounds = numbers.size() > 1 ? numbers[1].toInt() : 5;
    if (rows < 1 || rounds < 1)
        fail("rows and rounds must be at least 1");
    ++rounds;  // the warm-up
    const size_t requests = 1 + 5 * size_t(rows);
    ZDPreferences::setStoreFile(dir.filePath(QStringLiteral("preferences.ini")));

    KorvelSim sim;
    sim.setJournalLimits(requests + 16, 4096);  // every request of a run is checked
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

    const NorvoOrderLimitsKorvelText &texts = lookupNorvoOrderLimitsKorvelText(QLocale("en_US"));
    std::unique_ptr<RunSide> side;
    if (withWindow) {
        side = std::make_unique<WindowSide>(restUrl, session);
    } else {
        Logger::root().setLevel(LogLevel::WARNING);  // as the program's logging sets it
        registerBackend(restUrl, session);
        side = std::make_unique<HeadlessSide>(texts);
    }
    UiThreadWatch watch(side->window());
    QEventLoop *running = nullptr;  // quits when the run-log file is written
    QString logFile;
    bool ready = false;
    auto readySubscription = side->bus().on<ReadyEvent>([&](const ReadyEvent &) { ready = true; });
    // After Ready the end's lines and the run-log file come through the port: a look every
    // millisecond sees the file appear.
    QTimer fileWatch;
    QObject::connect(&fileWatch, &QTimer::timeout, [&] {
        if (ready && running && QFile::exists(logFile))
            running->quit();
    });

    Timing best{1e9, 1e9, {}};
    Timing bestLoop{1e9, 1e9, {}};
    std::vector<Timing> runs;
    std::vector<double> pairRatios;  // run / loop of each counted round (the pair ran back to back)
    std::vector<double> runWalls;
    std::vector<double> loopWalls;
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
        const std::shared_ptr<MyFormParametersProvider> form = side->form();
        form->setFile(makeFormFile(file));
        waitUntil([&] { return !form->isReading(); });
        form->setSheet(QStringLiteral("Sheet1"));
        form->setDryRun(false);
        waitUntil([&] { return !form->isReading(); });
        if (form->patchData().size() != rows)
            fail("the sheet was not read");
        logFile = dir.filePath(QStringLiteral("orders_%1.log").arg(round));

        const auto timeRun = [&] {
            sim.clearJournal();
            QEventLoop loop;
            running = &loop;
            ready = false;
            fileWatch.start(1);
            const double cpu = processCpuSeconds();
            const auto start = Clock::now();
            watch.start();
            side->pressStart();
            loop.exec();
            Timing timing;
            timing.ui = watch.stop();
            timing.wall = std::chrono::duration<double>(Clock::now() - start).count();
            timing.cpu = processCpuSeconds() - cpu;
            fileWatch.stop();
            running = nullptr;
            // The run-log file comes behind every line of the worker: the log is complete.
            if (sim.journal().size() != requests || WorkerRunnerModel::store().hasErrors()
                || WorkerRunnerModel::store().hasWarnings())
                fail("the run did not save every row");
            return timing;
        };
        const auto timeLoop = [&] {
            sim.clearJournal();
            const double cpu = processCpuSeconds();
            Timing timing;
            timing.wall = loopRound(restUrl, session, rows, quantity + 1);
            timing.cpu = processCpuSeconds() - cpu;
            if (sim.journal().size() != requests)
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
        std::printf("round %d%s: %lld log lines; run %.3f s (cpu %.3f s), plain loop %.3f s (cpu %.3f s); UI thread %.0f %% of a "
                    "core, %.0f repaints/s, longest stall %.1f ms (busy %.1f ms of it), busiest %.1f ms (at %.2f s)\n",
                    round, round == 0 ? " (warm-up)" : "", (long long)WorkerRunnerModel::store().fetchAll().size(), run.wall, run.cpu, loop.wall, loop.cpu,
                    100 * run.ui.cpu / run.ui.wall, run.ui.repaints / run.ui.wall, run.ui.longestGapMs,
                    run.ui.longestGapCpuMs, run.ui.busiestGapCpuMs, run.ui.busiestAt);
        std::fflush(stdout);
        if (round == 0)
            continue;
        runs.push_back(run);
        pairRatios.push_back(run.wall / loop.wall);
        runWalls.push_back(run.wall);
        loopWalls.push_back(loop.wall);
        best.wall = std::min(best.wall, run.wall);
        best.cpu = std::min(best.cpu, run.cpu);
        bestLoop.wall = std::min(bestLoop.wall, loop.wall);
        bestLoop.cpu = std::min(bestLoop.cpu, loop.cpu);
    }
    readySubscription.cancel();

    // The UI thread's figures over the counted runs: the highest repaint rate, the longest stall.
    double repaintRate = 0;
    double cpuShare = 0;
    UiThreadWatch::Figures worst;
    for (const Timing &t : runs) {
        repaintRate = std::max(repaintRate, t.ui.repaints / t.ui.wall);
        cpuShare = std::max(cpuShare, t.ui.cpu / t.ui.wall);
        if (t.ui.longestGapMs > worst.longestGapMs) {
            worst.longestGapMs = t.ui.longestGapMs;
            worst.longestGapCpuMs = t.ui.longestGapCpuMs;
        }
        worst.busiestGapCpuMs = std::max(worst.busiestGapCpuMs, t.ui.busiestGapCpuMs);
    }
    const double ratio = best.wall / bestLoop.wall;
    const double medianRatio = median(pairRatios);
    std::printf("process cpu: best run %.3f s, best plain loop %.3f s, ratio %.3f\n", best.cpu, bestLoop.cpu,
                best.cpu / bestLoop.cpu);
    std::printf("UI thread (worst of the counted runs): %.0f %% of a core, %.0f repaints/s, longest stall %.1f ms "
                "(the thread busy %.1f ms of it), most work between two heartbeats %.1f ms\n",
                100 * cpuShare, repaintRate, worst.longestGapMs, worst.longestGapCpuMs, worst.busiestGapCpuMs);
    std::printf("%s, %d rows, %zu requests: best run %.3f s, best plain loop %.3f s, ratio %.3f; median run %.3f s, "
                "median plain loop %.3f s; median of the rounds' ratios %.3f (goal: at most 1.2)\n",
                withWindow ? "with the window" : "without a window", rows, requests, best.wall, bestLoop.wall, ratio,
                median(runWalls), median(loopWalls), medianRatio);
    side.reset();
    sim.stop();
    bool met = medianRatio <= 1.2;
    if (withWindow)
        met = met && repaintRate <= 60 && worst.busiestGapCpuMs <= 16;
    return met ? 0 : 1;
}
