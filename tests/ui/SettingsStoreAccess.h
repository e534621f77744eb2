// The window tests' own settings store and raw access to it, as a user or
// another program could leave it: an INI file in a temporary folder, or on
// Windows a registry key of the tests' own under HKEY_CURRENT_USER. The
// user's own settings are never touched.
#pragma once

#include <QByteArray>
#include <optional>

namespace test_settings {

// Points the application's settings at the tests' store, which is removed
// with this object. Made once, after the application object.
class TPlace {
public:
    TPlace();
    ~TPlace();
    TPlace(const TPlace&) = delete;
    TPlace& operator=(const TPlace&) = delete;
};

// Removes the store and everything in it.
void Remove();

// Writes the store as the INI text says: on Windows the key is made and each
// "name=value" line of the text becomes a string value ("@ByteArray(...)" a
// binary one). Text without such lines leaves an empty store (key) behind.
void WriteRaw(const QByteArray& contents);

// The value's text as stored (a REG_DWORD as its decimal number); none when
// the store or the value is missing.
std::optional<QByteArray> StoredValue(const char* name);

// Makes the store refuse writes. False where that cannot be done.
bool Block();

// True where the store is a file whose folder permissions the tests can set.
bool IsAFile();

}  // namespace test_settings
