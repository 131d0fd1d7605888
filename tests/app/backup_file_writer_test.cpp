#include "app_test_files.h"
#include "limited_file_system.h"

#include "app/backup/backup_file_writer.h"
#include "../wait_limit.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include <sys/resource.h>

namespace {

const QDateTime kTime(QDate(2024, 3, 7), QTime(14, 5, 1));

BackupFileWriter::Clock clockAt(const QDateTime &time)
{
    return [time] { return time; };
}

TEST(BackupFileWriterTest, Names)
{
    struct Case {
        QString spreadsheet, sheet;
        QDateTime time;
        int counter;
        QString name;
    };
    const QList<Case> cases = {
        {"/data/orders.xlsx", "Blad1", kTime, 1, "orders_backup_2024-03-07_14_05_01_Blad1.tsv"},
        // A point in the sheet name stays; only the spreadsheet's last extension goes.
        {"/data/orders.xlsx", "Q1.2024", kTime, 1, "orders_backup_2024-03-07_14_05_01_Q1.2024.tsv"},
        {"/data/orders.v2.ods", "Blad1", kTime, 1, "orders.v2_backup_2024-03-07_14_05_01_Blad1.tsv"},
        // Separators in the sheet name could move the file into another folder.
        {"/data/orders.xlsx", "a/b", kTime, 1, "orders_backup_2024-03-07_14_05_01_a_b.tsv"},
        {"/data/orders.xlsx", "a\\b", kTime, 1, "orders_backup_2024-03-07_14_05_01_a_b.tsv"},
        {"/data/orders.xlsx", "../x", kTime, 1, "orders_backup_2024-03-07_14_05_01_.._x.tsv"},
        {"/data/Bestel lijst.csv", "Sheet1", QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5)), 1,
         "Bestel lijst_backup_2024-01-02_03_04_05_Sheet1.tsv"},
        {"/data/orders.xlsx", "Blad 1", QDateTime(QDate(2024, 12, 31), QTime(0, 0, 0)), 1,
         "orders_backup_2024-12-31_00_00_00_Blad 1.tsv"},
        {"/data/orders.xlsx", "Blad1", kTime, 2, "orders_backup_2024-03-07_14_05_01_Blad1_2.tsv"},
        // Nothing in the folder's path takes part in the name.
        {"/data/a\\b.c/orders.xlsx", "Blad1", kTime, 1, "orders_backup_2024-03-07_14_05_01_Blad1.tsv"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(BackupFileWriter::fileName(c.spreadsheet, c.sheet, c.time, c.counter), c.name) << c.name.toStdString();

    const BackupFileWriter writer("/nonexistent/a\\b.c/orders.xlsx", "x/y", clockAt(kTime));
    EXPECT_EQ(writer.name(), "orders_backup_2024-03-07_14_05_01_x_y.tsv");
    EXPECT_EQ(writer.path(), "/nonexistent/a\\b.c/orders_backup_2024-03-07_14_05_01_x_y.tsv");
}

TEST(BackupFileWriterTest, ExactBytes)
{
    QTemporaryDir dir;
    BackupFileWriter writer(dir.filePath("orders.xlsx"), "Blad1", clockAt(kTime));
    writer.open();
    writer.write({"#30:0", "100100", 10, "NL, A4, Folder zomer"});
    writer.write({"#30:14", "101300", 6, QString::fromUtf8("Österreich, ½ A4, Ærø – Øresund € 😀")});
    writer.write({"#30:11", "101000", 0, "NL, A4, null"});
    writer.commit();

    EXPECT_EQ(writer.path(), dir.filePath("orders_backup_2024-03-07_14_05_01_Blad1.tsv"));
    // UTF-8 without byte-order mark, a line feed after every line.
    EXPECT_EQ(readFile(writer.path()), QByteArray("artikelnr.\tmax. bestel. Hoev.\t@rid\t@description\n"
                                                  "100100\t10\t#30:0\tNL, A4, Folder zomer\n"
                                                  "101300\t6\t#30:14\t\xc3\x96sterreich, \xc2\xbd A4, \xc3\x86r\xc3\xb8 "
                                                  "\xe2\x80\x93 \xc3\x98resund \xe2\x82\xac \xf0\x9f\x98\x80\n"
                                                  "101000\t0\t#30:11\tNL, A4, null\n"));
}

TEST(BackupFileWriterTest, EmptyCollectionGivesTheHeaderAlone)
{
    QTemporaryDir dir;
    BackupFileWriter writer(dir.filePath("orders.xlsx"), "Blad1", clockAt(kTime));
    writer.open();
    writer.commit();
    EXPECT_EQ(readFile(writer.path()), BackupFileWriter::headerLine());
}

TEST(BackupFileWriterTest, TabsLineBreaksAndEscapeInValuesAreBlanks)
{
    const BackupInfo info{"#30:\t13", "A\r1", -2, "Tab\there, CR\rLF\nthere, ESC\x1b" "end \"q\""};
    EXPECT_EQ(BackupFileWriter::line(info), QByteArray("A 1\t-2\t#30: 13\tTab here, CR LF there, ESC end \"q\"\n"));

    QTemporaryDir dir;
    BackupFileWriter writer(dir.filePath("orders.xlsx"), "Blad1", clockAt(kTime));
    writer.open();
    writer.write(info);
    writer.write({"#30:1", "B", 5, "\n\t\x1b"});
    writer.commit();
    const QList<RestoreData> records = parseRestore(writer.path(), "Sheet1");
    ASSERT_EQ(records.size(), 2);
    EXPECT_EQ(records.at(0).rid, "#30: 13");
    EXPECT_EQ(records.at(0).articleNumber, "A 1");
    EXPECT_EQ(records.at(0).unmatched.value("@description"), "Tab here, CR LF there, ESC end \"q\"");
    EXPECT_EQ(records.at(1).rid, "#30:1");
    EXPECT_EQ(records.at(1).unmatched.value("@description"), "");
}

TEST(BackupFileWriterTest, ReadsBackAsRestoreRecords)
{
    QTemporaryDir dir;
    BackupFileWriter writer(dir.filePath("orders.xlsx"), "Q1.2024", clockAt(kTime));
    writer.open();
    const QList<BackupInfo> infos = {{"#30:0", "100100", 10, "NL, A4, Folder zomer"},
                                     {"#30:12", "101100", 12, "NL, A4, Limiet als 12.0"},
                                     {"#30:14", "101300", 6, QString::fromUtf8("Österreich, ½ A4, Ærø – Øresund")}};
    for (const BackupInfo &info : infos)
        writer.write(info);
    writer.commit();
    EXPECT_TRUE(writer.name().endsWith("_Q1.2024.tsv"));

    const QList<RestoreData> records = parseRestore(writer.path(), "Sheet1");
    ASSERT_EQ(records.size(), infos.size());
    for (qsizetype i = 0; i < records.size(); ++i) {
        EXPECT_EQ(records.at(i).rid, infos.at(i).recordId);
        EXPECT_EQ(records.at(i).articleNumber, infos.at(i).articleNumber);
        EXPECT_EQ(records.at(i).orderAmount, QString::number(infos.at(i).amount));
        EXPECT_EQ(records.at(i).unmatched, (OrderedMap<QString, QString>{{"@description", infos.at(i).description}}));
        EXPECT_EQ(records.at(i).metadata.fileName, writer.name());
        EXPECT_EQ(records.at(i).metadata.lineNumber, QString::number(i + 1));
    }
}

TEST(BackupFileWriterTest, AnExistingFileIsNeverReplaced)
{
    QTemporaryDir dir;
    const QString spreadsheet = dir.filePath("orders.xlsx");
    const QString first = dir.filePath("orders_backup_2024-03-07_14_05_01_Blad1.tsv");
    writeFile(dir, QFileInfo(first).fileName(), "earlier run\n");
    writeFile(dir, "orders_backup_2024-03-07_14_05_01_Blad1_2.tsv", "second run\n");

    // A later run in the same second takes the next free name.
    BackupFileWriter third(spreadsheet, "Blad1", clockAt(kTime));
    EXPECT_EQ(third.name(), "orders_backup_2024-03-07_14_05_01_Blad1_3.tsv");
    third.open();
    third.write({"#30:0", "100100", 10, "d"});
    third.commit();
    EXPECT_EQ(readFile(first), "earlier run\n");
    EXPECT_EQ(readFile(dir.filePath("orders_backup_2024-03-07_14_05_01_Blad1_2.tsv")), "second run\n");

    // A file that appears between choosing the name and creating it is not touched either,
    BackupFileWriter late(spreadsheet, "Blad2", clockAt(kTime));
    writeFile(dir, late.name(), "appeared meanwhile\n");
    EXPECT_THROW(late.open(), std::runtime_error);
    EXPECT_EQ(readFile(late.path()), "appeared meanwhile\n");

    // nor one that appears while the backup is written: the commit fails and leaves no part file.
    BackupFileWriter later(spreadsheet, "Blad3", clockAt(kTime));
    later.open();
    later.write({"#30:0", "100100", 10, "d"});
    writeFile(dir, later.name(), "appeared while writing\n");
    try {
        later.commit();
        FAIL() << "the backup's name was taken meanwhile";
    } catch (const std::runtime_error &e) {
        EXPECT_NE(QString::fromUtf8(e.what()).indexOf(later.path()), -1) << e.what();
    }
    EXPECT_EQ(readFile(later.path()), "appeared while writing\n");
    EXPECT_FALSE(QFileInfo::exists(later.partPath()));
}

TEST(BackupFileWriterTest, AFolderInItsPlaceFailsAtOpen)
{
    QTemporaryDir dir;
    BackupFileWriter writer(dir.filePath("orders.xlsx"), "Blad1", clockAt(kTime));
    ASSERT_TRUE(QDir(dir.path()).mkdir(writer.name()));
    try {
        writer.open();
        FAIL() << "a folder stands where the file belongs";
    } catch (const std::runtime_error &e) {
        EXPECT_NE(QString::fromUtf8(e.what()).indexOf(writer.path()), -1) << e.what();
    }
    EXPECT_TRUE(QFileInfo(writer.path()).isDir());
    EXPECT_THROW(writer.write({"#30:0", "1", 1, ""}), std::logic_error);
}

TEST(BackupFileWriterTest, AFolderThatCannotBeWrittenFailsAtOpen)
{
    QTemporaryDir dir;
    BackupFileWriter writer(dir.filePath("missing/orders.xlsx"), "Blad1", clockAt(kTime));
    EXPECT_THROW(writer.open(), std::runtime_error);
}

// The file-size limit makes writes fail the way a full disk does (EFBIG instead of ENOSPC).
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_saved);
        m_handler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_saved;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_handler);
    }

