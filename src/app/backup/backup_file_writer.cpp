#include "backup_file_writer.h"

#include "app/sheets/record_text.h"
#include "app/sheets/sheet_columns.h"

#include "foundation/text/date_time_extension.h"
#include "foundation/text/file_extension.h"
#include "foundation/text/string_extension.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>

#include <fcntl.h>
#include <unistd.h>

namespace {

// Far more than runs in one second; past it something else is wrong.
constexpr int kMaxCounter = 1000;

bool isTaken(const QString &path)
{
    const QFileInfo info(path);
    // A dangling link is taken too; a folder is not skipped but fails at open, so that it is seen.
    return (info.exists() && !info.isDir()) || info.isSymLink();
}

QString systemError(int error) { return QString::fromLocal8Bit(strerror(error)); }

// Gives `from` the name `to` unless something holds that name; errno tells why not.
bool renameWithoutReplacing(const QByteArray &from, const QByteArray &to)
{
#ifdef RENAME_NOREPLACE
    return ::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0;
#else
    errno = ENOSYS;
    return false;
#endif
}

// What renameat2 answers where the folder's file system has no rename that keeps an existing file.
bool renameFlagsUnsupported(int error)
{
    return error == EINVAL || error == ENOSYS || error == ENOTSUP;
}

// Writes all of `data`: empty, or why not. A write that takes nothing leaves errno as it was, so
// it is named for what it is.
QString writeAll(int fd, const char *data, qint64 size)
{
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size_t(size));
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0)
            return systemError(errno);
        if (written == 0)
            return QStringLiteral("short write, %1 bytes were not written").arg(size);
        data += written;
        size -= written;
    }
    return {};
}

