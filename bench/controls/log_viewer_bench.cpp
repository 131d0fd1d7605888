// ZDLogViewer against a QPlainTextEdit fed the same lines, in one process, under the same event
// loop. Both get the entries in bursts (as the worker's messages arrive) and both show the newest
// line after every burst:
//   - the viewer gets every entry on its own through the run-log store's add action, posted as
//     the program's run controller posts it, and is scrolled to its end after the burst (as a
//     view that follows the run);
//   - the edit gets the burst's lines in one appendPlainText call (its cheapest way in), and
//     follows the end by itself because it is at the end.
// The entries (and the edit's lines) are made before the clock starts: making a run-log entry
// (its id and time text) is the same for both and not the display's work; --with-entries makes
// them while the clock runs instead. The root logger is at WARNING, as in the program, so the
// viewer's trace lines cost what they cost there.
// After every burst the UI thread's events (the store's microtasks, model updates, layout,
// painting) are processed. After the last burst the clock runs on until the widget has painted
// it (a view that paints once per frame has its last frame counted).
//
//   bounded:   10,000 entries in bursts of 100; the viewer shows at most 100, the edit keeps
//              100 blocks. Time per entry and the longest UI-thread stall (one burst: adding it
//              and processing the events it caused).
//   unbounded: 100,000 entries in bursts of 1,000, nothing dropped.
//   show run:  after a run of 100,000 entries kept to 100 while busy, the whole log is shown and
//              scrolled to its end (the viewer switches its maximum; the edit gets the whole text).
//
// Run under QT_QPA_PLATFORM=offscreen; --only viewer|plain runs one side, --scenario
// bounded|unbounded|show one scenario; --rounds N repeats. The last lines give the ratio of the
// medians (viewer / edit) per scenario. --shots DIR writes pictures of the viewer instead.
#include "controls/log/zd_log_list_view.h"
#include "controls/log/zd_log_viewer.h"
#include "controls/log/zd_log_viewer_model.h"
#include "foundation/logging/logger.h"
#include "foundation/runlog/zd_log_viewer_store.h"
#include "foundation/widgets/microtask_application.h"

#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr double kAll = std::numeric_limits<double>::infinity();

ZDLogInfo entryFor(int i)
{
    static const ErrorSeverity severities[] = {ErrorSeverity::info, ErrorSeverity::ok, ErrorSeverity::warning,
                                               ErrorSeverity::error};
    QString message = QStringLiteral("%1: shop file %1.pdf of Norvo, limit %2 set").arg(1000 + i).arg(i % 97);
    if (i % 10 == 0)  // every tenth line is long enough to wrap
        message += QStringLiteral(" - the quantity of the sheet differs from the one stored in the back end, "
                                  "so the record is saved with the new limit and the old one goes to the backup");
    return ZDLogInfo(severities[i % 4], message, i % 25 == 0);
}

QString lineOf(const ZDLogInfo &e) { return e.time() + QStringLiteral("  ") + e.message(); }

// The entries of a scenario and the edit's lines for them, made once before any clock runs.
struct Entries {
    std::vector<ZDLogInfo> entries;
    QStringList lines;

    explicit Entries(int count)
    {
        entries.reserve(count);
        for (int i = 0; i < count; ++i) {
            entries.push_back(entryFor(i));
            lines << lineOf(entries.back());
        }
    }
};

// --with-entries: each side makes its entries while the clock runs (an id and a time text each;
// the edit then takes the line text), as the worker and the controller make them in the program.
bool entriesInside = false;

const Entries &entriesOf(int count)
{
    static std::map<int, std::unique_ptr<Entries>> made;
    auto &kept = made[count];
    if (!kept)
        kept = std::make_unique<Entries>(count);
    return *kept;
}

struct Result {
    double msTotal = 0;
    double usPerEntry = 0;
    double usCpuPerEntry = 0;  // the thread's own time: what the machine's other load does not change
    double msLongestStall = 0;
};

double threadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// Counts the paint events of a widget.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget *widget) { widget->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

// Feeds `count` entries in bursts: `add` takes one burst [first, last), `follow` shows the end.
// The UI thread's events are processed after each burst; at the end, until nothing is left to
// paint (a frame that is still to come is waited for and counted).
Result feed(QWidget *painted, int count, int burst, const std::function<void(int, int)> &add,
            const std::function<void()> &follow)
{
    PaintCounter counter(painted);
    int paintsBeforeLast = 0;
    Result r;
    QElapsedTimer total;
    total.start();
    const double cpu = threadCpuMs();
    for (int first = 0; first < count; first += burst) {
        QElapsedTimer stall;
        stall.start();
        paintsBeforeLast = counter.paints;
        add(first, std::min(count, first + burst));
        QCoreApplication::processEvents();
        follow();
        QCoreApplication::processEvents();
        r.msLongestStall = std::max(r.msLongestStall, stall.nsecsElapsed() / 1e6);
    }
    QElapsedTimer last;
    last.start();
    // The last burst is on screen once the widget has painted after it.
    while (counter.paints == paintsBeforeLast && last.elapsed() < 100)  // 100 ms: a bound only
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    r.msTotal = total.nsecsElapsed() / 1e6;
    r.usPerEntry = r.msTotal * 1000 / count;
    r.usCpuPerEntry = (threadCpuMs() - cpu) * 1000 / count;
    return r;
}

