#include "spreadsheet/huge_pages.h"

#include <cstdint>
#include <cstdlib>

#ifdef Q_OS_LINUX
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace HugePages {

void advise(const void *data, std::size_t bytes)
{
#if defined(Q_OS_LINUX) && defined(MADV_HUGEPAGE)
    constexpr std::uintptr_t kHugePage = kSize;
    const auto begin = reinterpret_cast<std::uintptr_t>(data);
    const std::uintptr_t first = (begin + kHugePage - 1) & ~(kHugePage - 1);
    const std::uintptr_t last = (begin + bytes) & ~(kHugePage - 1);
    if (data == nullptr || last <= first)
        return;
    // Nothing to do about a refusal: the memory works the same without the advice.
    (void)madvise(reinterpret_cast<void *>(first), last - first, MADV_HUGEPAGE);
#else
    Q_UNUSED(data);
    Q_UNUSED(bytes);
#endif
}

void adviseMapping(void *mapping, std::size_t bytes)
{
#if defined(Q_OS_LINUX) && defined(MADV_HUGEPAGE)
    (void)madvise(mapping, bytes, MADV_HUGEPAGE);
#else
    Q_UNUSED(mapping);
    Q_UNUSED(bytes);
#endif
}

void *map(std::size_t bytes)
{
#ifdef Q_OS_LINUX
    constexpr std::size_t kHugePage = kSize;
    // Mapped a huge page larger, then cut to the boundary: the system aligns only to its pages.
    const std::size_t mapped = bytes + kHugePage;
    void *const raw = mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED)
        return nullptr;
    const auto start = reinterpret_cast<std::uintptr_t>(raw);
    const std::uintptr_t aligned = (start + kHugePage - 1) & ~std::uintptr_t(kHugePage - 1);
    const std::size_t page = std::size_t(sysconf(_SC_PAGESIZE));
    const std::uintptr_t end = aligned + ((bytes + page - 1) & ~(page - 1));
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
        munmap(data, bytes);
#else
    Q_UNUSED(bytes);
    std::free(data);
#endif
}

}  // namespace HugePages
