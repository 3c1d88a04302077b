#!/usr/bin/env bash
# Measures the game as a player's machine runs it and prints one Markdown table: the
# benchmarks (medians of repetitions), the windowed game under a virtual X display (first
# drawn frame, frames per second held, CPU per frame, CPU while away, peak and own memory),
# headless frames per second on levels 1, 25 and 1000, and the same figures for Debian's
# neverball under the same display when it is installed, measured in the same run, like for
# like: both in a 540 × 960 window, both in a level, both pinned to the same cores.
#
#   scripts/perf.sh            # about five minutes
#   PERF_SECONDS=20 scripts/perf.sh
#   PERF_CORES=0-4 scripts/perf.sh   # the cores both games run on (the last five by default)
#
# It builds the release preset first. Needs xvfb-run, xdotool, taskset, python3 and GNU time
# (scripts/setup.sh installs them). neverball is a peer to compare with, never a dependency:
# `apt-get install neverball` adds its column.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${PERF_SECONDS:-60}
width=540
height=960

if [[ -z ${VELMORA_PERF_DISPLAY:-} ]]; then
    for tool in xvfb-run xdotool taskset python3 /usr/bin/time; do
        command -v "$tool" >/dev/null || {
            echo "perf: $tool is missing (scripts/setup.sh installs it)" >&2
            exit 1
        }
    done
    cmake --preset release >/dev/null
    cmake --build build/release -j"$(nproc)" --target velmora velmora_bench >/dev/null
    # One virtual display for every windowed figure, the game's and neverball's; its root is
    # black (-br), so that a window's first drawn frame is its first pixel that is not.
    VELMORA_PERF_DISPLAY=1 exec xvfb-run -a -s "-screen 0 ${width}x${height}x24 -br" "$0" "$@"
fi

game=build/release/app/velmora
bench=build/release/bench/velmora_bench
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_AUDIODRIVER=dummy
ticksPerSecond=$(getconf CLK_TCK)
loadAtStart=$(cut -d ' ' -f 1-3 /proc/loadavg)

# Both games run on the same cores, the last five of the machine unless PERF_CORES says
# which; llvmpipe starts as many rasteriser threads as the process may use cores.
cores=${PERF_CORES:-$(($(nproc) - 5))-$(($(nproc) - 1))}
coreCount=$(taskset -c "$cores" nproc)
pin=(taskset -c "$cores")

median() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
cpuTicks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
mib() { awk -v k="$1" 'BEGIN { printf "%.1f", k / 1024 }'; }

