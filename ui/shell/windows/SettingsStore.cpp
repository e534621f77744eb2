/*
 * Keeps settings in the registry and tests for their key by opening it for reading, which never
 * creates it.
 */
#include "shell/SettingsStore.h"

#include <windows.h>

namespace {

// QSettings names its registry key "\HKEY_CURRENT_USER\Software\...".
constexpr QStringView CurrentUserRoot = u"\\HKEY_CURRENT_USER\\";

}  // namespace

QSettings::Format SettingsFormat() { return QSettings::NativeFormat; }

bool SettingsKeyExists(const QSettings& settings) {
    const QString name = settings.fileName();
    if (!name.startsWith(CurrentUserRoot, Qt::CaseInsensitive)) return false;
    // RegOpenKeyExW wants the path below the root: \HKEY_CURRENT_USER\Software\Korvane becomes
    // Software\Korvane.
    const std::wstring path = name.mid(CurrentUserRoot.size()).toStdWString();
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    RegCloseKey(key);
    return true;
}
