#!/usr/bin/env bash
# Checks that every link between the pages of a folder (README.md and docs/*.md) leads
# somewhere: the file it names exists beside the page, and a #part names a heading of the
# page it points into. Run on the source tree and on the unpacked Windows ZIP, whose pages
# must not point at what it does not carry. Links to the web are not followed.
# Usage: doc_links.sh FOLDER
set -euo pipefail
cd "$1"

# The anchors a page's headings get: lower case, punctuation dropped, blanks as hyphens.
# Lines inside fenced code are no headings.
anchors() {
  awk '/^```/ { code = !code; next } !code && /^#+ / { sub(/^#+ /, ""); print }' "$1" |
    tr '[:upper:]' '[:lower:]' | sed 's/[^a-z0-9 _-]//g; s/ /-/g'
}

# Every link target of a page, outside fenced code and code spans.
links() {
  awk '/^```/ { code = !code; next } !code { gsub(/`[^`]*`/, ""); print }' "$1" |
    grep -o '](\([^)]*\))' | sed 's/^](//; s/)$//' || true
}

status=0
pages=(README.md docs/*.md)
for page in "${pages[@]}"; do
  folder=$(dirname "$page")
  while read -r target; do
    case "$target" in
      '' | http://* | https://* | mailto:*) continue ;;
    esac
    file=${target%%#*}
    anchor=
    [[ "$target" == *'#'* ]] && anchor=${target#*#}
    path=$page
    [ -n "$file" ] && path=$folder/$file
    if [ ! -e "$path" ]; then
      echo "$page: the link to $target leads nowhere"
      status=1
    elif [ -n "$anchor" ] && ! anchors "$path" | grep -qx -- "$anchor"; then
      echo "$page: $path has no heading for #$anchor"
      status=1
    fi
  done < <(links "$page")
done
[ "$status" -eq 0 ] && echo "every link of ${#pages[@]} pages leads somewhere"
exit "$status"
