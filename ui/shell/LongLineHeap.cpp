#include "shell/LongLineHeap.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

void KeepLongLineLayoutsInTheHeap() {
#if defined(__GLIBC__)
    // No separate mappings for large blocks (glibc still maps when the heap
    // cannot grow), and up to 64 MB of freed heap kept for reuse.
    mallopt(M_MMAP_MAX, 0);
    mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
#endif
}
