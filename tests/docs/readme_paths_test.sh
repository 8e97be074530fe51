#!/usr/bin/env bash
# Every file or folder the README and the conventions name in backticks is there, so that
# a newcomer following the walk finds what it points to.
set -uo pipefail
root="$1"
status=0
for doc in README.md docs/conventions.md; do
  while IFS= read -r path; do
    # "tests/<folder>/..." and the like are patterns, not paths.
    case "$path" in *'<'*|*'*'*) continue ;; esac
    [ -e "$root/$path" ] || { echo "$doc names $path, which is not there"; status=1; }
  done < <(grep -o '`[a-z_]*/[A-Za-z0-9_./-]*`' "$root/$doc" | tr -d '`' | grep -E '^(src|tests|tools|web|docs|bench|fuzz|scripts|packaging)/' | sort -u)
done
exit $status
