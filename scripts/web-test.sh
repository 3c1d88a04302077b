#!/usr/bin/env bash
# Builds the browser build (scripts/web.sh --build-only) and tests it: the engine's tests
# compiled for WebAssembly and run under node (tests/node), then the page in headless Chromium
# (tests/web/browser_test.py): the title screen, a level started by a tap, a mouse drag and a
# touch drag that steer alike, the end-game screen, a reload that keeps the stored level, and
# a damaged stored file set aside; then the page itself (tests/web/page_test.py) and the page on
# a phone's screen (tests/web/phone_test.py). scripts/test.sh runs it beside the desktop build
# with --no-phone, and the phone test after that build: the phone test measures a frame rate,
# which wants the machine to itself.
#
#   scripts/web-test.sh [--no-phone]
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
phone=yes
if [[ ${1:-} == --no-phone ]]; then
    phone=no
elif [[ $# -gt 0 ]]; then
    echo "usage: scripts/web-test.sh [--no-phone]" >&2
    exit 2
fi

./scripts/web.sh --build-only
export NODE_PATH=/usr/share/nodejs
game=build/web/game
CCACHE_BASEDIR="$PWD" cmake --build "$game" --target velmora_engine_node_tests
ctest --test-dir "$game" -j "$(nproc)" --output-on-failure
# The leaderboard server the page joins in one of the browser tests, built for this machine on
# its own (the desktop build beside this one is not waited for).
board=build/web/board
cmake -S . -B "$board" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELMORA_BUILD_TESTS=OFF -DVELMORA_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build "$board" --target velmora-leaderboard
export VELMORA_LEADERBOARD_BINARY="$PWD/$board/server/leaderboard/velmora-leaderboard"
python3 tests/web/browser_test.py "$game/site"
# The page around the game: its folder, the loading screen and the first frame on slow links,
# the download errors, installing and a visit without the network.
python3 tests/web/page_test.py "$game/site"
# The page on a phone's screen: the drawing buffer's cap and the frame rate at pixel ratio 3,
# the safe areas, a phone held sideways and the full-screen button.
if [[ $phone == yes ]]; then
    python3 tests/web/phone_test.py "$game/site"
fi
