#!/usr/bin/env bash
# Sets up, builds and starts the game. Any arguments go to the game (see --help).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

./scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release
exec ./build/release/app/velmora "$@"
