/*
 * Captures the calling thread's stack with backtrace and turns each symbol line into a readable
 * frame through describeFrame.
 */
#include "stack_trace.h"

#include <QStringList>

#include <cxxabi.h>
#include <execinfo.h>

#include <cstdlib>
#include <memory>

namespace {

// backtrace_symbols gives "module(mangled+0x1f) [0x...]"; keep the readable parts.
QString describeFrame(const char *symbol)
{
    const QString text = QString::fromLocal8Bit(symbol);
    // A line without both parentheses is returned as it is. Otherwise the name runs from the
    // opening parenthesis up to the plus or, when there is no offset, to the closing parenthesis.
    const qsizetype open = text.indexOf(QLatin1Char('('));
    const qsizetype plus = text.indexOf(QLatin1Char('+'), open + 1);
    const qsizetype close = text.indexOf(QLatin1Char(')'), open + 1);
    if (open < 0 || close < 0)
        return text;
    const QString module = text.left(open);
    const QString name = text.mid(open + 1, (plus >= 0 && plus < close ? plus : close) - open - 1);
    // An empty name, as in "module(+0x1f)", keeps the raw line with its offset.
    if (name.isEmpty())
        return text;
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(name.toLocal8Bit().constData(), nullptr, nullptr, &status), &std::free);
    const QString readable = status == 0 && demangled ? QString::fromLocal8Bit(demangled.get()) : name;
    return readable + QStringLiteral(" (") + module + QLatin1Char(')');
}

}  // namespace

QString StackTrace::capture(int skip)
{
    constexpr int maxFrames = 64;
    void *frames[maxFrames];
    const int count = backtrace(frames, maxFrames);
    // backtrace_symbols returns one block holding both the array and its strings, so a single free
    // releases all of it.
    std::unique_ptr<char *, decltype(&std::free)> symbols(backtrace_symbols(frames, count), &std::free);
    if (!symbols)
        return {};
    // Numbering restarts at #0 after the skipped frames. With skip 1 and 10 frames, indices 2 to 9
    // become #0 to #7.
    QStringList lines;
    // Frame 0 is capture() itself.
    for (int i = 1 + skip; i < count; ++i)
        lines.append(QStringLiteral("#%1 ").arg(i - 1 - skip) + describeFrame(symbols.get()[i]));
    return lines.join(QLatin1Char('\n'));
}
