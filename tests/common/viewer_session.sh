# Shared by the tests that run prtview on a private X server. Source it
# after xvfb.sh: it makes the work folder and the trap that ends prtview and
# Xvfb and removes the folder, whatever way the test ends. prtview's output
# is expected in "$work/out" and "$work/err".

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
