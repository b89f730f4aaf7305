#include "platform/blocks.hpp"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <vector>

namespace wb {
namespace {

/// About what the decoders have in hand at once while a screen's pictures come: a picture of a megapixel, the copy
/// that its decoding library makes, and their halvings, for each of four decoders.
constexpr std::size_t most_kept_bytes = 32 * 1024 * 1024;
/// Sizes are rounded up to one of eight steps between powers of two, so that the copies of pictures of about one size
/// fit each other's blocks.
constexpr int steps_in_a_doubling = 8;

/// Before each block, aligned as the allocator aligns.
struct alignas(std::max_align_t) Header {
    std::size_t capacity;
};

struct Store {
    std::mutex mutex;
    std::vector<Header*> kept; ///< Oldest first.
    std::atomic<std::size_t> bytes = 0;
};

Store& store()
{
    // Never destroyed: blocks are given back by what static objects hold as the process ends.
    static Store* const only = new Store;
    return *only;
}

thread_local bool gives_way = false;

std::size_t rounded(std::size_t bytes)
{
    std::size_t doubling = 1;
    while (doubling * 2 <= bytes) doubling *= 2;
    const std::size_t step = std::max<std::size_t>(doubling / steps_in_a_doubling, 1);
    return (bytes + step - 1) / step * step;
}

void* payload(Header* block)
{
    return block + 1;
}

/// Lets go of the oldest until no more than the bound is kept, and of one at least; on a thread that may.
void let_go(Store& from, std::size_t bound)
{
    std::vector<Header*> going;
    {
        const std::scoped_lock lock(from.mutex);
        std::size_t bytes = from.bytes;
        auto first_kept = from.kept.begin();
        while (first_kept != from.kept.end() && (first_kept == from.kept.begin() || bytes > bound)) {
            bytes -= (*first_kept)->capacity;
            going.push_back(*first_kept);
            ++first_kept;
        }
        from.kept.erase(from.kept.begin(), first_kept);
        from.bytes = bytes;
    }
    for (Header* block : going) std::free(block);
}

} // namespace

void* Blocks::take(std::size_t bytes)
{
    Store& from = store();
    const std::size_t wanted = rounded(std::max(bytes, least_bytes));
    if (from.bytes > 0) {
        const std::scoped_lock lock(from.mutex);
        // The closest fit, and not so large that it keeps much more than it holds.
        auto best = from.kept.end();
        for (auto it = from.kept.begin(); it != from.kept.end(); ++it) {
            const std::size_t capacity = (*it)->capacity;
            if (capacity >= wanted && capacity <= wanted + wanted / 4 &&
                (best == from.kept.end() || capacity < (*best)->capacity))
                best = it;
        }
        if (best != from.kept.end()) {
            Header* block = *best;
            from.kept.erase(best);
            from.bytes -= block->capacity;
            return payload(block);
        }
    }
    auto* block = static_cast<Header*>(std::malloc(sizeof(Header) + wanted));
    if (!block) throw std::bad_alloc();
    block->capacity = wanted;
    return payload(block);
}

void Blocks::give_back(void* given) noexcept
{
    if (!given) return;
    Header* block = static_cast<Header*>(given) - 1;
    Store& to = store();
    try {
        const std::scoped_lock lock(to.mutex);
        to.kept.push_back(block);
        to.bytes += block->capacity;
    } catch (...) {
        std::free(block); // No room to keep it.
        return;
    }
    if (!gives_way && to.bytes > most_kept_bytes) let_go(to, most_kept_bytes);
}

void Blocks::let_go_of_one()
{
    Store& from = store();
    if (!gives_way && from.bytes > 0) let_go(from, most_kept_bytes);
}

std::size_t Blocks::kept_bytes()
{
    return store().bytes;
}

void Blocks::mark_this_thread_as_giving_way()
{
    gives_way = true;
}

} // namespace wb
