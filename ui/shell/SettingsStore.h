// Where the program's settings live: on Windows the current user's registry,
// under Software\Korvane\Pelnix; elsewhere an INI file of the same names in
// the user's config folder, which stands in for that key.
#pragma once

#include <QSettings>

QSettings::Format SettingsFormat();

// Whether the settings key exists: the registry key, or the INI file.
bool SettingsKeyExists(const QSettings& settings);
