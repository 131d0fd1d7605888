#include "spreadsheet/zip_archive.h"

#include <zip.h>

#include <algorithm>
#include <stdexcept>
#include <string>

ZipArchive::ZipArchive(const QByteArray &bytes, std::int64_t inflateBudget) : m_budget(inflateBudget), m_limit(inflateBudget)
{
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t *source = zip_source_buffer_create(bytes.constData(), zip_uint64_t(bytes.size()), 0, &error);
    if (source)
        m_zip = zip_open_from_source(source, ZIP_RDONLY, &error);
    if (!m_zip) {
        const std::string reason = zip_error_strerror(&error);
        zip_error_fini(&error);
        if (source)
            zip_source_free(source);
        throw std::runtime_error("The file is not a readable zip archive: " + reason);
    }
    zip_error_fini(&error);
}

ZipArchive::~ZipArchive()
{
    if (m_zip)
        zip_discard(m_zip);
}

bool ZipArchive::hasEntry(const char *path) const
{
    return zip_name_locate(m_zip, path, 0) >= 0;
}

zip_file *ZipArchive::open(const char *path, qsizetype &capacity)
{
    const zip_int64_t index = zip_name_locate(m_zip, path, 0);
    if (index < 0)
        throw std::runtime_error(std::string("The archive has no entry ") + path);
    zip_stat_t stat;
    zip_stat_init(&stat);
    const bool sized = zip_stat_index(m_zip, zip_uint64_t(index), 0, &stat) == 0 && (stat.valid & ZIP_STAT_SIZE)
                       && (stat.valid & ZIP_STAT_COMP_SIZE);
    zip_file_t *file = zip_fopen_index(m_zip, zip_uint64_t(index), 0);
    if (!file)
        throw std::runtime_error(std::string("Cannot open the archive entry ") + path + ": " + zip_strerror(m_zip));
    // The declared size is only a hint for one allocation up front, inflated into directly (no
    // copies while growing). It is never trusted beyond the budget nor beyond what deflate can make
    // of the compressed bytes (about 1032 to 1), so a lying header cannot make this allocate much.
    capacity = 64 * 1024;
    if (sized) {
        const std::int64_t plausible = std::int64_t(std::min<zip_uint64_t>(stat.comp_size, zip_uint64_t(1) << 40)) * 1032 + 65536;
        capacity = std::max(capacity, qsizetype(std::min({std::int64_t(std::min<zip_uint64_t>(stat.size, zip_uint64_t(1) << 40)), m_budget, plausible})));
    }
    // One byte more than declared, so that the end of an entry of the declared size is seen
    // without growing the buffer.
    capacity += 1;
    return file;
}

qsizetype ZipArchive::inflate(zip_file *file, const char *path, char *to, qsizetype size)
{
    const zip_int64_t got = zip_fread(file, to, zip_uint64_t(size));
    if (got < 0) {
        const std::string reason = zip_file_strerror(file);
        zip_fclose(file);
        throw std::runtime_error(std::string("The archive entry ") + path + " is corrupt: " + reason);
    }
    if (got > m_budget) {
        zip_fclose(file);
        throw std::runtime_error(std::string("The archive inflates to more than the limit of ")
                                 + std::to_string(m_limit >> 20) + " MiB (at entry " + path + ")");
    }
    m_budget -= got;
    return qsizetype(got);
}

qsizetype ZipArchive::grownSize(qsizetype size, qsizetype filled) const
{
    return qsizetype(std::min<std::int64_t>(std::int64_t(size) + std::max<qsizetype>(size / 2, 64 * 1024),
                                            std::int64_t(filled) + m_budget + 1));
}

QByteArray ZipArchive::read(const char *path)
{
    qsizetype capacity = 0;
    zip_file_t *file = open(path, capacity);
    QByteArray data;
    data.resize(capacity);
    qsizetype filled = 0;
    for (;;) {
        if (filled == data.size())
            data.resize(grownSize(data.size(), filled));
        const qsizetype got = inflate(file, path, data.data() + filled, data.size() - filled);
        if (got == 0)
            break;
        filled += got;
    }
    data.truncate(filled);
    zip_fclose(file);
    return data;
}
