#!/usr/bin/env bash
# The guide's pictures are current: made again from docs/scripts, each equals the one
# committed in docs/images, pixel for pixel (and the SVG byte for byte).
set -euo pipefail
source_dir="$1"
build="$2"
fresh="$(mktemp -d)"
trap 'rm -rf "$fresh"' EXIT
cd "$source_dir"
scripts/screenshots.sh "$build" "$fresh" >/dev/null
status=0
for picture in "$fresh"/*; do
  name="$(basename "$picture")"
  committed="docs/images/$name"
  if [ ! -f "$committed" ]; then
    echo "docs/images/$name is missing: run make screenshots"
    status=1
  elif [[ "$name" == *.png ]]; then
    differing=$(compare -metric AE "$picture" "$committed" /dev/null 2>&1 || true)
    if [ "$differing" != "0" ]; then
      echo "docs/images/$name is out of date ($differing pixels differ): run make screenshots"
      status=1
    fi
  elif ! cmp -s "$picture" "$committed"; then
    echo "docs/images/$name is out of date: run make screenshots"
    status=1
  fi
done
[ $status -eq 0 ] && echo "the guide's pictures are current"
exit $status
