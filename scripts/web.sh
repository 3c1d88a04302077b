#!/usr/bin/env bash
# Builds the game for the browser (WebAssembly + WebGL2) and serves it on a local port.
# Installs what it needs first (scripts/setup.sh with the desktop's and the browser build's
# package lists), builds SDL2, Bullet and FreeType for WebAssembly from Debian's source
# packages once (scripts/web-deps.sh; later runs reuse them), then the game into
# build/web/game, writes the deployable folder build/web/game/site (only what a host serves)
# and serves that folder (web/serve.py) until stopped.
#
# Usage: scripts/web.sh [--build-only] [--port N] [--settings FILE]
#   --build-only     build, do not serve
#   --port N         the port to serve on (default 8080)
#   --settings FILE  the deployment settings to serve beside the page as settings.json (as the
#                    desktop's --settings); without it an empty one ({}) is served and every
#                    key keeps its default. The browser reads the file: it is public, its write code too.
#                    A host takes the same file as site/settings.json.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

serve=true
port=8080
settings=""
while [[ $# -gt 0 ]]; do
    case "$1" in
    --build-only) serve=false ;;
    --port) port="$2"; shift ;;
    --settings) settings="$(realpath "$2")"; shift ;;
    *) echo "web.sh: unknown argument $1 (see the top of scripts/web.sh)" >&2; exit 2 ;;
    esac
    shift
done

./scripts/setup.sh
./scripts/setup.sh scripts/web-packages.txt
./scripts/web-deps.sh build/web

export NODE_PATH=/usr/share/nodejs
game=build/web/game
launcher=()
if command -v ccache >/dev/null; then
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
emcmake cmake -S . -B "$game" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELMORA_WARNINGS_AS_ERRORS=ON \
    -DVELMORA_WEB_PREFIX="$PWD/build/web/deps/prefix" "${launcher[@]}" >/dev/null
CCACHE_BASEDIR="$PWD" cmake --build "$game" --target velmora_site
site="$game/site"
if [[ -n "$settings" ]]; then
    cp "$settings" "$site/settings.json"
else
    echo "{}" >"$site/settings.json"
fi

if [[ "$serve" == true ]]; then
    echo "web: serving $site (Ctrl+C stops)"
    exec python3 web/serve.py "$site" "$port"
fi
