#!/usr/bin/env bash
# Bounded reads: what the game reads from files, the board, stored settings and the deployment
# is bounded, refused with its reason, or read tolerantly. Runs in about a minute.
set -uo pipefail
: "${VELMORA:?}" "${HOSTILE_TMP:?}"
cd "$(dirname "${BASH_SOURCE[0]}")/../.."
content="$PWD/content"
tmp="$HOSTILE_TMP"
failed=0
say() { # say closed|open WHAT
    echo "$1: $2"
    [[ "$1" == closed ]] || failed=1
}
# measure OUT CMD...: runs CMD (at most 60 s), output to OUT; sets secs, peak_mb and code.
measure() {
    local out="$1"
    shift
    /usr/bin/time -f "%e %M" -o "$tmp/time" timeout 60 "$@" >"$out" 2>&1
    code=$?
    read -r secs peak_kb < <(tail -1 "$tmp/time") || { secs=60; peak_kb=0; }
    peak_mb=$((peak_kb / 1024))
}
export SDL_AUDIODRIVER=dummy

# --input: a 3 GiB sparse file and a FIFO are refused before they are read.
truncate -s 3G "$tmp/huge.pointer"
measure "$tmp/out" "$VELMORA" --headless --frames 1 --data-dir "$tmp/d1" --input "$tmp/huge.pointer"
if [[ $code -ne 0 ]] && grep -q "above the bound" "$tmp/out" && [[ $peak_mb -lt 300 ]]; then
    say closed "a 3 GiB --input file is refused as too large (${secs} s, ${peak_mb} MB)"
else
    say open "a 3 GiB --input file (${secs} s, ${peak_mb} MB, exit $code: $(head -c 120 "$tmp/out"))"
fi
mkfifo "$tmp/pipe.pointer"
ln -s "$tmp/pipe.pointer" "$tmp/link.pointer"
for fifo in pipe link; do
    measure "$tmp/out" "$VELMORA" --headless --frames 1 --data-dir "$tmp/d1" --input "$tmp/$fifo.pointer"
    if [[ $code -ne 0 && $code -ne 124 ]] && grep -q "named pipe" "$tmp/out"; then
        say closed "a FIFO --input ($fifo) is refused as a named pipe (${secs} s)"
    else
        say open "a FIFO --input ($fifo) (${secs} s, exit $code: $(head -c 120 "$tmp/out"))"
    fi
done

# A board double on the loopback address: serves board.txt to a read, "OK" to an add.
cat >"$tmp/double.py" <<'PY'
import http.server, sys, os
folder = sys.argv[1]
class Board(http.server.BaseHTTPRequestHandler):
    def do_GET(self):
        body = open(os.path.join(folder, "board.txt"), "rb").read() if self.path.endswith("/pipe") else b"OK"
        self.send_response(200)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        try:
            self.wfile.write(body)
        except OSError:
            pass  # a client that took what it keeps and went
    def log_message(self, *args):
        pass
server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Board)
open(os.path.join(folder, "port"), "w").write(str(server.server_address[1]))
server.serve_forever()
PY
: >"$tmp/board.txt"
python3 "$tmp/double.py" "$tmp" 2>/dev/null &
double=$!
trap 'kill $double 2>/dev/null' EXIT
for _ in $(seq 50); do [[ -s "$tmp/port" ]] && break; sleep 0.1; done
read_code=0123456789abcdef01234567
write_code=Wr1teC0deWr1teC0deWr1teC0deWr1teC0deWr1teC0d
cat >"$tmp/settings.json" <<JSON
{"leaderboard": {"base_url": "http://127.0.0.1:$(cat "$tmp/port")/lb/", "write_code": "$write_code", "read_code": "$read_code"}}
JSON
printf 'screen 1080 1920\n90 down 965 335\n92 up 965 335\n' >"$tmp/open.pointer"
# open_board DATA_DIR [FLAGS...]: opens the leaderboard screen; output in $tmp/out.
open_board() {
    local data="$1"
    shift
    measure "$tmp/out" "$VELMORA" --headless --events --seed 1 --frames 300 --content "$content" \
        --data-dir "$data" --settings "$tmp/settings.json" --input "$tmp/open.pointer" "$@"
}
shown() { # the entries the board showed, or what stood in for them
    python3 - "$tmp/out" <<'PY'
import json, sys
for line in open(sys.argv[1], errors="replace"):
    try:
        event = json.loads(line)
    except ValueError:
        continue
    if event.get("event") == "leaderboard_board":
        print("%d entries, best %s" % (len(event["entries"]), event["entries"][0]["level"] if event["entries"] else "-"))
        break
else:
    print("no board")
PY
}

python3 -c 'import sys
sys.stdout.write("".join("Player%d|%d|0||date|%d\n" % (r, 100000 - r, r) for r in range(100000)))' >"$tmp/board.txt"
open_board "$tmp/d2" --pref VELMORA_SAVED_USERNAME=Al
what="$(shown)"
if [[ "$what" == "100 entries, best 100000" ]]; then
    say closed "a 3 MB board of 100,000 names shows its best (${what}; ${secs} s, ${peak_mb} MB)"
else
    say open "a 3 MB board of 100,000 names (${what}; ${secs} s, ${peak_mb} MB)"
fi

