#pragma once

#include <cstdint>

namespace Velmora::Tools {

// Heap blocks taken so far by this process, on every thread, through operator new or malloc
// and its kin (Bullet's and other C code's included). Linking this library puts the counting
// in place; a measurement reads the count before and after the work it watches.
uint64_t AllocationCount();

} // namespace Velmora::Tools
