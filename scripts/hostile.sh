#!/usr/bin/env bash
# The hostile run: replays the cases of the reliability probes against a release build, one
# script per class in scripts/hostile/, and says of each whether it is closed. Slow (minutes),
# so it is not part of the test command.
#
#   scripts/hostile.sh [CASE ...]     (CASE: a script's name without .sh; all by default)
#
# Each case script runs with VELMORA (the game), VELMORA_POINTS (the point tool) and
# HOSTILE_TMP (a scratch folder of its own, removed afterwards) in its environment, prints one
# line per case it checks ("closed: WHAT" or "open: WHAT", with the figure it measured) and
# exits 0 only when every case it checks is closed.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

./scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release >/dev/null

export VELMORA="$PWD/build/release/app/velmora"
export VELMORA_POINTS="$PWD/build/release/tools/points/velmora-points"

if [[ $# -gt 0 ]]; then
    cases=()
    for name in "$@"; do
        cases+=("scripts/hostile/$name.sh")
    done
else
    cases=(scripts/hostile/*.sh)
fi

failed=0
for case in "${cases[@]}"; do
    if [[ ! -f "$case" ]]; then
        echo "hostile: no such case: $case" >&2
        exit 2
    fi
    HOSTILE_TMP="$(mktemp -d)"
    export HOSTILE_TMP
    echo "== $(basename "$case" .sh)"
    if ! bash "$case"; then
        failed=$((failed + 1))
    fi
    rm -rf "$HOSTILE_TMP"
done
if [[ $failed -gt 0 ]]; then
    echo "hostile: $failed of ${#cases[@]} classes still open" >&2
    exit 1
fi
echo "hostile: all ${#cases[@]} classes closed"
