// spreadsheet_read_probe FILE
// Reads FILE with Spreadsheet::readSync in a process of its own, so that a test can measure the
// peak memory of the read alone (its resident set, from wait4). Prints
//   ok sheets=N cells=N characters=N texts=N
//   first=<the first row of the first sheet, cells cut to 40 characters, joined by tabs>
// where `texts` counts the distinct strings (by their data) among the cells; or "error: ..." and
// exits with 1.
#include "spreadsheet/spreadsheet.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <cstdio>
#include <cstdlib>
#include <exception>

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: spreadsheet_read_probe FILE\n");
        return 2;
    }
    try {
        Spreadsheet spreadsheet(QString::fromLocal8Bit(argv[1]));
        spreadsheet.readSync();
        long long cells = 0;
        long long characters = 0;
        QSet<const QChar *> texts;
        QStringList first;
        for (const QString &name : spreadsheet.getSheets()) {
            const Sheet &sheet = *spreadsheet.sheets().find(name);
            for (qsizetype r = 0; r < sheet.rowCount(); ++r) {
                const std::span<const QString> row = sheet.row(r);
                cells += qsizetype(row.size());
                for (const QString &text : row) {
                    characters += text.size();
                    if (!text.isEmpty())
                        texts.insert(text.constData());
                }
            }
            if (first.isEmpty() && !sheet.isEmpty()) {
                for (const QString &text : sheet.row(0))
                    first << text.left(40);
            }
        }
        std::printf("ok sheets=%lld cells=%lld characters=%lld texts=%lld\nfirst=%s\n",
                    static_cast<long long>(spreadsheet.getSheets().size()), cells, characters,
                    static_cast<long long>(texts.size()), first.join(QLatin1Char('\t')).toUtf8().constData());
    } catch (const std::exception &error) {
        std::printf("error: %s\n", error.what());
        return 1;
    }
    return 0;
}
