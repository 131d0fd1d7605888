#include "spreadsheet/huge_pages.h"

#include <cstdint>
#include <cstdlib>

#ifdef Q_OS_LINUX
#include <sys/mman.h>
#endif

namespace HugePages {

void adviseMapping(void *mapping, std::size_t bytes)
{
#if defined(Q_OS_LINUX) && defined(MADV_HUGEPAGE)
    (void)madvise(mapping, bytes, MADV_HUGEPAGE);
#else
    Q_UNUSED(mapping);
    Q_UNUSED(bytes);
#endif
}

namespace {

// A mapping reaches to the end of its last huge page: a tail shorter than one would take
// 4 KiB pages. The room past what is used costs nothing.
std::size_t wholeHugePages(std::size_t bytes)
{
    return (bytes + kSize - 1) & ~(kSize - 1);
}

}  // namespace

void *map(std::size_t bytes)
{
#ifdef Q_OS_LINUX
    constexpr std::size_t kHugePage = kSize;
    bytes = wholeHugePages(bytes);
    // Mapped a huge page larger, then cut to the boundary: the system aligns only to its pages.
    const std::size_t mapped = bytes + kHugePage;
    void *const raw = mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED)
        return nullptr;
    const auto start = reinterpret_cast<std::uintptr_t>(raw);
    const std::uintptr_t aligned = (start + kHugePage - 1) & ~std::uintptr_t(kHugePage - 1);
    const std::uintptr_t end = aligned + bytes;
    if (aligned > start)
        munmap(raw, aligned - start);
    if (start + mapped > end)
        munmap(reinterpret_cast<void *>(end), start + mapped - end);
    adviseMapping(reinterpret_cast<void *>(aligned), bytes);
    return reinterpret_cast<void *>(aligned);
#else
    return std::malloc(bytes);
#endif
}

void unmap(void *data, std::size_t bytes)
{
#ifdef Q_OS_LINUX
    if (data != nullptr)
        munmap(data, wholeHugePages(bytes));
#else
    Q_UNUSED(bytes);
    std::free(data);
#endif
}

}  // namespace HugePages
