#!/usr/bin/env bash
# A DNS server that never answers, during a windowed autoplay run that talks to the
# leaderboard (a named player, whose completed level is sent): no frame may wait on a request,
# its resolver included. The run happens in a sandbox (user, mount and network namespaces)
# whose /etc/resolv.conf names a loopback socket that reads nothing. The figure is the longest
# time the game's main thread stood still (its CPU time, sampled every few milliseconds, not
# growing) while a request was open.
set -euo pipefail
: "${VELMORA:?} ${HOSTILE_TMP:?}"
frames=${HTTP_BLOCKING_FRAMES:-1500}
worst_allowed_ms=100

if ! unshare -rmn true 2>/dev/null; then
    echo "open: a frame waits on a silent resolver (no namespaces here to sandbox the DNS server)"
    exit 1
fi

echo "nameserver 127.0.0.1" >"$HOSTILE_TMP/resolv.conf"
cat >"$HOSTILE_TMP/settings.json" <<'JSON'
{
  "leaderboard": {
    "base_url": "http://dreamlo.com/lb/",
    "write_code": "abcdefghijABCDEFGHIJ0123456789abcdefghijKLMN",
    "read_code": "0123456789abcdef01234567",
    "max_users": 100
  }
}
JSON

# Runs the game, writes its events to events.jsonl and prints the longest stand-still (ms) of
# its main thread between the first http request and the last answer (or the run's end).
cat >"$HOSTILE_TMP/watch.py" <<'PY'
import json, os, socket, subprocess, sys, threading, time

dns = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
dns.bind(("127.0.0.1", 53))  # never read: every query goes unanswered

game = subprocess.Popen(sys.argv[1:], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
events = []
open_requests = [0]
window = [None, None]  # wall times: first request, last answer

def read_events():
    with open(os.environ["EVENTS"], "w") as log:
        for line in game.stdout:
            log.write(line)
            try:
                event = json.loads(line)
            except ValueError:
                continue
            if event.get("event") == "http":
                now = time.monotonic()
                if event.get("op") == "request":
                    open_requests[0] += 1
                    if window[0] is None:
                        window[0] = now
                elif event.get("op") == "done":
                    open_requests[0] -= 1
                    window[1] = now

reader = threading.Thread(target=read_events)
reader.start()
stat = f"/proc/{game.pid}/task/{game.pid}/schedstat"
samples = []  # (wall time, main thread's CPU ns)
while game.poll() is None:
    try:
        with open(stat) as f:
            samples.append((time.monotonic(), int(f.read().split()[0])))
    except (OSError, ValueError):
        break
    time.sleep(0.005)
reader.join()
start = window[0] if window[0] is not None else float("inf")
end = window[1] if open_requests[0] == 0 and window[1] is not None else float("inf")
worst = 0.0
still_since = None
for (t0, cpu0), (t1, cpu1) in zip(samples, samples[1:]):
    if cpu1 == cpu0:
        still_since = t0 if still_since is None else still_since
        if t1 >= start and still_since <= end:
            worst = max(worst, t1 - still_since)
    else:
        still_since = None
print(f"{worst * 1000:.0f} {0 if window[0] is None else 1} {game.returncode}")
PY

export SDL_AUDIODRIVER=dummy EVENTS="$HOSTILE_TMP/events.jsonl"
read -r worst_ms requested status < <(unshare -rmn sh -c '
    ip link set lo up && mount --bind "$1/resolv.conf" /etc/resolv.conf && shift &&
    exec xvfb-run -a -s "-screen 0 1920x1080x24" python3 "$@"' sandbox "$HOSTILE_TMP" \
    "$HOSTILE_TMP/watch.py" "$VELMORA" --autoplay --events --frames "$frames" \
    --data-dir "$HOSTILE_TMP/data" --settings "$HOSTILE_TMP/settings.json" --pref VELMORA_SAVED_USERNAME=Probe)

requests=$(grep -c '"event":"http","op":"request"' "$EVENTS" || true)
if [[ $status != 0 || $requested != 1 ]]; then
    echo "open: a frame waits on a silent resolver (the run failed or sent no request: status $status, $requests requests)"
    exit 1
fi
if ((worst_ms < worst_allowed_ms)); then
    echo "closed: no frame waits on a silent resolver (longest stand-still ${worst_ms} ms over $requests requests)"
else
    echo "open: a frame waits on a silent resolver (longest stand-still ${worst_ms} ms over $requests requests)"
    exit 1
fi
