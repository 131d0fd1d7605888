#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>

struct zip;
struct zip_file;

// A zip archive opened from bytes in memory (the bytes must outlive it). Entries are found by
// their exact path. Everything inflated from one archive counts against one byte budget, so an
// archive that inflates past it (a zip bomb) fails while it is read, whatever its headers claim;
// an entry that declares more than is left fails before it is inflated. The sizes an entry
// declares are checked against the archive's own length before anything is sized from them.
class ZipArchive {
public:
    // Throws std::runtime_error when the bytes are not a readable zip archive.
    explicit ZipArchive(const QByteArray &bytes, std::int64_t inflateBudget);
    ~ZipArchive();
    ZipArchive(const ZipArchive &) = delete;
    ZipArchive &operator=(const ZipArchive &) = delete;

    bool hasEntry(const char *path) const;
    // The decompressed bytes of the entry, which may be at most `maxBytes` long; throws
    // std::runtime_error when it is missing, corrupt (bad data or checksum), longer or past the
    // budget.
    QByteArray read(const char *path, std::int64_t maxBytes);

private:
    friend class ZipEntryStream;

    // Opens an entry after checking what it declares. `sizeHint` is what may be allocated up
    // front for it: the declared size where the compressed size makes it plausible, else less.
    zip_file *open(const char *path, std::int64_t &sizeHint);
    // Inflates into `to`; 0 at the end of the entry. Counts the bytes against the budget; on a
    // failure (corrupt data, checksum, budget) closes the file and throws.
    qsizetype inflate(zip_file *file, const char *path, char *to, qsizetype size);
    [[noreturn]] void failBudget(const char *path) const;

    zip *m_zip = nullptr;
    std::int64_t m_archiveBytes;
    std::int64_t m_budget;
    std::int64_t m_limit;
};
