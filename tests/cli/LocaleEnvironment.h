// The user's locale for the programs a test starts, set the platform's way:
// on Linux through the environment (LC_ALL), on Windows through the user's
// regional settings, which is where a Windows program reads it.
#pragma once

#include <string>
#include <vector>

namespace pelnix::testing {

// The environment of a locale whose decimal separator is ".".
std::vector<std::string> PlainLocaleEnvironment();

// A comma as the locale's decimal separator while the object lives. On
// Windows that is a setting of the user, put back at the end; the tests
// that start programs take a lock of ctest so that none runs meanwhile.
class TCommaLocale {
public:
    TCommaLocale();
    ~TCommaLocale();
    TCommaLocale(const TCommaLocale&) = delete;
    TCommaLocale& operator=(const TCommaLocale&) = delete;

    // Why there is none to be had; empty when there is.
    const std::string& Missing() const { return missing_; }
    // The environment to start programs with.
    const std::vector<std::string>& Environment() const { return environment_; }

private:
    std::string missing_;
    std::vector<std::string> environment_;
    std::wstring saved_;  // Windows: the separator setting found, if any
    bool hadSetting_ = false;
};

}  // namespace pelnix::testing
