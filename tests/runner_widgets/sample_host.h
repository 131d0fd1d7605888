/*
 * Builds the shell's host for tests: an in-memory IApplication, a form and its view kept in step
 * through a form listener, and host(), which copies these fields into a fresh SimpleRunnerHost.
 * The worker callback of that host takes the current script under a mutex, counts the run and runs
 * the script with the worker's parameters. registerSingletons must be called before the shell
 * starts and unregisterAll after it is gone; host() captures this, so the SampleHost must outlive
 * any shell built from it.
 */
#pragma once

// A host of the shell for the tests, the demo and the renders: no local tools, a "/sample" stub
// page, a small form state with its view, and a worker whose runs are scripts that run on the
// shell's real background worker. Its application object keeps preferences in memory.

#include "runner/widgets/frame/simple_runner.h"

#include "runner/ports/reply_port_extension.h"
#include "runner/shell/my_form_is_valid_provider.h"
#include "runner/worker/abort_port.h"

#include "controls/inputs/zd_border_container.h"
#include "controls/text/zd_text.h"
#include "controls/theme/zd_theme_model.h"
#include "foundation/json/json_value.h"
#include "foundation/ordering/event_bus.h"
#include "foundation/platform/service_locator.h"
#include "foundation/widgets/zd_provider.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QMap>
#include <QPromise>
#include <thread>

#include <atomic>
#include <chrono>
#include <mutex>

// Keeps cookies in a map for the life of the object; authentication does nothing and every future
// it returns is already finished.
class MemoryApplication : public IApplication {
public:
    QMap<QString, QString> cookies;

    void doAuthenticate(const QString &, const QString &, const QString &, const QString &, const QString &) override {}
    // A key that was never set yields an empty string, since QMap::value returns a
    // default-constructed value.
    QFuture<QString> getCookie(const QString &key) override { return QtFuture::makeReadyFuture(cookies.value(key)); }
    QFuture<void> setCookie(const QString &key, const QString &value) override
    {
        cookies[key] = value;
        return QtFuture::makeReadyFuture();
    }
};

// A form of a file and a sheet; valid while `valid` is set (doValidate tells the window).
class SampleForm : public FormParametersProvider {
public:
    bool valid = true;
    QString sheet = QStringLiteral("Blad1");

    // Tells a MyFormIsValidProvider found above context, if there is one, the same answer it
    // returns: valid only when the flag is set and a file is chosen.
    bool doValidate(QWidget *context) override
    {
        if (const auto validity = ZDProvider<MyFormIsValidProvider>::maybeOf(context))
            validity->setValid(valid && file());
        return valid && file();
    }
    JsonObject toJson() const override
    {
        JsonObject map;
        // Without a file the "file" key still appears, holding a null JSON value.
        map.set(QStringLiteral("file"), file() ? JsonValue(*file()) : JsonValue());
        map.set(QStringLiteral("sheet"), sheet);
        return map;
    }
    // Only the sheet is restored; the file is not read back, and a map without "sheet" leaves the
    // current sheet as it was.
    void fromJson(const JsonObject &map) override
    {
        if (map.containsKey(QStringLiteral("sheet")))
            sheet = map.getString(QStringLiteral("sheet"));
    }
};

// The form's view: the file and the sheet in a framed box.
class SampleFormView : public QWidget {
public:
    // The file box takes three parts of the row's width and the sheet box one.
    explicit SampleFormView(std::shared_ptr<SampleForm> form) : m_form(std::move(form))
    {
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(0, 10, 0, 0);
        row->setSpacing(20);
        m_file = new ZDText(QString());
        m_sheet = new ZDText(QString());
        row->addWidget(new ZDBorderContainer(fixedText(QStringLiteral("Spreadsheet")), m_file), 3);
        row->addWidget(new ZDBorderContainer(fixedText(QStringLiteral("Sheet")), m_sheet), 1);
        // The listener's id is kept so the destructor can remove it; the form is shared and may
        // outlive the view, and without the removal it would call refresh on a destroyed widget.
        m_listener = m_form->addListener([this] { refresh(); });
        refresh();
    }
    ~SampleFormView() override { m_form->removeListener(m_listener); }

private:
    void refresh()
    {
        // Shows only the file's name, not its folder, and "--" when no file is chosen.
        m_file->setText(m_form->file() ? QFileInfo(*m_form->file()).fileName() : QStringLiteral("--"));
        m_sheet->setText(m_form->sheet);
    }

    std::shared_ptr<SampleForm> m_form;
    ZDText *m_file;
    ZDText *m_sheet;
    int m_listener = 0;
};

class SampleHost {
public:
    using Script = std::function<void(const WorkerParameters &parameters)>;

    static inline const QString title = QStringLiteral("NORVO - order limits (Korvel 3.0)");

