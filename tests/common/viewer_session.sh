# Shared by the tests that run prtview on a private X server. Source it
# after xvfb.sh: it makes the work folder and the trap that ends prtview and
# Xvfb and removes the folder, whatever way the test ends, and offers the
# checks and look-ups the tests share. prtview's output is expected in
# "$work/out" and "$work/err".

work=$(mktemp -d)
xvfb_pid=""
viewer_pid=""
cleanup() {
  [[ -n "$viewer_pid" ]] && kill "$viewer_pid" 2>/dev/null
  [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM HUP

show_output() {
  {
    echo "--- prtview stdout:"
    cat "$work/out"
    echo "--- prtview stderr:"
    cat "$work/err"
  } >&2
}

viewer_gone() { ! kill -0 "$viewer_pid" 2>/dev/null; }
viewer_printed() { grep -qxF "$1" "$work/out"; }

# After its last window was asked to close, prtview must end within 15 s,
# with status 0.
viewer_ends() {
  wait_until 15 viewer_gone || { show_output; fail "prtview did not end within 15 s of its last window closing"; }
  wait "$viewer_pid"
  local status=$?
  viewer_pid=""
  ((status == 0)) || { show_output; fail "prtview exited with status $status"; }
}

# The X window titled exactly $1 (a pattern), once it is mapped.
window_titled() { timeout 10 xdotool search --sync --onlyvisible --name "^$1\$" | head -n 1; }

# "WIDTH HEIGHT" of an X window, and of a PNG file.
window_size() {
  xdotool getwindowgeometry "$1" | sed -n 's/^ *Geometry: *\([0-9]*\)x\([0-9]*\)/\1 \2/p'
}
png_size() { od -An -tu1 -j16 -N8 "$1" | awk '{ print $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8 }'; }
