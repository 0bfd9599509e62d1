#pragma once
// The program's heap as the system sees it: what is freed goes back, so that the memory a screen
// used is not still counted against the program once the screen has gone.

namespace zelmora {

// Blocks of 128 KiB and more (pictures, sounds, window buffers) are mapped on their own and
// unmapped when freed. Without this glibc raises that size to the largest block freed so far,
// after which such blocks stay in the heap for good. Call once, before any thread starts.
void mapLargeBlocksApart();

// Gives every whole free page of the heap back to the system.
void trimHeap();

}  // namespace zelmora
