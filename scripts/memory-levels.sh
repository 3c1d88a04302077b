#!/usr/bin/env bash
# Plays LEVELS runs back to back with the bot, headless and through the screens (title, loading,
# the level, the end-game screen, next level or replay), and prints the game's resident memory
# as each level is built. A flat column after the first few levels means nothing piles up from
# one level to the next.
#
#   scripts/memory-levels.sh [LEVELS] [extra game flags...]
#
# It uses the release build (scripts/play.sh builds it) unless VELMORA names another binary.
set -euo pipefail
cd "$(dirname "$0")/.."

levels=${1:-50}
shift || true
binary=${VELMORA:-build/release/app/velmora}
if [[ ! -x $binary ]]; then
    echo "memory-levels: no game binary at $binary (build it with scripts/play.sh or set VELMORA)" >&2
    exit 1
fi
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

coproc GAME { exec "$binary" --headless --autoplay --seed 1 --data-dir "$data" --frames 100000000 --events "$@"; }
game=$GAME_PID
built=0
printf '%6s %8s %12s\n' run level "rss (KiB)"
while IFS= read -r line <&"${GAME[0]}"; do
    [[ $line == *'"event":"level_built"'* ]] || continue
    built=$((built + 1))
    level=$(sed -E 's/.*"level":([0-9]+).*/\1/' <<<"$line")
    rss=$(awk '/^VmRSS:/ { print $2 }' "/proc/$game/status")
    printf '%6d %8s %12s\n' "$built" "$level" "$rss"
    if ((built >= levels)); then
        kill "$game"
        break
    fi
done
wait "$game" 2>/dev/null || true
if ((built < levels)); then
    echo "memory-levels: the game stopped after $built levels" >&2
    exit 1
fi
