#!/usr/bin/env bash
# No part includes one above it. Which part stands on which is read from src/floors.txt,
# the same file the build makes its layers from.
set -euo pipefail
src="$1"
declare -A below_of layer_of step_of program_below
layers=()
# The columns: name, then the layers below up to the first folder or program file.
parse() {
  local line name word below folders step
  while IFS= read -r line; do
    line="${line%%#*}"
    read -r -a words <<<"$line"
    [ "${#words[@]}" -ge 3 ] || continue
    name="${words[0]}"
    below=""
    folders=()
    local i=1
    # A word is a layer below while it names a layer already read (the file goes lowest
    # first) or is "-"; the rest are folders or the program's file.
    while [ $i -lt ${#words[@]} ]; do
      word="${words[$i]}"
      if [ "$word" = "-" ]; then :; elif [ -n "${below_of[$word]+x}" ]; then below="$below $word"; else break; fi
      i=$((i + 1))
    done
    if [[ "${words[$i]}" == *.cpp ]]; then
      program_below["${words[$i]}"]="$below"
      continue
    fi
    below_of[$name]="$below"
    layers+=("$name")
    step=0
    for word in "${words[@]:$i}"; do
      if [ "$word" = "<" ]; then step=$((step + 1)); continue; fi
      layer_of[$word]="$name"
      step_of[$word]=$step
    done
  done <"$src/floors.txt"
}
parse
[ "${#layers[@]}" -gt 0 ] || { echo "no layers read from $src/floors.txt"; exit 1; }

# Every layer reachable downward from a list of layers.
reach() {
  local todo=($1) seen=" " l
  while [ ${#todo[@]} -gt 0 ]; do
    l="${todo[0]}"
    todo=("${todo[@]:1}")
    case "$seen" in *" $l "*) continue ;; esac
    seen="$seen$l "
    todo+=(${below_of[$l]})
  done
  echo "$seen"
}
declare -A reach_of
for l in "${layers[@]}"; do reach_of[$l]="$(reach "${below_of[$l]}")"; done

# The folder of a path: the longest folder of the floors that it lies in.
folder_of() {
  local best="" f
  for f in "${!layer_of[@]}"; do
    case "$1" in "$f"/*) [ ${#f} -gt ${#best} ] && best="$f" ;; esac
  done
  echo "$best"
}

status=0
cd "$src"
while IFS= read -r file; do
  from=$(folder_of "$file")
  [ -n "$from" ] || { echo "$file: a folder outside the floors"; status=1; continue; }
  if [ -n "${program_below[$file]+x}" ]; then
    allowed="$(reach "${program_below[$file]}")"
    own=""
  else
    own="${layer_of[$from]}"
    allowed="${reach_of[$own]}"
  fi
  while IFS= read -r included; do
    to=$(folder_of "$included")
    [ -n "$to" ] || continue
    toLayer="${layer_of[$to]}"
    if [ "$toLayer" = "$own" ]; then
      [ "${step_of[$to]}" -le "${step_of[$from]}" ] && continue
    else
      case "$allowed" in *" $toLayer "*) continue ;; esac
    fi
    echo "$file includes $included: $from may not include $to"
    status=1
  done < <(sed -n 's/^#include "\([^"]*\)".*/\1/p' "$file")
done < <(find . -name '*.h' -o -name '*.cpp' | sed 's|^\./||' | sort)
exit $status
