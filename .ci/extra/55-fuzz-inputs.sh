#!/usr/bin/env bash
# Bounded libFuzzer runs over the readers of outside input besides the .vdb engine's open: pipe
# replies, ini files (read and written), the label dictionary file, the printers file, the
# rebuild and backup of a damaged data file, date texts, and the .vdb engine's index file and journal. Each runs FUZZ_SECONDS (25 by
# default) from its seeds; a crash, a hang, a sanitizer report or a property that does not hold
# fails the step.
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${FUZZ_BUILD_DIR:-build-fuzz}
seconds=${FUZZ_SECONDS:-25}
targets=(PipeReplyFuzz ProfileFuzz LabelDictionaryFuzz PrintersFileFuzz FileDbMaintenanceFuzz DateTextFuzz FileDbIndexFileFuzz FileDbJournalFuzz)
CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVOKGAS_FUZZ=ON >/dev/null
cmake --build "$build" --target "${targets[@]}"
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
# The programs' roots: the file calls sync to the disk, which a memory file system keeps cheap.
scratch=$(mktemp -d "${FUZZ_TMPDIR:-/dev/shm}/vokgas-fuzz-XXXXXX" 2>/dev/null || mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export TMPDIR="$scratch"

seeds_of() {
    case $1 in
    PrintersFileFuzz) echo tests/fixtures/framework/printers-*.dat ;;
    FileDbMaintenanceFuzz) echo tests/fixtures/data/fuzz/*.vdb ;;
    *) echo "fuzz/corpus/$1"/* ;;
    esac
}
longest_of() {
    case $1 in
    FileDbMaintenanceFuzz) echo 65536 ;;
    PrintersFileFuzz | LabelDictionaryFuzz) echo 8192 ;;
    DateTextFuzz) echo 64 ;;
    *) echo 4096 ;;
    esac
}

for target in "${targets[@]}"; do
    echo "== $target"
    corpus="$build/fuzz-corpus/$target"
    mkdir -p "$corpus"
    # shellcheck disable=SC2046
    cp $(seeds_of "$target") "$corpus/"
    "$build/$target" "$corpus" -max_total_time="$seconds" -timeout=60 -rss_limit_mb=4096 \
        -max_len="$(longest_of "$target")" -artifact_prefix="$build/$target-" -print_final_stats=1
done
