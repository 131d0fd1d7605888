#pragma once

#include <QtGlobal>

#include <cstddef>

// Large buffers that a reader fills right after allocating them (a sheet's cells, a file's
// bytes) are asked to be backed by huge pages where the system offers them: the kernel then
// hands the memory over in a few large pieces instead of faulting it in 4 KiB at a time, which is
// most of what holding a large sheet costs. Only advice: where it is not taken, nothing changes.
namespace HugePages {

// The size of a huge page on the systems this runs on (x86-64 and arm64 with 4 KiB pages).
inline constexpr std::size_t kSize = std::size_t(2) << 20;

// Advises the whole huge pages that lie within the range; a range too small to hold one is left.
// For memory from the heap, which the caller does not map itself.
void advise(const void *data, std::size_t bytes);
// Advises a whole mapping of the caller's own (from mmap). Advice on part of a mapping splits it
// in two, and a mapping in parts can no longer be grown with mremap.
void adviseMapping(void *mapping, std::size_t bytes);

// Fresh memory of `bytes` from the system, starting at a huge-page boundary and advised to take
// huge pages, or nullptr when the system gives none. Given back with unmap(data, bytes).
void *map(std::size_t bytes);
void unmap(void *data, std::size_t bytes);

// Room for `count` elements in the list, advised as above.
template <typename List>
void reserve(List &list, qsizetype count)
{
    list.reserve(count);
    advise(list.constData(), std::size_t(list.capacity()) * sizeof(*list.constData()));
}

}  // namespace HugePages
