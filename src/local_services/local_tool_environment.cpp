/*
 * Holds the one shared tool environment. Its default sinks write each line to stdout or stderr and
 * flush it at once. It also splits PATH and falls back to the running program's folder, and reset
 * puts back a freshly built default.
 */
#include "local_tool_environment.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <cstdio>

LocalToolEnvironment::LocalToolEnvironment()
    : standardOutput([](const QString &line) {
          // The line is converted to the local 8-bit encoding and flushed immediately, so it
          // appears without buffering delay.
          std::fputs((line + u'\n').toLocal8Bit().constData(), stdout);
          std::fflush(stdout);
      }),
      standardError([](const QString &line) {
          std::fputs((line + u'\n').toLocal8Bit().constData(), stderr);
          std::fflush(stderr);
      })
{
}

QStringList LocalToolEnvironment::processPath() const
{
    // Empty parts are dropped, so "a::b:" gives a and b; a missing PATH gives an empty list.
    return environment.value(QStringLiteral("PATH")).split(u':', Qt::SkipEmptyParts);
}

QString LocalToolEnvironment::resolvedExecutableFolder() const
{
    if (!executableFolder.isEmpty())
        return executableFolder;
    // Without a QCoreApplication, the program folder cannot be asked for, so the empty text is
    // returned.
    return QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QString();
}

void LocalToolEnvironment::writeOut(const QString &line) const
{
    // A sink set to empty silently drops the line.
    if (standardOutput)
        standardOutput(line);
}

void LocalToolEnvironment::writeErr(const QString &line) const
{
    if (standardError)
        standardError(line);
}

LocalToolEnvironment &LocalToolEnvironment::current()
{
    static LocalToolEnvironment env;
    return env;
}

void LocalToolEnvironment::reset()
{
    // Assigns in place, so references already taken from current() stay valid and now see the
    // machine's own settings.
    current() = LocalToolEnvironment();
}
