#!/usr/bin/env bash
# Measures the game as a player's machine runs it and prints one Markdown table: the
# benchmarks (medians of repetitions), the windowed game under a virtual X display (first
# frame, frames per second held, CPU, CPU while paused, peak memory), headless frames per
# second on levels 1, 25 and 1000, and the same whole-process figures for Debian's neverball
# under the same display when it is installed, measured in the same run, side by side.
#
#   scripts/perf.sh            # about three minutes
#   PERF_SECONDS=20 scripts/perf.sh
#
# It builds the release preset first. Needs xvfb-run, xdotool and GNU time (scripts/setup.sh
# installs them). neverball is a peer to compare with, never a dependency:
# `apt-get install neverball` adds its column.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${PERF_SECONDS:-60}
width=540
height=960

if [[ -z ${VELMORA_PERF_DISPLAY:-} ]]; then
    for tool in xvfb-run xdotool /usr/bin/time; do
        command -v "$tool" >/dev/null || {
            echo "perf: $tool is missing (scripts/setup.sh installs it)" >&2
            exit 1
        }
    done
    cmake --preset release >/dev/null
    cmake --build build/release -j"$(nproc)" --target velmora velmora_bench >/dev/null
    # One virtual display for every windowed figure, the game's and neverball's.
    VELMORA_PERF_DISPLAY=1 exec xvfb-run -a -s "-screen 0 ${width}x${height}x24" "$0" "$@"
fi

game=build/release/app/velmora
bench=build/release/bench/velmora_bench
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_AUDIODRIVER=dummy
ticksPerSecond=$(getconf CLK_TCK)

median() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
cpuTicks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }

