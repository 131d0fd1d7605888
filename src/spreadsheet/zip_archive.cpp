#include "spreadsheet/zip_archive.h"

#include "spreadsheet/zip_library.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace {

// What deflate can make of one compressed byte at most (its longest match costs about a bit).
constexpr std::int64_t kMaxDeflateRatio = 1032;

}  // namespace

ZipArchive::ZipArchive(const QByteArray &bytes, std::int64_t inflateBudget)
    : m_archiveBytes(bytes.size()), m_budget(inflateBudget), m_limit(inflateBudget)
{
    const ZipLibrary &zip = ZipLibrary::instance();
    if (!zip.isLoaded())
        throw std::runtime_error("The zip library could not be loaded, so the file cannot be read: "
                                 + zip.errorString().toStdString());
    zip_error_t error;
    zip.error_init(&error);
    zip_source_t *source = zip.source_buffer_create(bytes.constData(), zip_uint64_t(bytes.size()), 0, &error);
    if (source)
        m_zip = zip.open_from_source(source, ZIP_RDONLY, &error);
    if (!m_zip) {
        const std::string reason = zip.error_strerror(&error);
        zip.error_fini(&error);
        if (source)
            zip.source_free(source);
        throw std::runtime_error("The file is not a readable zip archive: " + reason);
    }
    zip.error_fini(&error);
}

ZipArchive::~ZipArchive()
{
    if (m_zip)
        ZipLibrary::instance().discard(m_zip);
}

bool ZipArchive::hasEntry(const char *path) const
{
    return ZipLibrary::instance().name_locate(m_zip, path, 0) >= 0;
}

void ZipArchive::failBudget(const char *path) const
{
    throw std::runtime_error(std::string("The archive inflates to more than the limit of ") + std::to_string(m_limit >> 20)
                             + " MiB (at entry " + path + ")");
}

zip_file *ZipArchive::open(const char *path, std::int64_t &sizeHint)
{
    const ZipLibrary &zip = ZipLibrary::instance();
    const zip_int64_t index = zip.name_locate(m_zip, path, 0);
    if (index < 0)
        throw std::runtime_error(std::string("The archive has no entry ") + path);
    zip_stat_t stat;
    zip.stat_init(&stat);
    if (zip.stat_index(m_zip, zip_uint64_t(index), 0, &stat) != 0)
        throw std::runtime_error(std::string("Cannot read the archive entry ") + path + ": " + zip.strerror(m_zip));
    // Headers are outside input: a compressed size past the archive's end is a lie, and a size
    // past what is left of the budget is refused before a byte is inflated.
    if ((stat.valid & ZIP_STAT_COMP_SIZE) && stat.comp_size > zip_uint64_t(m_archiveBytes))
        throw std::runtime_error(std::string("The archive entry ") + path + " is corrupt: it declares "
                                 + std::to_string(stat.comp_size) + " compressed bytes, but the archive holds "
                                 + std::to_string(m_archiveBytes));
    if ((stat.valid & ZIP_STAT_SIZE) && stat.size > zip_uint64_t(m_budget))
        failBudget(path);
    // The declared size only hints at one allocation up front, and only as far as the compressed
    // bytes, now known to lie within the archive, can inflate.
    sizeHint = 64 * 1024;
    if ((stat.valid & ZIP_STAT_SIZE) && (stat.valid & ZIP_STAT_COMP_SIZE))
        sizeHint = std::min(std::int64_t(stat.size), std::int64_t(stat.comp_size) * kMaxDeflateRatio + 65536);
    zip_file_t *file = zip.fopen_index(m_zip, zip_uint64_t(index), 0);
    if (!file)
        throw std::runtime_error(std::string("Cannot open the archive entry ") + path + ": " + zip.strerror(m_zip));
    return file;
}

qsizetype ZipArchive::inflate(zip_file *file, const char *path, char *to, qsizetype size)
{
    const ZipLibrary &zip = ZipLibrary::instance();
    const zip_int64_t got = zip.fread(file, to, zip_uint64_t(size));
    if (got < 0) {
        const std::string reason = zip.file_strerror(file);
        zip.fclose(file);
        throw std::runtime_error(std::string("The archive entry ") + path + " is corrupt: " + reason);
    }
    if (got > m_budget) {
        zip.fclose(file);
        failBudget(path);
    }
    m_budget -= got;
    return qsizetype(got);
}

QByteArray ZipArchive::read(const char *path, std::int64_t maxBytes)
{
    std::int64_t sizeHint = 0;
    zip_file_t *file = open(path, sizeHint);
    // One byte more than allowed, so that an entry of exactly the allowed size ends without
    // growing and a longer one shows itself.
    const bool partLimited = maxBytes < m_budget;
    const std::int64_t cap = std::min(maxBytes, m_budget) + 1;
    QByteArray data;
    qsizetype filled = 0;
    try {
        data.resize(qsizetype(std::min(sizeHint + 1, cap)));
        for (;;) {
            if (filled == data.size()) {
                if (data.size() >= cap) {
                    ZipLibrary::instance().fclose(file);
                    if (partLimited)
                        throw std::runtime_error(std::string("The archive entry ") + path + " is too large: more than "
                                                 + std::to_string(maxBytes >> 20) + " MiB");
                    failBudget(path);
                }
                // Doubling frees the smaller buffer as it goes.
                data.resize(qsizetype(std::min<std::int64_t>(std::int64_t(data.size()) * 2, cap)));
            }
            const qsizetype got = inflate(file, path, data.data() + filled, data.size() - filled);
            if (got == 0)
                break;
            filled += got;
        }
    } catch (const std::bad_alloc &) {
        ZipLibrary::instance().fclose(file);
        throw;
    }
    data.truncate(filled);
    ZipLibrary::instance().fclose(file);
    return data;
}
