#!/usr/bin/env bash
# Checks the Windows ZIP from cpack: it holds exactly what `cmake --install` puts under a
# prefix (quorbel-cli.exe and README.md), the program needs no DLL beyond Windows' own,
# and it runs from the unpacked folder alone.
# Usage: windows_zip_contents.sh BUILD_DIR OBJDUMP EMULATOR...
set -euo pipefail
build=$1
objdump=$2
shift 2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cmake --install "$build" --prefix "$work/root" > "$work/install.log"
(cd "$work/root" && find . ! -type d | sort) > "$work/installed"
if ! cpack --config "$build/CPackConfig.cmake" -B "$work/package" > "$work/cpack.log" 2>&1; then
  cat "$work/cpack.log"
  exit 1
fi
zip=$(find "$work/package" -maxdepth 1 -name 'quorbel-*-win64.zip')
mkdir "$work/unpacked"
(cd "$work/unpacked" && cmake -E tar xf "$zip")
top=$(find "$work/unpacked" -mindepth 1 -maxdepth 1)
(cd "$top" && find . ! -type d | sort) > "$work/packaged"
diff -u "$work/installed" "$work/packaged"
printf './README.md\n./quorbel-cli.exe\n' | diff -u - "$work/packaged"

status=0
# Windows' own libraries only: no libstdc++, libgcc or winpthread DLL beside the program.
"$objdump" -p "$top/quorbel-cli.exe" | awk '/DLL Name:/ { print tolower($3) }' | sort > "$work/dlls"
while read -r dll; do
  case "$dll" in
    kernel32.dll | msvcrt.dll | advapi32.dll | shell32.dll | user32.dll | api-ms-win-*.dll) ;;
    *) echo "quorbel-cli.exe needs $dll, which Windows does not bring"; status=1 ;;
  esac
done < "$work/dlls"

version=$("$@" "$top/quorbel-cli.exe" --version)
[ "$version" = "quorbel-cli $(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' "$build/CPackConfig.cmake")" ] ||
  { echo "the packed program says: $version"; status=1; }

[ "$status" -eq 0 ] && echo "$(basename "$zip") holds README.md and quorbel-cli.exe, which runs alone"
exit "$status"
