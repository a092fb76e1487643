#!/usr/bin/env bash
# prtview shows the hosted controls of examples/activex.tvp on a private
# Xvfb server; a click on the first gauge with xdotool changes its value,
# and prtview prints the value that reached its host.
# Usage: run_xvfb_activex_test.sh <prtview> <prtview_x11_close> <activex.tvp> <activex.sym>
set -u

fail() {
  echo "x11_activex: FAIL: $*" >&2
  exit 1
}

# shellcheck source=../common/xvfb.sh
source "$(dirname "$0")/../common/xvfb.sh"

prtview=${1:-}
close_window=${2:-}
panel=${3:-}
symbols=${4:-}
[[ -x "$prtview" && -x "$close_window" && -f "$panel" && -f "$symbols" ]] ||
  fail "usage: $0 <prtview> <prtview_x11_close> <activex.tvp> <activex.sym>"

# The panel's client size, and the speed gauge's place in it (activex.tvp).
readonly PANEL_WIDTH=430 PANEL_HEIGHT=250
readonly GAUGE_X=150 GAUGE_Y=44 GAUGE_WIDTH=266 GAUGE_HEIGHT=30
# Three quarters along the gauge's bar (it starts 2 pixels in on each side).
readonly CLICK_X=$((GAUGE_X + 2 + (GAUGE_WIDTH - 4) * 3 / 4)) CLICK_Y=$((GAUGE_Y + GAUGE_HEIGHT / 2))

# shellcheck source=../common/viewer_session.sh
source "$(dirname "$0")/../common/viewer_session.sh"

start_private_xvfb "$work"

"$prtview" --symbols "$symbols" "$panel" >"$work/out" 2>"$work/err" &
viewer_pid=$!

window=$(window_titled 'activex\.tvp')
[[ -n "$window" ]] || { show_output; fail "no X window titled activex.tvp"; }

# The frame's borders are alike on three sides; the caption lies above.
read -r width height < <(window_size "$window")
border=$(((width - PANEL_WIDTH) / 2))
top=$((height - PANEL_HEIGHT - border))
xdotool mousemove --window "$window" $((border + CLICK_X)) $((top + CLICK_Y)) click 1 || fail "xdotool could not click"

entered() { grep -q '^EnvVar:Speed := ' "$work/out"; }
wait_until 10 entered || { show_output; fail "no value of EnvVar:Speed printed within 10 s of the click"; }
value=$(sed -n 's/^EnvVar:Speed := //p' "$work/out" | head -n 1)
awk -v v="$value" 'BEGIN { exit !(v > 74 && v < 76) }' || { show_output; fail "the click entered $value, not three quarters of 0 to 100"; }

"$close_window" "$window" || fail "could not ask activex.tvp to close"
viewer_ends
echo "x11_activex: PASS (EnvVar:Speed := $value)"
