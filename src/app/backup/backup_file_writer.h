#pragma once

#include "app/backup/backup_info.h"

#include <QByteArray>
#include <QDateTime>
#include <QFile>
#include <QString>

#include <functional>

// Writes the backup file of a patch run beside the spreadsheet: a tab-separated UTF-8 text (no
// byte-order mark, a line feed after every line) that reads back as a restore sheet.
//
// The file must be complete before the first limit is saved, so every write, the flush and the
// close are checked and a failure throws std::runtime_error naming the file. The lines go to a
// hidden part file beside it (".<name>.part"), which gets the backup's name only when it is
// complete and synced, and is removed on a failure. Where the folder's file system can rename
// without replacing or make hard links, a file under the backup's name is always whole (a process
// killed while writing leaves at most the part file). Where it can do neither (FUSE mounts of SMB
// shares, sshfs), the part file is copied into a file created under the backup's name: a process
// killed during that copy can leave an incomplete file there; a copy that fails is removed, and
// where it cannot be, the part file stays as the whole copy and the failure names both files. A
// backup whose folder fails to sync is taken back, and the failure says so where it cannot be.
// An existing file is never replaced: the name is chosen among those no file holds, and giving the
// part file its name fails when a file has appeared there meanwhile.
class BackupFileWriter {
public:
    using Clock = std::function<QDateTime()>;

    // Takes the time from the clock and chooses the name: the first of "<base>.tsv",
    // "<base>_2.tsv", "<base>_3.tsv", ... that no file holds. Nothing is created yet, so a dry
    // run can show the name that a real run would use.
    BackupFileWriter(const QString &spreadsheetFile, const QString &sheet, const Clock &clock = &QDateTime::currentDateTime);
    ~BackupFileWriter();  // removes the part file of a backup that was opened and not committed
    BackupFileWriter(const BackupFileWriter &) = delete;
    BackupFileWriter &operator=(const BackupFileWriter &) = delete;

    // The spreadsheet's name without its last extension, "_backup_", the date and time made safe
    // for file names, "_", the sheet name ("/" and "\" as "_"), "_<counter>" from 2 on, ".tsv".
    static QString fileName(const QString &spreadsheetFile, const QString &sheet, const QDateTime &time, int counter = 1);
    static QByteArray headerLine();
    // The entry's line: article number, amount, record id, description, tab-separated. A tab,
    // CR, LF or ESC (the reader's quote) inside a value is written as a blank.
    static QByteArray line(const BackupInfo &info);

    QString name() const { return m_name; }  // without the folder
    QString path() const;
    // Where the lines are written until commit(); empty before open().
    QString partPath() const { return m_file.fileName(); }

    // Creates the part file (failing when anything stands at the backup's place) and writes the
    // header line.
    void open();
    void write(const BackupInfo &info);
    // Flushes, syncs and closes the part file, gives it the backup's name (never replacing a
    // file) and syncs the folder where its file system can; the file stays.
    void commit();
    // Empty, or why the part file stayed beside a committed backup (it could not be removed): the
    // backup is whole, so that is no failure, but worth telling.
    const QString &partLeftOver() const { return m_partLeftOver; }

private:
    void writeBytes(const QByteArray &bytes);
    void publish();
    void copyToName(const QByteArray &part, const QByteArray &target);
    void removePart(const QByteArray &part);
    [[noreturn]] void failToName(int error);
    enum class PartFile { Remove, Keep };
    [[noreturn]] void fail(const QString &reason, PartFile part = PartFile::Remove);

    QString m_folder;
    QString m_name;
    QFile m_file;  // the part file
    bool m_committed = false;
    QString m_partLeftOver;
};