private:
    rlimit m_saved{};
    void (*m_handler)(int) = nullptr;
};

TEST(BackupFileWriterTest, AFailedWriteFailsAndLeavesNoPartialFile)
{
    // Past the write buffer the failure shows at a write; within it at the flush of commit.
    for (const int entries : {5, 2000}) {
        QTemporaryDir dir;
        BackupFileWriter writer(dir.filePath("orders.xlsx"), "Blad1", clockAt(kTime));
        bool failed = false;
        {
            FileSizeLimit limit(200);
            try {
                writer.open();
                for (int i = 0; i < entries; ++i)
                    writer.write({"#30:" + QString::number(i), "100100", i, "a description of some length"});
                writer.commit();
            } catch (const std::runtime_error &e) {
                failed = true;
                EXPECT_NE(QString::fromUtf8(e.what()).indexOf(writer.path()), -1) << e.what();
            }
        }
        EXPECT_TRUE(failed) << entries;
        EXPECT_FALSE(QFileInfo::exists(writer.path())) << entries;
    }
}

TEST(BackupFileWriterTest, OnlyACommittedFileStays)
{
    QTemporaryDir dir;
    QString path;
    {
        BackupFileWriter dryRun(dir.filePath("orders.xlsx"), "Blad1", clockAt(kTime));
        path = dryRun.path();
    }
    EXPECT_FALSE(QFileInfo::exists(path));  // naming alone creates nothing
    {
        BackupFileWriter abandoned(dir.filePath("orders.xlsx"), "Blad1", clockAt(kTime));
        abandoned.open();
        abandoned.write({"#30:0", "100100", 10, "d"});
        // Until the commit the lines stand in a hidden part file that no one takes for a backup.
        EXPECT_FALSE(QFileInfo::exists(abandoned.path()));
        EXPECT_EQ(abandoned.partPath(), dir.filePath(".orders_backup_2024-03-07_14_05_01_Blad1.tsv.part"));
        EXPECT_TRUE(QFileInfo::exists(abandoned.partPath()));
    }
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
}