# The GL driver's share of a process's memory, one rule for both games: the mappings of the
# DRI driver (…/dri/*_dri.so), of Mesa's GL front (libGLX_mesa, libglapi), of every library the
# DRI driver loads that neither game links itself (LLVM, Z3, ICU, libdrm …; ldd tells), and the
# anonymous executable mappings (only LLVM's JIT code maps those). What is left of the peak
# resident memory is the game's own. Mesa's heap blocks cannot be told from the game's and
# count as its own, in both.
driverLibraries=$(
    for dri in /usr/lib/*/dri/swrast_dri.so; do break; done
    [[ -e $dri ]] || exit 0
    games=("$game")
    [[ -x /usr/games/neverball ]] && games+=(/usr/games/neverball)
    comm -23 <(ldd "$dri" | awk '/=>/ { print $1 }' | sort -u) \
        <(for each in "${games[@]}"; do ldd "$each"; done | awk '/=>/ { print $1 }' | sort -u) |
        sed 's/\.so.*//' | paste -sd '|'
)
driverRule="/dri/[^/]*_dri[.]so\$|/(libGLX_mesa|libglapi${driverLibraries:+|$driverLibraries})[.]so"
# Prints the driver's resident KiB of the process $1 (from /proc/$1/smaps), then its peak
# resident KiB (VmHWM).
memoryOf() {
    awk -v rule="$driverRule" '
        /^[0-9a-f]+-[0-9a-f]+ / { driver = ($6 == "" && $2 ~ /x/) || ($6 != "" && $6 ~ rule); next }
        /^Rss:/ && driver { kib += $2 }
        END { printf "%d ", kib }' "/proc/$1/smaps" 2>/dev/null || true
    awk '/^VmHWM:/ { print $2 }' "/proc/$1/status" 2>/dev/null || true
}
# Samples the memory of $1 every half second while it runs; the largest driver share seen and
# the last peak are left in the file $2 as "driver peak" (KiB).
sampleMemory() {
    local pid=$1 out=$2 driver=0 peak=0 d p
    while kill -0 "$pid" 2>/dev/null; do
        read -r d p <<<"$(memoryOf "$pid")" || true
        if [[ -n ${p:-} ]]; then
            peak=$p
            ((d > driver)) && driver=$d
        fi
        sleep 0.5
    done
    echo "$driver $peak" >"$out"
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

# The pid of the program named $2 that GNU time (pid $1) started, once it runs (past taskset;
# a process substitution of the same command line is a child of time's too).
childOf() {
    local child=
    until child=$(pgrep -x -P "$1" "$2"); do sleep 0.01; done
    echo "$child"
}

echo "perf: benchmarks" >&2
"$bench" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
    --benchmark_filter='BM_TrackFrame|BM_EndGameFrame|BM_RenderFrame/540|BM_SphereOverlap/1000$' \
    --benchmark_out="$work/bench.json" --benchmark_out_format=console >/dev/null 2>&1
benchRows=$(awk '/_median/ { sub(/_median/, "", $1); printf "| `%s` (median of 5) | %s %s |\n", $1, $2, $3 }' "$work/bench.json")
# The end-game phase's logic and physics as a share of a play frame's.
endGameShare=$(awk '/^BM_EndGameFrame_median/ { e = $2 } /^BM_TrackFrame_median/ { p = $2 } END { if (p > 0) printf "%.0f %%", 100 * e / p }' "$work/bench.json")

echo "perf: first drawn frames" >&2
firsts=()
# In its first level, as neverball is below (its title screen over the level's scene comes as
# soon).
for _ in 1 2 3 4 5; do
    firsts+=("$(scripts/first-frame.py -- "${pin[@]}" "$game" --test-level 1 --data-dir "$work/first")")
done
first=$(printf '%s\n' "${firsts[@]}" | median)

echo "perf: ${seconds} s autoplayed in the window" >&2
frames=$((seconds * 60))
# Frames per second held: between the first and the last event line, by the frame numbers
# they carry and the wall clock when they came (each line is flushed as it is written).
/usr/bin/time -o "$work/time" -f '%U %S' "${pin[@]}" "$game" --autoplay --test-level 1 --frames "$frames" \
    --events --data-dir "$work/play" 2>/dev/null > >(
    while IFS= read -r line; do
        [[ $line =~ ^\{\"frame\":([0-9]+), ]] && echo "${BASH_REMATCH[1]} $EPOCHREALTIME"
    done >"$work/frames"
) &
timer=$!
sampleMemory "$(childOf "$timer" velmora)" "$work/memory"
wait "$timer" || true
# The reader of the event lines ends with them.
sleep 0.5
cpu=$(awk '{ print $1 + $2 }' "$work/time")
read -r driverKib peakKib <"$work/memory"
# The count starts two seconds in, past the start's first frames (shaders compiled, the music
# being made).
fps=$(awk 'NR == 1 { start = $2 + 2 } $2 >= start && !f0 { f0 = $1; t0 = $2 } { f = $1; t = $2 }
    END { printf "%.2f", (f - f0) / (t - t0) }' "$work/frames")
cpuFrame=$(awk -v c="$cpu" -v n="$frames" 'BEGIN { printf "%.2f", 1000 * c / n }')
windowedRss=$(mib "$peakKib")
ownRss=$(mib $((peakKib - driverKib)))

echo "perf: away" >&2
"${pin[@]}" "$game" --autoplay --test-level 1 --frames 100000000 --data-dir "$work/paused" >/dev/null 2>&1 &
paused=$!
sleep 3
pausedShare=$(pausedCpu "$paused")
kill "$paused"
wait "$paused" 2>/dev/null || true

echo "perf: headless" >&2
headless=()
# An hour and forty minutes of game time each: long enough that the start is a small part of
# the run and the wall time, read to a hundredth of a second, a fine enough measure of it.
headlessFrames=360000
for level in 1 25 1000; do
    read -r rss cpu wall <<<"$(timed "${pin[@]}" "$game" --headless --autoplay --seed 1 --test-level "$level" --frames "$headlessFrames" --data-dir "$work/headless")"
    headless+=("$(awk -v w="$wall" -v n="$headlessFrames" 'BEGIN { printf "%.0f", n / w }')")
    [[ $level == 1 ]] && headlessRss=$rss
done

# Debian puts its games outside root's PATH.
export PATH=$PATH:/usr/games
if command -v neverball >/dev/null; then
    echo "perf: neverball" >&2
    # Its own settings file in a scratch home: the game's window size, and its frame statistics
    # on ("stats": about once a second it prints the frames it drew and their mean length in
    # ms, from its own counter, to standard output). A level file (-l) puts it in a level at
    # once, past its title screen, as the game is; the ball rests there untouched.
    export HOME=$work/neverball-home
    mkdir -p "$HOME/.neverball"
    printf '%s\n' 'fullscreen 0' "width $width" "height $height" 'stats 1' >"$HOME/.neverball/neverballrc"
    level=(-l map-easy/easy.sol)
    nbFirsts=()
    for _ in 1 2 3; do
        nbFirsts+=("$(scripts/first-frame.py -- "${pin[@]}" neverball "${level[@]}")")
    done
    nbFirst=$(printf '%s\n' "${nbFirsts[@]}" | median)
    # As long a run as the game's. It ends on SIGTERM as on closing its window and GNU time
    # takes its CPU; its standard output is a file, so the statistics come out at the end.
    /usr/bin/time -o "$work/nbtime" -f '%U %S' "${pin[@]}" neverball "${level[@]}" >"$work/nbstats" 2>/dev/null &
    timer=$!
    nb=$(childOf "$timer" neverball)
    sampleMemory "$nb" "$work/nbmemory" &
    sampler=$!
    sleep "$seconds"
    kill "$nb"
    wait "$timer" "$sampler" || true
    read -r nbDriverKib nbPeakKib <"$work/nbmemory"
    nbRss=$(mib "$nbPeakKib")
    nbOwn=$(mib $((nbPeakKib - nbDriverKib)))
    # The first line holds the start (the loading); the later ones are its seconds of play,
    # whose frames over their time are the rate it held.
    read -r nbFrames nbFps <<<"$(awk 'NF == 2 && $1 ~ /^[0-9]+$/ { n += $1; if (++lines > 1) { f += $1; ms += $1 * $2 } }
        END { printf "%d %.2f\n", n, (ms > 0 ? 1000 * f / ms : 0) }' "$work/nbstats")"
    nbCpuFrame=$(awk -v n="$nbFrames" '{ if (n > 0) printf "%.2f", 1000 * ($1 + $2) / n }' "$work/nbtime")
    "${pin[@]}" neverball "${level[@]}" >/dev/null 2>&1 &
    nbAway=$!
    sleep 3
    nbPaused=$(pausedCpu "$nbAway")
    kill "$nbAway"
    wait "$nbAway" 2>/dev/null || true
    ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "—" }'; }
    peer() {
        case $1 in
        first) echo "$nbFirst s | $(ratio "$first" "$nbFirst")" ;;
        fps) echo "$nbFps | —" ;;
        cpu) echo "$nbCpuFrame ms | $(ratio "$cpuFrame" "$nbCpuFrame")" ;;
        paused) echo "$nbPaused % | —" ;;
        rss) echo "$nbRss MiB | $(ratio "$windowedRss" "$nbRss")" ;;
        own) echo "$nbOwn MiB | $(ratio "$ownRss" "$nbOwn")" ;;
        esac
    }
