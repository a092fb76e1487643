#!/usr/bin/env bash
# prtview on a private Xvfb server: two panels show as two X windows titled
# after their files and sized to their frames, showing the same pixels as the
# PNG renderer draws; closing one leaves prtview running, closing the last
# ends it with status 0.
# Usage: run_xvfb_prtview_test.sh <prtview> <prtview_x11_close> <prtview_x11_matches_png>
set -u

fail() {
  echo "prtview_x11_windows: FAIL: $*" >&2
  exit 1
}

# shellcheck source=../common/xvfb.sh
source "$(dirname "$0")/../common/xvfb.sh"

prtview=${1:-}
close_window=${2:-}
matches_png=${3:-}
[[ -x "$prtview" && -x "$close_window" && -x "$matches_png" ]] ||
  fail "usage: $0 <prtview> <prtview_x11_close> <prtview_x11_matches_png>"

# shellcheck source=../common/viewer_session.sh
source "$(dirname "$0")/../common/viewer_session.sh"

printf 'VPanel 20 300 200 10 120 200 "First"\n0 0 0\n0\n%s\n%s\n' \
  'ElemST 20 20 120 40 red 1 1 255 16777215 -16 0 0 0 700 0 0 0 0 0 0 0 0 "Arial""On the screen"' \
  'ElemFrame 10 80 200 100 box 0 65535 -12 0 0 0 400 0 0 0 0 0 0 0 0 "Arial""Frame"' >"$work/first.tvp"
printf 'VPanel 20 120 80 200 120 10 "Second"\n0 0 0\n0\n' >"$work/second.tvp"

start_private_xvfb "$work"

# The frames' sizes as the PNG renderer makes them, for comparison.
"$prtview" --png "$work/size.png" "$work/first.tvp" "$work/second.tvp" >"$work/out" 2>"$work/err" ||
  { show_output; fail "prtview --png failed"; }
first_size=$(png_size "$work/size.png")
second_size=$(png_size "$work/size-2.png")

"$prtview" "$work/first.tvp" "$work/second.tvp" >"$work/out" 2>"$work/err" &
viewer_pid=$!

first=$(window_titled first.tvp)
[[ -n "$first" ]] || { show_output; fail "no X window titled first.tvp"; }
second=$(window_titled second.tvp)
[[ -n "$second" ]] || { show_output; fail "no X window titled second.tvp"; }
[[ "$first" != "$second" ]] || fail "both panels share one X window"
[[ "$(window_size "$first")" == "$first_size" ]] ||
  fail "first.tvp is $(window_size "$first"), its frame is $first_size"
[[ "$(window_size "$second")" == "$second_size" ]] ||
  fail "second.tvp is $(window_size "$second"), its frame is $second_size"

# The X window shows exactly what the PNG renderer drew (once presented).
same_pixels() { "$matches_png" "$first" "$work/size.png" >"$work/match" 2>&1; }
wait_until 10 same_pixels || { cat "$work/match" >&2; fail "first.tvp on the screen differs from its PNG"; }

"$close_window" "$first" || fail "could not ask first.tvp to close"
gone() { ! xdotool search --onlyvisible --name '^first\.tvp$' >/dev/null; }
wait_until 10 gone || { show_output; fail "first.tvp did not close within 10 s"; }
sleep 0.5
kill -0 "$viewer_pid" 2>/dev/null || { show_output; fail "prtview ended with a window still open"; }

"$close_window" "$second" || fail "could not ask second.tvp to close"
viewer_ends
[[ ! -s "$work/out" && ! -s "$work/err" ]] || { show_output; fail "prtview printed something"; }
echo "prtview_x11_windows: PASS"
