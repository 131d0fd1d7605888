/*
 * Tests the logger's level rules, the per-thread ServiceLocator and the time-based id generator.
 * Listeners, levels and the locator outlive a test, so the logger and locator tests undo what they
 * add and restore the root level they change.
 */
#include "foundation/logging/logger.h"
#include "foundation/platform/service_locator.h"
#include "foundation/platform/time_based_uuid.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QSet>

#include <thread>

TEST(Logger, RecordsOnlyAtOrAboveTheEffectiveLevel)
{
    Logger &root = Logger::root();
    // The root level is saved and restored so that later tests log as before.
    const LogLevel saved = root.level();
    root.setLevel(LogLevel::WARNING);
    QStringList seen;
    const int h = Logger::addListener([&](const LogRecord &r) { seen << r.loggerName + ":" + r.level.toString() + ":" + r.message; });

    Logger &log = Logger::get("Sample");
    EXPECT_EQ(&log, &Logger::get("Sample"));
    // Sample has no level of its own, so it uses the root's WARNING and drops info.
    log.info("hidden");
    log.warning("shown");
    log.setLevel(LogLevel::FINEST);
    // A logger's own level overrides the root's.
    log.finest("own level");
    log.setLevel(std::nullopt);
    // nullopt returns the logger to the root's WARNING, so config is dropped again.
    log.config("hidden again");
    Logger::get("Off").setLevel(LogLevel::OFF);
    // OFF drops every level, even shout.
    Logger::get("Off").shout("never");

    Logger::removeListener(h);
    // A removed listener no longer receives records.
    log.severe("after removal");
    root.setLevel(saved);
    EXPECT_EQ(seen, (QStringList{"Sample:WARNING:shown", "Sample:FINEST:own level"}));
}

struct Base { virtual ~Base() = default; };
struct Derived : Base {};

TEST(ServiceLocator, ExactTypesAndOneLocatorPerThread)
{
    auto &locator = ServiceLocator::instance();
    locator.reset();
    auto d = std::make_shared<Derived>();
    locator.registerSingleton<Base>(d);
    EXPECT_EQ(locator.get<Base>(), d);
    // Registration is by exact type: a Derived registered as Base is not found as Derived.
    EXPECT_FALSE(locator.isRegistered<Derived>());
    EXPECT_THROW(locator.get<Derived>(), std::logic_error);
    // Registering the same type twice throws.
    EXPECT_THROW(locator.registerSingleton<Base>(d), std::logic_error);

    bool seenInOtherThread = true;
    // instance() gives each thread its own locator, so the other thread sees nothing registered.
    std::thread([&] { seenInOtherThread = ServiceLocator::instance().isRegistered<Base>(); }).join();
    EXPECT_FALSE(seenInOtherThread);

    locator.unregister<Base>();
    EXPECT_EQ(locator.maybeGet<Base>(), nullptr);
}

TEST(TimeBasedUuid, IsVersionOneAndUnique)
{
    const QString a = timeBasedUuid(), b = timeBasedUuid();
    EXPECT_NE(a, b);
    // Lowercase hex, with version digit 1 and a variant digit of 8, 9, a or b.
    EXPECT_TRUE(QRegularExpression("^[0-9a-f]{8}-[0-9a-f]{4}-1[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$").match(a).hasMatch()) << a.toStdString();
}

// Ids are made for every log line, on the worker and the window at once, many within one tick
// of the clock: none may repeat.
TEST(TimeBasedUuid, IdsMadeQuicklyOnTwoThreadsNeverRepeat)
{
    constexpr int kEach = 20000;
    QStringList worker;
    std::thread other([&] {
        for (int i = 0; i < kEach; ++i)
            worker << timeBasedUuid();
    });
    QStringList here;
    for (int i = 0; i < kEach; ++i)
        here << timeBasedUuid();
    other.join();
    QSet<QString> all(here.begin(), here.end());
    all.unite(QSet<QString>(worker.begin(), worker.end()));
    // 40000 distinct ids means no id repeats within or across the two threads.
    EXPECT_EQ(all.size(), 2 * kEach);
}
