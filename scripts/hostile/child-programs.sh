#!/usr/bin/env bash
# Helper programs that never finish, and a reminder file whose name a folder has taken: the
# windowed game under a virtual display, going to the background and back once, in two runs.
# First with stand-ins for systemctl, systemd-run, notify-send and xdg-open first on PATH that
# take the call and never answer (they sleep 30 s), its main thread traced (strace): the worst
# gap between two frames in the foreground, or the longest wait for a child on it, must stay
# under 100 ms, and each stopped child is said once and none is left. Then with a systemd-run
# that fails and the data folder's reminder.json a folder: the reminder's fallback is one line
# that says the file could not be kept.
set -uo pipefail

for tool in xvfb-run xdotool strace; do
    command -v "$tool" >/dev/null || {
        echo "open: helper programs ($tool is missing; scripts/setup.sh installs it)"
        exit 1
    }
done

work="$HOSTILE_TMP"
mkdir -p "$work/bin" "$work/data" "$work/failing/bin" "$work/failing/data/reminder.json/taken"
for program in systemctl systemd-run notify-send xdg-open; do
    printf '#!/bin/sh\necho $$ >>"%s/%s.pids"\nexec sleep 30\n' "$work" "$program" >"$work/bin/$program"
    printf '#!/bin/sh\nexit 0\n' >"$work/failing/bin/$program"
    chmod +x "$work/bin/$program" "$work/failing/bin/$program"
done
printf '#!/bin/sh\nexit 1\n' >"$work/failing/bin/systemd-run"

cat >"$work/steps.sh" <<'STEPS'
#!/bin/sh
work="$1"
frames="$2"
PATH="$work/bin:$PATH" SDL_AUDIODRIVER=dummy strace -o "$work/trace.txt" -ttt -T \
    -e trace=clock_nanosleep,wait4,waitid "$VELMORA" --data-dir "$work/data" --frames "$frames" \
    >/dev/null 2>"$work/errors.txt" &
game=$!
window=$(xdotool search --sync --onlyvisible --name '^Velmora$' | head -n 1)
sleep 1
echo "$EPOCHREALTIME" >"$work/away"
xdotool windowfocus --sync "$window"
xdotool windowminimize "$window"
xdotool windowunmap --sync "$window"
sleep 0.3
xdotool windowmap --sync "$window"
xdotool windowfocus --sync "$window"
echo "$EPOCHREALTIME" >"$work/back"
wait "$game"
STEPS
chmod +x "$work/steps.sh"
# bash gives the steps $EPOCHREALTIME, on the wall clock strace stamps its lines with.
VELMORA="$VELMORA" timeout 150 xvfb-run -a -s "-screen 0 1280x1024x24" bash "$work/steps.sh" "$work" 480
VELMORA="$VELMORA" timeout 60 xvfb-run -a -s "-screen 0 1280x1024x24" bash "$work/steps.sh" "$work/failing" 180

failed=0
away=$(cat "$work/away" 2>/dev/null || echo 0)
back=$(cat "$work/back" 2>/dev/null || echo 0)
# Frames are the main thread's pacing sleeps; a gap that takes in the trip to the background
# counts only from the return. A wait for a child counts whole.
worst=$(awk -v away="$away" -v back="$back" '
    / (wait4|waitid)\(/ { match($0, /<[0-9.]+>$/); w = substr($0, RSTART + 1, RLENGTH - 2) + 0; if (w > worst) worst = w }
    / clock_nanosleep\(/ {
        t = $1 + 0
        if (last) {
            gap = t - last
            if (last < back && t > away) { from = last > back ? last : back; gap = t > from ? t - from : 0 }
            if (gap > worst) worst = gap
        }
        last = t
    }
    END { printf "%.3f", worst + 0 }' "$work/trace.txt")
if awk -v w="$worst" 'BEGIN { exit !(w < 0.1) }'; then
    echo "closed: frames keep coming while the helper programs never answer (worst gap ${worst} s)"
else
    echo "open: frames keep coming while the helper programs never answer (worst gap ${worst} s)"
    failed=1
fi

started=0
left=0
unsaid=""
for program in systemctl systemd-run notify-send xdg-open; do
    [[ -f "$work/$program.pids" ]] || continue
    count=$(wc -l <"$work/$program.pids")
    started=$((started + count))
    said=$(grep -c "$program did not finish" "$work/errors.txt")
    [[ $said -eq $count ]] || unsaid="$unsaid $program (started $count, said $said)"
    while read -r pid; do
        kill -0 "$pid" 2>/dev/null && left=$((left + 1))
    done <"$work/$program.pids"
done
if [[ $started -gt 0 && -z $unsaid && $left -eq 0 ]]; then
    echo "closed: each child that never finished is said once and stopped ($started started, $left left)"
else
    echo "open: each child that never finished is said once and stopped ($started started, $left left;$unsaid)"
    failed=1
fi

errors="$work/failing/errors.txt"
lines=$(grep -c "reminder" "$errors")
if [[ $lines -eq 1 ]] && grep -q "could not be kept in .*reminder.json" "$errors" && ! grep -q "it is kept in" "$errors"; then
    echo "closed: reminder.json a folder gives one true message ($lines line)"
else
    echo "open: reminder.json a folder gives one true message ($lines lines: $(grep reminder "$errors" | tr '\n' '|'))"
    failed=1
fi
exit $failed
