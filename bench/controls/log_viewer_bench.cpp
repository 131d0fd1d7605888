// ZDLogViewer against a QPlainTextEdit fed the same lines, in one process, under the same event
// loop: each gets the entries in bursts (as the worker's messages arrive), with the events of the
// UI thread (model updates, layout, painting) processed after every burst.
//
//   bounded:   10,000 entries in bursts of 100; the viewer shows at most 100, the edit keeps
//              100 blocks. Time per entry and the longest UI-thread stall (one burst: adding it
//              and processing the events it caused).
//   unbounded: 100,000 entries in bursts of 1,000, nothing dropped.
//   show run:  after a run of 100,000 entries kept to 100 while busy, the whole log is shown and
//              scrolled to its end (the viewer switches its maximum; the edit gets the whole text).
//
// Run under QT_QPA_PLATFORM=offscreen; --only viewer|plain runs one side, --scenario
// bounded|unbounded|show one scenario; --rounds N repeats.
#include "controls/zd_log_list_view.h"
#include "controls/zd_log_viewer.h"
#include "controls/zd_log_viewer_model.h"
#include "foundation/widgets/microtask_application.h"
#include "foundation/zd_log_viewer_store.h"

#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QVBoxLayout>

#include <cstdio>
#include <functional>
#include <limits>
#include <memory>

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

struct Result {
    double msTotal = 0;
    double usPerEntry = 0;
    double msLongestStall = 0;
};

// Feeds `count` entries in bursts through `add`, processing the UI thread's events after each.
Result feed(int count, int burst, const std::function<void(int)> &add)
{
    Result r;
    QElapsedTimer total;
    total.start();
    for (int first = 0; first < count; first += burst) {
        QElapsedTimer stall;
        stall.start();
        for (int i = first; i < std::min(count, first + burst); ++i)
            add(i);
        QCoreApplication::processEvents();
        r.msLongestStall = std::max(r.msLongestStall, stall.nsecsElapsed() / 1e6);
    }
    r.msTotal = total.nsecsElapsed() / 1e6;
    r.usPerEntry = r.msTotal * 1000 / count;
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
    ZDLogViewerStore store;
    auto *viewer = new ZDLogViewer(store, {.maxItems = maxItems});
    std::unique_ptr<QWidget> w(window(viewer));
    return feed(count, burst, [&](int i) { store.actions.add.call(entryFor(i)); });
}

Result plainFeed(int count, int burst, int maxBlocks)
{
    auto *edit = new QPlainTextEdit;
    edit->setReadOnly(true);
    edit->setMaximumBlockCount(maxBlocks);
    std::unique_ptr<QWidget> w(window(edit));
    return feed(count, burst, [&](int i) {
        const ZDLogInfo e = entryFor(i);
        edit->appendPlainText(e.time() + QStringLiteral("  ") + e.message());
    });
}

// A run of `count` entries kept to 100 while busy, then the whole log shown at its end.
Result viewerShowRun(int count)
{
    ZDLogViewerStore store;
    auto *viewer = new ZDLogViewer(store, {.maxItems = 100});
    std::unique_ptr<QWidget> w(window(viewer));
    feed(count, 1000, [&](int i) { store.actions.add.call(entryFor(i)); });
    Result r;
    QElapsedTimer t;
    t.start();
    viewer->setMaxItems(kAll);
    viewer->view()->scrollToEnd();
    QCoreApplication::processEvents();
    r.msTotal = r.msLongestStall = t.nsecsElapsed() / 1e6;
    r.usPerEntry = r.msTotal * 1000 / count;
    return r;
}

Result plainShowRun(int count)
{
    auto *edit = new QPlainTextEdit;
    edit->setReadOnly(true);
    edit->setMaximumBlockCount(100);
    std::unique_ptr<QWidget> w(window(edit));
    QStringList lines;
    feed(count, 1000, [&](int i) {
        const ZDLogInfo e = entryFor(i);
        lines << e.time() + QStringLiteral("  ") + e.message();
        edit->appendPlainText(lines.last());
    });
    Result r;
    QElapsedTimer t;
    t.start();
    edit->setMaximumBlockCount(0);
    edit->setPlainText(lines.join(QLatin1Char('\n')));
    edit->verticalScrollBar()->setValue(edit->verticalScrollBar()->maximum());
    QCoreApplication::processEvents();
    r.msTotal = r.msLongestStall = t.nsecsElapsed() / 1e6;
    r.usPerEntry = r.msTotal * 1000 / count;
    return r;
}

void print(const char *scenario, const char *who, const Result &r)
{
    std::printf("%-10s %-8s total %9.1f ms   per entry %8.2f us   longest stall %8.2f ms\n", scenario, who, r.msTotal,
                r.usPerEntry, r.msLongestStall);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    MicrotaskApplication app(argc, argv);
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
    const bool viewer = only.isEmpty() || only == "viewer";
    const bool plain = only.isEmpty() || only == "plain";
    const auto runs = [&](const char *name) { return scenario.isEmpty() || scenario == QLatin1String(name); };
    for (int round = 0; round < rounds; ++round) {
        if (runs("bounded")) {
            if (viewer)
                print("bounded", "viewer", viewerFeed(10000, 100, 100));
            if (plain)
                print("bounded", "plain", plainFeed(10000, 100, 100));
        }
        if (runs("unbounded")) {
            if (viewer)
                print("unbounded", "viewer", viewerFeed(100000, 1000, kAll));
            if (plain)
                print("unbounded", "plain", plainFeed(100000, 1000, 0));
        }
        if (runs("show")) {
            if (viewer)
                print("show run", "viewer", viewerShowRun(100000));
            if (plain)
                print("show run", "plain", plainShowRun(100000));
        }
    }
    return 0;
}
