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

QByteArray ZipArchive::read(const char *path)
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
    QByteArray data;
    // The declared size is only a hint for one allocation up front (no copies while growing). It is
    // never trusted beyond the budget nor beyond what deflate can make of the compressed bytes
    // (about 1032 to 1), so a lying header cannot make this allocate much.
    if (sized) {
        const std::int64_t plausible = std::int64_t(std::min<zip_uint64_t>(stat.comp_size, zip_uint64_t(1) << 40)) * 1032 + 65536;
        data.reserve(qsizetype(std::min({std::int64_t(std::min<zip_uint64_t>(stat.size, zip_uint64_t(1) << 40)), m_budget, plausible})));
    }
    char chunk[64 * 1024];
    for (;;) {
        const zip_int64_t got = zip_fread(file, chunk, sizeof chunk);
        if (got < 0) {
            const std::string reason = zip_file_strerror(file);
            zip_fclose(file);
            throw std::runtime_error(std::string("The archive entry ") + path + " is corrupt: " + reason);
        }
        if (got == 0)
            break;
        if (got > m_budget) {
            zip_fclose(file);
            throw std::runtime_error(std::string("The archive inflates to more than the limit of ")
                                     + std::to_string(m_limit >> 20) + " MiB (at entry " + path + ")");
        }
        m_budget -= got;
        data.append(chunk, qsizetype(got));
    }
    zip_fclose(file);
    return data;
}
