#!/usr/bin/env bash
# prtview shows the example panel of value fields on a private Xvfb server:
# 42 typed into the integer field and Return reach the host, which prints
# EnvVar:Count := 42; 0x1F typed into the hexadecimal field of the same
# symbol reaches it when a click leaves the field; nothing else reaches it.
# Usage: run_xvfb_values_test.sh <prtview> <prtview_x11_close> <examples folder>
set -u

fail() {
  echo "prtview_x11_values: FAIL: $*" >&2
  exit 1
}

# shellcheck source=../common/xvfb.sh
source "$(dirname "$0")/../common/xvfb.sh"

prtview=${1:-}
close_window=${2:-}
examples=${3:-}
[[ -x "$prtview" && -x "$close_window" && -f "$examples/values.tvp" ]] ||
  fail "usage: $0 <prtview> <prtview_x11_close> <examples folder>"

readonly PANEL="$examples/values.tvp"
readonly SYMBOLS="$examples/values.sym"
readonly PANEL_WIDTH=480 PANEL_HEIGHT=330
# Client points of the panel: the decimal and the hexadecimal Count field.
readonly DECIMAL_X=160 DECIMAL_Y=69 HEX_X=256 HEX_Y=69

# shellcheck source=../common/viewer_session.sh
source "$(dirname "$0")/../common/viewer_session.sh"

# Clicks a client point of the panel, then empties the field there: End,
# then Backspace over whatever it held.
clear_field_at() {
  xdotool mousemove --window "$window" $((left + $1)) $((top + $2)) click 1 ||
    fail "xdotool could not click the field at $1,$2"
  xdotool key --delay 20 End $(printf 'BackSpace %.0s' {1..12}) || fail "xdotool could not empty the field"
}

"$prtview" --symbols "$SYMBOLS" --png "$work/panel.png" "$PANEL" >"$work/out" 2>"$work/err" ||
  { show_output; fail "prtview --png failed"; }
read -r frame_width frame_height < <(png_size "$work/panel.png")
# The frame's border is as wide on every side but the top, which adds the caption.
left=$(((frame_width - PANEL_WIDTH) / 2))
top=$((frame_height - PANEL_HEIGHT - left))

start_private_xvfb "$work"

"$prtview" --symbols "$SYMBOLS" "$PANEL" >"$work/out" 2>"$work/err" &
viewer_pid=$!
window=$(window_titled 'values\.tvp')
[[ -n "$window" ]] || { show_output; fail "no X window titled values.tvp"; }

clear_field_at $DECIMAL_X $DECIMAL_Y
xdotool type --delay 20 42 && xdotool key Return || fail "xdotool could not type into the field"
wait_until 10 viewer_printed "EnvVar:Count := 42" || { show_output; fail "42 and Return did not reach the host"; }

clear_field_at $HEX_X $HEX_Y
xdotool type --delay 20 0x1F || fail "xdotool could not type into the hexadecimal field"
xdotool mousemove --window "$window" $((left + DECIMAL_X)) $((top + DECIMAL_Y)) click 1 ||
  fail "xdotool could not click away from the hexadecimal field"
wait_until 10 viewer_printed "EnvVar:Count := 31" || { show_output; fail "leaving the hexadecimal field sent nothing"; }

"$close_window" "$window" || fail "could not ask values.tvp to close"
viewer_ends
# Leaving a field commits it again, so a value may be printed more than once;
# nothing else may be.
unexpected=$(grep -vxF -e "EnvVar:Count := 42" -e "EnvVar:Count := 31" "$work/out")
[[ -z "$unexpected" ]] || { show_output; fail "the host got values nobody typed: $unexpected"; }
echo "prtview_x11_values: PASS"
