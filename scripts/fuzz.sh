#!/usr/bin/env bash
# Builds one libFuzzer harness (fuzz/NAME_fuzzer.cpp) with the fuzz preset and runs it for
# SECONDS (0: until stopped) against its committed corpus fuzz/corpus/NAME. New inputs go to
# build/fuzz/scratch/NAME; with --into-corpus those that add coverage are merged (-merge=1) into
# the committed corpus afterwards. Findings are written to build/fuzz/findings/NAME/. Extra
# libFuzzer flags may follow, e.g. -fork=1 -ignore_crashes=1 to go on after a finding.
#
#   scripts/fuzz.sh content|pointer_script|settings SECONDS [--into-corpus] [LIBFUZZER_FLAGS...]
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

if [[ $# -lt 2 || ! -f "fuzz/${1}_fuzzer.cpp" || ! "$2" =~ ^[0-9]+$ ]]; then
    echo "usage: $0 NAME SECONDS [--into-corpus] [LIBFUZZER_FLAGS...]" >&2
    echo "NAME is one of: $(cd fuzz && ls ./*_fuzzer.cpp | sed 's|./||; s|_fuzzer.cpp||' | xargs)" >&2
    exit 2
fi
name="$1"
seconds="$2"
shift 2
into_corpus=false
if [[ "${1:-}" == "--into-corpus" ]]; then
    into_corpus=true
    shift
fi

./scripts/setup.sh
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz --target "fuzz_$name"

fuzzer="$PWD/build/fuzz/fuzz/fuzz_$name"
corpus="$PWD/fuzz/corpus/$name"
scratch="$PWD/build/fuzz/scratch/$name"
findings="$PWD/build/fuzz/findings/$name"
mkdir -p "$scratch" "$findings"
# The harnesses write files on every input (the settings store also flushes them): a folder in
# memory keeps that cheap. Jobs of -fork leave their scratch folders behind, so the run gets a
# temporary folder of its own that goes when it ends.
temporary_root="${TMPDIR:-/tmp}"
if [[ -d /dev/shm && -w /dev/shm ]]; then
    temporary_root=/dev/shm
fi
TMPDIR="$(mktemp -d "$temporary_root/velmora-fuzz-run-XXXXXX")"
export TMPDIR
trap 'rm -rf "$TMPDIR"' EXIT

# Both JSON readers get the JSON tokens, extreme numbers among them.
dictionary=()
if [[ "$name" == content || "$name" == settings ]]; then
    dictionary=(-dict="$PWD/fuzz/json.dict")
fi

# The first folder takes the new inputs; the committed corpus is only read. A timeout is an
# input that runs over 10 s; an OOM one that takes over 2 GB. -close_fd_mask=3 silences the code
# under test (the sanitizers' reports still come through).
"$fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -close_fd_mask=3 \
    -artifact_prefix="$findings/" -print_final_stats=1 "${dictionary[@]}" "$@" "$scratch" "$corpus"

if $into_corpus; then
    "$fuzzer" -merge=1 -timeout=10 -rss_limit_mb=2048 -close_fd_mask=3 "$corpus" "$scratch"
fi
