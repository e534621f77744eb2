// File permission checks as an ordinary user. Permissions do not bind the
// superuser, so when the tests run as root the calling thread's file-system
// user becomes an unprivileged one (which also drops the capabilities that
// override file permissions) while the guard lives.
#pragma once

#include <sys/fsuid.h>
#include <sys/types.h>
#include <unistd.h>

class TUnprivilegedFileAccess {
public:
    TUnprivilegedFileAccess() {
        if (geteuid() != 0) return;
        setfsuid(NobodyId);
        // setfsuid answers the previous id: the second call shows whether the first took.
        switched = setfsuid(NobodyId) == static_cast<int>(NobodyId);
    }
    ~TUnprivilegedFileAccess() {
        if (switched) setfsuid(0);
    }
    TUnprivilegedFileAccess(const TUnprivilegedFileAccess&) = delete;
    TUnprivilegedFileAccess& operator=(const TUnprivilegedFileAccess&) = delete;

private:
    static constexpr uid_t NobodyId = 65534;
    bool switched = false;
};
