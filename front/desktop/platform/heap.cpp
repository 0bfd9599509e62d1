#include "front/desktop/platform/heap.h"

#include <malloc.h>

namespace zelmora {

void mapLargeBlocksApart() {
  // Setting the size at all is what stops glibc from moving it.
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
}

void trimHeap() { malloc_trim(0); }

}  // namespace zelmora