// A writer killed while it writes (here a process of its own, killed with SIGKILL while it waits
// half-way) leaves nothing under the backup's name; one that runs to its end leaves the whole file
// and no part file. A part file left by the killed run is not touched by the next one.
TEST(BackupFileWriterTest, AKilledWriterLeavesNoFileUnderTheBackupsName)
{
    QTemporaryDir dir;
    const QString spreadsheet = dir.filePath("orders.xlsx");
    const QString backup = dir.filePath("orders_backup_2024-03-07_14_05_01_Blad1.tsv");
    const int entries = 5000;
    QByteArray whole = BackupFileWriter::headerLine();
    for (int i = 0; i < entries; ++i)
        whole += BackupFileWriter::line({"#30:" + QString::number(i), "100100", i, "NL, A4, Folder"});

    for (const bool kill : {true, false}) {
        QProcess child;
        child.start(QStringLiteral(ZD_BINARY_DIR "/tests/app/backup_writer_child"),
                    {spreadsheet, QString::number(entries)});
        ASSERT_TRUE(child.waitForStarted(kWaitLimitMs));
        // The child says where it writes once its lines are written, then waits for the test.
        while (!child.canReadLine())
            ASSERT_TRUE(child.waitForReadyRead(kWaitLimitMs)) << child.readAllStandardError().toStdString();
        const QStringList paths = QString::fromLocal8Bit(child.readLine()).trimmed().split('\t');
        ASSERT_EQ(paths.size(), 2);
        EXPECT_EQ(paths[0], backup);
        EXPECT_FALSE(QFileInfo::exists(backup)) << kill;
        EXPECT_TRUE(QFileInfo(paths[1]).isHidden()) << kill;
        EXPECT_FALSE(paths[1].endsWith(".tsv")) << kill;

        if (kill) {
            child.kill();
            ASSERT_TRUE(child.waitForFinished(kWaitLimitMs));
            EXPECT_EQ(child.exitStatus(), QProcess::CrashExit);
            EXPECT_FALSE(QFileInfo::exists(backup));
            EXPECT_TRUE(QFileInfo::exists(paths[1]));  // hidden, and no backup by its name
            EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList());
        } else {
            child.write("\n");
            ASSERT_TRUE(child.waitForFinished(kWaitLimitMs));
            EXPECT_EQ(child.exitCode(), 0) << child.readAllStandardError().toStdString();
            EXPECT_EQ(readFile(backup), whole);
            EXPECT_FALSE(QFileInfo::exists(paths[1]));
            // The part file of the killed run is still there, untouched and distinct.
            EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
                      QStringList({".orders_backup_2024-03-07_14_05_01_Blad1.tsv.part",
                                   "orders_backup_2024-03-07_14_05_01_Blad1.tsv"}));
        }
    }
}

