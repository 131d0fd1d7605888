#pragma once

#include <QtGlobal>

#include <cstddef>
#include <memory>
#include <new>
#include <vector>

// Large buffers that a reader fills right after allocating them (a sheet's cells, a file's
// bytes, lists with an element per row) are asked to be backed by huge pages where the system
// offers them: the kernel then hands the memory over in a few large pieces instead of faulting it
// in 4 KiB at a time, which is most of what holding a large sheet costs. Only advice: where it is
// not taken, nothing changes.
namespace HugePages {

// The size of a huge page on the systems this runs on (x86-64 and arm64 with 4 KiB pages).
inline constexpr std::size_t kSize = std::size_t(2) << 20;
// From this size on, a buffer is mapped (map()) rather than taken from the heap: a mapping costs
// a system call and rounds up to whole huge pages, and below this it would gain little.
inline constexpr std::size_t kMapFrom = std::size_t(1) << 20;

// Advises a whole mapping of the caller's own (from mmap). Advice on part of a mapping splits it
// in two, and a mapping in parts can no longer be grown with mremap.
void adviseMapping(void *mapping, std::size_t bytes);

// Fresh memory of `bytes` from the system, starting at a huge-page boundary, mapped to the end of
// its last huge page and advised to take huge pages, or nullptr when the system gives none. Given
// back with unmap(data, bytes).
void *map(std::size_t bytes);
void unmap(void *data, std::size_t bytes);

// An allocator that maps large blocks (kMapFrom and more) as map() does and takes smaller ones
// from the heap, for a list with an element per row of a large sheet.
template <typename T>
class Allocator {
public:
    using value_type = T;

    Allocator() = default;
    template <typename U>
    Allocator(const Allocator<U> &) noexcept
    {
    }

    T *allocate(std::size_t count)
    {
        if (count * sizeof(T) < kMapFrom)
            return std::allocator<T>().allocate(count);
        void *const data = map(count * sizeof(T));
        if (data == nullptr)
            throw std::bad_alloc();
        return static_cast<T *>(data);
    }
    void deallocate(T *data, std::size_t count) noexcept
    {
        if (count * sizeof(T) < kMapFrom)
            std::allocator<T>().deallocate(data, count);
        else
            unmap(data, count * sizeof(T));
    }

    friend bool operator==(const Allocator &, const Allocator &) { return true; }
};

template <typename T>
using Vector = std::vector<T, Allocator<T>>;

}  // namespace HugePages