    std::shared_ptr<MemoryApplication> application = std::make_shared<MemoryApplication>();
    std::shared_ptr<SampleForm> form = std::make_shared<SampleForm>();
    std::shared_ptr<ZDThemeModel> themes = std::make_shared<ZDThemeModel>();
    // Each navigation to "/sample" builds a new page named "samplePage", which lets tests find it
    // by object name.
    RouteMap routes{{QStringLiteral("/sample"), [](QWidget *) {
                         auto *page = new QWidget;
                         page->setObjectName(QStringLiteral("samplePage"));
                         return page;
                     }}};
    QList<LocalService> tools;
    // Atomic because the worker callback increments it on the worker's thread while tests read it
    // on the UI thread.
    std::atomic<int> runsStarted = 0;

    explicit SampleHost(Script script = demoRun) : m_script(std::move(script)) {}

    // What the entry point registers before it starts the shell.
    void registerSingletons()
    {
        ServiceLocator::instance().registerSingleton<IApplication>(application);
        ServiceLocator::instance().registerSingleton<ZDThemeModel>(themes);
    }
    // Also removes the EventBus singleton, which registerSingletons does not register itself.
    static void unregisterAll()
    {
        ServiceLocator::instance().unregister<IApplication>();
        ServiceLocator::instance().unregister<ZDThemeModel>();
        ServiceLocator::instance().unregister<EventBus>();
    }

    // Locked because the worker callback reads the script on another thread.
    void setScript(Script script)
    {
        std::lock_guard lock(m_mutex);
        m_script = std::move(script);
    }

    // Tools, routes and the form are copied at the time of the call, so changes made to them
    // afterwards reach only shells built by a later call.
    SimpleRunnerHost<SampleForm> host()
    {
        SimpleRunnerHost<SampleForm> h;
        h.application = application;
        h.footerWidgetsBuilder = [](QWidget *) {
            auto *item = new QWidget;
            item->setObjectName(QStringLiteral("sampleFooterItem"));
            // A zero size keeps the footer item from taking room while tests can still find it by
            // name.
            item->setFixedSize(0, 0);
            return item;
        };
        h.requiredLocalServices = tools;
        h.formParametersProvider = form;
        h.routes = routes;
        h.title = title;
        h.routeAfterStartup = QStringLiteral("/sample");
        h.form = [form = form](QWidget *) { return new SampleFormView(form); };
        h.workerParametersCallback = [](QWidget *, FormParametersProvider &, const WorkerParameters &parameters) {
            return std::make_shared<WorkerParameters>(parameters);
        };
        h.workerCallback = [this](std::shared_ptr<WorkerParameters> parameters) {
            // The script is copied under the lock and run outside it, so setScript during a run
            // neither blocks nor changes the script that is already running.
            Script script;
            {
                std::lock_guard lock(m_mutex);
                script = m_script;
            }
            // Counted before the script runs, so a script that throws still counts as a started
            // run.
            ++runsStarted;
            script(*parameters);
        };
        return h;
    }

    // A run as the order-limits worker makes it: its abort port first, then three stages with
    // item progress, a warning, and a stop at the next item after Abort.
    static void demoRun(const WorkerParameters &p)
    {
        using namespace ReplyPortExtension;
        using namespace std::chrono_literals;
        // The abort callback refers to aborted and texts by reference; abortPort.close() at the
        // end runs before these locals go out of scope.
        const ReplyPort reply = p.sendPort();
        std::atomic<bool> aborted = false;
        const SimpleRunnerText &texts = p.simpleRunnerText();
        AbortPort abortPort([&aborted, reply, &texts](const AbortEvent &) {
            sendError(reply, texts.abortProcessing());
            aborted = true;
        });
        // The abort port is registered before any other message, so the window can offer Abort
        // from the start of the run.
        reply.send(RegisterEvent{abortPort.sendPort()});
        reply.send(QStringLiteral("File: orders.xlsx, sheet: Blad1, 40 records"));
        const QStringList stages{QStringLiteral("Collect"), QStringLiteral("Backup"), QStringLiteral("Patch")};
        // aborted is checked before each stage and each item, so after Abort the run stops at the
        // next item; a full run is 3 stages of 40 items at 40 ms each, about 4.8 s.
        for (int stage = 0; stage < stages.size() && !aborted; ++stage) {
            // Stage progress goes 1 / 3, 2 / 3, 3 / 3.
            sendProgress(reply, stage + 1, int(stages.size()));
            sendBreadCrumb(reply, stages[stage]);
            sendInfo(reply, QStringLiteral("# ") + stages[stage]);
            for (int item = 1; item <= 40 && !aborted; ++item) {
                reply.send(ProgressEvent{item, 40, true});
                // Every tenth item writes a line, four lines per stage: rows 10, 20, 30 and 40.
                if (item % 10 == 0)
                    reply.send(QStringLiteral("%1: row %2 done").arg(stages[stage]).arg(item));
                // The warning comes only in the third stage, "Patch", at item 17.
                if (stage == 2 && item == 17)
                    sendWarning(reply, QStringLiteral("Row 17: article 4711 has no order limit, left unchanged"));
                std::this_thread::sleep_for(40ms);
            }
        }
        abortPort.close();
    }

private:
    std::mutex m_mutex;
    Script m_script;
};
