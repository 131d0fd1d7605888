/*
 * Builds the backup of the collected entries as a file beside the spreadsheet. The constructor
 * picks a free name, open() creates that file exclusively and writes the header, write() appends
 * one line per entry, and commit() flushes, syncs and closes it. Calls must come in that order:
 * writing or committing before open() throws std::logic_error. Any failed write, flush, sync or
 * close goes through fail(), which deletes the file and throws std::runtime_error naming it. A
 * file opened and never committed is deleted by the destructor.
 */
#include "backup_file_writer.h"

#include "foundation/date_time_extension.h"
#include "foundation/file_extension.h"
#include "foundation/string_extension.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <stdexcept>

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

// Each such character becomes one space, so the value keeps its length: "a\tb" becomes "a b".
QString plain(QString value)
{
    for (const QChar c : {QChar(u'\t'), QChar(u'\r'), QChar(u'\n'), QChar(0x1B)})
        value.replace(c, QLatin1Char(' '));
    return value;
}

}  // namespace

BackupFileWriter::BackupFileWriter(const QString &spreadsheetFile, const QString &sheet, const Clock &clock)
    : m_folder(QFileInfo(spreadsheetFile).absolutePath())
{
    // Taken once, so every counter tried uses the same time.
    const QDateTime time = clock().toLocalTime();
    int counter = 1;
    // Tries counter 1, 2, 3 and so on; when every name up to kMaxCounter is taken, the loop ends
    // on the "_1000" name and open() fails on it.
    do {
        m_name = fileName(spreadsheetFile, sheet, time, counter);
    } while (isTaken(path()) && ++counter <= kMaxCounter);
    m_file.setFileName(path());
}

BackupFileWriter::~BackupFileWriter()
{
    // After commit() the file stays, and after fail() it is already closed, so only a backup
    // abandoned between open() and commit() is removed here.
    if (m_file.isOpen() && !m_committed) {
        m_file.close();
        m_file.remove();
    }
}

QString BackupFileWriter::fileName(const QString &spreadsheetFile, const QString &sheet, const QDateTime &time, int counter)
{
    QString safeSheet = sheet;
    safeSheet.replace(QLatin1Char('/'), QLatin1Char('_')).replace(QLatin1Char('\\'), QLatin1Char('_'));
    // With sheet "A/B" and counter 2, the suffix ends in "_A_B_2"; counter 1 adds no number.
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
    return QByteArrayLiteral("artikelnr.\tmax. bestel. Hoev.\t@rid\t@description\n");
}

QByteArray BackupFileWriter::line(const BackupInfo &info)
{
    const QString text = plain(info.articleNumber) + QLatin1Char('\t') + QString::number(info.amount) + QLatin1Char('\t')
                         + plain(info.recordId) + QLatin1Char('\t') + plain(info.description) + QLatin1Char('\n');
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
    // Checked before the open so that the message names the folder in the way.
    if (info.isDir())
        throw std::runtime_error(
            QStringLiteral("Cannot create the backup file '%1': a folder of that name is in the way").arg(path()).toStdString());
    // NewOnly creates exclusively: a file that appeared since the name was chosen is never replaced.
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
    // fsync needs the descriptor behind the QFile, so it must run before close().
    if (::fsync(m_file.handle()) != 0)
        fail(QString::fromLocal8Bit(strerror(errno)));
    m_file.close();
    // A failure while closing shows only through error() afterwards.
    if (m_file.error() != QFileDevice::NoError)
        fail(m_file.errorString());
    // Reached only after a clean close, and from then on the destructor leaves the file alone.
    m_committed = true;
}

void BackupFileWriter::writeBytes(const QByteArray &bytes)
{
    if (!m_file.isOpen())
        throw std::logic_error("BackupFileWriter: not open");
    // A short write counts as a failure too.
    if (m_file.write(bytes) != bytes.size())
        fail(m_file.errorString());
}

void BackupFileWriter::fail(const QString &reason)
{
    // A partial backup must not look like a complete one.
    m_file.close();
    // Closing first leaves the destructor nothing to do once this throws.
    m_file.remove();
    throw std::runtime_error(QStringLiteral("Cannot write the backup file '%1': %2").arg(path(), reason).toStdString());
}
