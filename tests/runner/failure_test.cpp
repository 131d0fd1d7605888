/*
 * Checks how Failure::capture turns a caught exception into a record of kind, type name, message,
 * text and stack. Each case throws from a lambda through failureOf, so capture always sees a live
 * std::current_exception. Standard logic errors, bad optional access and ProgrammingError count as
 * errors, runtime errors as exceptions, and any other thrown value as other. For other, the
 * message stays empty while the text shows the value, or a generic sentence naming the type.
 */
#include "qt_printers.h"

#include "runner/failure/failure.h"
#include "runner/failure/programming_error.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

// Runs the thrower and captures whatever escapes it. If nothing is thrown, the test is marked
// failed and a default Failure is returned, so the case still has a value to compare.
template <class Thrower>
Failure failureOf(Thrower thrower)
{
    try {
        thrower();
    } catch (...) {
        return Failure::capture(std::current_exception());
    }
    ADD_FAILURE() << "nothing was thrown";
    return {};
}

// Gives the stack test a named function to throw from, outside any lambda.
[[noreturn]] void throwFromHere() { throw ProgrammingError(QStringLiteral("row 7 has no article number")); }

TEST(FailureTest, KindsTypesAndTexts)
{
    const struct {
        const char *name;
        Failure failure;
        FailureKind kind;
        QString type;
        QString message;
        QString text;
    } cases[] = {
        {"logic error", failureOf([] { throw std::out_of_range("index 3 of 2"); }), FailureKind::error,
         "std::out_of_range", "index 3 of 2", "index 3 of 2"},
        {"empty optional", failureOf([] { (void)std::optional<int>().value(); }), FailureKind::error,
         "std::bad_optional_access", "bad optional access", "bad optional access"},
        {"runtime error", failureOf([] { throw std::runtime_error("cannot open"); }), FailureKind::exception,
         "std::runtime_error", "cannot open", "cannot open"},
        {"text", failureOf([] { throw QStringLiteral("plain"); }), FailureKind::other, "QString", "", "plain"},
        {"string literal", failureOf([] { throw "literal"; }), FailureKind::other, "const char*", "", "literal"},
        {"number", failureOf([] { throw 42; }), FailureKind::other, "int", "", "42"},
        {"anything", failureOf([] { throw 1.5; }), FailureKind::other, "double", "",
         "A value of type double was thrown"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(c.failure.kind, c.kind) << c.name;
        EXPECT_EQ(c.failure.type, c.type) << c.name;
        EXPECT_EQ(c.failure.message, c.message) << c.name;
        EXPECT_EQ(c.failure.text, c.text) << c.name;
        EXPECT_TRUE(c.failure.stack.isEmpty()) << c.name;  // C++ exceptions carry no stack of their own
    }
}

TEST(FailureTest, AProgrammingErrorCarriesTheStackOfWhereItWasThrown)
{
    const Failure failure = failureOf(&throwFromHere);
    EXPECT_EQ(failure.kind, FailureKind::error);
    EXPECT_EQ(failure.type, QStringLiteral("ProgrammingError"));
    EXPECT_EQ(failure.message, QStringLiteral("row 7 has no article number"));
    // The stack is one frame per line. There must be at least two frames and the first line must
    // start with "#0 ", and the capturing helper's own frame must not appear in it.
    const QStringList frames = failure.stack.split(QLatin1Char('\n'));
    ASSERT_GE(frames.size(), 2);
    EXPECT_TRUE(frames.first().startsWith(QStringLiteral("#0 "))) << frames.first().toStdString();
    EXPECT_FALSE(failure.stack.contains(QStringLiteral("StackTrace::capture")));
}

TEST(FailureTest, NoFailureGivesAPlaceholder)
{
    // A null exception pointer stands for no failure at all. Capture still returns kind other with
    // a non-empty text rather than an empty record.
    const Failure failure = Failure::capture(nullptr);
    EXPECT_EQ(failure.kind, FailureKind::other);
    EXPECT_FALSE(failure.text.isEmpty());
}

}  // namespace
