// The counting allocator. Without AddressSanitizer the global operator new and delete are
// replaced, and so are malloc and its kin, so that the blocks Bullet and other C code take are
// counted too; underneath it is still the C library's heap (glibc's __libc_ entry points, or
// those of emscripten's dlmalloc in the browser build), so a block may be freed by either side.
// AddressSanitizer owns malloc and operator new and must keep them to check every block, so there the count
// comes from its allocator hooks, which see both.
#include "tools/allocation/AllocationCounter.h"

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
// AddressSanitizer's public allocator interface (its header does not come with g++ here).
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*onAllocate)(const volatile void*,
                                                                            std::size_t),
                                                         void (*onFree)(const volatile void*));
#elif defined(__EMSCRIPTEN__)
// musl, emscripten's C library, declares malloc and its kin without noexcept; its dlmalloc
// names memalign's entry point differently.
#define C_HEAP_NOEXCEPT
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* block, std::size_t size);
void* emscripten_builtin_memalign(std::size_t alignment, std::size_t size);
void __libc_free(void* block);
}
namespace {
void* SystemMemalign(std::size_t alignment, std::size_t size) {
    return emscripten_builtin_memalign(alignment, size);
}
} // namespace
#else
#define C_HEAP_NOEXCEPT noexcept
extern "C" {
void* __libc_malloc(std::size_t size) noexcept;
void* __libc_calloc(std::size_t count, std::size_t size) noexcept;
void* __libc_realloc(void* block, std::size_t size) noexcept;
void* __libc_memalign(std::size_t alignment, std::size_t size) noexcept;
void __libc_free(void* block) noexcept;
}
namespace {
void* SystemMemalign(std::size_t alignment, std::size_t size) {
    return __libc_memalign(alignment, size);
}
} // namespace
#endif

namespace {

std::atomic<uint64_t> allocations{0};

} // namespace

namespace Velmora::Tools {

uint64_t AllocationCount() {
    return allocations.load(std::memory_order_relaxed);
}

} // namespace Velmora::Tools

#if defined(__SANITIZE_ADDRESS__)

namespace {

void OnAllocate(const volatile void* /*block*/, std::size_t /*size*/) {
    allocations.fetch_add(1, std::memory_order_relaxed);
}
void OnFree(const volatile void* /*block*/) {}

// Installed while the program starts, as this file is linked in.
[[maybe_unused]] const int hooksInstalled = __sanitizer_install_malloc_and_free_hooks(OnAllocate, OnFree);

} // namespace

#else

namespace {

void* Counted(void* block) {
    if (block != nullptr) {
        allocations.fetch_add(1, std::memory_order_relaxed);
    }
    return block;
}

// alignment 0: malloc's own alignment. A zero size still takes a unique block.
void* TryAllocate(std::size_t size, std::size_t alignment) {
    const std::size_t bytes = size == 0 ? 1 : size;
    return Counted(alignment == 0 ? __libc_malloc(bytes) : SystemMemalign(alignment, bytes));
}

// The throwing forms retry through the new-handler, as the standard operator new does.
void* Allocate(std::size_t size, std::size_t alignment) {
    for (;;) {
        if (void* block = TryAllocate(size, alignment)) {
            return block;
        }
        std::new_handler handler = std::get_new_handler();
        if (handler == nullptr) {
            throw std::bad_alloc();
        }
        handler();
    }
}

void* AllocateOrNull(std::size_t size, std::size_t alignment) noexcept {
    try {
        return Allocate(size, alignment);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

std::size_t Bytes(std::align_val_t alignment) {
    return static_cast<std::size_t>(alignment);
}

} // namespace

void* operator new(std::size_t size) {
    return Allocate(size, 0);
}
void* operator new[](std::size_t size) {
    return Allocate(size, 0);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return AllocateOrNull(size, 0);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return AllocateOrNull(size, 0);
}
void* operator new(std::size_t size, std::align_val_t alignment) {
    return Allocate(size, Bytes(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
    return Allocate(size, Bytes(alignment));
}
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return AllocateOrNull(size, Bytes(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return AllocateOrNull(size, Bytes(alignment));
}

void operator delete(void* block) noexcept {
    __libc_free(block);
}
void operator delete[](void* block) noexcept {
    __libc_free(block);
}
void operator delete(void* block, std::size_t) noexcept {
    __libc_free(block);
}
void operator delete[](void* block, std::size_t) noexcept {
    __libc_free(block);
}
void operator delete(void* block, const std::nothrow_t&) noexcept {
    __libc_free(block);
}
void operator delete[](void* block, const std::nothrow_t&) noexcept {
    __libc_free(block);
}
void operator delete(void* block, std::align_val_t) noexcept {
    __libc_free(block);
}
void operator delete[](void* block, std::align_val_t) noexcept {
    __libc_free(block);
}
void operator delete(void* block, std::size_t, std::align_val_t) noexcept {
    __libc_free(block);
}
void operator delete[](void* block, std::size_t, std::align_val_t) noexcept {
    __libc_free(block);
}
void operator delete(void* block, std::align_val_t, const std::nothrow_t&) noexcept {
    __libc_free(block);
}
void operator delete[](void* block, std::align_val_t, const std::nothrow_t&) noexcept {
    __libc_free(block);
}

extern "C" {

void* malloc(std::size_t size) C_HEAP_NOEXCEPT {
    return Counted(__libc_malloc(size));
}
void* calloc(std::size_t count, std::size_t size) C_HEAP_NOEXCEPT {
    return Counted(__libc_calloc(count, size));
}
// Counted as a new block whenever it hands back a different one.
void* realloc(void* block, std::size_t size) C_HEAP_NOEXCEPT {
    void* moved = __libc_realloc(block, size);
    return moved != block ? Counted(moved) : moved;
}
void* memalign(std::size_t alignment, std::size_t size) C_HEAP_NOEXCEPT {
    return Counted(SystemMemalign(alignment, size));
}
void* aligned_alloc(std::size_t alignment, std::size_t size) C_HEAP_NOEXCEPT {
    return Counted(SystemMemalign(alignment, size));
}
int posix_memalign(void** block, std::size_t alignment, std::size_t size) C_HEAP_NOEXCEPT {
    if (alignment % sizeof(void*) != 0 || (alignment & (alignment - 1)) != 0) {
        return EINVAL;
    }
    void* aligned = Counted(SystemMemalign(alignment, size));
    if (aligned == nullptr) {
        return ENOMEM;
    }
    *block = aligned;
    return 0;
}
void free(void* block) C_HEAP_NOEXCEPT {
    __libc_free(block);
}

} // extern "C"

#endif
