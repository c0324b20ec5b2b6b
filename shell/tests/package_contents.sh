#!/usr/bin/env bash
# Checks the installation: the Debian package from cpack holds exactly what
# `cmake --install` puts under a prefix, it declares its library dependencies, it carries
# the notice of every library its programs hold, and the installed desktop files work (the
# entry validates, xdg-mime finds the .txd type).
# Usage: package_contents.sh BUILD_DIR
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cmake --install "$build" --prefix "$work/root/usr" > "$work/install.log"
(cd "$work/root" && find . ! -type d | sort) > "$work/installed"

if ! cpack --config "$build/CPackConfig.cmake" -B "$work/package" > "$work/cpack.log" 2>&1; then
  cat "$work/cpack.log"
  exit 1
fi
deb=$(find "$work/package" -maxdepth 1 -name '*.deb')
dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $6 }' | sort > "$work/packaged"
diff -u "$work/installed" "$work/packaged"

status=0
for file in bin/quorbel bin/quorbel-cli share/applications/quorbel.desktop share/mime/packages/quorbel.xml \
            share/icons/hicolor/scalable/apps/quorbel.svg share/icons/hicolor/48x48/apps/quorbel.png \
            share/man/man1/quorbel.1.gz share/man/man1/quorbel-cli.1.gz share/doc/quorbel/THIRD-PARTY-NOTICES; do
  grep -qx "./usr/$file" "$work/packaged" || { echo "missing from the package: /usr/$file"; status=1; }
done
# The libraries linked statically or compiled in, and the shared ones the programs load.
notices=$(dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/share/doc/quorbel/THIRD-PARTY-NOTICES 2>/dev/null || true)
for library in libsquish stb_image CLI11 nlohmann-json libjpeg-turbo libspng zlib; do
  grep -q "^==== $library (" <<< "$notices" || { echo "THIRD-PARTY-NOTICES of the package lacks $library"; status=1; }
done
depends=$(dpkg-deb -f "$deb" Depends)
case "$depends" in
  *libqt6widgets*) ;;
  *) echo "Depends does not name Qt's widgets library: $depends"; status=1 ;;
esac

share="$work/root/usr/share"
desktop-file-validate "$share/applications/quorbel.desktop" || status=1
update-mime-database "$share/mime"
mkdir -p "$work/home"
printf 'dictionary' > "$work/grass.txd"
type=$(env -u XDG_CURRENT_DESKTOP HOME="$work/home" XDG_DATA_HOME="$work/home/.local/share" \
  XDG_DATA_DIRS="$share" xdg-mime query filetype "$work/grass.txd")
[ "$type" = application/x-gta-txd ] || { echo "xdg-mime names $type for a .txd file"; status=1; }

[ "$status" -eq 0 ] && echo "package holds $(wc -l < "$work/packaged") files, as installed"
exit "$status"
