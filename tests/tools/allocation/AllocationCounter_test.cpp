#include "tools/allocation/AllocationCounter.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <new>

namespace Velmora::Testing {
namespace {

// Each block is published here before it is freed, so the compiler cannot drop the pair.
void* volatile kept = nullptr;

template <class T>
T* Keep(T* block) {
    kept = block;
    return block;
}

struct AllocationKind {
    const char* name;
    std::function<void()> allocateAndFree;
};

// Every way a block reaches the heap is counted, once, in every build: C code such as Bullet
// takes its blocks through malloc and its kin, C++ through the forms of operator new.
TEST(AllocationCounterTest, CountsEachBlockOnceWhicheverWayItIsTaken) {
    const AllocationKind kinds[] = {
        {"operator new",
         [] {
             delete Keep(new int(1));
         }},
        {"operator new[]",
         [] {
             delete[] Keep(new int[4]);
         }},
        {"aligned operator new",
         [] {
             struct alignas(64) Wide {
                 char bytes[64];
             };
             delete Keep(new Wide());
         }},
        {"nothrow operator new",
         [] {
             delete Keep(new (std::nothrow) int(1));
         }},
        {"malloc",
         [] {
             std::free(Keep(std::malloc(24)));
         }},
        {"calloc",
         [] {
             std::free(Keep(std::calloc(3, 8)));
         }},
        {"realloc of nothing",
         [] {
             std::free(Keep(std::realloc(nullptr, 24)));
         }},
        {"aligned_alloc",
         [] {
             std::free(Keep(std::aligned_alloc(64, 128)));
         }},
        {"posix_memalign",
         [] {
             void* block = nullptr;
             ASSERT_EQ(posix_memalign(&block, 64, 128), 0);
             std::free(Keep(block));
         }},
    };
    for (const AllocationKind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        const uint64_t before = Tools::AllocationCount();
        kind.allocateAndFree();
        EXPECT_EQ(Tools::AllocationCount() - before, 1u);
    }
}

} // namespace
} // namespace Velmora::Testing
