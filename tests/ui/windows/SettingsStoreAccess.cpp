/*
 * Keeps the tests' settings in the Windows registry under an organisation name of their own, and
 * writes, reads, removes or blocks them there. TPlace sets that name, and the key paths are built
 * from the application's names at every call, so it has to exist before the other functions are
 * used. WriteRaw turns INI-style lines into registry values, and StoredValue turns a value back
 * into such text. Block leaves the organisation's key read-only, so Remove and the destructor of
 * TPlace lift that before deleting.
 */
#include "SettingsStoreAccess.h"

#include <QCoreApplication>
#include <QString>
#include <aclapi.h>
#include <windows.h>

namespace test_settings {

namespace {

// The key of organisation and application, as QSettings names it.
std::wstring KeyPath() {
    return QStringLiteral("Software\\%1\\%2")
        .arg(QCoreApplication::organizationName(), QCoreApplication::applicationName())
        .toStdWString();
}

std::wstring OrganisationPath() {
    return QStringLiteral("Software\\%1").arg(QCoreApplication::organizationName()).toStdWString();
}

std::wstring Wide(const QByteArray& utf8) { return QString::fromUtf8(utf8).toStdWString(); }

// The tests' own organisation, unique to the run, so that parallel test
// programs and the user's own key stay apart.
QString TestOrganisation() {
    return QStringLiteral("Korvane tests %1").arg(QCoreApplication::applicationPid());
}

// Gives the organisation's key back its inherited access after Block.
void Unblock() {
    HKEY key = nullptr;
    // Asks for WRITE_DAC alone: a key's owner keeps that right even when the access list grants
    // only reading, as after Block.
    if (RegOpenKeyExW(HKEY_CURRENT_USER, OrganisationPath().c_str(), 0, WRITE_DAC, &key) != ERROR_SUCCESS)
        return;
    SetSecurityInfo(key, SE_REGISTRY_KEY, DACL_SECURITY_INFORMATION | UNPROTECTED_DACL_SECURITY_INFORMATION,
                    nullptr, nullptr, nullptr, nullptr);
    RegCloseKey(key);
}

}  // namespace

// Deletes only the application's key; the organisation's key above it stays.
void Remove() {
    Unblock();
    RegDeleteTreeW(HKEY_CURRENT_USER, KeyPath().c_str());
}

TPlace::TPlace() { QCoreApplication::setOrganizationName(TestOrganisation()); }

TPlace::~TPlace() {
    Unblock();
    RegDeleteTreeW(HKEY_CURRENT_USER, OrganisationPath().c_str());
}

// Starts from an empty key, so only the values in contents exist afterwards. Section headers,
// blank lines and lines without a name before "=" are skipped.
void WriteRaw(const QByteArray& contents) {
    Remove();
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, KeyPath().c_str(), 0, nullptr, 0, KEY_WRITE, nullptr,
                        &key, nullptr) != ERROR_SUCCESS)
        return;
    for (const QByteArray& line : contents.split('\n')) {
        const qsizetype equals = line.indexOf('=');
        if (line.startsWith('[') || equals <= 0) continue;
        const std::wstring name = Wide(line.left(equals));
        const QByteArray text = line.mid(equals + 1);
        if (text.startsWith("@ByteArray(") && text.endsWith(')')) {
            // The prefix is 11 characters and the closing bracket 1: "@ByteArray(abc)" has 15, so
            // 15 - 12 = 3 bytes are taken from position 11.
            const QByteArray bytes = text.mid(11, text.size() - 12);
            RegSetValueExW(key, name.c_str(), 0, REG_BINARY,
                           reinterpret_cast<const BYTE*>(bytes.constData()), bytes.size());
        } else {
            const std::wstring value = Wide(text);
            // The size is in bytes and includes the terminating null: "ab" takes (2 + 1) * 2 = 6.
            RegSetValueExW(key, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                           static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
        }
    }
    RegCloseKey(key);
}

std::optional<QByteArray> StoredValue(const char* name) {
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, KeyPath().c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return std::nullopt;
    const std::wstring valueName = Wide(name);
    DWORD type = 0;
    DWORD size = 0;
    std::optional<QByteArray> stored;
    // Without a buffer the call reports just type and size; the second call fetches the data.
    if (RegQueryValueExW(key, valueName.c_str(), nullptr, &type, nullptr, &size) == ERROR_SUCCESS) {
        QByteArray data(size, '\0');
        RegQueryValueExW(key, valueName.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(data.data()),
                         &size);
        if (type == REG_DWORD && size == sizeof(DWORD)) {
            DWORD number = 0;
            memcpy(&number, data.constData(), sizeof number);
            // Read as signed, so a stored 0xFFFFFFFF comes back as "-1".
            stored = QByteArray::number(static_cast<qint32>(number));
        } else if (type == REG_SZ) {
            // The stored size usually counts the terminating null, so the text is cut at the first
            // one.
            stored = QString::fromWCharArray(reinterpret_cast<const wchar_t*>(data.constData()),
                                             size / sizeof(wchar_t))
                         .section(QChar(0), 0, 0)
                         .toUtf8();
        } else {
            // Other types get the wrapping that WriteRaw recognises.
            stored = "@ByteArray(" + data.left(size) + ')';
        }
    }
    RegCloseKey(key);
    return stored;
}

// The organisation's key made read-only to everyone, so that the program's
// key cannot be made below it.
bool Block() {
    // An application key left in place could still be opened for writing, whatever its parent
    // allows.
    Remove();
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, OrganisationPath().c_str(), 0, nullptr, 0,
                        KEY_ALL_ACCESS, nullptr, &key, nullptr) != ERROR_SUCCESS)
        return false;
    EXPLICIT_ACCESSW readOnly{};
    wchar_t everyone[] = L"EVERYONE";
    // The structure keeps a pointer to the name, so the array must live until SetEntriesInAclW has
    // run.
    BuildExplicitAccessWithNameW(&readOnly, everyone, KEY_READ, SET_ACCESS, NO_INHERITANCE);
    PACL acl = nullptr;
    // The protected flag shuts out inherited entries, which could otherwise still grant writing.
    bool blocked = SetEntriesInAclW(1, &readOnly, nullptr, &acl) == ERROR_SUCCESS &&
                   SetSecurityInfo(key, SE_REGISTRY_KEY,
                                   DACL_SECURITY_INFORMATION | PROTECTED_DACL_SECURITY_INFORMATION,
                                   nullptr, nullptr, acl, nullptr) == ERROR_SUCCESS;
    LocalFree(acl);
    RegCloseKey(key);
    // The block holds only if a key can no longer be made below it.
    HKEY probe = nullptr;
    if (blocked && RegCreateKeyExW(HKEY_CURRENT_USER, KeyPath().c_str(), 0, nullptr, 0, KEY_WRITE,
                                   nullptr, &probe, nullptr) == ERROR_SUCCESS) {
        RegCloseKey(probe);
        blocked = false;
    }
    return blocked;
}

// The store is registry keys here, not a file.
bool IsAFile() { return false; }

}  // namespace test_settings
