/*
 * Switches the user's decimal separator in the registry to a comma and puts the former state back.
 * The constructor saves before it writes and the destructor restores, so the object must live as
 * long as the programs that are to see the comma.
 */
#include "LocaleEnvironment.h"

#include <windows.h>

namespace pelnix::testing {

namespace {

// Where the regional settings of Control Panel keep the user's choices.
constexpr const wchar_t* InternationalKey = L"Control Panel\\International";
constexpr const wchar_t* DecimalSeparatorValue = L"sDecimal";

bool SetSeparatorSetting(const std::wstring& separator) {
    // The size is in bytes and counts the closing NUL: "," takes (1 + 1) * 2 = 4.
    const DWORD size = static_cast<DWORD>((separator.size() + 1) * sizeof(wchar_t));
    return RegSetKeyValueW(HKEY_CURRENT_USER, InternationalKey, DecimalSeparatorValue, REG_SZ, separator.c_str(),
                           size) == ERROR_SUCCESS;
}

}  // namespace

// The user's settings decide; the environment adds nothing.
std::vector<std::string> PlainLocaleEnvironment() { return {}; }

TCommaLocale::TCommaLocale() {
    wchar_t found[16] = {};
    DWORD size = sizeof found;
    hadSetting_ = RegGetValueW(HKEY_CURRENT_USER, InternationalKey, DecimalSeparatorValue, RRF_RT_REG_SZ, nullptr,
                               found, &size) == ERROR_SUCCESS;
    saved_ = found;
    if (!SetSeparatorSetting(L",")) missing_ = "the user's decimal separator setting cannot be written";
}

TCommaLocale::~TCommaLocale() {
    // Where no value existed, it is deleted rather than left behind as an empty text.
    if (hadSetting_) {
        SetSeparatorSetting(saved_);
    } else {
        RegDeleteKeyValueW(HKEY_CURRENT_USER, InternationalKey, DecimalSeparatorValue);
    }
}

}  // namespace pelnix::testing
