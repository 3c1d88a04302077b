#!/usr/bin/env bash
# Sets up, builds and runs every test: installs the Debian packages, builds with the
# sanitizer preset (warnings are errors), runs the test suite, and checks the formatting.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

./scripts/setup.sh
cmake --preset asan >/dev/null
cmake --build --preset asan
ctest --preset asan -j "$(nproc)"

mapfile -t sources < <(git ls-files '*.cpp' '*.h')
clang-format --dry-run --Werror "${sources[@]}"
echo "formatting: ok"
