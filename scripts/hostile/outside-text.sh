#!/usr/bin/env bash
# Outside text on the terminal and in the event log: a settings file with a 3 MB unknown key
# holding ESC, a pointer script with a 1 MB token, a board whose names hold terminal escapes
# and bytes that are not UTF-8, a cache folder whose path holds such bytes. Each message stays
# short with no raw ESC, and the events are still written as valid JSON lines.
set -uo pipefail
export SDL_AUDIODRIVER=dummy
cd "$HOSTILE_TMP"
open=0
say() { # closed|open WHAT FIGURE
    echo "$1: $2 ($3)"
    [[ $1 == closed ]] || open=1
}
escapes() { LC_ALL=C grep -c $'\x1b' "$1"; }
# A refusal's message (in FILE, saying WORDS) must be short with no raw ESC: short_message FILE WORDS WHAT
short_message() {
    local bytes raw verdict=open
    bytes=$(wc -c <"$1")
    raw=$(escapes "$1")
    if ((bytes <= 1000 && raw == 0)) && grep -q "$2" "$1"; then
        verdict=closed
    fi
    say $verdict "$3" "message $bytes bytes, $raw raw ESC lines"
}
# Checks each line of an event log is a JSON object in strict UTF-8; prints the bad line count.
bad_event_lines() {
    python3 - "$1" <<'PY'
import json, sys
bad = 0
for raw in open(sys.argv[1], 'rb'):
    try:
        json.loads(raw.decode('utf-8', 'strict'))
    except Exception:
        bad += 1
print(bad)
PY
}

# A settings file with an unknown key of 3 MB holding ESC.
python3 -c 'import json; print(json.dumps({"leaderboard": {"\x1b]0;owned\x07\x1b[2J" + "k" * 3000000: 1}}))' \
    >settings-key.json
"$VELMORA" --headless --frames 1 --data-dir data-key --settings settings-key.json >/dev/null 2>key.err
short_message key.err 'unknown field' "unknown settings key of 3 MB with ESC"

# A pointer script whose first event's frame is a 1 MB token.
{
    echo "screen 1080 1920"
    python3 -c 'import sys; sys.stdout.write("\x1b[2J" + "9x" * 500000 + " down 1 1\n")'
} >pointer.txt
"$VELMORA" --headless --frames 1 --data-dir data-pointer --input pointer.txt >/dev/null 2>pointer.err
short_message pointer.err 'is not a whole number' "pointer script with a 1 MB token"

# A board double: names with terminal escapes and a leading \xff\xfe, then many plain rows.
python3 - <<'PY'
import sys
rows = [b"\x1b]0;owned\x07Title|30|0||d|0", b"\x1b[2JWipe|20|0||d|1", b"\xff\xfeBroken|10|0||d|2"]
rows += [b"Filler%d|1|0||d|%d" % (i, i + 3) for i in range(28000)]
open("board.txt", "wb").write(b"\n".join(rows) + b"\n")
PY
python3 - <<'PY' &
import http.server, socketserver
board = open("board.txt", "rb").read()
class Board(http.server.BaseHTTPRequestHandler):
    def do_GET(self):
        body = board if self.path.endswith("/pipe") else b"OK"
        self.send_response(200)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)
    def log_message(self, *args):
        pass
with socketserver.TCPServer(("127.0.0.1", 0), Board) as server:
    open("port.txt", "w").write(str(server.server_address[1]))
    server.serve_forever()
PY
server=$!
for _ in $(seq 100); do [[ -s port.txt ]] && break; sleep 0.05; done
cat >settings-board.json <<JSON
{"leaderboard": {"base_url": "http://127.0.0.1:$(cat port.txt)/lb/",
 "write_code": "Wr1teC0deWr1teC0deWr1teC0deWr1teC0deWr1teC0d", "read_code": "0123456789abcdef01234567",
 "max_users": 100}}
JSON
printf 'screen 1080 1920\n90 down 965 335\n92 up 965 335\n' >open-board.txt
"$VELMORA" --headless --events --seed 1 --frames 400 --data-dir data-board --settings settings-board.json \
    --input open-board.txt --pref VELMORA_SAVED_USERNAME=Al >board.events 2>board.err
