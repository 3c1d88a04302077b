#!/usr/bin/env bash
# Sets up, builds and runs every test: installs the Debian packages, builds with the
# sanitizer preset (warnings are errors), runs the test suite, checks the formatting and the
# include rules between the layers and folders, and builds and tests the browser build.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

./scripts/setup.sh
./scripts/setup.sh scripts/web-packages.txt

# The browser build and its tests (scripts/web-test.sh) run beside the desktop build: much of
# their time is SDL2's single-threaded configure step and the browser test's waiting. In a
# process group of their own, so that a failure here stops them too.
mkdir -p build
web_log=build/web-test.log
setsid ./scripts/web-test.sh >"$web_log" 2>&1 &
web_test=$!
trap 'kill -- "-$web_test" 2>/dev/null || true' EXIT

cmake --preset asan >/dev/null
cmake --build --preset asan
ctest --preset asan -j "$(nproc)"

mapfile -t sources < <(git ls-files '*.cpp' '*.h')
clang-format --dry-run --Werror "${sources[@]}"
echo "formatting: ok"

# The engine is the platform layer: it never includes the game.
if git grep -n -E '^\s*#\s*include\s*[<"]game/' -- engine; then
    echo "layers: engine/ must not include game/ (above)" >&2
    exit 1
fi
# The game flow knows the player, never the other way round.
if git grep -n -E '^\s*#\s*include\s*[<"]game/levelplay/' -- game/player; then
    echo "layers: game/player/ must not include game/levelplay/ (above)" >&2
    exit 1
fi
# The shared folders stand below the flow and the player.
if git grep -n -E '^\s*#\s*include\s*[<"]game/(levelplay|player)/' -- game/services game/screens game/common; then
    echo "layers: game/services/, game/screens/ and game/common/ must not include game/levelplay/ or game/player/ (above)" >&2
    exit 1
fi
# The bot is a tool of the app and the tests: the game never includes it.
if git grep -n -E '^\s*#\s*include\s*[<"]game/bot/' -- game ':!game/bot'; then
    echo "layers: game/ must not include game/bot/ (above)" >&2
    exit 1
fi
# The designer's tools are built into the authoring tool and the tests only, never into the game.
if git grep -n -E '^\s*#\s*include\s*[<"]game/tools/' -- game app ':!game/tools'; then
    echo "layers: game/ and app/ must not include game/tools/ (above)" >&2
    exit 1
fi
echo "layers: ok"

if ! wait "$web_test"; then
    cat "$web_log"
    echo "web: the browser build or its tests failed (above, and in $web_log)" >&2
    exit 1
fi
grep -E '^(100% tests passed|Ran |OK|figure:)' "$web_log" | sed 's/^/web: /'
