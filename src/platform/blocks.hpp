#pragma once

#include <cstddef>
#include <memory>
#include <new>

namespace wb {

/// Memory for large things such as a picture's pixels, kept when it is given back for the next of about its size.
///
/// The system maps such blocks into the process and out of it under one lock for the whole process, and the glibc
/// allocator hands blocks out of each thread's pool under a lock of that pool. A decoder that gives way to the game's
/// thread may lose its core while it holds either, and the game's thread then waits for it to get one back: beside
/// other busy programs a menu's frame waited so for 20 to 40 ms. So a thread that gives way to the game never maps or
/// unmaps such a block once it has been made: it takes one kept from before, and gives it back to be kept. The blocks
/// kept are let go on the other threads: those beyond a bound at once, and the rest one a frame once the decoders are
/// done, so that they are kept only while a screen's pictures come.
class Blocks {
public:
    /// Smaller things come from the allocator's pools, which the system's lock does not hold up.
    static constexpr std::size_t least_bytes = 512 * 1024;

    /// A block of at least that many bytes, aligned for any type, from those kept when one is.
    static void* take(std::size_t bytes);
    /// Of a block that `take` gave.
    static void give_back(void* block) noexcept;
    /// Lets go of the block kept longest, if any. A thread that gives way to the game does nothing here.
    static void let_go_of_one();

    /// What is kept for later, in bytes.
    static std::size_t kept_bytes();
    /// Marks the calling thread as one that gives way to the game's: it never lets a block go.
    static void mark_this_thread_as_giving_way();
};

/// For containers of many pixels or samples: their large buffers come from `Blocks`.
template <class T>
struct BlockAllocator {
    using value_type = T;

    BlockAllocator() = default;
    template <class Other>
    BlockAllocator(const BlockAllocator<Other>& /*other*/) noexcept
    {
    }

    T* allocate(std::size_t count)
    {
        if (count * sizeof(T) < Blocks::least_bytes) return std::allocator<T>().allocate(count);
        return static_cast<T*>(Blocks::take(count * sizeof(T)));
    }

    void deallocate(T* pointer, std::size_t count) noexcept
    {
        if (count * sizeof(T) < Blocks::least_bytes)
            std::allocator<T>().deallocate(pointer, count);
        else
            Blocks::give_back(pointer);
    }

    template <class Other>
    friend bool operator==(const BlockAllocator& /*a*/, const BlockAllocator<Other>& /*b*/) noexcept
    {
        return true;
    }
};

} // namespace wb
