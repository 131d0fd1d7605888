/*
 * Checks the tracer mixin, which logs "Class.method" of its caller at a level chosen by the
 * operation. traceWith sets a level on the named logger and collects that logger's records through
 * a global listener. It then runs TracerSample::work, and afterwards removes the listener and
 * clears the level. qualifiedName reduces a compiler's function signature to the last class and
 * the function name.
 */
#include "foundation/logging/zd_tracer_mixin.h"

#include <gtest/gtest.h>

namespace {

struct Traced {
    QString level;
    QString message;
};

class TracerSample : public ZDTracerMixin {
public:
    // Holds a reference, so the logger must outlive the sample.
    explicit TracerSample(Logger &logger) : m_log(logger) {}

    void work()
    {
        // trace logs at INFO, config at CONFIG and error at SEVERE; a message is shown in
        // parentheses after the name.
        trace(m_log);
        trace(m_log, QStringLiteral("step 1"));
        config(m_log, QStringLiteral("path=/x"));
        error(m_log, QStringLiteral("failed"));
        // A trace from inside a lambda still names the enclosing method.
        const auto later = [this] { trace(m_log, QStringLiteral("inside")); };
        later();
        // Passing work's own location makes helper's record show "TracerSample.work" instead of
        // helper.
        helper(SourceLocation::current());
    }

    // Traces on behalf of its caller.
    void helper(const SourceLocation &caller) { config(m_log, std::nullopt, caller); }

private:
    Logger &m_log;
};

QList<Traced> traceWith(const LogLevel &level)
{
    Logger &log = Logger::get(QStringLiteral("TracerSample"));
    log.setLevel(level);
    QList<Traced> seen;
    // The listener sees records from every logger, so the name check keeps other loggers' records
    // out; it is removed before returning because it captures the local list.
    const int h = Logger::addListener([&](const LogRecord &r) {
        if (r.loggerName == QLatin1String("TracerSample"))
            seen.append({r.level.toString(), r.message});
    });
    TracerSample(log).work();
    Logger::removeListener(h);
    // nullopt clears the level, so later tests get the logger's default.
    log.setLevel(std::nullopt);
    return seen;
}

}  // namespace

TEST(ZDTracerMixin, WritesTheCallersClassAndMethodAtTheLevelOfEachOperation)
{
#if !defined(__cpp_lib_source_location)
    // Without std::source_location the call-site name lacks the class, so the expected names
    // cannot match.
    GTEST_SKIP() << "this compiler's call-site function name has no class";
#endif
    const QList<Traced> seen = traceWith(LogLevel::ALL);
    ASSERT_EQ(seen.size(), 6);
    const QList<std::pair<QString, QString>> expected = {
        {"INFO", "TracerSample.work"},
        {"INFO", "TracerSample.work(step 1)"},
        {"CONFIG", "TracerSample.work(path=/x)"},
        {"SEVERE", "TracerSample.work(failed)"},
        {"INFO", "TracerSample.work(inside)"},
        {"CONFIG", "TracerSample.work"},
    };
    for (qsizetype i = 0; i < seen.size(); ++i) {
        EXPECT_EQ(seen[i].level, expected[i].first) << i;
        EXPECT_EQ(seen[i].message, expected[i].second) << i;
    }
}

TEST(ZDTracerMixin, WritesNothingBelowTheLoggersLevel)
{
    // At WARNING only error's SEVERE record passes.
    const QList<Traced> seen = traceWith(LogLevel::WARNING);
    ASSERT_EQ(seen.size(), 1);
    EXPECT_EQ(seen[0].message, "TracerSample.work(failed)");
}

TEST(ZDTracerMixin, QualifiedNameFromSignatures)
{
    // Namespaces, template arguments, the return type, parameters, qualifiers and the trailing
    // "[with ...]" are all dropped.
    EXPECT_EQ(ZDTracerMixin::qualifiedName("void ns::Foo<std::map<int, int> >::bar(int) const [with T = int]"), "Foo.bar");
    EXPECT_EQ(ZDTracerMixin::qualifiedName("std::vector<int> Foo::get()"), "Foo.get");
    EXPECT_EQ(ZDTracerMixin::qualifiedName("Foo::Foo()"), "Foo.Foo");
    EXPECT_EQ(ZDTracerMixin::qualifiedName("Foo::run()::<lambda()>"), "Foo.run");
    // A free function has no class part, so only its name is left.
    EXPECT_EQ(ZDTracerMixin::qualifiedName("int main(int, char**)"), "main");
    // clang's spellings of an unnamed namespace and of a lambda
    EXPECT_EQ(ZDTracerMixin::qualifiedName("void (anonymous namespace)::Sample::work()"), "Sample.work");
    // A free function in an unnamed namespace gets "{anonymous}" as its class part in either
    // spelling, while a class inside one keeps its own name.
    EXPECT_EQ(ZDTracerMixin::qualifiedName("void (anonymous namespace)::work()"), "{anonymous}.work");
    EXPECT_EQ(ZDTracerMixin::qualifiedName("void {anonymous}::work()"), "{anonymous}.work");
    EXPECT_EQ(ZDTracerMixin::qualifiedName("auto Sample::work()::(anonymous class)::operator()() const"),
              "Sample.work");
}
