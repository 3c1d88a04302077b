#pragma once

#include <cstddef>

namespace Engine {

// Fixed-size blocks for coroutine frames, by size class. Freed blocks go back to their
// class's free list and are reused; only a request above the largest class or an empty
// free list reaches the heap.
class TaskFramePool {
public:
    static void* Allocate(std::size_t size);
    static void Free(void* block, std::size_t size) noexcept;

    struct Counts {
        std::size_t fromHeap = 0; // blocks ever taken from the heap
        std::size_t reused = 0;   // requests served from a free list
        std::size_t inUse = 0;
    };
    static Counts GetCounts();
};

} // namespace Engine
