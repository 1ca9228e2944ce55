#!/bin/sh
# Installs what is missing, builds, and runs every test: once in the normal build and once
# with the address and undefined-behaviour sanitizers; the test programs that run threads once
# more with the thread sanitizer. clang-tidy checks our own sources in between.
set -eu
cd "$(dirname "$0")"
scripts/install-deps.sh
scripts/check-layers.sh

# Our own checks treat warnings as errors; an optimised build is where GCC's flow analysis
# warns most.
scripts/build.sh build -DCMAKE_BUILD_TYPE=Release -DPLANWARTE_WARNINGS_AS_ERRORS=ON
ctest --test-dir build --output-on-failure -j "$(nproc)"

# Over the compile commands of the build just made.
if command -v run-clang-tidy >/dev/null 2>&1; then
    scripts/tidy.sh build
fi

scripts/build.sh build-asan -DPLANWARTE_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug \
    -DPLANWARTE_WARNINGS_AS_ERRORS=ON
export UBSAN_OPTIONS=print_stacktrace=1
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
    ctest --test-dir build-asan --output-on-failure -j "$(nproc)" -LE web_engine
# The web engine (Chromium inside Qt WebEngine) frees some of its own objects with a size that
# the new/delete pairing check does not expect, and keeps some for the process's life: those
# findings are the engine's, so the programs that start it run without that one check and
# with the engine's own leaks suppressed.
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:new_delete_type_mismatch=0 \
    LSAN_OPTIONS="suppressions=$(pwd)/tests/web_engine_leaks.supp:print_suppressions=0" \
    ctest --test-dir build-asan --output-on-failure -j "$(nproc)" -L web_engine

scripts/tsan.sh

if command -v clang-format >/dev/null 2>&1; then
    scripts/check-format.sh
fi

# Every reader of outside input under libFuzzer for a short while.
scripts/fuzz.sh 10