# Starts the command and waits until it shows a visible window; the seconds that took are
# left in $took, the running process's pid in $started.
started=
took=
untilWindow() {
    local start=$EPOCHREALTIME
    "$@" >/dev/null 2>&1 &
    started=$!
    # xdotool's own --sync looks only twice a second.
    until xdotool search --onlyvisible --pid "$started" >/dev/null 2>&1; do
        kill -0 "$started" 2>/dev/null || {
            echo "perf: $1 ended before it showed a window" >&2
            exit 1
        }
        sleep 0.005
    done
    took=$(awk -v a="$start" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.3f", b - a }')
}
stopStarted() {
    kill "$started"
    wait "$started" 2>/dev/null || true
}

# Peak resident memory (MiB), CPU seconds and wall seconds of a command, by GNU time.
timed() {
    /usr/bin/time -o "$work/time" -f '%M %U %S %e' "$@" >/dev/null 2>&1 || true
    awk '{ printf "%.1f %.2f %.2f\n", $1 / 1024, $2 + $3, $4 }' "$work/time"
}

# While the window is away (minimised and unmapped, as a window manager does), the share of a
# core the process $1 takes over five seconds.
pausedCpu() {
    local pid=$1 window before
    window=$(xdotool search --sync --onlyvisible --pid "$pid" | head -n 1)
    xdotool windowminimize "$window" windowunmap "$window"
    sleep 1
    before=$(cpuTicks "$pid")
    sleep 5
    awk -v t=$(($(cpuTicks "$pid") - before)) -v hz="$ticksPerSecond" 'BEGIN { printf "%.2f", 100 * t / hz / 5 }'
}

echo "perf: benchmarks" >&2
"$bench" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
    --benchmark_filter='BM_TrackFrame|BM_EndGameFrame|BM_RenderFrame/540|BM_SphereOverlap/1000$' \
    --benchmark_out="$work/bench.json" --benchmark_out_format=console >/dev/null 2>&1
benchRows=$(awk '/_median/ { sub(/_median/, "", $1); printf "| `%s` (median of 5) | %s %s |\n", $1, $2, $3 }' "$work/bench.json")
# The end-game phase's logic and physics as a share of a play frame's.
endGameShare=$(awk '/^BM_EndGameFrame_median/ { e = $2 } /^BM_TrackFrame_median/ { p = $2 } END { if (p > 0) printf "%.0f %%", 100 * e / p }' "$work/bench.json")

echo "perf: first frames" >&2
firsts=()
for _ in 1 2 3 4 5; do
    untilWindow "$game" --data-dir "$work/first"
    firsts+=("$took")
    stopStarted
done
first=$(printf '%s\n' "${firsts[@]}" | median)

echo "perf: ${seconds} s autoplayed in the window" >&2
frames=$((seconds * 60))
# Frames per second held: between the first and the last event line, by the frame numbers
# they carry and the wall clock when they came (each line is flushed as it is written).
/usr/bin/time -o "$work/time" -f '%M %U %S' "$game" --autoplay --test-level 1 --frames "$frames" --events \
    --data-dir "$work/play" 2>/dev/null |
    while IFS= read -r line; do
        [[ $line =~ ^\{\"frame\":([0-9]+), ]] && echo "${BASH_REMATCH[1]} $EPOCHREALTIME"
    done >"$work/frames"
read -r peak cpu <<<"$(awk '{ print $1, $2 + $3 }' "$work/time")"
# The count starts two seconds in, past the start's first frames (shaders compiled, the music
# being made).
fps=$(awk 'NR == 1 { start = $2 + 2 } $2 >= start && !f0 { f0 = $1; t0 = $2 } { f = $1; t = $2 }
    END { printf "%.2f", (f - f0) / (t - t0) }' "$work/frames")
cpuFrame=$(awk -v c="$cpu" -v n="$frames" 'BEGIN { printf "%.2f", 1000 * c / n }')
cpuShare=$(awk -v c="$cpu" -v s="$seconds" 'BEGIN { printf "%.1f", 100 * c / s }')
windowedRss=$(awk -v k="$peak" 'BEGIN { printf "%.1f", k / 1024 }')

echo "perf: paused" >&2
"$game" --autoplay --test-level 1 --frames 100000000 --data-dir "$work/paused" >/dev/null 2>&1 &
paused=$!
sleep 3
pausedShare=$(pausedCpu "$paused")
kill "$paused"
wait "$paused" 2>/dev/null || true

echo "perf: headless" >&2
headless=()
# Ten minutes of game time each, so that the start is a small part of the run.
for level in 1 25 1000; do
    read -r rss cpu wall <<<"$(timed "$game" --headless --autoplay --seed 1 --test-level "$level" --frames 36000 --data-dir "$work/headless")"
    headless+=("$(awk -v w="$wall" 'BEGIN { printf "%.0f", 36000 / w }')")
    [[ $level == 1 ]] && headlessRss=$rss
done

# Debian puts its games outside root's PATH.
export PATH=$PATH:/usr/games
if command -v neverball >/dev/null; then
    echo "perf: neverball" >&2
    export HOME=$work/neverball-home
    mkdir -p "$HOME"
    nbFirsts=()
    for _ in 1 2 3; do
        untilWindow neverball
        nbFirsts+=("$took")
        stopStarted
    done
    nbFirst=$(printf '%s\n' "${nbFirsts[@]}" | median)
    untilWindow neverball
    nb=$started
    sleep 1
    nbBefore=$(cpuTicks "$nb")
    sleep "$seconds"
    nbShare=$(awk -v t=$(($(cpuTicks "$nb") - nbBefore)) -v hz="$ticksPerSecond" -v s="$seconds" 'BEGIN { printf "%.1f", 100 * t / hz / s }')
    nbRss=$(awk '/^VmHWM:/ { printf "%.1f", $2 / 1024 }' "/proc/$nb/status")
    nbPaused=$(pausedCpu "$nb")
    stopStarted
    ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
    peer() {
        case $1 in
        first) echo "$nbFirst s | $(ratio "$first" "$nbFirst")" ;;
        cpu) echo "$nbShare % | $(ratio "$cpuShare" "$nbShare")" ;;
        paused) echo "$nbPaused % | —" ;;
        rss) echo "$nbRss MiB | $(ratio "$windowedRss" "$nbRss")" ;;
        esac
    }
fi

nb() { if [[ -n ${nbFirst:-} ]]; then peer "$1"; else echo "— | —"; fi; }
cat <<EOF
| Figure | Velmora | neverball | ratio |
|---|---|---|---|
| start to a visible window (${width} × ${height}, median of 5 / 3) | $first s | $(nb first) |
| frames per second held (${seconds} s autoplayed, levels and screens) | $fps | — | — |
| CPU per frame | $cpuFrame ms | — | — |
| CPU, share of one core | $cpuShare % | $(nb cpu) |
| CPU while the window is away | $pausedShare % | $(nb paused) |
| peak resident memory, windowed | $windowedRss MiB | $(nb rss) |
| peak resident memory, headless | $headlessRss MiB | — | — |
| headless frames per second, levels 1 / 25 / 1000 | ${headless[0]} / ${headless[1]} / ${headless[2]} | — | — |

| Benchmark | median |
|---|---|
$benchRows
| end-game frame / play frame (logic and physics) | $endGameShare |
EOF
echo
echo "Measured on: $(lscpu | awk -F: '/Model name/ { gsub(/^ +/, "", $2); print $2 }') ($(nproc) cores), Xvfb with Mesa's software renderer"
