// The program ends while run-log files are still being written: the writes finish before it exits,
// with the writer's own state still alive under them.
#include "runner/run/run_log_writer.h"

#include "../wait_limit.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QTemporaryDir>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <thread>

namespace {

constexpr int bigEntries = 2000;
const QString bigMessage(10000, QLatin1Char('x'));

QList<ZDLogInfo> lines(int count, const QString &message)
{
    QList<ZDLogInfo> result;
    for (int i = 0; i < count; ++i)
        result.append(ZDLogInfo(ErrorSeverity::info, message));
    return result;
}

// In the fresh process: a failed write whose error line is never added (the event loop does not
// run), a big write, and failing writes queued behind it, still waiting when exit begins.
void queueWritesAndExit(const QString &folder)
{
    const QString missing = folder + QStringLiteral("/missing/");
    const QString small = folder + QStringLiteral("/small.log");
    RunLogWriter::write(missing + QStringLiteral("first.log"), {}, lines(1, QStringLiteral("a")));
    RunLogWriter::write(small, {}, lines(1, QStringLiteral("b")));
    const QDeadlineTimer deadline(kWaitLimit);
    while (!QFile::exists(small)) {  // one thread writes them in order: the first has failed by now
        if (deadline.hasExpired())
            std::_Exit(3);
        std::this_thread::yield();
    }
    RunLogWriter::write(folder + QStringLiteral("/big.log"), {lines(bigEntries, bigMessage)}, {});
    for (int i = 0; i < 3; ++i)
        RunLogWriter::write(missing + QString::number(i) + QStringLiteral(".log"), {}, lines(1, QStringLiteral("c")));
    std::exit(0);
}

TEST(RunLogWriterTest, WritesStillQueuedAtExitAreFinishedWithTheWriterIntact)
{
    // The fresh process runs this body again: it takes the folder from the environment.
    constexpr char folderVariable[] = "ZD_RUN_LOG_WRITER_TEST_FOLDER";
    std::optional<QTemporaryDir> dir;
    if (!qEnvironmentVariableIsSet(folderVariable)) {
        dir.emplace();
        ASSERT_TRUE(dir->isValid());
        qputenv(folderVariable, dir->path().toUtf8());
    }
    const QString folder = qEnvironmentVariable(folderVariable);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(queueWritesAndExit(folder), testing::ExitedWithCode(0), testing::Not(testing::HasSubstr("Sanitizer")));
    qunsetenv(folderVariable);
    QFile big(folder + QStringLiteral("/big.log"));
    ASSERT_TRUE(big.open(QIODevice::ReadOnly));
    EXPECT_EQ(big.size(), qint64(bigEntries) * (23 + 2 + bigMessage.size() + 1));  // time, blanks, text, line feed
}

}  // namespace
