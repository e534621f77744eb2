/*
 * Keeps settings in an INI file and looks for it on disk.
 */
#include "shell/SettingsStore.h"

#include <QFileInfo>

QSettings::Format SettingsFormat() { return QSettings::IniFormat; }

bool SettingsKeyExists(const QSettings& settings) { return QFileInfo::exists(settings.fileName()); }
