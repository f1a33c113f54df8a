#!/usr/bin/env bash
# A bounded libFuzzer run over the file database engine: arbitrary bytes opened as a database and
# every table walked, a refused file rebuilt. A crash, a hang or a sanitizer report fails the step;
# a clean run passes. The seeds span several 64 KiB pages of the engine's cache, so inputs may
# grow to 256 KiB.
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${FUZZ_BUILD_DIR:-build-fuzz}
seconds=${FUZZ_SECONDS:-60}
CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVOKGAS_FUZZ=ON >/dev/null
cmake --build "$build" --target FileDbFuzz
corpus="$build/fuzz-corpus/filedb"
mkdir -p "$corpus"
cp tests/fixtures/data/fuzz/*.vdb "$corpus/"
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
# The program's root: the engine syncs what it writes, which a memory file system keeps cheap.
scratch=$(mktemp -d "${FUZZ_TMPDIR:-/dev/shm}/vokgas-fuzz-XXXXXX" 2>/dev/null || mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export TMPDIR="$scratch"
"$build/FileDbFuzz" "$corpus" -max_total_time="$seconds" -timeout=60 -rss_limit_mb=4096 -max_len=262144 \
    -artifact_prefix="$build/" -print_final_stats=1
