#!/usr/bin/env bash
# Installs the Windows installer silently under Wine, checks the files, the
# Start-menu shortcut, the Uninstall entry and the list files' association,
# runs the installed pelnix-eval,
# uninstalls silently and checks that everything installed is gone but the
# user's setting.
#   packaging/windows/check.sh SETUP.exe
set -euo pipefail
setup="$(realpath "$1")"
cd "$(dirname "$0")/../.."
source scripts/stages/wine.sh
# A prefix of the check's own, so that nothing from the tests is in its registry.
wine_prefix build/wine-install

fail() { echo "installer check: $*" >&2; exit 1; }
uninstall_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Korvane Pelnix'
setting_key='HKCU\Software\Korvane\Pelnix'
list_extension='HKCU\Software\Classes\.pelnix'
list_class='HKCU\Software\Classes\Korvane.Pelnix.Lists'
local_app_data="$(winepath --unix "$(wine cmd /c echo %LOCALAPPDATA% | tr -d '\r')")"
folder="$local_app_data/Programs/Pelnix"
start_menu="$(winepath --unix "$(wine cmd /c echo %APPDATA% | tr -d '\r')")/Microsoft/Windows/Start Menu/Programs"

rm -rf "$folder"
wine reg add "$setting_key" /v DisplayAlphaWarning /t REG_DWORD /d 0 /f > /dev/null

echo "-- install"
wine "$setup" /S
wineserver --wait
for file in pelnix.exe pelnix-eval.exe uninstall.exe Qt6Core.dll Qt6Gui.dll Qt6Widgets.dll qt.conf \
  plugins/platforms/qwindows.dll translations/qtbase_zh_CN.qm; do
  [ -f "$folder/$file" ] || fail "$file is not installed in $folder"
done
[ -f "$start_menu/Korvane Pelnix.lnk" ] || fail "no Start-menu shortcut"
entry="$(wine reg query "$uninstall_key" | tr -d '\r')"
for value in DisplayName DisplayVersion Publisher DisplayIcon UninstallString QuietUninstallString EstimatedSize; do
  grep -q "$value" <<<"$entry" || fail "the Uninstall entry lacks $value"
done
echo "$entry" | grep -E 'DisplayName|DisplayVersion|Publisher|EstimatedSize'
default_value() { wine reg query "$1" /ve 2>/dev/null | tr -d '\r' | grep REG_SZ; }
default_value "$list_extension" | grep -q 'Korvane\.Pelnix\.Lists$' || fail ".pelnix is not registered"
default_value "$list_class\shell\open\command" | grep -qF '\pelnix.exe" "%1"' ||
  fail "list files do not open with the installed pelnix.exe"
default_value "$list_class\DefaultIcon" | grep -qF '\pelnix.exe,0' || fail "list files have no icon"
default_value "$list_class\shell\open\command"

echo "-- run"
answer="$(wine "$folder/pelnix-eval.exe" 'pyth(3,4)' | tr -d '\r')"
[ "$answer" = 5 ] || fail "the installed pelnix-eval answered '$answer'"
echo "pelnix-eval.exe pyth(3,4): $answer"

echo "-- uninstall"
wine "$folder/uninstall.exe" /S
wineserver --wait
if [ -d "$folder" ]; then fail "left behind: $(find "$folder" | head -5)"; fi
[ ! -f "$start_menu/Korvane Pelnix.lnk" ] || fail "the Start-menu shortcut is left"
if wine reg query "$uninstall_key" > /dev/null 2>&1; then fail "the Uninstall entry is left"; fi
for key in "$list_extension" "$list_class"; do
  if wine reg query "$key" > /dev/null 2>&1; then fail "the list files' association is left: $key"; fi
done
wine reg query "$setting_key" /v DisplayAlphaWarning | grep -q REG_DWORD ||
  fail "the user's setting is gone"
wine reg delete "$setting_key" /f > /dev/null
echo "installed, ran and uninstalled; the user's setting stays"
