// spreadsheet_dump FILE [--quiet]
// Reads FILE with Spreadsheet::readSync and prints each sheet as "== name" followed by one line
// per row, the cell texts joined by tabs. --quiet reads and converts every cell to text but
// prints only the counts (for timing the reader without the cost of printing).
#include "spreadsheet/spreadsheet.h"

#include <QByteArray>
#include <QString>

#include <cstdio>
#include <cstdlib>
#include <exception>

int main(int argc, char **argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: spreadsheet_dump FILE [--quiet]\n");
        return 2;
    }
    const bool quiet = argc > 2 && QByteArray(argv[2]) == "--quiet";
    try {
        Spreadsheet spreadsheet(QString::fromLocal8Bit(argv[1]));
        spreadsheet.readSync();
        long long cells = 0;
        long long characters = 0;
        for (const QString &name : spreadsheet.getSheets()) {
            const Sheet &sheet = *spreadsheet.sheets().find(name);
            if (!quiet)
                std::printf("== %s\n", name.toUtf8().constData());
            for (qsizetype r = 0; r < sheet.rowCount(); ++r) {
                const std::span<const QString> row = sheet.row(r);
                cells += qsizetype(row.size());
                for (const QString &text : row)
                    characters += text.size();
                if (!quiet) {
                    const QByteArray line = sheet.getRow(r).join(QLatin1Char('\t')).toUtf8();
                    std::fwrite(line.constData(), 1, size_t(line.size()), stdout);
                    std::fputc('\n', stdout);
                }
            }
        }
        if (quiet)
            std::printf("cells %lld characters %lld\n", cells, characters);
        // Like the other readers' processes, end without freeing the sheets cell by cell.
        std::fflush(stdout);
        std::_Exit(0);
    } catch (const std::exception &error) {
        std::fprintf(stderr, "error: %s\n", error.what());
        return 1;
    }
    return 0;
}
