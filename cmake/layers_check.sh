#!/usr/bin/env bash
# The layers hold: a file builds with the rooms its library links and fails to build with a
# room its library does not link. Argument: the build tree.
set -uo pipefail
build=$1
if ! linked=$(cmake --build "$build" --target quorbel_layer_probe_linked 2>&1); then
  echo "The probe does not build even where its library links the raster room:"
  echo "$linked"
  exit 1
fi
if unlinked=$(cmake --build "$build" --target quorbel_layer_probe_unlinked 2>&1); then
  echo "A file built with a room its library does not link: the layers are not enforced."
  exit 1
fi
if ! grep -q "raster/raster_record.h" <<<"$unlinked"; then
  echo "The probe failed to build for another reason than its include:"
  echo "$unlinked"
  exit 1
fi
echo "layers hold: raster/raster_record.h is seen with quorbel_raster linked and not without it"
