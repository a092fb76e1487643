#!/usr/bin/env bash
# prtview shows the example panel of input controls on a private Xvfb
# server: the X window shows what the PNG renderer draws; a click on the
# Power switch and a press and release of the Start button reach the host,
# which prints them as NAME := VALUE; and a --set of the switch's symbol
# changes the switch's pixels in the X window.
# Usage: run_xvfb_controls_test.sh <prtview> <prtview_x11_close> <prtview_x11_matches_png> <examples folder>
set -u

fail() {
  echo "prtview_x11_controls: FAIL: $*" >&2
  exit 1
}

# shellcheck source=../common/xvfb.sh
source "$(dirname "$0")/../common/xvfb.sh"

prtview=${1:-}
close_window=${2:-}
matches_png=${3:-}
examples=${4:-}
[[ -x "$prtview" && -x "$close_window" && -x "$matches_png" && -f "$examples/controls.tvp" ]] ||
  fail "usage: $0 <prtview> <prtview_x11_close> <prtview_x11_matches_png> <examples folder>"

readonly PANEL="$examples/controls.tvp"
readonly SYMBOLS="$examples/controls.sym"
readonly PANEL_WIDTH=480 PANEL_HEIGHT=330
# Client points of the panel: the Power switch and the Start button.
readonly SWITCH_X=42 SWITCH_Y=174 BUTTON_X=67 BUTTON_Y=74

# shellcheck source=../common/viewer_session.sh
source "$(dirname "$0")/../common/viewer_session.sh"

# Starts prtview on the panel with extra options, waits for its window and
# checks that it shows `expected` (a PNG); sets viewer_pid and window.
show_panel() {
  local expected=$1
  shift
  "$prtview" --symbols "$SYMBOLS" "$@" "$PANEL" >"$work/out" 2>"$work/err" &
  viewer_pid=$!
  window=$(window_titled 'controls\.tvp')
  [[ -n "$window" ]] || { show_output; fail "no X window titled controls.tvp"; }
  same_pixels() { "$matches_png" "$window" "$expected" >"$work/match" 2>&1; }
  wait_until 10 same_pixels || { cat "$work/match" >&2; fail "the X window differs from $(basename "$expected")"; }
}

close_panel() {
  "$close_window" "$window" || fail "could not ask controls.tvp to close"
  viewer_ends
}

# The pictures the PNG renderer draws, with the switch off and on.
"$prtview" --symbols "$SYMBOLS" --png "$work/off.png" "$PANEL" >"$work/out" 2>"$work/err" ||
  { show_output; fail "prtview --png failed"; }
"$prtview" --symbols "$SYMBOLS" --set EnvVar:Power=1 --png "$work/on.png" "$PANEL" >"$work/out" 2>"$work/err" ||
  { show_output; fail "prtview --png --set failed"; }
cmp -s "$work/off.png" "$work/on.png" && fail "--set EnvVar:Power=1 changed nothing in the picture"
read -r frame_width frame_height < <(png_size "$work/off.png")
# The frame's border is as wide on every side but the top, which adds the caption.
left=$(((frame_width - PANEL_WIDTH) / 2))
top=$((frame_height - PANEL_HEIGHT - left))

start_private_xvfb "$work"

show_panel "$work/off.png"
xdotool mousemove --window "$window" $((left + SWITCH_X)) $((top + SWITCH_Y)) click 1 ||
  fail "xdotool could not click the switch"
wait_until 10 viewer_printed "EnvVar:Power := 1" || { show_output; fail "the switch's click did not reach the host"; }
xdotool mousemove --window "$window" $((left + BUTTON_X)) $((top + BUTTON_Y)) mousedown 1 ||
  fail "xdotool could not press the button"
wait_until 10 viewer_printed "EnvVar:Start := 1" || { show_output; fail "the button's press did not reach the host"; }
xdotool mouseup 1 || fail "xdotool could not release the button"
wait_until 10 viewer_printed "EnvVar:Start := 0" || { show_output; fail "the button's release did not reach the host"; }
close_panel
readonly EXPECTED_ENTRIES="EnvVar:Power := 1
EnvVar:Start := 1
EnvVar:Start := 0"
[[ "$(cat "$work/out")" == "$EXPECTED_ENTRIES" ]] || { show_output; fail "want exactly these entries:
$EXPECTED_ENTRIES"; }

show_panel "$work/on.png" --set EnvVar:Power=1
close_panel
echo "prtview_x11_controls: PASS"
