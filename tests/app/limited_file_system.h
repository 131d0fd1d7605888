#pragma once

#include "child_process.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <unistd.h>

// A folder that behaves as a FUSE mount of an SMB share or sshfs does (renameat2 with flags gives
// EINVAL), with the errors chosen for hard links, syncs, writes and the removal of files:
// helpers/limited_file_system.c, preloaded into the fresh process in which a death test of the
// "threadsafe" style runs its body. Made before EXPECT_EXIT; the environment is put back when it
// is destroyed, so that later child processes run unchanged.
class LimitedFileSystem {
public:
    struct Errors {
        int link = EPERM;        // 0: hard links work
        int folderSync = EINVAL;  // 0: the folder syncs
        int partUnlink = 0;       // 0: part files can be removed
        int fileSync = 0;         // of other files; 0: they sync
        int fileUnlink = 0;       // of other files; 0: they can be removed
        int fileWrite = 0;        // to other files; 0: they are written; kWritesNothing
    };
    // A write() that takes nothing and returns 0.
    static constexpr int kWritesNothing = -1;

    LimitedFileSystem(const QString &folder, const Errors &errors)
    {
        const char *preload = std::getenv("LD_PRELOAD");
        m_environment.set("LD_PRELOAD", std::string(ZD_LIMITED_FILE_SYSTEM)
                                            + (preload ? std::string(":") + preload : std::string()));
        m_environment.set("ZD_LIMITED_FOLDER", QFile::encodeName(folder).toStdString());
        m_environment.set("ZD_LIMITED_LINK_ERROR", std::to_string(errors.link));
        m_environment.set("ZD_LIMITED_FOLDER_SYNC_ERROR", std::to_string(errors.folderSync));
        m_environment.set("ZD_LIMITED_PART_UNLINK_ERROR", std::to_string(errors.partUnlink));
        m_environment.set("ZD_LIMITED_FILE_SYNC_ERROR", std::to_string(errors.fileSync));
        m_environment.set("ZD_LIMITED_FILE_UNLINK_ERROR", std::to_string(errors.fileUnlink));
        m_environment.set("ZD_LIMITED_FILE_WRITE_ERROR", std::to_string(errors.fileWrite));
    }

    // In the child, before the body: that the folder refuses what it was told to, so that a test
    // cannot pass with the library not loaded.
    static void expectActive(const QString &folder, const Errors &errors)
    {
        const QByteArray probe = QFile::encodeName(QDir(folder).filePath(QStringLiteral("probe")));
        const QByteArray other = probe + "2";
        QFile file(QFile::decodeName(probe));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.close();
        errno = 0;
        EXPECT_EQ(::renameat2(AT_FDCWD, probe.constData(), AT_FDCWD, other.constData(), RENAME_NOREPLACE), -1);
        EXPECT_EQ(errno, EINVAL) << std::strerror(errno);
        if (errors.link) {
            errno = 0;
            EXPECT_EQ(::link(probe.constData(), other.constData()), -1);
            EXPECT_EQ(errno, errors.link) << std::strerror(errno);
        }
        if (errors.folderSync) {
            const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            errno = 0;
            EXPECT_EQ(::fsync(fd), -1);
            EXPECT_EQ(errno, errors.folderSync) << std::strerror(errno);
            ::close(fd);
        }
        if (errors.fileWrite) {
            const int fd = ::open(probe.constData(), O_WRONLY | O_CLOEXEC);
            errno = 0;
            EXPECT_EQ(::write(fd, "x", 1), errors.fileWrite == kWritesNothing ? 0 : -1);
            if (errors.fileWrite != kWritesNothing)
                EXPECT_EQ(errno, errors.fileWrite) << std::strerror(errno);
            ::close(fd);
        }
        ::unlink(other.constData());
        errno = 0;
        if (errors.fileUnlink) {
            // The probe stays; the body's end removes the folder with it.
            EXPECT_EQ(::unlink(probe.constData()), -1);
            EXPECT_EQ(errno, errors.fileUnlink) << std::strerror(errno);
        } else {
            ASSERT_EQ(::unlink(probe.constData()), 0) << std::strerror(errno);
        }
    }

    // Made first in the child's body (ChildBody); it also lets the folder go before removing it.
    class Body : public ChildBody {
    public:
        using ChildBody::ChildBody;
        int exitCode()
        {
            unsetenv("ZD_LIMITED_FOLDER");  // so that all of the folder can be removed
            return ChildBody::exitCode();
        }
    };

private:
    ChildEnvironment m_environment;
};