lines=$(wc -l <board.err)
raw=$(escapes board.err)
bad=$(bad_event_lines board.events)
boards=$(grep -c '"event":"leaderboard_board"' board.events)
rows=$(python3 -c '
import json, sys
for raw in open("board.events", "rb"):
    line = json.loads(raw.decode("utf-8", "replace"))
    if line.get("event") == "leaderboard_board":
        print(len(line.get("entries", [])))
        break
else:
    print(0)')
if ((lines == 0 && raw == 0)); then
    say closed "board read with terminal escapes: stderr" "$lines stderr lines, $raw raw ESC lines"
else
    say open "board read with terminal escapes: stderr" "$lines stderr lines, $raw raw ESC lines"
fi
if ((bad == 0 && boards == 1 && rows == 100)); then
    say closed "board name starting \\xff\\xfe in the event log" "$boards board events of $rows rows, $bad bad lines"
else
    say open "board name starting \\xff\\xfe in the event log" "$boards board events of $rows rows, $bad bad lines"
fi

# The name check over that board, as a player types a name in a window (the title screen's
# leaderboard button, then the name field, of the 540 x 960 window): its debug line is off by
# default, and with VELMORA_DEBUG each of its lines is short and escaped.
cat >type-name.sh <<'SH'
"$VELMORA" --events --seed 7 --data-dir "$1" --settings settings-board.json --frames 20000 >"$1.events" 2>"$1.err" &
game=$!
window=$(xdotool search --sync --onlyvisible --name '^Velmora$' | head -n 1)
await() {
    for _ in $(seq 400); do
        grep -q -- "$1" "$2.events" && return 0
        kill -0 "$game" 2>/dev/null || return 1
        sleep 0.05
    done
    return 1
}
await HOME_VIEW "$1" && sleep 1.5
for _ in 1 2 3 4 5; do
    xdotool mousemove --window "$window" 482 793 mousedown 1 sleep 0.1 mouseup 1
    await LEADERBOARD_VIEW "$1" && break
done
sleep 1
xdotool mousemove --window "$window" 270 475 click 1 sleep 0.3 type --delay 20 'Zed'
xdotool key Return
await '"event":"leaderboard_submit"' "$1"
sleep 0.3
kill -TERM "$game"
wait "$game"
SH
if command -v xvfb-run >/dev/null && command -v xdotool >/dev/null; then
    xvfb-run -a -s "-screen 0 1920x1080x24" bash type-name.sh quiet
    VELMORA_DEBUG=1 xvfb-run -a -s "-screen 0 1920x1080x24" bash type-name.sh debug
    quiet=$(wc -l <quiet.err)
    debug=$(grep -c ' Zed$' debug.err)
    raw=$(($(escapes quiet.err) + $(escapes debug.err)))
    longest=$(awk '/ Zed$/ { if (length($0) > n) n = length($0) } END { print n + 0 }' debug.err)
    if grep -q '"event":"leaderboard_submit"' quiet.events && ((quiet == 0 && raw == 0 && debug > 28000 && longest <= 200)); then
        verdict=closed
    else
        verdict=open
    fi
    say $verdict "the name check over a board with terminal escapes" \
        "$quiet stderr lines without the debug log, $debug debug lines of at most $longest bytes, $raw raw ESC lines"
else
    say open "the name check over a board with terminal escapes" "no xvfb-run or xdotool"
fi
kill "$server" 2>/dev/null

# A cache folder whose path holds a byte that is not UTF-8: the screenshot events stay.
XDG_CACHE_HOME="$HOSTILE_TMP/cache"$'\xff' "$VELMORA" --headless --autoplay --events --seed 1 --frames 1200 \
    --data-dir data-cache >cache.events 2>cache.err
shots=$(grep -c '"event":"screenshot"' cache.events)
bad=$(bad_event_lines cache.events)
if ((shots >= 1 && bad == 0)); then
    say closed "cache path with \\xff" "$shots screenshot events, $bad bad lines"
else
    say open "cache path with \\xff" "$shots screenshot events, $bad bad lines"
fi
exit $open