// Where the folder's file system has neither a rename that keeps an existing file nor hard links
// (FUSE mounts of SMB shares, sshfs), the part file is copied into a file created exclusively under
// the backup's name. Each case commits in a fresh process in which the folder behaves so.
struct LimitedCase {
    // What stands under the backup's name after the commit.
    enum class Name { Whole, Nothing, Appeared, Incomplete };

    const char *what;
    LimitedFileSystem::Errors errors;
    Name name = Name::Whole;
    QStringList failure = {};  // each in the commit's error; none when it succeeds
    bool partKept = false;     // a failed commit keeps the part file, whole, and names it
};

int commitOnLimitedFileSystem(QTemporaryDir &dir, const LimitedCase &c)
{
    LimitedFileSystem::Body body(dir);
    LimitedFileSystem::expectActive(dir.path(), c.errors);
    BackupFileWriter writer(dir.filePath("orders.xlsx"), "Blad1", clockAt(kTime));
    writer.open();
    QByteArray whole = BackupFileWriter::headerLine();
    for (int i = 0; i < 5000; ++i) {  // several buffers of the copy
        const BackupInfo info{"#30:" + QString::number(i), "100100", i, "NL, A4, Folder"};
        writer.write(info);
        whole += BackupFileWriter::line(info);
    }
    if (c.name == LimitedCase::Name::Appeared)
        writeFile(dir, writer.name(), "appeared meanwhile\n");
    QString failure;
    try {
        writer.commit();
    } catch (const std::runtime_error &e) {
        failure = QString::fromLocal8Bit(e.what());
    }
    if (c.failure.isEmpty()) {
        EXPECT_EQ(failure, QString());
    } else {
        EXPECT_TRUE(failure.contains(writer.path())) << failure.toStdString();
        for (const QString &part : c.failure)
            EXPECT_TRUE(failure.contains(part)) << failure.toStdString() << "\nlacks: " << part.toStdString();
    }
    const QByteArray backup = QFileInfo::exists(writer.path()) ? readFile(writer.path()) : "<none>";
    switch (c.name) {
    case LimitedCase::Name::Whole:
        EXPECT_TRUE(backup == whole) << backup.size() << " bytes, not " << whole.size();
        break;
    case LimitedCase::Name::Nothing:
        EXPECT_EQ(backup, "<none>");
        break;
    case LimitedCase::Name::Appeared:
        EXPECT_EQ(backup, "appeared meanwhile\n");
        break;
    case LimitedCase::Name::Incomplete:
        EXPECT_LT(backup.size(), whole.size());
        break;
    }
    if (c.partKept) {
        EXPECT_TRUE(failure.contains(writer.partPath())) << failure.toStdString();
        EXPECT_TRUE(readFile(writer.partPath()) == whole);
    } else if (c.errors.partUnlink) {
        // The backup is whole under its name; the part file stayed, and the writer says so.
        EXPECT_TRUE(QFileInfo::exists(writer.partPath()));
        EXPECT_TRUE(writer.partLeftOver().contains(writer.partPath())) << writer.partLeftOver().toStdString();
        EXPECT_TRUE(writer.partLeftOver().contains(QString::fromLocal8Bit(std::strerror(c.errors.partUnlink))))
            << writer.partLeftOver().toStdString();
    } else {
        EXPECT_FALSE(QFileInfo::exists(writer.partPath()));
        EXPECT_EQ(writer.partLeftOver(), QString());
    }
    return body.exitCode();
}

