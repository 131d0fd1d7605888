#pragma once

#include <QtGlobal>

#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

class ZipArchive;
struct zip_file;

// Inflates one archive entry on a second thread, so that a reader can scan the first bytes while
// the rest is still being inflated. The bytes land in one buffer allocated up front from the
// declared size; should the entry outgrow it, a larger copy takes over and the earlier buffers
// stay alive until the stream ends, so views into them stay valid. The archive's byte budget
// holds as for ZipArchive::read, and the archive must not be used otherwise while the stream
// lives. The whole entry is checked to be UTF-8 before it is reported complete.
class ZipEntryStream {
public:
    // Throws std::runtime_error when the entry is missing or cannot be opened.
    ZipEntryStream(ZipArchive &archive, const char *path);
    ~ZipEntryStream();
    ZipEntryStream(const ZipEntryStream &) = delete;
    ZipEntryStream &operator=(const ZipEntryStream &) = delete;

    // Waits until more than `known` bytes are there or the entry is complete, and returns the
    // bytes inflated so far; `complete` says whether that is the whole entry (checksum and UTF-8
    // checked). Throws the inflate's failure (corrupt entry, budget, not UTF-8).
    std::string_view waitForMore(size_t known, bool &complete);

private:
    void run();

    ZipArchive &m_archive;
    std::string m_path;
    zip_file *m_file = nullptr;
    qsizetype m_capacity = 0;

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<std::unique_ptr<char[]>> m_buffers;  // the last one is current
    const char *m_data = nullptr;                    // published under m_mutex
    size_t m_filled = 0;
    bool m_complete = false;
    bool m_cancelled = false;
    std::exception_ptr m_failure;

    std::thread m_thread;
};
