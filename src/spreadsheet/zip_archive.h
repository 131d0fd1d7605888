#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>

struct zip;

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
    zip *m_zip = nullptr;
    std::int64_t m_budget;
    std::int64_t m_limit;
};
