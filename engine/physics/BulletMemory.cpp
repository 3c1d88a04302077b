#include "engine/physics/BulletMemory.h"

#include <LinearMath/btAlignedAllocator.h>

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace Engine {
namespace {

constexpr size_t Granule = 16;
constexpr size_t PooledClasses = 16; // blocks of up to 256 bytes are kept
// In front of every block: its size class (0: not pooled). Keeps blocks 16-byte aligned.
constexpr size_t HeaderSize = 16;

struct FreeBlock {
    FreeBlock* next;
};

// Constant-initialised, so usable before any dynamic initialisation.
FreeBlock* freeLists[PooledClasses + 1] = {};
std::mutex listsLock;

void* WithHeader(size_t sizeClass, size_t bytes) {
    auto* raw = static_cast<unsigned char*>(std::malloc(HeaderSize + bytes));
    if (raw == nullptr) {
        return nullptr;
    }
    std::memcpy(raw, &sizeClass, sizeof sizeClass);
    return raw + HeaderSize;
}

void* Allocate(size_t bytes) {
    const size_t sizeClass = (bytes + Granule - 1) / Granule;
    if (sizeClass == 0 || sizeClass > PooledClasses) {
        return WithHeader(0, bytes);
    }
    {
        const std::lock_guard<std::mutex> hold(listsLock);
        if (FreeBlock* block = freeLists[sizeClass]) {
            freeLists[sizeClass] = block->next;
            return block;
        }
    }
    return WithHeader(sizeClass, sizeClass * Granule);
}

void Free(void* block) {
    if (block == nullptr) {
        return;
    }
    unsigned char* raw = static_cast<unsigned char*>(block) - HeaderSize;
    size_t sizeClass = 0;
    std::memcpy(&sizeClass, raw, sizeof sizeClass);
    if (sizeClass == 0) {
        std::free(raw);
        return;
    }
    const std::lock_guard<std::mutex> hold(listsLock);
    auto* freed = static_cast<FreeBlock*>(block);
    freed->next = freeLists[sizeClass];
    freeLists[sizeClass] = freed;
}

// Runs while the program starts, as this file is linked in.
[[maybe_unused]] const bool installedAtStart = (RecycleBulletMemory(), true);

} // namespace

void RecycleBulletMemory() {
    [[maybe_unused]] static const bool installed = (btAlignedAllocSetCustom(Allocate, Free), true);
}

} // namespace Engine
