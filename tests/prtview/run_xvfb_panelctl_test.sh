#!/usr/bin/env bash
# prtview on a private Xvfb server with the panel-level controls and real
# dialogs:
#  1. a panel file with a bad line shows the reader's message box as an X
#     window; a click on its Cancel button stops the reading, so the element
#     after the bad line is missing while the one before it works;
#  2. a click on a panel control button opens the panel it lists in an X
#     window of its own;
#  3. the recorder's Save button shows the file accept dialog; Browse opens
#     the file dialog, a name typed into it and Enter write the recorder
#     file there.
# Usage: run_xvfb_panelctl_test.sh <prtview> <prtview_x11_close>
set -u

fail() {
  echo "prtview_x11_panelctl: FAIL: $*" >&2
  exit 1
}

# shellcheck source=../common/xvfb.sh
source "$(dirname "$0")/../common/xvfb.sh"

prtview=${1:-}
close_window=${2:-}
[[ -x "$prtview" && -x "$close_window" ]] || fail "usage: $0 <prtview> <prtview_x11_close>"

# shellcheck source=../common/viewer_session.sh
source "$(dirname "$0")/../common/viewer_session.sh"

# Clicks the client point X,Y of a panel frame whose panel is PANEL_WIDTH x
# PANEL_HEIGHT: the frame's borders are alike on three sides, the caption
# lies above.
click_panel() {
  local window=$1 panel_width=$2 panel_height=$3 x=$4 y=$5 width height border top
  read -r width height < <(window_size "$window")
  border=$(((width - panel_width) / 2))
  top=$((height - panel_height - border))
  xdotool mousemove --window "$window" $((border + x)) $((top + y)) click 1 || fail "xdotool could not click"
}

# Message boxes and dialogs lay their buttons out at the bottom: a box with
# two buttons has them centred side by side, 75 x 23 pixels, 6 apart, 12
# above the client area's bottom edge.
click_second_of_two_buttons() {
  local width height
  read -r width height < <(window_size "$1")
  xdotool mousemove --window "$1" $((width / 2 + 3 + 37)) $((height - 3 - 12 - 11)) click 1 || fail "xdotool could not click"
}

finish_viewer() {
  for window in "$@"; do "$close_window" "$window" 2>/dev/null; done
  viewer_ends
}

readonly FONT='-13 0 0 0 400 0 0 0 0 0 0 0 0 "Arial"'
start_private_xvfb "$work"

# --- 1. a bad line, cancelled ----------------------------------------------------
{
  printf 'VPanel 20 200 120 255 0 255 "Bad"\n236 236 236\n0\n'
  printf 'ElemBN 10 10 80 30 before EnvVar:Before 0 0 0 %s "Before"\n' "$FONT"
  printf 'ElemNoSuchKind 1 2 3 4\n'
  printf 'ElemBN 10 60 80 30 after EnvVar:After 0 0 0 %s "After"\n' "$FONT"
} >"$work/bad.tvp"

"$prtview" "$work/bad.tvp" >"$work/out" 2>"$work/err" &
viewer_pid=$!
box=$(window_titled 'Error in panel file')
[[ -n "$box" ]] || { show_output; fail "no message box window for the bad line"; }
click_second_of_two_buttons "$box"
panel=$(window_titled bad.tvp)
[[ -n "$panel" ]] || { show_output; fail "no panel window after the message box was cancelled"; }
click_panel "$panel" 200 120 50 75  # where the element after the bad line would be
click_panel "$panel" 200 120 50 25
pressed() { grep -q '^EnvVar:Before := ' "$work/out"; }
wait_until 10 pressed || { show_output; fail "the button before the bad line did not work"; }
! grep -q '^EnvVar:After' "$work/out" || { show_output; fail "reading went on after Cancel"; }
finish_viewer "$panel"

# --- 2. a panel control button opens a panel in a new window -----------------------
printf 'VPanel 20 160 60 255 0 255 "Other"\n236 236 236\n0\n' >"$work/other.tvp"
{
  printf 'VPanel 20 200 60 255 0 255 "Main"\n236 236 236\n0\n'
  printf 'ElemPanelCtrlBN 10 10 120 30 open %s 0"Open other"\n' "$FONT"
  printf '<VFileName V4 QL> 0 "other.tvp" \n~\n'
} >"$work/main.tvp"

"$prtview" "$work/main.tvp" >"$work/out" 2>"$work/err" &
viewer_pid=$!
main=$(window_titled main.tvp)
[[ -n "$main" ]] || { show_output; fail "no X window titled main.tvp"; }
click_panel "$main" 200 60 70 25
other=$(window_titled other.tvp)
[[ -n "$other" && "$other" != "$main" ]] || { show_output; fail "the button did not open other.tvp in a window of its own"; }
finish_viewer "$other" "$main"

# --- 3. the recorder's Save, with the file chosen in the file dialog ---------------
{
  printf 'VPanel 20 200 80 255 0 255 "Recorder"\n236 236 236\n0\n'
  printf 'ElemPanelRecorder 10 10 45 42 rec <VFileName V4 QL> 0 "first.asc" <VFileName V4 QL> 0 "first.asc" 0 1 0 0 0 0 0\n'
  printf 'ElemEdit 80 10 100 24 gear EnvVar:Gear 0 0 0 :0 0 0 1 2 16777215 0 0 %s 0 0 0 0 %s %s""\n' "$FONT" "$FONT" "$FONT"
} >"$work/rec.tvp"

"$prtview" --set EnvVar:Gear=7 "$work/rec.tvp" >"$work/out" 2>"$work/err" &
viewer_pid=$!
recorder=$(window_titled rec.tvp)
[[ -n "$recorder" ]] || { show_output; fail "no X window titled rec.tvp"; }
click_panel "$recorder" 200 80 32 20  # Save
accept=$(window_titled 'Panel Recorder File')
[[ -n "$accept" ]] || { show_output; fail "Save showed no file accept dialog"; }
click_panel "$accept" 340 108 60 86  # Browse
chooser=$(window_titled Open)
[[ -n "$chooser" ]] || { show_output; fail "Browse showed no file dialog"; }
xdotool type --window "$chooser" "typed.asc" || fail "xdotool could not type"
# Enter closes the dialog on its press: the release finds no window, which
# xdotool reports.
xdotool key --window "$chooser" Return 2>/dev/null
written() { [[ -s "$work/typed.asc" ]]; }
wait_until 10 written || { show_output; fail "the recorder did not write the file typed into the dialog"; }
[[ "$(cat "$work/typed.asc")" == $'0.0 EnvVar:Gear := 7\r' ]] || fail "the recorder wrote: $(od -c "$work/typed.asc")"
[[ ! -e "$work/first.asc" ]] || fail "the recorder also wrote the file of the panel file"
finish_viewer "$recorder"

echo "prtview_x11_panelctl: PASS"
