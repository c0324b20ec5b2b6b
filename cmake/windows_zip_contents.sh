#!/usr/bin/env bash
# Checks the Windows ZIP from cpack: it holds exactly what `cmake --install` puts under a
# prefix (the viewer quorbel.exe when it is built, quorbel-cli.exe, README.md, the pages of
# docs/ with their screenshots, the licence and the third-party notices), every link of
# those pages leads to a file the ZIP holds, the notices name every library the programs
# link, the programs need no DLL beyond Windows' own, and they run from the unpacked folder
# alone.
# Usage: windows_zip_contents.sh BUILD_DIR OBJDUMP EMULATOR...
set -euo pipefail
source=$(cd "$(dirname "$0")/.." && pwd)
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
programs=(quorbel-cli.exe)
[ -f "$build/win32/quorbel.exe" ] && programs+=(quorbel.exe)
{
  printf './LICENSE\n./README.md\n./THIRD-PARTY-NOTICES\n'
  printf './%s\n' "${programs[@]}"
  (cd "$source" && find ./docs -name '*.md' -o -name '*.png')
} | sort | diff -u - "$work/packaged"

status=0
bash "$source/cmake/doc_links.sh" "$top" || status=1
# Every library is linked statically, the compiler's runtime included.
for library in libjpeg-turbo libspng zlib libsquish stb_image CLI11 nlohmann-json 'mingw-w64 runtime and winpthreads'; do
  grep -q "^==== $library (" "$top/THIRD-PARTY-NOTICES" || { echo "THIRD-PARTY-NOTICES lacks $library"; status=1; }
done
# Windows' own libraries only: no libstdc++, libgcc or winpthread DLL beside a program.
for program in "${programs[@]}"; do
  "$objdump" -p "$top/$program" | awk '/DLL Name:/ { print tolower($3) }' | sort > "$work/dlls"
  while read -r dll; do
    case "$dll" in
      kernel32.dll | msvcrt.dll | advapi32.dll | shell32.dll | user32.dll | api-ms-win-*.dll) ;;
      gdi32.dll | comctl32.dll | comdlg32.dll | ole32.dll | uxtheme.dll | shlwapi.dll) ;;
      *) echo "$program needs $dll, which Windows does not bring"; status=1 ;;
    esac
  done < "$work/dlls"
done

version=$("$@" "$top/quorbel-cli.exe" --version)
[ "$version" = "quorbel-cli $(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' "$build/CPackConfig.cmake")" ] ||
  { echo "the packed program says: $version"; status=1; }

[ "$status" -eq 0 ] && echo "$(basename "$zip") holds ${programs[*]}, README.md, docs/, LICENSE and THIRD-PARTY-NOTICES, and runs alone"
exit "$status"
