// inflate_only FILE [ENTRY] [--stream]
// The baseline for the xlsx read: reads FILE into memory and inflates one entry (by default the
// first worksheet, xl/worksheets/sheet1.xml) with libzip, and nothing else. Prints the inflated
// size. By default the entry is inflated into one buffer of its whole size, with the archive
// reader the decoder uses; with --stream it is inflated through one buffer of 256 KiB used over
// and over, with libzip's own calls, as a reader that keeps none of it would do.
#include "spreadsheet/spreadsheet_limits.h"
#include "spreadsheet/zip_archive.h"

#include <QByteArray>
#include <QFile>

#include <zip.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <memory>
#include <stdexcept>

namespace {

long long inflateStreamed(const QByteArray &bytes, const char *entry)
{
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t *source = zip_source_buffer_create(bytes.constData(), zip_uint64_t(bytes.size()), 0, &error);
    if (source == nullptr)
        throw std::runtime_error(zip_error_strerror(&error));
    zip_t *archive = zip_open_from_source(source, ZIP_RDONLY, &error);
    if (archive == nullptr) {
        zip_source_free(source);
        throw std::runtime_error(zip_error_strerror(&error));
    }
    zip_file_t *file = zip_fopen(archive, entry, 0);
    if (file == nullptr) {
        zip_close(archive);
        throw std::runtime_error(std::string("no entry ") + entry);
    }
    constexpr std::size_t kBuffer = 256 * 1024;
    const std::unique_ptr<char[]> buffer(new char[kBuffer]);
    long long total = 0;
    for (;;) {
        const zip_int64_t got = zip_fread(file, buffer.get(), kBuffer);
        if (got < 0) {
            zip_fclose(file);
            zip_close(archive);
            throw std::runtime_error("corrupt entry");
        }
        if (got == 0)
            break;
        total += got;
    }
    zip_fclose(file);
    zip_close(archive);
    return total;
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: inflate_only FILE [ENTRY] [--stream]\n");
        return 2;
    }
    bool stream = false;
    const char *entry = "xl/worksheets/sheet1.xml";
    for (int i = 2; i < argc; ++i) {
        if (std::strcmp(argv[i], "--stream") == 0)
            stream = true;
        else
            entry = argv[i];
    }
    try {
        QFile file(QString::fromLocal8Bit(argv[1]));
        if (!file.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "error: cannot open %s\n", argv[1]);
            return 1;
        }
        const QByteArray bytes = file.readAll();
        long long inflated = 0;
        if (stream) {
            inflated = inflateStreamed(bytes, entry);
        } else {
            ZipArchive archive(bytes, SpreadsheetLimits::kMaxInflatedBytes);
            inflated = archive.read(entry, SpreadsheetLimits::kMaxInflatedBytes).size();
        }
        std::printf("inflated %lld bytes\n", inflated);
        std::fflush(stdout);
        std::_Exit(0);  // as spreadsheet_dump: no teardown
    } catch (const std::exception &error) {
        std::fprintf(stderr, "error: %s\n", error.what());
        return 1;
    }
}
