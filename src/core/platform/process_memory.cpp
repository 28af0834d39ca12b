#include "core/platform/process_memory.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace quorvi {

void configureProcessMemory() {
#if defined(__GLIBC__)
  // glibc raises its mapping threshold to the size of each mapped block
  // freed, up to 32 MB; after that, the large buffers of each worker thread
  // come from that thread's arena and stay there once freed. A fixed
  // threshold keeps them mapped on their own.
  mallopt(M_MMAP_THRESHOLD, 1 << 20);
#endif
}

void releaseFreedMemory() {
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}

}  // namespace quorvi
