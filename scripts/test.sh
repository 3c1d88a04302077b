#!/usr/bin/env bash
# Sets up, builds and runs every test: installs the Debian packages, builds with the
# sanitizer preset (warnings are errors), runs the test suite, and checks the formatting and
# that the engine never includes the game.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

./scripts/setup.sh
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
echo "layers: ok"
