#!/bin/bash
# The first load in a process, ours and a plain Qt widget panel's, run in
# turns so that both meet the same load on the machine; prints the medians.
#
#   bench/side_by_side.sh PEER [RUNS] [ELEMENTS...]
#
# PEER is the Qt peer program built outside this project (its source and its
# build line: shared/peers/qt_panel_peer.cpp; it needs Qt 5, which this
# project does not). Run after `make bench` has built build/release.
set -euo pipefail
peer=$1
runs=${2:-11}
shift 2 || shift $#
sizes=("${@:-200 1000 2000 20000}")
build=$(cd "$(dirname "$0")/.." && pwd)/build/release
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT

median() { sort -g | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }

printf '%-9s %12s %12s %12s %12s %8s\n' elements "peer ms" "ours ms" "ours cpu" "ours thread" ratio
for n in ${sizes[*]}; do
  "$build/bench/write_peer_panel" "$n" "$folder/panel$n.tvp"
  : > "$folder/peer" && : > "$folder/ours"
  for ((i = 0; i < runs; i++)); do
    "$peer" load "$n" 2>/dev/null | sed -n 's/.*: \([0-9.]*\) ms.*/\1/p' >> "$folder/peer"
    "$build/bench/first_load" "$build/lib/prtapi.so" "$folder/panel$n.tvp" >> "$folder/ours"
  done
  p=$(median < "$folder/peer")
  w=$(awk '{print $2}' "$folder/ours" | median)
  c=$(awk '{print $5}' "$folder/ours" | median)
  t=$(awk '{print $8}' "$folder/ours" | median)
  printf '%-9s %12s %12s %12s %12s %8s\n' "$n" "$p" "$w" "$c" "$t" "$(awk -v p="$p" -v w="$w" 'BEGIN {printf "%.1f", p / w}')"
done
