/*
 * Feeds the inflated bytes of one archive entry to the XML reader: an entry that declares little
 * is inflated on the caller's thread inside read(), a larger one by a second thread through a ring
 * of kSlots chunks. run() fills free chunks in order and publishes each one under the mutex;
 * read() copies out of the first full chunk and hands it back once it is emptied. Both paths pass
 * every inflated byte through checkUtf8(), which keeps a sequence cut at a chunk's end in m_carry
 * until the next bytes arrive. A failure on the second thread is stored in m_failure and thrown by
 * the following read().
 */
#include "spreadsheet/zip_entry_stream.h"

#include "spreadsheet/huge_pages.h"
#include "spreadsheet/utf8.h"
#include "spreadsheet/zip_archive.h"
#include "spreadsheet/zip_library.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <stdexcept>

ZipEntryStream::ZipEntryStream(ZipArchive &archive, const char *path) : m_archive(archive), m_path(path)
{
    std::int64_t sizeHint = 0;
    m_file = archive.open(path, sizeHint);
    m_sizeHint = size_t(sizeHint);
    // open() caps the hint by what the compressed bytes can inflate to, so an entry whose header
    // claims little but holds more still goes inline and is read in whatever pieces the caller
    // asks for.
    m_inline = sizeHint <= kInlineBytes;
    if (m_inline)
        return;
    try {
        m_ring.data = static_cast<char *>(HugePages::map(kSlots * kChunk));
        if (m_ring.data == nullptr)
            throw std::bad_alloc();
        m_thread = std::thread([this] { run(); });
    } catch (...) {
        ZipLibrary::instance().fclose(m_file);
        throw;
    }
}

ZipEntryStream::Ring::~Ring() { HugePages::unmap(data, kSlots * kChunk); }

ZipEntryStream::~ZipEntryStream()
{
    // An inline stream has no thread to stop; m_file is already null once readInline() has met the
    // end or a failure.
    if (m_inline) {
        if (m_file)
            ZipLibrary::instance().fclose(m_file);
        return;
    }
    {
        const std::lock_guard lock(m_mutex);
        // Cancelling wakes a filler that waits for a free chunk; the join must come before m_ring
        // is unmapped as the members are destroyed.
        m_cancelled = true;
        m_changed.notify_all();
    }
    m_thread.join();
}

size_t ZipEntryStream::readInline(char *to, size_t size)
{
    if (!m_file)
        return 0;
    qsizetype got = 0;
    try {
        got = m_archive.inflate(m_file, m_path.c_str(), to, qsizetype(size));
    } catch (...) {
        m_file = nullptr;  // inflate() closes the file on its failures
        throw;
    }
    if (got == 0) {
        ZipLibrary::instance().fclose(m_file);
        m_file = nullptr;
        // Bytes still carried at the end belong to a sequence that the entry's end cut off.
        if (m_carried > 0)
            throw std::runtime_error("The part " + m_path + " is not valid UTF-8");
        return 0;
    }
    checkUtf8(to, size_t(got));
    return size_t(got);
}

size_t ZipEntryStream::read(char *to, size_t size)
{
    if (m_inline)
        return readInline(to, size);
    int slot;
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [&] { return m_full > 0 || m_ended || m_failure; });
        // A failure is thrown even while full chunks remain, so the reader never goes on past a
        // corrupt entry.
        if (m_failure)
            std::rethrow_exception(m_failure);
        if (m_full == 0)
            return 0;
        slot = m_first;
    }
    // Only the reader touches the first full chunk and m_taken, so the copy runs without the lock;
    // a 262144-byte chunk read 100000 at a time gives 100000, 100000, then 62144.
    const size_t count = std::min(size, m_sizes[slot] - m_taken);
    std::memcpy(to, chunk(slot) + m_taken, count);
    m_taken += count;
    if (m_taken == m_sizes[slot]) {
        m_taken = 0;
        const std::lock_guard lock(m_mutex);
        m_first = (m_first + 1) % kSlots;
        --m_full;
        m_changed.notify_all();
    }
    return count;
}

void ZipEntryStream::checkUtf8(const char *bytes, size_t size)
{
    const auto fail = [&] { throw std::runtime_error("The part " + m_path + " is not valid UTF-8"); };
    if (m_carried > 0) {
        // Complete the sequence cut at the end of the previous chunk.
        const auto lead = static_cast<unsigned char>(m_carry[0]);
        // The lead byte gives the length (110xxxxx two bytes, 1110xxxx three, else four); too few
        // new bytes leave the sequence carried for later.
        const int length = (lead & 0xE0) == 0xC0 ? 2 : (lead & 0xF0) == 0xE0 ? 3 : 4;
        const size_t missing = std::min(size, size_t(length - m_carried));
        std::memcpy(m_carry + m_carried, bytes, missing);
        m_carried += int(missing);
        bytes += missing;
        size -= missing;
        if (m_carried < length)
            return;
        if (!Utf8::isValid(QByteArrayView(m_carry, length)))
            fail();
        m_carried = 0;
    }
    const QByteArrayView view(bytes, qsizetype(size));
    const qsizetype tail = Utf8::incompleteTail(view);
    if (!Utf8::isValid(view.first(view.size() - tail)))
        fail();
    std::memcpy(m_carry, bytes + size - size_t(tail), size_t(tail));
    m_carried = int(tail);
}

void ZipEntryStream::run()
{
    zip_file *file = m_file;
    int slot = 0;
    try {
        for (;;) {
            {
                std::unique_lock lock(m_mutex);
                m_changed.wait(lock, [&] { return m_full < kSlots || m_cancelled; });
                if (m_cancelled)
                    break;
            }
            // The chunk at `slot` is free: the reader owns only full chunks.
            char *const into = chunk(slot);
            size_t filled = 0;
            bool ended = false;
            while (filled < kChunk) {
                qsizetype got = 0;
                try {
                    got = m_archive.inflate(file, m_path.c_str(), into + filled, qsizetype(kChunk - filled));
                } catch (...) {
                    file = nullptr;  // inflate() closes the file on its failures
                    throw;
                }
                if (got == 0) {
                    ended = true;
                    break;
                }
                filled += size_t(got);
            }
            // The chunk is checked before it is published, so the reader never gets bytes that
            // failed.
            checkUtf8(into, filled);
            if (ended) {
                ZipLibrary::instance().fclose(file);
                file = nullptr;
                if (m_carried > 0)
                    throw std::runtime_error("The part " + m_path + " is not valid UTF-8");
            }
            const std::lock_guard lock(m_mutex);
            // An empty last chunk is not published; the end alone is reported.
            if (filled > 0) {
                m_sizes[slot] = filled;
                ++m_full;
                slot = (slot + 1) % kSlots;
            }
            m_ended = ended;
            m_changed.notify_all();
            if (ended)
                return;
        }
        ZipLibrary::instance().fclose(file);  // cancelled
    } catch (...) {
        // file is null when inflate() has already closed it or the end was reached.
        if (file)
            ZipLibrary::instance().fclose(file);
        const std::lock_guard lock(m_mutex);
        m_failure = std::current_exception();
        m_changed.notify_all();
    }
}
