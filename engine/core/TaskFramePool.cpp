/*
 * Recycles coroutine frame memory through one free list per size class. Allocation pops a block or
 * falls back to the heap, and freeing pushes it back, so both must be given the same size to
 * arrive at the same list.
 */
#include "engine/core/TaskFramePool.h"

#include <array>
#include <new>

namespace Engine {
namespace {

constexpr std::array<std::size_t, 5> classSizes{128, 256, 512, 1024, 2048};

struct FreeBlock {
    FreeBlock* next;
};

struct Pools {
    std::array<FreeBlock*, classSizes.size()> freeLists{};
    TaskFramePool::Counts counts;

    ~Pools() {
        for (FreeBlock*& head : freeLists) {
            while (head != nullptr) {
                // The link lives inside the block, so it is read before the block is deleted.
                FreeBlock* next = head->next;
                ::operator delete(head);
                head = next;
            }
        }
    }
};

// Frames are made and freed on the main thread only.
Pools& State() {
    static Pools pools;
    return pools;
}

int ClassOf(std::size_t size) {
    for (std::size_t i = 0; i < classSizes.size(); ++i) {
        if (size <= classSizes[i]) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

} // namespace

void* TaskFramePool::Allocate(std::size_t size) {
    Pools& pools = State();
    ++pools.counts.inUse;
    const int sizeClass = ClassOf(size);
    if (sizeClass < 0) {
        ++pools.counts.fromHeap;
        return ::operator new(size);
    }
    FreeBlock*& head = pools.freeLists[static_cast<std::size_t>(sizeClass)];
    if (head != nullptr) {
        FreeBlock* block = head;
        head = block->next;
        ++pools.counts.reused;
        return block;
    }
    ++pools.counts.fromHeap;
    // The full class size is taken, not the requested one, so that the block can later serve any
    // request of its class: 300 bytes gets a 512-byte block.
    return ::operator new(classSizes[static_cast<std::size_t>(sizeClass)]);
}

void TaskFramePool::Free(void* block, std::size_t size) noexcept {
    Pools& pools = State();
    --pools.counts.inUse;
    const int sizeClass = ClassOf(size);
    if (sizeClass < 0) {
        ::operator delete(block);
        return;
    }
    FreeBlock*& head = pools.freeLists[static_cast<std::size_t>(sizeClass)];
    // The old head is read into the new link before head moves to this block.
    head = ::new (block) FreeBlock{head};
}

TaskFramePool::Counts TaskFramePool::GetCounts() {
    return State().counts;
}

} // namespace Engine