QWidget *window(QWidget *content)
{
    auto *w = new QWidget;
    auto *layout = new QVBoxLayout(w);
    layout->addWidget(content);
    w->resize(1200, 420);
    w->show();
    QCoreApplication::processEvents();
    return w;
}

Result viewerFeed(int count, int burst, double maxItems)
{
    const Entries &made = entriesOf(count);
    ZDLogViewerStore store;
    auto *viewer = new ZDLogViewer(store, {.maxItems = maxItems});
    std::unique_ptr<QWidget> w(window(viewer));
    return feed(
        viewer->view()->viewport(), count, burst,
        [&](int first, int last) {
            for (int i = first; i < last; ++i)
                store.actions.add.post(entriesInside ? entryFor(i) : made.entries[i]);
        },
        [&] { viewer->view()->scrollToEnd(); });
}

Result plainFeed(int count, int burst, int maxBlocks)
{
    const Entries &made = entriesOf(count);
    auto *edit = new QPlainTextEdit;
    edit->setReadOnly(true);
    edit->setMaximumBlockCount(maxBlocks);
    std::unique_ptr<QWidget> w(window(edit));
    return feed(
        edit->viewport(), count, burst,
        [&](int first, int last) {
            QStringList lines;
            if (entriesInside) {
                for (int i = first; i < last; ++i)
                    lines << lineOf(entryFor(i));
            } else {
                lines = made.lines.mid(first, last - first);
            }
            edit->appendPlainText(lines.join(QLatin1Char('\n')));
        },
        [] {});
}

// A run of `count` entries kept to 100 while busy, then the whole log shown at its end.
Result viewerShowRun(int count)
{
    const Entries &made = entriesOf(count);
    ZDLogViewerStore store;
    auto *viewer = new ZDLogViewer(store, {.maxItems = 100});
    std::unique_ptr<QWidget> w(window(viewer));
    feed(
        viewer->view()->viewport(), count, 1000,
        [&](int first, int last) {
            for (int i = first; i < last; ++i)
                store.actions.add.post(made.entries[i]);
        },
        [&] { viewer->view()->scrollToEnd(); });
    Result r;
    QElapsedTimer t;
    t.start();
    const double cpu = threadCpuMs();
    viewer->setMaxItems(kAll);
    viewer->view()->scrollToEnd();
    QCoreApplication::processEvents();
    r.msTotal = r.msLongestStall = t.nsecsElapsed() / 1e6;
    r.usPerEntry = r.msTotal * 1000 / count;
    r.usCpuPerEntry = (threadCpuMs() - cpu) * 1000 / count;
    return r;
}

Result plainShowRun(int count)
{
    const Entries &made = entriesOf(count);
    auto *edit = new QPlainTextEdit;
    edit->setReadOnly(true);
    edit->setMaximumBlockCount(100);
    std::unique_ptr<QWidget> w(window(edit));
    feed(
        edit->viewport(), count, 1000,
        [&](int first, int last) {
            edit->appendPlainText(made.lines.mid(first, last - first).join(QLatin1Char('\n')));
        },
        [] {});
    Result r;
    QElapsedTimer t;
    t.start();
    const double cpu = threadCpuMs();
    edit->setMaximumBlockCount(0);
    edit->setPlainText(made.lines.join(QLatin1Char('\n')));
    edit->verticalScrollBar()->setValue(edit->verticalScrollBar()->maximum());
    QCoreApplication::processEvents();
    r.msTotal = r.msLongestStall = t.nsecsElapsed() / 1e6;
    r.usPerEntry = r.msTotal * 1000 / count;
    r.usCpuPerEntry = (threadCpuMs() - cpu) * 1000 / count;
    return r;
}

