#!/usr/bin/env bash
# Starts a private Xvfb server, shows the X11 click probe on it, double-clicks
# the right button, types and clicks inside the probe's child window with
# xdotool, and checks what the display showed and what the probe received.
# Usage: run_xvfb_click_test.sh <path to x11_click_probe>
set -u

readonly TITLE='prtwin x11 click probe'
# Window point (75,70) is the child's client point (25,30). The right double
# click recolours the child; F1 makes the probe report what the display shows.
# "." has no virtual key, so it arrives as a character alone.
readonly FIRST_FRAME='SHOWN child=2060c0 top=ffffff'
readonly DOUBLE_CLICK='RBUTTONDBLCLK hwnd=child x=25 y=30'
readonly EXPECTED_OUTPUT="$FIRST_FRAME
READY
RBUTTONDOWN hwnd=child x=25 y=30
$DOUBLE_CLICK
KEYDOWN vk=0x70
SHOWN child=c04010 top=ffffff
KEYDOWN vk=0x41
CHAR a
KEYDOWN vk=0x37
CHAR 7
CHAR .
CLICK hwnd=child x=25 y=30"

fail() {
  echo "x11_click: FAIL: $*" >&2
  exit 1
}

# shellcheck source=../common/xvfb.sh
source "$(dirname "$0")/../common/xvfb.sh"

probe=${1:-}
[[ -x "$probe" ]] || fail "usage: $0 <x11_click_probe> (not an executable: '$probe')"

work=$(mktemp -d)
xvfb_pid=""
probe_pid=""
cleanup() {
  [[ -n "$probe_pid" ]] && kill "$probe_pid" 2>/dev/null
  [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM HUP

show_probe_output() {
  {
    echo "--- probe stdout:"
    cat "$work/out"
    echo "--- probe stderr:"
    cat "$work/err"
  } >&2
}

probe_printed() {
  grep -qxF "$1" "$work/out" && return 0
  kill -0 "$probe_pid" 2>/dev/null || { show_probe_output; fail "the probe exited before printing '$1'"; }
  return 1
}

probe_gone() { ! kill -0 "$probe_pid" 2>/dev/null; }

start_private_xvfb "$work"

"$probe" >"$work/out" 2>"$work/err" &
probe_pid=$!
wait_until 15 probe_printed READY || { show_probe_output; fail "the probe did not print READY within 15 s"; }
grep -qxF "$FIRST_FRAME" "$work/out" ||
  { show_probe_output; fail "the display does not show the first frame: want '$FIRST_FRAME'"; }

window=$(timeout 5 xdotool search --sync --name "^${TITLE}\$" | head -n 1)
[[ -n "$window" ]] || { show_probe_output; fail "no X window titled '$TITLE'"; }
xdotool mousemove --window "$window" 75 70 click --repeat 2 --delay 100 3 || fail "xdotool could not click"
# The recoloured child must reach the display once the double click is handled,
# before any further X event arrives.
wait_until 10 probe_printed "$DOUBLE_CLICK" || { show_probe_output; fail "no right double click within 10 s"; }
xdotool key F1 a 7 period click 1 || fail "xdotool could not type and click"

wait_until 25 probe_gone || { show_probe_output; fail "the probe did not exit within 25 s of the click"; }
wait "$probe_pid"
status=$?
probe_pid=""
((status == 0)) || { show_probe_output; fail "the probe exited with status $status"; }
[[ "$(cat "$work/out")" == "$EXPECTED_OUTPUT" ]] || { show_probe_output; fail "want this output:
$EXPECTED_OUTPUT"; }
echo "x11_click: PASS"
