#!/usr/bin/env bash
# Makes the metainfo's screenshot (packaging/screenshots/level.png) with the game itself: the
# bot plays the first level in a window under a virtual display and the game writes the frame
# it ends on. Needs the dev build (cmake --preset dev && cmake --build --preset dev).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
mkdir -p packaging/screenshots
SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1280x1024x24" \
    build/dev/app/velmora --autoplay --seed 3 --test-level 1 --frames 420 --data-dir "$data" \
    --screenshot packaging/screenshots/level.png
echo "wrote packaging/screenshots/level.png"
