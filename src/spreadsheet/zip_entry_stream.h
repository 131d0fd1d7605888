#pragma once

#include "spreadsheet/xml_reader.h"

#include <QtGlobal>

#include <condition_variable>
#include <cstdint>
#include <exception>
#include <mutex>
#include <string>
#include <thread>

class ZipArchive;
struct zip_file;

// Inflates one archive entry on a second thread, a few fixed-size chunks ahead of the reader, so
// that the reader scans while the rest is still being inflated and memory stays the same however
// large the entry grows. An entry that declares little (up to kInlineBytes, as the many small
// worksheets of a workbook of many sheets do) is inflated on the reader's own thread as it is
// read, which spares a thread and its buffers per entry; it stays bounded the same way should it
// inflate to more. The archive's byte budget holds as for ZipArchive::read, and the archive must
// not be used otherwise while the stream lives. The entry is checked to be UTF-8 as it arrives;
// its end is reported only after the checksum and that check have passed.
class ZipEntryStream : public XmlReader::Source {
public:
    // Throws std::runtime_error when the entry is missing, cannot be opened or declares more than
    // the budget has left.
    ZipEntryStream(ZipArchive &archive, const char *path);
    ~ZipEntryStream() override;
    ZipEntryStream(const ZipEntryStream &) = delete;
    ZipEntryStream &operator=(const ZipEntryStream &) = delete;

    // Waits for and copies up to `size` further bytes; 0 at the end of the entry. Throws the
    // inflate's failure (corrupt entry, budget, not UTF-8).
    size_t read(char *to, size_t size) override;
    size_t sizeHint() const override { return m_sizeHint; }

    static constexpr std::int64_t kInlineBytes = 256 * 1024;

private:
    static constexpr int kSlots = 4;
    static constexpr size_t kChunk = 256 * 1024;

    // Inflates into `to` on the caller's thread (an entry that declares little).
    size_t readInline(char *to, size_t size);
    void run();
    // Checks the next inflated bytes, carrying a sequence cut at their end over to the next ones.
    void checkUtf8(const char *bytes, size_t size);

    ZipArchive &m_archive;
    std::string m_path;
    zip_file *m_file = nullptr;
    size_t m_sizeHint = 0;
    bool m_inline = false;

    // A ring of chunks: the inflating thread fills the free ones, the reader empties the full ones
    // in order. A full chunk belongs to the reader until it is emptied. The chunks lie in one
    // mapping of a huge page (HugePages), which the system hands over in one piece.
    struct Ring {
        char *data = nullptr;
        Ring() = default;
        Ring(const Ring &) = delete;
        Ring &operator=(const Ring &) = delete;
        ~Ring();
    };
    Ring m_ring;
    char *chunk(int slot) const { return m_ring.data + size_t(slot) * kChunk; }
    size_t m_sizes[kSlots] = {};
    int m_first = 0;     // the reader's next chunk
    int m_full = 0;      // full chunks, from m_first on
    size_t m_taken = 0;  // bytes of the first chunk already read (reader only)

    char m_carry[4] = {};  // the inflating thread only
    int m_carried = 0;

    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_ended = false;
    bool m_cancelled = false;
    std::exception_ptr m_failure;

    std::thread m_thread;
};
