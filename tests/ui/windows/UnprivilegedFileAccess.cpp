// A Windows user's file permissions bind as they are: nothing to give up.
#include "UnprivilegedFileAccess.h"

TUnprivilegedFileAccess::TUnprivilegedFileAccess() = default;
TUnprivilegedFileAccess::~TUnprivilegedFileAccess() = default;