printf 'Ann| 7\nBen|+8\r\nCid|9\r\n' >"$tmp/board.txt"
open_board "$tmp/d3" --pref VELMORA_SAVED_USERNAME=Al
what="$(shown)"
if [[ "$what" == "3 entries, best 9" ]]; then
    say closed "board levels \" 7\", \"+8\" and \"\\r\\n\" ends are read (${what})"
else
    say open "board levels \" 7\", \"+8\" and \"\\r\\n\" ends (${what})"
fi

# A 900 KB stored name: no name, so nothing goes out under it (a level completed would send it).
mkdir -p "$tmp/d4"
python3 -c 'import json
print(json.dumps({"ints": {"VELMORA_SAVED_LEVEL": 1}, "strings": {"VELMORA_SAVED_USERNAME": "A" * 900 * 1024}}))' \
    >"$tmp/d4/settings.json"
: >"$tmp/board.txt"
measure "$tmp/out" "$VELMORA" --headless --events --seed 1 --autoplay --frames 1800 --content "$content" \
    --data-dir "$tmp/d4" --settings "$tmp/settings.json"
longest="$(python3 - "$tmp/out" <<'PY'
import json, sys
longest = 0
for line in open(sys.argv[1], errors="replace"):
    if '"leaderboard_submit"' in line:
        longest = max(longest, len(json.loads(line)["name"].encode()))
print(longest)
PY
)"
levels="$(grep -c "Ingame_CompleteLevel" "$tmp/out")"
if [[ $longest -eq 0 ]]; then
    say closed "a 900 KB stored name is no name (nothing submitted; ${levels} levels completed, ${peak_mb} MB)"
else
    say open "a 900 KB stored name (a name of ${longest} bytes submitted; ${levels} levels completed, ${peak_mb} MB)"
fi
kill $double 2>/dev/null

# --pref names: 64 bad bytes and a C1 control character are refused.
for name in ff c1; do
    case $name in
    ff) value="$(python3 -c 'import sys; sys.stdout.buffer.write(b"\xff" * 64)')" ;;
    c1) value="$(printf 'Al\302\205')" ;;
    esac
    rm -rf "$tmp/d5"
    measure "$tmp/out" "$VELMORA" --headless --frames 1 --data-dir "$tmp/d5" --pref "VELMORA_SAVED_USERNAME=$value"
    stored="$(python3 -c 'import json,sys
try:
    print(len(json.load(open(sys.argv[1]))["strings"]["VELMORA_SAVED_USERNAME"].encode()))
except Exception:
    print(0)' "$tmp/d5/settings.json")"
    if [[ $code -eq 2 && $stored -eq 0 ]]; then
        say closed "--pref with a name of $name is refused (exit 2, nothing stored)"
    else
        say open "--pref with a name of $name (exit $code, stored ${stored} bytes)"
    fi
done

# Deployment ads: a 3 MB identifier and a network listed three times are refused.
python3 -c 'import json
print(json.dumps({"ads": {"mobileAdsBannerId": "x" * (3 << 20)}}))' >"$tmp/ads-long.json"
printf '{"ads": {"rewardedNetworks": ["MOBILE_ADS", "MOBILE_ADS", "MOBILE_ADS"]}}' >"$tmp/ads-thrice.json"
for file in ads-long ads-thrice; do
    measure "$tmp/out" "$VELMORA" --headless --frames 1 --data-dir "$tmp/d6" --settings "$tmp/$file.json"
    if [[ $code -ne 0 ]] && grep -q "$file.json: ads\." "$tmp/out"; then
        say closed "$file is refused naming file and field ($(grep -o 'ads\.[A-Za-z]*: .*' "$tmp/out" | head -c 90))"
    else
        say open "$file (exit $code: $(head -c 120 "$tmp/out"))"
    fi
done

# A title of 12,000 distinct large glyphs: the frames go on (windowed, under Xvfb).
if command -v xvfb-run >/dev/null; then
    cp -r "$content" "$tmp/content"
    python3 - "$tmp/content/screens.json" <<'PY'
import json, sys
path = sys.argv[1]
screens = json.load(open(path))
text = "".join(chr(0x4E00 + i) for i in range(12000))
def title(node):  # the title's labels, "Velmora" and its shadow
    if isinstance(node, dict):
        label = node.get("label")
        if isinstance(label, dict) and label.get("text") == "Velmora":
            label["text"] = text
            label["size"] = 400
        for value in node.values():
            title(value)
    elif isinstance(node, list):
        for value in node:
            title(value)
title(screens)
json.dump(screens, open(path, "w"))
PY
    measure "$tmp/out" xvfb-run -a -s "-screen 0 1920x1080x24" "$VELMORA" --frames 60 --content "$tmp/content" \
        --data-dir "$tmp/d7"
    fps="$(python3 -c "print(round(60 / max(float('$secs') - 1.0, 0.01)))")"
    if [[ $code -eq 0 && $fps -ge 20 ]]; then
        say closed "a label of 12,000 glyphs at 400 keeps the frames going (about ${fps} frames/s over 60 frames, ${peak_mb} MB)"
    else
        [[ $code -eq 124 ]] && fps="under 1"
        say open "a label of 12,000 glyphs at 400 (about ${fps} frames/s, ${secs} s for 60 frames, exit $code)"
    fi
fi

exit $failed
