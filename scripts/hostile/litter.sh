#!/usr/bin/env bash
# No litter, no self-inflicted warning: a run killed while it writes its screenshot leaves
# nothing behind once the game starts again (and a running copy's picture in the making is
# kept), and completing the last level stores nothing a later start has to warn about.
#
# The kill lands inside the write because strace holds each rename for a while: the picture's
# temporary file is complete then but not yet in place, and its name carries the writer's pid.
set -uo pipefail

cache="$HOSTILE_TMP/cache"
pictures="$cache/velmora"
open=0

say() { # closed|open WHAT
    echo "$1: $2"
    [[ "$1" == closed ]] || open=1
}

temporaries() { compgen -G "$pictures/Screenshot.png.tmp.*" || true; }

# 1. kill -9 in the middle of the screenshot's write, then a start.
killed_write() {
    if ! command -v strace >/dev/null || ! command -v xvfb-run >/dev/null; then
        say open "a start removes the screenshot a kill cut short (strace or xvfb-run missing)"
        return
    fi
    XDG_CACHE_HOME="$cache" timeout 120 xvfb-run -a -s "-screen 0 1920x1080x24" \
        strace -f -o /dev/null -e trace=rename,renameat,renameat2 \
        -e inject=rename,renameat,renameat2:delay_enter=1500000 \
        "$VELMORA" --autoplay=reckless --seed 3 --frames 3000 --data-dir "$HOSTILE_TMP/killed" \
        >/dev/null 2>&1 &
    local run=$! temporary="" writer
    for _ in $(seq 1200); do
        temporary="$(temporaries | head -n 1)"
        [[ -n "$temporary" ]] && break
        sleep 0.05
    done
    if [[ -z "$temporary" ]]; then
        wait "$run"
        say open "a start removes the screenshot a kill cut short (no write was seen to kill)"
        return
    fi
    writer="${temporary##*.tmp.}"
    writer="${writer%%.*}"
    kill -9 "$writer"
    wait "$run"
    local left
    left="$(temporaries | wc -l)"
    if [[ "$left" -eq 0 ]]; then
        say open "a start removes the screenshot a kill cut short (the kill left nothing to remove)"
        return
    fi

    # Another copy of the game, still running, is writing its own picture.
    sleep 60 &
    local other=$!
    local others="$pictures/Screenshot.png.tmp.$other.0"
    echo "being written" >"$others"
    echo "the player's" >"$pictures/notes.txt"
    XDG_CACHE_HOME="$cache" "$VELMORA" --headless --frames 2 --data-dir "$HOSTILE_TMP/next" >/dev/null 2>&1
    local after kept=yes
    after="$(temporaries | grep -vc "\.tmp\.$other\.0$")"
    [[ -f "$others" && -f "$pictures/notes.txt" ]] || kept=no
    kill "$other"
    wait "$other" 2>/dev/null
    if [[ "$after" -eq 0 ]]; then
        say closed "a start removes the screenshot a kill cut short ($left leftover before, $after after)"
    else
        say open "a start removes the screenshot a kill cut short ($left leftover before, $after after)"
    fi
    if [[ "$kept" == yes ]]; then
        say closed "a running copy's picture in the making and other files stay (kept)"
    else
        say open "a running copy's picture in the making and other files stay (removed)"
    fi
}

# 2. Complete the last level, then start again.
last_level() {
    local data="$HOSTILE_TMP/last" stored errors
    "$VELMORA" --headless --events --scene Ingame --autoplay --seed 1 --frames 1800 --data-dir "$data" \
        --pref VELMORA_SAVED_LEVEL=2147483646 2>"$HOSTILE_TMP/completed.err" >"$HOSTILE_TMP/completed.log"
    if ! grep -q '"state":"Ingame_CompleteLevel"' "$HOSTILE_TMP/completed.log"; then
        say open "completing the last level stores nothing a start warns about (the bot did not finish)"
        return
    fi
    stored="$(grep '"key":"VELMORA_SAVED_LEVEL"' "$HOSTILE_TMP/completed.log" | tail -n 1 |
        sed 's/.*"value":\([0-9-]*\).*/\1/')"
    "$VELMORA" --headless --scene Ingame --frames 2 --data-dir "$data" 2>"$HOSTILE_TMP/next.err" >/dev/null
    errors="$(cat "$HOSTILE_TMP/completed.err" "$HOSTILE_TMP/next.err" | grep -c "is not a level the game has")"
    if [[ "$errors" -eq 0 ]]; then
        say closed "completing the last level stores nothing a start warns about (stored $stored, warnings $errors)"
    else
        say open "completing the last level stores nothing a start warns about (stored $stored, warnings $errors)"
    fi
}

killed_write
last_level
exit "$open"
