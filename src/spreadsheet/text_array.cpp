#include "spreadsheet/text_array.h"

#include "spreadsheet/huge_pages.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

#ifdef Q_OS_LINUX
#include <sys/mman.h>
#endif

namespace {

constexpr std::size_t kMapFrom = HugePages::kMapFrom;
constexpr std::size_t kHugePage = HugePages::kSize;
// The least room mapped: a sheet of about 1.4 million cells grows in it without moving.
constexpr std::size_t kFirstMapping = std::size_t(32) << 20;

}  // namespace

TextArray::TextArray(const TextArray &other)
{
    reserve(other.m_size);
    for (qsizetype i = 0; i < other.m_size; ++i)
        append(other.m_data[i]);
}

TextArray::~TextArray()
{
    truncate(0);
#ifdef Q_OS_LINUX
    if (m_mapped) {
        HugePages::unmap(m_data, std::size_t(m_capacity) * sizeof(QString));
        return;
    }
#endif
    std::free(m_data);
}

void TextArray::appendNull(qsizetype count)
{
    reserve(m_size + count);
    for (qsizetype i = 0; i < count; ++i)
        new (m_data + m_size + i) QString();
    m_size += count;
}

void TextArray::truncate(qsizetype size)
{
    for (qsizetype i = size; i < m_size; ++i)
        m_data[i].~QString();
    if (size < m_size)
        m_size = size;
}

void TextArray::reallocate(qsizetype capacity)
{
    const std::size_t oldBytes = std::size_t(m_capacity) * sizeof(QString);
    std::size_t bytes = std::size_t(capacity) * sizeof(QString);
#ifdef Q_OS_LINUX
    if (bytes >= kMapFrom) {
        // Room is mapped generously and in whole huge pages: it costs nothing until it is used,
        // and an array that stays in one place keeps its huge pages (one moved by the system
        // keeps only those that land on a boundary again). squeeze() gives back what is left.
        bytes = std::max(bytes, kFirstMapping);
        bytes = (bytes + kHugePage - 1) & ~(kHugePage - 1);
        void *moved = m_mapped ? mremap(m_data, oldBytes, bytes, MREMAP_MAYMOVE) : MAP_FAILED;
        if (moved == MAP_FAILED) {
            // The first mapping, or one that cannot be grown where it is: the texts are copied.
            moved = HugePages::map(bytes);
            if (moved == nullptr)
                throw std::bad_alloc();
            if (m_size > 0)
                std::memcpy(moved, static_cast<const void *>(m_data), std::size_t(m_size) * sizeof(QString));
            if (m_mapped)
                HugePages::unmap(m_data, oldBytes);
            else
                std::free(m_data);
        }
        m_data = static_cast<QString *>(moved);
        m_capacity = qsizetype(bytes / sizeof(QString));
        m_mapped = true;
        HugePages::adviseMapping(m_data, bytes);  // the room gained by remapping
        return;
    }
#endif
    Q_UNUSED(oldBytes);
    void *moved = std::realloc(static_cast<void *>(m_data), bytes);
    if (moved == nullptr)
        throw std::bad_alloc();
    m_data = static_cast<QString *>(moved);
    m_capacity = capacity;
}

void TextArray::squeeze()
{
#ifdef Q_OS_LINUX
    if (!m_mapped)
        return;
    const std::size_t oldBytes = std::size_t(m_capacity) * sizeof(QString);
    const std::size_t bytes = (std::size_t(m_size) * sizeof(QString) + kHugePage - 1) & ~(kHugePage - 1);
    if (bytes == 0 || bytes + kHugePage > oldBytes)
        return;  // an empty mapping stays: an array that is mapped holds room
    // Shrinking happens in place.
    if (mremap(m_data, oldBytes, bytes, 0) != MAP_FAILED)
        m_capacity = qsizetype(bytes / sizeof(QString));
#endif
}
