// inflate_only FILE [ENTRY]
// The baseline for the xlsx read: reads FILE into memory and inflates one entry (by default the
// first worksheet, xl/worksheets/sheet1.xml) with the same libzip reader the decoder uses, and
// nothing else. Prints the inflated size.
#include "spreadsheet/spreadsheet_limits.h"
#include "spreadsheet/zip_archive.h"

#include <QByteArray>
#include <QFile>

#include <cstdio>
#include <cstdlib>
#include <exception>

int main(int argc, char **argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: inflate_only FILE [ENTRY]\n");
        return 2;
    }
    const char *entry = argc > 2 ? argv[2] : "xl/worksheets/sheet1.xml";
    try {
        QFile file(QString::fromLocal8Bit(argv[1]));
        if (!file.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "error: cannot open %s\n", argv[1]);
            return 1;
        }
        const QByteArray bytes = file.readAll();
        ZipArchive archive(bytes, SpreadsheetLimits::kMaxInflatedBytes);
        const QByteArray xml = archive.read(entry, SpreadsheetLimits::kMaxInflatedBytes);
        std::printf("inflated %lld bytes\n", static_cast<long long>(xml.size()));
        std::fflush(stdout);
        std::_Exit(0);  // as spreadsheet_dump: no teardown
    } catch (const std::exception &error) {
        std::fprintf(stderr, "error: %s\n", error.what());
        return 1;
    }
}
