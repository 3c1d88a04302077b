#pragma once

namespace Engine {

// Makes Bullet take its memory from free lists that keep small blocks (broadphase proxies
// and tree nodes, shapes, collision objects) for reuse, so that pieces switched off and
// on, and resting objects that start to move, allocate nothing once the lists are warm;
// large blocks go straight to the heap. Installed when the program starts, before any
// Bullet object exists, in every program that has a physics world (calling this keeps the
// installer linked in); later calls do nothing. Single-threaded use of Bullet is assumed
// no more than elsewhere: the lists are locked.
void RecycleBulletMemory();

} // namespace Engine
