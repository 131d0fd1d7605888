#include "spreadsheet/zip_entry_stream.h"

#include "spreadsheet/utf8.h"
#include "spreadsheet/zip_archive.h"

#include <zip.h>

#include <cstring>
#include <stdexcept>

namespace {

// Small enough that the reader starts early and the bytes are still in cache when it reads them.
constexpr qsizetype kChunk = 128 * 1024;

}  // namespace

ZipEntryStream::ZipEntryStream(ZipArchive &archive, const char *path) : m_archive(archive), m_path(path)
{
    m_file = archive.open(path, m_capacity);
    try {
        m_buffers.push_back(std::unique_ptr<char[]>(new char[size_t(m_capacity)]));
    } catch (...) {
        zip_fclose(m_file);
        throw;
    }
    m_data = m_buffers.back().get();
    m_thread = std::thread([this] { run(); });
}

ZipEntryStream::~ZipEntryStream()
{
    {
        const std::lock_guard lock(m_mutex);
        m_cancelled = true;
    }
    m_thread.join();
}

std::string_view ZipEntryStream::waitForMore(size_t known, bool &complete)
{
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [&] { return m_filled > known || m_complete || m_failure; });
    if (m_failure)
        std::rethrow_exception(m_failure);
    complete = m_complete;
    return std::string_view(m_data, m_filled);
}

void ZipEntryStream::run()
{
    zip_file *file = m_file;
    char *buffer = m_buffers.back().get();
    qsizetype capacity = m_capacity;
    qsizetype filled = 0;
    try {
        for (;;) {
            {
                const std::lock_guard lock(m_mutex);
                if (m_cancelled)
                    break;
            }
            if (filled == capacity) {
                // Outgrew the declared size: continue in a larger copy; the reader may still
                // look at the old buffer, which therefore stays.
                const qsizetype grown = m_archive.grownSize(capacity, filled);
                std::unique_ptr<char[]> larger(new char[size_t(grown)]);
                std::memcpy(larger.get(), buffer, size_t(filled));
                buffer = larger.get();
                capacity = grown;
                const std::lock_guard lock(m_mutex);
                m_buffers.push_back(std::move(larger));
                m_data = buffer;
            }
            qsizetype got = 0;
            try {
                got = m_archive.inflate(file, m_path.c_str(), buffer + filled, std::min(kChunk, capacity - filled));
            } catch (...) {
                file = nullptr;  // inflate() closes the file on its failures
                throw;
            }
            if (got == 0) {
                zip_fclose(file);
                file = nullptr;
                if (!Utf8::isValid(QByteArrayView(buffer, filled)))
                    throw std::runtime_error("The part " + m_path + " is not valid UTF-8");
                const std::lock_guard lock(m_mutex);
                m_complete = true;
                m_changed.notify_all();
                return;
            }
            filled += got;
            const std::lock_guard lock(m_mutex);
            m_filled = size_t(filled);
            m_changed.notify_all();
        }
        zip_fclose(file);  // cancelled
    } catch (...) {
        if (file)
            zip_fclose(file);
        const std::lock_guard lock(m_mutex);
        m_failure = std::current_exception();
        m_changed.notify_all();
    }
}