// Copies the whole file `from` into `to`: empty, or why not.
QString copyInto(const QByteArray &from, int to)
{
    const int in = ::open(from.constData(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return systemError(errno);
    char buffer[64 * 1024];
    QString failure;
    for (;;) {
        const ssize_t read = ::read(in, buffer, sizeof buffer);
        if (read < 0 && errno == EINTR)
            continue;
        if (read < 0)
            failure = systemError(errno);
        else if (read > 0)
            failure = writeAll(to, buffer, read);
        if (read <= 0 || !failure.isEmpty())
            break;
    }
    ::close(in);
    return failure;
}

// What fsync answers for a folder whose file system cannot sync one (some network and FUSE file
// systems); only a failed sync itself takes the backup back.
bool syncUnsupported(int error)
{
    return error == EINVAL || error == EROFS || error == ENOTSUP || error == EOPNOTSUPP || error == ENOSYS;
}

// So that the new name survives a power cut as well as the file's bytes do, where the folder's
// file system can do that. Returns 0, or the error of the sync.
int syncFolder(const QString &folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return 0;
    const int error = ::fsync(fd) == 0 ? 0 : errno;
    ::close(fd);
    return syncUnsupported(error) ? 0 : error;
}

}  // namespace

BackupFileWriter::BackupFileWriter(const QString &spreadsheetFile, const QString &sheet, const Clock &clock)
    : m_folder(QFileInfo(spreadsheetFile).absolutePath())
{
    const QDateTime time = clock().toLocalTime();
    int counter = 1;
    do {
        m_name = fileName(spreadsheetFile, sheet, time, counter);
    } while (isTaken(path()) && ++counter <= kMaxCounter);
}

BackupFileWriter::~BackupFileWriter()
{
    if (m_file.isOpen() && !m_committed) {
        m_file.close();
        m_file.remove();
    }
}

QString BackupFileWriter::fileName(const QString &spreadsheetFile, const QString &sheet, const QDateTime &time, int counter)
{
    QString safeSheet = sheet;
    safeSheet.replace(QLatin1Char('/'), QLatin1Char('_')).replace(QLatin1Char('\\'), QLatin1Char('_'));
    QString suffix = QStringLiteral("_backup_") + StringExtension::toSafeFilename(DateTimeExtension::toFormattedDateTime(time))
                     + QLatin1Char('_') + safeSheet;
    if (counter > 1)
        suffix += QLatin1Char('_') + QString::number(counter);
    // Of the bare name, so that nothing in the folder's path can move the file elsewhere.
    const QString bare = QFileInfo(spreadsheetFile).fileName();
    return FileExtension::getName(FileExtension::changeExtension(FileExtension::withSuffix(bare, suffix), QStringLiteral("tsv")));
}

QByteArray BackupFileWriter::headerLine()
{
    const QString tab(QLatin1Char('\t'));
    return (SheetColumns::articleNumber() + tab + SheetColumns::orderAmount() + tab + SheetColumns::rid() + tab
            + SheetColumns::description() + QLatin1Char('\n'))
        .toUtf8();
}

QByteArray BackupFileWriter::line(const BackupInfo &info)
{
    using RecordText::oneLine;
    const QChar tab(u'\t');
    const QString text = oneLine(info.articleNumber) + tab + QString::number(info.amount) + tab + oneLine(info.recordId)
                         + tab + oneLine(info.description) + QLatin1Char('\n');
    return text.toUtf8();
}

QString BackupFileWriter::path() const
{
    return QDir(m_folder).filePath(m_name);
}

void BackupFileWriter::open()
{
    if (m_file.isOpen())
        throw std::logic_error("BackupFileWriter::open: already open");
    const QFileInfo info(path());
    if (info.isDir())
        throw std::runtime_error(
            QStringLiteral("Cannot create the backup file '%1': a folder of that name is in the way").arg(path()).toStdString());
    if (isTaken(path()))
        throw std::runtime_error(
            QStringLiteral("Cannot create the backup file '%1': a file of that name exists").arg(path()).toStdString());
    // Hidden and without the ".tsv", so that nobody takes it for a backup or opens it as a
    // restore sheet. One left by a killed run is not touched: the next free part name is taken.
    QString part;
    int counter = 1;
    do {
        part = QDir(m_folder).filePath(QLatin1Char('.') + m_name
                                       + (counter > 1 ? QLatin1Char('.') + QString::number(counter) : QString())
                                       + QStringLiteral(".part"));
    } while (isTaken(part) && ++counter <= kMaxCounter);
    m_file.setFileName(part);
    // NewOnly creates exclusively: nobody else's file is ever written over.
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        throw std::runtime_error(
            QStringLiteral("Cannot create the backup file '%1': %2").arg(path(), m_file.errorString()).toStdString());
    writeBytes(headerLine());
}

void BackupFileWriter::write(const BackupInfo &info)
{
    writeBytes(line(info));
}

void BackupFileWriter::commit()
{
    if (!m_file.isOpen())
        throw std::logic_error("BackupFileWriter::commit: not open");
    if (!m_file.flush())
        fail(m_file.errorString());
    if (::fsync(m_file.handle()) != 0)
        fail(systemError(errno));
    m_file.close();
    if (m_file.error() != QFileDevice::NoError)
        fail(m_file.errorString());
    publish();
    m_committed = true;
}

void BackupFileWriter::publish()
{
    const QByteArray part = QFile::encodeName(partPath());
    const QByteArray target = QFile::encodeName(path());
    if (!renameWithoutReplacing(part, target)) {
        if (!renameFlagsUnsupported(errno))
            failToName(errno);
        // A hard link fails on an existing name too.
        if (::link(part.constData(), target.constData()) != 0) {
            if (errno == EEXIST)
                failToName(errno);
            copyToName(part, target);
        }
        removePart(part);
    }
    if (const int error = syncFolder(m_folder)) {
        // Not known to last: taken back, so that the run fails before any save as for any other
        // failure of the backup. Its bytes were synced, so one that cannot be taken back is whole.
        QString reason = systemError(error);
        if (::unlink(target.constData()) != 0)
            reason += QStringLiteral("; the file stays under that name, whole, as it could not be removed: %1")
                          .arg(systemError(errno));
        throw std::runtime_error(QStringLiteral("Cannot write the backup file '%1': %2").arg(path(), reason).toStdString());
    }
}

// Where the file system has neither a rename that keeps an existing file nor hard links: a name
// created exclusively, and the part file copied into it. A run killed during the copy can leave an
// incomplete file under the backup's name.
void BackupFileWriter::copyToName(const QByteArray &part, const QByteArray &target)
{
    const int fd = ::open(target.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0)
        failToName(errno);
    QString failure = copyInto(part, fd);
    if (failure.isEmpty() && ::fsync(fd) != 0)
        failure = systemError(errno);
    if (::close(fd) != 0 && failure.isEmpty())
        failure = systemError(errno);
    if (failure.isEmpty())
        return;
    // Created by this writer, so the incomplete file is ours to remove. Where it cannot be, the
    // part file is the one whole copy: it stays, and the failure says which file is which.
    if (::unlink(target.constData()) != 0) {
        const QString kept = QStringLiteral("; the incomplete file under that name could not be removed (%1), the "
                                            "whole backup is in '%2'")
                                 .arg(systemError(errno), partPath());
        fail(failure + kept, PartFile::Keep);
    }
    fail(failure);
}

void BackupFileWriter::removePart(const QByteArray &part)
{
    // The backup is whole under its name by now: a part file that stays is reported, not a failure.
    if (::unlink(part.constData()) != 0) {
        const int error = errno;
        m_partLeftOver =
            QStringLiteral("Could not remove the part file '%1' of the backup: %2").arg(partPath(), systemError(error));
    }
}

void BackupFileWriter::failToName(int error)
{
    fail(error == EEXIST ? QStringLiteral("a file of that name appeared meanwhile") : systemError(error));
}

void BackupFileWriter::writeBytes(const QByteArray &bytes)
{
    if (!m_file.isOpen())
        throw std::logic_error("BackupFileWriter: not open");
    if (m_file.write(bytes) != bytes.size())
        fail(m_file.errorString());
}

void BackupFileWriter::fail(const QString &reason, PartFile part)
{
    // A partial backup must not stay behind.
    m_file.close();
    if (part == PartFile::Remove)
        m_file.remove();
    throw std::runtime_error(QStringLiteral("Cannot write the backup file '%1': %2").arg(path(), reason).toStdString());
}