fi

nb() { if [[ -n ${nbFirst:-} ]]; then peer "$1"; else echo "— | —"; fi; }
cat <<EOF
| Figure | Velmora | neverball | ratio |
|---|---|---|---|
| first drawn frame (${width} × ${height}, median of 5 / 3) | $first s | $(nb first) |
| frames per second held (${seconds} s in a level; neverball draws as fast as it can) | $fps | $(nb fps) |
| CPU per frame (all threads, the start included) | $cpuFrame ms | $(nb cpu) |
| CPU while the window is away, share of one core | $pausedShare % | $(nb paused) |
| peak resident memory, windowed | $windowedRss MiB | $(nb rss) |
| own memory: that peak less the GL driver's mappings | $ownRss MiB | $(nb own) |
| peak resident memory, headless | $headlessRss MiB | — | — |
| headless frames per second, levels 1 / 25 / 1000 | ${headless[0]} / ${headless[1]} / ${headless[2]} | — | — |

| Benchmark | median |
|---|---|
$benchRows
| end-game frame / play frame (logic and physics) | $endGameShare |
EOF
echo
echo "Measured on: $(lscpu | awk -F: '/Model name/ { gsub(/^ +/, "", $2); print $2 }') ($(nproc) cores), both games pinned to cores $cores ($coreCount cores), Xvfb with Mesa's software renderer; load average (1, 5, 15 min) $loadAtStart at the start, $(cut -d ' ' -f 1-3 /proc/loadavg) at the end"
