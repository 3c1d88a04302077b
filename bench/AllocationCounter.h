#pragma once

#include <cstdint>

namespace Velmora::Bench {

// Heap blocks taken so far by this process, through operator new or malloc and its kin
// (Bullet's included; under AddressSanitizer, through operator new only). Benchmarks read
// it before and after their timed loop.
uint64_t AllocationCount();

} // namespace Velmora::Bench
