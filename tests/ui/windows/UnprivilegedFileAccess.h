// File permission checks as an ordinary user. A Windows user's file
// permissions bind as they are, so there is nothing to give up.
#pragma once

class TUnprivilegedFileAccess {
public:
    // User-provided, as the guard's life is all that matters where it is used.
    TUnprivilegedFileAccess() {}
    ~TUnprivilegedFileAccess() {}
    TUnprivilegedFileAccess(const TUnprivilegedFileAccess&) = delete;
    TUnprivilegedFileAccess& operator=(const TUnprivilegedFileAccess&) = delete;
};
