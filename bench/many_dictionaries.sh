#!/usr/bin/env bash
# The many-dictionary benchmark: a generated game-like folder (800 dictionaries, 240 of
# them inside an IMG archive) extracted by one quorbel-cli command with --jobs 1 and with
# --jobs 2, and by one quorbel-cli process per dictionary, timed by hyperfine.
# Targets: --jobs 2 at least 1.7 times as fast as --jobs 1, and at least 5 times as fast
# as one process per dictionary. Extra arguments go to hyperfine (e.g. --runs 20).
# The machine's load is printed before and after: measure when it is low.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup
build=${QUORBEL_BENCH_DIR:-build-bench}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUORBEL_BUILD_BENCHMARKS=ON >/dev/null
cmake --build "$build" --parallel "$(nproc)" --target quorbel-cli make_game_folder
cli=$(realpath "$build/cli/quorbel-cli")

work=$(mktemp -d "${TMPDIR:-/tmp}/quorbel-many.XXXXXX")
trap 'rm -rf "$work"' EXIT
game=$work/game
out=$work/out
"$build/bench/make_game_folder" "$game"

# Every dictionary as its own argument: the loose files, and the archive's members by
# their addresses (quorbel-cli lists an archive's entries as NAME<TAB>SIZE).
{
  (cd "$game" && find . -type f -iname '*.txd' | sed 's|^\./||' | LC_ALL=C sort)
  "$cli" list "$game/models/gta3.img" | cut -f1 | grep -i '\.txd$' | sed 's|^|models/gta3.img/|'
} >"$work/dictionaries"
cat >"$work/per_dictionary.sh" <<SCRIPT
while IFS= read -r dictionary; do
  "$cli" extract "$game/\$dictionary" "$out/\${dictionary%.*}" >/dev/null
done <"$work/dictionaries"
SCRIPT
echo "$(wc -l <"$work/dictionaries") dictionaries; load before: $(cut -d' ' -f1-3 /proc/loadavg)"

hyperfine --warmup 1 --prepare "rm -rf '$out'" "$@" \
  -n "extract --jobs 1" "'$cli' extract --jobs 1 '$game' '$out'" \
  -n "extract --jobs 2" "'$cli' extract --jobs 2 '$game' '$out'" \
  -n "one process per dictionary" "bash '$work/per_dictionary.sh'"
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
