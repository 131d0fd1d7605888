// A backup writer in a process of its own, for the test that kills one mid-write: it opens the
// backup beside the spreadsheet given as the first argument, writes as many entries as the second
// argument says, prints the backup's path and its part file's path on one line, and waits for a
// line on its standard input before it commits.
#include "app/backup/backup_file_writer.h"

#include <QString>

#include <cstdio>
#include <iostream>
#include <string>

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: backup_writer_child SPREADSHEET ENTRIES\n");
        return 64;
    }
    try {
        BackupFileWriter writer(QString::fromLocal8Bit(argv[1]), QStringLiteral("Blad1"),
                                [] { return QDateTime(QDate(2024, 3, 7), QTime(14, 5, 1)); });
        writer.open();
        const int entries = std::stoi(argv[2]);
        for (int i = 0; i < entries; ++i)
            writer.write({QStringLiteral("#30:%1").arg(i), QStringLiteral("100100"), i, QStringLiteral("NL, A4, Folder")});
        std::cout << writer.path().toStdString() << '\t' << writer.partPath().toStdString() << std::endl;
        std::string go;
        std::getline(std::cin, go);
        writer.commit();
        std::cout << "committed" << std::endl;
        return 0;
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}
