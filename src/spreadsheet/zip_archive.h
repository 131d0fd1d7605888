#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>

struct zip;
struct zip_file;

// A zip archive opened from bytes in memory (the bytes must outlive it). Entries are found by
// their exact path. Everything inflated from one archive counts against one byte budget, so an
// archive that inflates past it (a zip bomb) fails while it is read, whatever its headers claim.
class ZipArchive {
public:
    // Throws std::runtime_error when the bytes are not a readable zip archive.
    explicit ZipArchive(const QByteArray &bytes, std::int64_t inflateBudget);
    ~ZipArchive();
    ZipArchive(const ZipArchive &) = delete;
    ZipArchive &operator=(const ZipArchive &) = delete;

    bool hasEntry(const char *path) const;
    // The decompressed bytes of the entry; throws std::runtime_error when it is missing, corrupt
    // (bad data or checksum) or past the budget.
    QByteArray read(const char *path);

private:
    friend class ZipEntryStream;

    // Opens an entry; `capacity` is the size to allocate up front for it (see read()).
    zip_file *open(const char *path, qsizetype &capacity);
    // Inflates into `to`; 0 at the end of the entry. Counts the bytes against the budget; on a
    // failure (corrupt data, checksum, budget) closes the file and throws.
    qsizetype inflate(zip_file *file, const char *path, char *to, qsizetype size);
    // How far a buffer of `size` bytes, `filled` of them used, may grow: by half, but never past
    // one byte beyond the budget (that byte shows the excess).
    qsizetype grownSize(qsizetype size, qsizetype filled) const;

    zip *m_zip = nullptr;
    std::int64_t m_budget;
    std::int64_t m_limit;
};