// Pictures of the viewer to compare builds by: on a light and a dark backdrop, at the end and at
// the start of its rows (--shots DIR).
void shots(const QString &dir)
{
    const std::pair<const char *, QRgb> backdrops[] = {{"light", 0xFFE8E8E8}, {"dark", 0xFF303030}};
    for (const auto &[name, rgb] : backdrops) {
        const QColor backdrop = QColor::fromRgba(rgb);
        ZDLogViewerStore store;
        QWidget w;
        w.setAutoFillBackground(true);
        QPalette palette = w.palette();
        palette.setColor(QPalette::Window, backdrop);
        w.setPalette(palette);
        auto *viewer = new ZDLogViewer(store, {.maxItems = 100, .backdrop = [backdrop] { return backdrop; }});
        auto *layout = new QVBoxLayout(&w);
        layout->addWidget(viewer);
        w.resize(900, 360);
        w.show();
        for (int i = 0; i < 60; ++i)
            store.actions.add.post(entryFor(i));
        const auto settle = [] {  // past the viewer's own scroll to the end (150 + 50 ms)
            QElapsedTimer t;
            t.start();
            while (t.elapsed() < 400)
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
        };
        settle();
        viewer->view()->scrollToEnd();
        settle();
        w.grab().save(dir + QStringLiteral("/log_%1_end.png").arg(QLatin1String(name)));
        viewer->view()->scrollToStart();
        settle();
        w.grab().save(dir + QStringLiteral("/log_%1_start.png").arg(QLatin1String(name)));
    }
}

std::map<std::string, std::map<std::string, std::vector<Result>>> results;  // scenario -> side -> rounds

void print(const char *scenario, const char *who, const Result &r)
{
    std::printf("%-10s %-8s total %9.1f ms   per entry %8.2f us (cpu %8.2f us)   longest stall %8.2f ms\n", scenario,
                who, r.msTotal, r.usPerEntry, r.usCpuPerEntry, r.msLongestStall);
    std::fflush(stdout);
    results[scenario][who].push_back(r);
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    MicrotaskApplication app(argc, argv);
    Logger::root().setLevel(LogLevel::WARNING);
    QString only;
    QString scenario;
    int rounds = 1;
    for (int i = 1; i + 1 < argc; ++i) {
        if (QByteArray(argv[i]) == "--only")
            only = QString::fromLocal8Bit(argv[i + 1]);
        if (QByteArray(argv[i]) == "--scenario")
            scenario = QString::fromLocal8Bit(argv[i + 1]);
        if (QByteArray(argv[i]) == "--rounds")
            rounds = std::max(1, QByteArray(argv[i + 1]).toInt());
    }
    for (int i = 1; i < argc; ++i)
        entriesInside = entriesInside || QByteArray(argv[i]) == "--with-entries";
    for (int i = 1; i + 1 < argc; ++i) {
        if (QByteArray(argv[i]) == "--shots") {
            shots(QString::fromLocal8Bit(argv[i + 1]));
            return 0;
        }
    }
    const bool viewer = only.isEmpty() || only == "viewer";
    const bool plain = only.isEmpty() || only == "plain";
    const auto runs = [&](const char *name) { return scenario.isEmpty() || scenario == QLatin1String(name); };
    for (int round = 0; round < rounds; ++round) {
        // The order alternates, so that neither side always runs on a warmer (or busier) machine.
        const bool viewerFirst = round % 2 == 0;
        const auto both = [&](const std::function<void()> &v, const std::function<void()> &p) {
            if (viewerFirst) {
                if (viewer)
                    v();
                if (plain)
                    p();
            } else {
                if (plain)
                    p();
                if (viewer)
                    v();
            }
        };
        if (runs("bounded"))
            both([] { print("bounded", "viewer", viewerFeed(10000, 100, 100)); },
                 [] { print("bounded", "plain", plainFeed(10000, 100, 100)); });
        if (runs("unbounded"))
            both([] { print("unbounded", "viewer", viewerFeed(100000, 1000, kAll)); },
                 [] { print("unbounded", "plain", plainFeed(100000, 1000, 0)); });
        if (runs("show"))
            both([] { print("show run", "viewer", viewerShowRun(100000)); },
                 [] { print("show run", "plain", plainShowRun(100000)); });
    }
    if (viewer && plain) {
        for (const auto &[name, sides] : results) {
            const auto medianOf = [&](const char *side, double Result::*field) {
                std::vector<double> values;
                for (const Result &r : sides.at(side))
                    values.push_back(r.*field);
                return median(values);
            };
            const double v = medianOf("viewer", &Result::usPerEntry);
            const double p = medianOf("plain", &Result::usPerEntry);
            const double vc = medianOf("viewer", &Result::usCpuPerEntry);
            const double pc = medianOf("plain", &Result::usCpuPerEntry);
            std::printf("ratio %-10s viewer / edit, median per entry: time %.2f / %.2f us = %.3f; cpu %.2f / %.2f us = %.3f\n",
                        name.c_str(), v, p, v / p, vc, pc, vc / pc);
        }
    }
    return 0;
}
