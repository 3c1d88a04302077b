#!/usr/bin/env bash
# Sets up, builds and runs every test: installs the Debian packages, builds with the
# sanitizer preset (warnings are errors; configuring checks the include rules between the
# layers and folders, cmake/LayerRules.cmake), runs the test suite, builds and checks the
# Debian package, checks the formatting, and builds and tests the browser build.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

./scripts/setup.sh
./scripts/setup.sh scripts/web-packages.txt

# The browser build and its tests (scripts/web-test.sh) run beside the desktop build: much of
# their time is SDL2's single-threaded configure step and the browser test's waiting. In a
# process group of their own, so that a failure here stops them too.
mkdir -p build
web_log=build/web-test.log
setsid ./scripts/web-test.sh --no-phone >"$web_log" 2>&1 &
web_test=$!
trap 'kill -- "-$web_test" 2>/dev/null || true' EXIT

# Configuring checks the include rules first: on a break it names the file, the line and
# the rule.
cmake --preset asan >/dev/null
cmake --build --preset asan
ctest --preset asan -j "$(nproc)"

# The Debian package, from a release build beside the sanitizer one: lintian, the menu entry's
# and the metainfo's validators, and a level played by the binary installed into a scratch root.
./scripts/package-test.sh

mapfile -t sources < <(git ls-files '*.cpp' '*.h')
clang-format --dry-run --Werror "${sources[@]}"
echo "formatting: ok"

if ! wait "$web_test"; then
    cat "$web_log"
    echo "web: the browser build or its tests failed (above, and in $web_log)" >&2
    exit 1
fi
grep -E '^(100% tests passed|Ran |OK|figure:)' "$web_log" | sed 's/^/web: /'
# The page on a phone's screen last, alone: it measures the frame rate a level holds.
python3 tests/web/phone_test.py build/web/game/site