QString errorText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

TEST(BackupFileWriterTest, WithoutRenameFlagsOrHardLinksTheBackupIsACopy)
{
    using Name = LimitedCase::Name;
    constexpr int kWritesNothing = LimitedFileSystem::kWritesNothing;
    const QList<LimitedCase> cases = {
        {"links refused, the folder cannot be synced", {EPERM, EINVAL}},
        {"links and the folder's sync not supported", {ENOSYS, ENOTSUP}},
        {"a file appeared under the name: left alone", {EPERM, EINVAL}, Name::Appeared,
         {"a file of that name appeared meanwhile"}},
        // A real error of the folder's sync still takes the backup back.
        {"the folder's sync fails", {EPERM, EIO}, Name::Nothing, {errorText(EIO)}},
        // The incomplete copy goes, and the part file with it.
        {"the copy cannot be synced", {EPERM, EINVAL, 0, EIO}, Name::Nothing, {errorText(EIO)}},
        {"the copy cannot be written", {EPERM, EINVAL, 0, 0, 0, ENOSPC}, Name::Nothing, {errorText(ENOSPC)}},
        // errno means nothing then: the failure says what happened.
        {"the copy's writes take nothing", {EPERM, EINVAL, 0, 0, 0, kWritesNothing}, Name::Nothing, {"short write"}},
        {"the part file cannot be removed after the copy", {EPERM, EINVAL, EACCES}},
        {"the part file cannot be removed after the link", {0, EINVAL, EACCES}},
        // Where the incomplete copy cannot be taken back, the part file is the one whole copy: it
        // stays, and the failure says which file is which.
        {"the copy cannot be written nor removed",
         {EPERM, EINVAL, 0, 0, EACCES, ENOSPC},
         Name::Incomplete,
         {errorText(ENOSPC), "incomplete", errorText(EACCES)},
         true},
        // A whole backup whose name the folder's sync did not confirm, and that cannot be taken
        // back: the failure says that it stays.
        {"the folder's sync fails and the backup cannot be removed",
         {EPERM, EIO, 0, 0, EACCES},
         Name::Whole,
         {errorText(EIO), "stays", errorText(EACCES)}},
    };
    for (const LimitedCase &c : cases) {
        QTemporaryDir dir;
        const LimitedFileSystem limited(dir.path(), c.errors);
        EXPECT_EXIT(std::_Exit(commitOnLimitedFileSystem(dir, c)), testing::ExitedWithCode(0), "") << c.what;
    }
}

}  // namespace
