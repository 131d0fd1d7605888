#pragma once

#include "../wait_limit.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <string>
#include <vector>

extern char **environ;

// A D-Bus session of this test process's own, optionally with GNOME Keyring's Secret Service on
// it (a real credential store, in a keyring of a temporary home, unlocked by a test password).
// The programs end with the test process (PR_SET_PDEATHSIG), not before it: the session bus
// connection that the credential store's library keeps would end the process when its bus goes.
// One session per process; ctest runs every test in a process of its own.
class PrivateSessionBus {
public:
    enum class Kind { None, NoBus, BusOnly, BusWithSecretService };

    // Points DBUS_SESSION_BUS_ADDRESS at a new bus (with the keyring when asked). Fails the test
    // when the programs are missing; false (and a skip reason) when this process already reached
    // another bus (a process without a bus has nothing to forget).
    static bool start(Kind kind, std::string *skipReason)
    {
        static Kind started = Kind::None;
        if (started == kind)
            return true;
        if (started != Kind::None && started != Kind::NoBus) {
            *skipReason = "this process already set up another D-Bus session; ctest runs each test alone";
            return false;
        }
        started = kind;
        static QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/zdbus-XXXXXX"));
        if (kind == Kind::NoBus) {
            // No address, no display to start one from, no runtime folder that holds a bus socket.
            qunsetenv("DBUS_SESSION_BUS_ADDRESS");
            qunsetenv("DISPLAY");
            qputenv("XDG_RUNTIME_DIR", dir.path().toLocal8Bit());
            return true;
        }
        const QString address = QStringLiteral("unix:path=") + dir.filePath(QStringLiteral("bus"));
        writeFile(dir.filePath(QStringLiteral("bus.conf")),
                  QStringLiteral("<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\" "
                                 "\"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                                 "<busconfig><type>session</type><listen>%1</listen><auth>EXTERNAL</auth>"
                                 "<policy context=\"default\"><allow send_destination=\"*\" eavesdrop=\"true\"/>"
                                 "<allow eavesdrop=\"true\"/><allow own=\"*\"/></policy></busconfig>\n")
                      .arg(address));
        // No service folders: nothing is started on demand, so only what the test starts is there.
        spawn("dbus-daemon", {"--config-file=" + dir.filePath(QStringLiteral("bus.conf")).toStdString(), "--nofork",
                              "--nopidfile"},
              {}, {}, dir.filePath(QStringLiteral("dbus.log")));
        EXPECT_TRUE(waitFor(address, QString())) << "no D-Bus session came up";
        if (kind == Kind::BusWithSecretService) {
            QDir(dir.path()).mkpath(QStringLiteral("home/.local/share"));
            QDir(dir.path()).mkpath(QStringLiteral("run"));
            QFile::setPermissions(dir.filePath(QStringLiteral("run")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            const std::string home = dir.filePath(QStringLiteral("home")).toStdString();
            spawn("gnome-keyring-daemon", {"--foreground", "--unlock", "--components=secrets"},
                  {"DBUS_SESSION_BUS_ADDRESS=" + address.toStdString(), "HOME=" + home,
                   "XDG_DATA_HOME=" + home + "/.local/share",
                   "XDG_RUNTIME_DIR=" + dir.filePath(QStringLiteral("run")).toStdString()},
                  "zd-test-keyring-password", dir.filePath(QStringLiteral("keyring.log")));
            EXPECT_TRUE(waitFor(address, QStringLiteral("org.freedesktop.secrets"))) << "no Secret Service came up";
        }
        qputenv("DBUS_SESSION_BUS_ADDRESS", address.toLocal8Bit());
        return true;
    }

private:
    static void writeFile(const QString &path, const QString &text)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.toUtf8());
    }

    // Starts the program with the extra environment, the text on its standard input and its
    // output in the log file; it gets SIGTERM when this process ends.
    static void spawn(const QString &program, const std::vector<std::string> &arguments,
                      const std::vector<std::string> &environment, const std::string &input, const QString &logPath)
    {
        const QString path = QStandardPaths::findExecutable(program);
        ASSERT_FALSE(path.isEmpty()) << program.toStdString() << " is not installed (scripts/install-deps)";
        std::vector<std::string> argv{path.toStdString()};
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        std::vector<std::string> env = environment;
        for (char **e = environ; *e; ++e)
            env.emplace_back(*e);  // the extra entries come first and win
        std::vector<char *> argp, envp;
        for (auto &a : argv)
            argp.push_back(a.data());
        argp.push_back(nullptr);
        for (auto &e : env)
            envp.push_back(e.data());
        envp.push_back(nullptr);

        int in[2];
        ASSERT_EQ(pipe2(in, O_CLOEXEC), 0);
        const int log = ::open(logPath.toLocal8Bit().constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        ASSERT_GE(log, 0);
        const pid_t parent = getpid();
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            // Only async-signal-safe calls between fork and exec.
            prctl(PR_SET_PDEATHSIG, SIGTERM);
            if (getppid() != parent)
                _exit(127);
            dup2(in[0], 0);
            dup2(log, 1);
            dup2(log, 2);
            execve(argp[0], argp.data(), envp.data());
            _exit(127);
        }
        ::close(in[0]);
        ::close(log);
        if (!input.empty()) {
            EXPECT_EQ(::write(in[1], input.data(), input.size()), static_cast<ssize_t>(input.size()));
        }
        ::close(in[1]);
    }

    // Waits until the bus answers (and, when given, the name has an owner on it).
    static bool waitFor(const QString &address, const QString &name)
    {
        const QDeadlineTimer deadline(kWaitLimitMs);
        while (!deadline.hasExpired()) {
            bool ready = false;
            {
                QDBusConnection probe = QDBusConnection::connectToBus(address, QStringLiteral("zd-test-probe"));
                ready = probe.isConnected() && (name.isEmpty() || probe.interface()->isServiceRegistered(name).value());
            }
            QDBusConnection::disconnectFromBus(QStringLiteral("zd-test-probe"));
            if (ready)
                return true;
            QThread::msleep(20);
        }
        return false;
    }
};
