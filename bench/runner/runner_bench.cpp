// 100,000 worker messages sent from a worker thread and handled one at a time on the UI thread of
// the program's application (MicrotaskApplication), through the reply port and, in the same run,
// through a plain Qt queued signal carrying the same messages. Rounds alternate between the two;
// the best round of each counts. A second pair lets every handled message schedule one microtask,
// as adding a run-log entry does.
//   runner_bench [messages] [rounds]     exit code 1 when the port reaches less than 0.8 of the signal
#include "runner/ports/receiving_port.h"

#include "foundation/ordering/microtask_queue.h"
#include "foundation/widgets/microtask_application.h"

#include <QEventLoop>
#include <QObject>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// What both loops do with a message.
struct Sink {
    int expected = 0;
    int handled = 0;
    qsizetype characters = 0;
    bool withMicrotask = false;
    QEventLoop *loop = nullptr;

    void handle(const WorkerMessage &message)
    {
        if (const auto *text = std::get_if<QString>(&message))
            characters += text->size();
        else if (const auto *entry = std::get_if<ZDLogInfo>(&message))
            characters += entry->message().size();
        if (withMicrotask)
            scheduleMicrotask([this] { ++characters; });
        if (++handled == expected)
            loop->quit();
    }
};

class Sender : public QObject {
    Q_OBJECT
signals:
    void message(const WorkerMessage &message);
};

class Receiver : public QObject {
    Q_OBJECT
public:
    explicit Receiver(Sink &sink) : m_sink(sink) {}
public slots:
    void onMessage(const WorkerMessage &message) { m_sink.handle(message); }

private:
    Sink &m_sink;
};

std::vector<WorkerMessage> makeMessages(int count)
{
    std::vector<WorkerMessage> messages;
    messages.reserve(count);
    for (int i = 0; i < count; ++i) {
        if (i % 10 == 0)
            messages.emplace_back(ZDLogInfo(ErrorSeverity::ok, QStringLiteral("Row %1: order limit saved").arg(i)));
        else
            messages.emplace_back(QStringLiteral("Row %1: article 4711-%1 has limit 250").arg(i));
    }
    return messages;
}

double portRound(const std::vector<WorkerMessage> &messages, bool withMicrotask)
{
    QEventLoop loop;
    Sink sink{int(messages.size()), 0, 0, withMicrotask, &loop};
    ReceivingPort port;
    port.listen([&](const WorkerMessage &m, qint64) { sink.handle(m); });
    const auto start = Clock::now();
    std::thread worker([&messages, reply = port.sendPort()] {
        for (const WorkerMessage &m : messages)
            reply.send(m);
    });
    loop.exec();
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    worker.join();
    return messages.size() / seconds;
}

double signalRound(const std::vector<WorkerMessage> &messages, bool withMicrotask)
{
    QEventLoop loop;
    Sink sink{int(messages.size()), 0, 0, withMicrotask, &loop};
    Sender sender;
    Receiver receiver(sink);
    QObject::connect(&sender, &Sender::message, &receiver, &Receiver::onMessage, Qt::QueuedConnection);
    const auto start = Clock::now();
    std::thread worker([&] {
        for (const WorkerMessage &m : messages)
            emit sender.message(m);
    });
    loop.exec();
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    worker.join();
    return messages.size() / seconds;
}

}  // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    MicrotaskApplication app(argc, argv);
    const int count = argc > 1 ? std::atoi(argv[1]) : 100000;
    const int rounds = argc > 2 ? std::atoi(argv[2]) : 5;
    if (count <= 0 || rounds <= 0) {
        std::fprintf(stderr, "usage: runner_bench [messages] [rounds]\n");
        return 2;
    }
    const std::vector<WorkerMessage> messages = makeMessages(count);
    bool goalMet = true;
    for (const bool withMicrotask : {false, true}) {
        double port = 0, signal = 0;
        for (int r = 0; r < rounds; ++r) {
            port = std::max(port, portRound(messages, withMicrotask));
            signal = std::max(signal, signalRound(messages, withMicrotask));
        }
        const double ratio = port / signal;
        std::printf("%-28s port %10.0f msg/s   queued signal %10.0f msg/s   ratio %.2f\n",
                    withMicrotask ? "one microtask per message:" : "bare handling:", port, signal, ratio);
        goalMet = goalMet && ratio >= 0.8;
    }
    return goalMet ? 0 : 1;
}

#include "runner_bench.moc"
