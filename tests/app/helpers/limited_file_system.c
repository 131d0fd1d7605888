// Loaded with LD_PRELOAD, makes one folder behave as a FUSE mount of an SMB share or sshfs does:
// below ZD_LIMITED_FOLDER, renameat2 with flags gives EINVAL and an unnamed temporary file
// (O_TMPFILE) EOPNOTSUPP. These numbers, when set, are the errors of further calls there:
//   ZD_LIMITED_LINK_ERROR         link and linkat
//   ZD_LIMITED_FOLDER_SYNC_ERROR  fsync of a folder
//   ZD_LIMITED_FILE_SYNC_ERROR    fsync of a file whose name does not end in ".part"
//   ZD_LIMITED_PART_UNLINK_ERROR  unlink and unlinkat of a file whose name ends in ".part"
//   ZD_LIMITED_FILE_UNLINK_ERROR  unlink and unlinkat of any other file
//   ZD_LIMITED_FILE_WRITE_ERROR   write to a file whose name does not end in ".part"; -1: the
//                                 write takes nothing and returns 0, as on a full quota of some
//                                 network file systems
// Everything else, and every path outside the folder, goes to the C library unchanged.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#define NEXT(name) ((__typeof__(&name))dlsym(RTLD_NEXT, #name))

static int configuredError(const char *variable)
{
    const char *value = getenv(variable);
    return value ? atoi(value) : 0;
}

static int isWithin(const char *path, const char *folder)
{
    const size_t length = strlen(folder);
    return length > 0 && strncmp(path, folder, length) == 0 && (path[length] == '/' || path[length] == '\0');
}

// Whether the absolute path lies in the folder, named as given or with its links resolved.
static int inFolder(const char *path)
{
    const char *folder = getenv("ZD_LIMITED_FOLDER");
    if (!folder || !*folder)
        return 0;
    if (isWithin(path, folder))
        return 1;
    char resolved[PATH_MAX];
    return realpath(folder, resolved) && isWithin(path, resolved);
}

static int fdPath(int fd, char *path)
{
    char link[64];
    snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t length = readlink(link, path, PATH_MAX - 1);
    if (length < 0)
        return 0;
    path[length] = '\0';
    return 1;
}

// Whether `path` (relative to `dirfd` unless absolute) lies in the folder.
static int atInFolder(int dirfd, const char *path)
{
    if (!path)
        return 0;
    if (path[0] == '/')
        return inFolder(path);
    char full[PATH_MAX];
    if (dirfd == AT_FDCWD ? !getcwd(full, PATH_MAX) : !fdPath(dirfd, full))
        return 0;
    const size_t length = strlen(full);
    snprintf(full + length, PATH_MAX - length, "/%s", path);
    return inFolder(full);
}

static int isPart(const char *path)
{
    const size_t length = strlen(path);
    return length >= 5 && strcmp(path + length - 5, ".part") == 0;
}

static int refuse(int error)
{
    errno = error;
    return -1;
}

int renameat2(int olddirfd, const char *oldpath, int newdirfd, const char *newpath, unsigned int flags)
{
    if (flags != 0 && (atInFolder(olddirfd, oldpath) || atInFolder(newdirfd, newpath)))
        return refuse(EINVAL);
    return NEXT(renameat2)(olddirfd, oldpath, newdirfd, newpath, flags);
}

int linkat(int olddirfd, const char *oldpath, int newdirfd, const char *newpath, int flags)
{
    const int error = configuredError("ZD_LIMITED_LINK_ERROR");
    if (error && atInFolder(newdirfd, newpath))
        return refuse(error);
    return NEXT(linkat)(olddirfd, oldpath, newdirfd, newpath, flags);
}

int link(const char *oldpath, const char *newpath)
{
    const int error = configuredError("ZD_LIMITED_LINK_ERROR");
    if (error && atInFolder(AT_FDCWD, newpath))
        return refuse(error);
    return NEXT(link)(oldpath, newpath);
}

// The error configured for removing `path`, or 0.
static int unlinkError(int dirfd, const char *path)
{
    if (!path || !atInFolder(dirfd, path))
        return 0;
    return configuredError(isPart(path) ? "ZD_LIMITED_PART_UNLINK_ERROR" : "ZD_LIMITED_FILE_UNLINK_ERROR");
}

int unlinkat(int dirfd, const char *path, int flags)
{
    const int error = unlinkError(dirfd, path);
    if (error)
        return refuse(error);
    return NEXT(unlinkat)(dirfd, path, flags);
}

int unlink(const char *path)
{
    const int error = unlinkError(AT_FDCWD, path);
    if (error)
        return refuse(error);
    return NEXT(unlink)(path);
}

ssize_t write(int fd, const void *data, size_t size)
{
    const int error = configuredError("ZD_LIMITED_FILE_WRITE_ERROR");
    struct stat status;
    char path[PATH_MAX];
    if (error && fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && fdPath(fd, path) && inFolder(path)
        && !isPart(path))
        return error == -1 ? 0 : refuse(error);
    return NEXT(write)(fd, data, size);
}

int fsync(int fd)
{
    struct stat status;
    char path[PATH_MAX];
    if (fstat(fd, &status) == 0 && fdPath(fd, path) && inFolder(path)) {
        const int error = S_ISDIR(status.st_mode) ? configuredError("ZD_LIMITED_FOLDER_SYNC_ERROR")
                          : isPart(path)          ? 0
                                                  : configuredError("ZD_LIMITED_FILE_SYNC_ERROR");
        if (error)
            return refuse(error);
    }
    return NEXT(fsync)(fd);
}

// Qt makes its unnamed temporary files with these; where that fails, it takes a named one, as on
// such a file system.
#define OPEN(name)                                                             \
    int name(const char *path, int flags, ...)                                 \
    {                                                                          \
        const int unnamed = (flags & O_TMPFILE) == O_TMPFILE;                  \
        mode_t mode = 0;                                                       \
        if ((flags & O_CREAT) || unnamed) {                                    \
            va_list arguments;                                                 \
            va_start(arguments, flags);                                        \
            mode = va_arg(arguments, mode_t);                                  \
            va_end(arguments);                                                 \
        }                                                                      \
        if (unnamed && atInFolder(AT_FDCWD, path))                             \
            return refuse(EOPNOTSUPP);                                         \
        return NEXT(name)(path, flags, mode);                                  \
    }

OPEN(open)
OPEN(open64)
