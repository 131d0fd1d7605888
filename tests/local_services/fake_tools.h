#pragma once

#include "local_services/abstract_service.h"
#include "local_services/local_tool_environment.h"

#include "../wait_limit.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ostream>

inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

// A machine of our own: empty tool folders in a temporary directory, a PATH of one folder, and
// echo lines caught instead of printed. Fake tools are small shell scripts put into those folders.
class FakeToolsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        for (const char *sub : {"fixed", "brew", "mono", "path", "media", "exe"})
            QDir(dir.path()).mkpath(sub);
        auto &env = LocalToolEnvironment::current();
        env = LocalToolEnvironment();
        env.toolSearchPath = {folder("fixed")};
        env.brewSearchPath = {folder("brew")};
        env.monoSearchPath = {folder("mono")};
        env.environment = QProcessEnvironment();
        env.environment.insert("PATH", folder("path"));  // fake tools call other programs by absolute path
        env.mediaFolder = folder("media");
        env.executableFolder = folder("exe");
        env.standardOutput = [this](const QString &line) { out << line; };
        env.standardError = [this](const QString &line) { err << line; };
        env.toolTimeout = kWaitLimit;
        env.connectorStartWait = std::chrono::milliseconds(400);
        env.connectorStopWait = std::chrono::milliseconds(50);
        AbstractService::resetAllForTesting();
    }

    void TearDown() override
    {
        AbstractService::resetAllForTesting();
        LocalToolEnvironment::reset();
    }

    QString folder(const QString &name) const { return dir.path() + u'/' + name; }

    // Writes an executable shell script; answers its path.
    QString tool(const QString &where, const QString &name, const QByteArray &body)
    {
        const QString path = folder(where) + u'/' + name;
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("#!/bin/sh\n" + body + "\n");
        f.close();
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return path;
    }

    // A named pipe in the temporary directory. A fake tool that reads a line from it waits there
    // until the test releases it, so that what it does next never races the clock.
    QString pipe(const QString &name)
    {
        const QString path = folder(name);
        EXPECT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0) << path.toStdString();
        return path;
    }

    // Writes one line into the pipe as soon as the tool has opened it for reading (within the wait limit).
    bool release(const QString &pipePath)
    {
        int fd = -1;
        const bool opened = QTest::qWaitFor(
            [&] {
                fd = ::open(QFile::encodeName(pipePath).constData(), O_WRONLY | O_NONBLOCK);
                return fd >= 0;
            },
            kWaitLimitMs);
        if (!opened)
            return false;
        const bool written = ::write(fd, "go\n", 3) == 3;
        ::close(fd);
        return written;
    }

    QTemporaryDir dir;
    QStringList out;
    QStringList err;
};
