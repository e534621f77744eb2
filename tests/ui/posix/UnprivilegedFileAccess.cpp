// As root, the calling thread's file-system user becomes an unprivileged one,
// which also drops the capabilities that override file permissions.
#include "UnprivilegedFileAccess.h"

#include <sys/fsuid.h>
#include <sys/types.h>
#include <unistd.h>

namespace {
constexpr uid_t NobodyId = 65534;
}  // namespace

TUnprivilegedFileAccess::TUnprivilegedFileAccess() {
    if (geteuid() != 0) return;
    setfsuid(NobodyId);
    // setfsuid answers the previous id: the second call shows whether the first took.
    switched_ = setfsuid(NobodyId) == static_cast<int>(NobodyId);
}

TUnprivilegedFileAccess::~TUnprivilegedFileAccess() {
    if (switched_) setfsuid(0);
}
