# Shared by the tests that run programs on a private X server. Source it
# after defining fail(); it provides wait_until and start_private_xvfb.

# wait_until <seconds> <command...>: retries the command every 0.1 s.
wait_until() {
  local deadline=$((SECONDS + $1))
  shift
  until "$@"; do
    ((SECONDS < deadline)) || return 1
    sleep 0.1
  done
}

# start_private_xvfb <work folder>: starts Xvfb, sets xvfb_pid and exports
# DISPLAY once it accepts connections. Xvfb picks a free display number
# itself and writes it to fd 3 when ready, so parallel runs cannot race for a
# number. It serves until the calling script ends it, however many clients
# come and go in between (-noreset; a server that ended with its last client
# would be gone between two short xdotool calls). Should the script be
# killed before its trap runs, the kernel ends the server with it: setpriv
# asks for SIGTERM when its parent, the script, dies.
start_private_xvfb() {
  local work=$1
  for tool in Xvfb xdotool timeout setpriv; do
    command -v "$tool" >/dev/null || fail "$tool is not installed (scripts/install-deps.sh installs it)"
  done
  setpriv --pdeathsig TERM Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset \
    3>"$work/display" 2>"$work/xvfb.log" &
  xvfb_pid=$!
  _xvfb_ready() {
    kill -0 "$xvfb_pid" 2>/dev/null || fail "Xvfb exited: $(cat "$work/xvfb.log")"
    [[ $(wc -l <"$work/display") -ge 1 ]]
  }
  wait_until 10 _xvfb_ready || fail "Xvfb did not accept connections within 10 s"
  export DISPLAY=":$(head -n 1 "$work/display")"
}
