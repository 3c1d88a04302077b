#!/usr/bin/env bash
# Builds the browser build (scripts/web.sh --build-only) and runs its test in headless
# Chromium (tests/web/browser_test.py): the title screen, a level started by a tap, a mouse
# drag and a touch drag that steer alike, the end-game screen, and a reload that keeps the
# stored level. Not yet part of scripts/test.sh: on a fresh machine the source builds of SDL2,
# Bullet and FreeType would take the whole test command past its time (see the README).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

./scripts/web.sh --build-only
python3 tests/web/browser_test.py build/web/game/web
