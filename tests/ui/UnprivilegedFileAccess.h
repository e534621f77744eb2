// File permission checks as an ordinary user, for as long as the guard lives.
// Where the superuser's file permissions do not bind (posix/), a test running
// as root gives up its privileges over files meanwhile; a Windows user's
// permissions bind as they are, so there the guard does nothing (windows/).
#pragma once

class TUnprivilegedFileAccess {
public:
    TUnprivilegedFileAccess();
    ~TUnprivilegedFileAccess();
    TUnprivilegedFileAccess(const TUnprivilegedFileAccess&) = delete;
    TUnprivilegedFileAccess& operator=(const TUnprivilegedFileAccess&) = delete;

private:
    // Whether the privileges were given up and are to be taken back.
    bool switched_ = false;
};
