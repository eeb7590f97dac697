#!/usr/bin/env bash
# Runs the README's first command (`bash scripts/run-main.sh`) as a new user would, on a virtual X
# server of its own with a temporary home, install root and XDG folders. Passes when the main
# program's first window is mapped and the reference service answers a request; then it ends both
# with SIGTERM and checks that no process of the run is left. The service listens on its fixed
# port 8090, which must be free (it is on CI).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/release-build.sh

work=$(mktemp -d)
log=$work/run-main.log
display_pid=
run_pid=
finish() {
  if [[ -n $run_pid ]] && ps -o pid= -s "$run_pid" >/dev/null; then kill -KILL -- -"$run_pid" 2>/dev/null || true; fi
  if [[ -n $display_pid ]]; then kill -TERM "$display_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap finish EXIT
fail() {
  echo "smoke test of scripts/run-main.sh failed: $*" >&2
  echo "-- last lines of its output:" >&2
  tail -n 40 "$log" >&2 || true
  exit 1
}

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
display_pid=$!
for _ in $(seq 100); do [[ -s $work/display ]] && break; sleep 0.1; done
[[ -s $work/display ]] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
display=:$(head -n 1 "$work/display")

# One main program runs per machine (a second one ends at once): wait while another one runs.
lock="/tmp/vindara-{8e27d4c1-5b90-4f36-a7e2-3c91d5b06f28}.lock"
if [[ -e $lock ]] && ! flock -w 60 "$lock" true; then fail "another main program has run on this machine for a minute"; fi

# The compiler cache stays the user's although HOME and the XDG folders are temporary.
ccache_dir=$(ccache -k cache_dir 2>/dev/null || true)
mkdir -p "$work"/{home,install,data,config,cache,state}
env -u WAYLAND_DISPLAY -u DBUS_SESSION_BUS_ADDRESS -u QT_QPA_PLATFORM \
  ${ccache_dir:+CCACHE_DIR="$ccache_dir"} \
  DISPLAY="$display" HOME="$work/home" VINDARA_HOME="$work/install" XDG_DATA_HOME="$work/data" \
  XDG_CONFIG_HOME="$work/config" XDG_CACHE_HOME="$work/cache" XDG_STATE_HOME="$work/state" \
  setsid bash scripts/run-main.sh >"$log" 2>&1 </dev/null &
run_pid=$!

# The build comes first and may take long on a fresh clone; the window then has a minute.
mapped() {
  local id
  id=$(xwininfo -display "$display" -root -children 2>/dev/null | awk '/"vindara": \("vindara"/ {print $1; exit}')
  [[ -n $id ]] && xwininfo -display "$display" -id "$id" 2>/dev/null | grep -q "Map State: IsViewable"
}
started=
until mapped; do
  if ! kill -0 "$run_pid" 2>/dev/null; then
    wait "$run_pid" && status=0 || status=$?
    run_pid=
    fail "it ended (status $status) before the main program's window was mapped"
  fi
  if [[ -z $started && -x $release_build/stage/bin/vindara ]]; then started=$SECONDS; fi
  if [[ -n $started ]] && (( SECONDS - started > 60 )); then fail "no window \"vindara\" was mapped"; fi
  sleep 0.5
done
echo "-- the main program's window is mapped"

python3 - <<'PY' || fail "the reference service did not answer on 127.0.0.1:8090"
import time, urllib.request
envelope = ('<?xml version="1.0" encoding="UTF-8"?>'
            '<SOAP-ENV:Envelope xmlns:SOAP-ENV="http://schemas.xmlsoap.org/soap/envelope/" '
            'xmlns:ns2="urn:VindaraWebService"><SOAP-ENV:Body>'
            '<ns2:vindping><userid></userid></ns2:vindping></SOAP-ENV:Body></SOAP-ENV:Envelope>')
deadline = time.monotonic() + 30
while True:
    try:
        request = urllib.request.Request("http://127.0.0.1:8090/cgi-bin/varaveravudiv.cgi",
                                         envelope.encode(), {"Content-Type": "text/xml", "SOAPAction": '""'})
        with urllib.request.urlopen(request, timeout=5) as answer:
            if b"vindpingResponse" in answer.read():
                break
    except OSError:
        pass
    if time.monotonic() > deadline:
        raise SystemExit(1)
    time.sleep(0.5)
PY
echo "-- the reference service answers"

# The processes of the run that have not ended (the run's own shell, once ended, waits to be reaped).
living() { ps -o pid=,stat=,args= -s "$run_pid" | awk '$2 !~ /^Z/'; }
kill -TERM -- -"$run_pid"
for _ in $(seq 200); do [[ -z $(living) ]] && break; sleep 0.1; done
left=$(living)
[[ -z $left ]] || fail "processes are left 20 s after SIGTERM: $left"
wait "$run_pid" || true
run_pid=
echo "-- both ended on SIGTERM; no process is left"
