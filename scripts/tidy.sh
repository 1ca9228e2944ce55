#!/bin/sh
# clang-tidy with the committed .clang-tidy over the core's, the adapters' and the POSIX
# helpers' sources, as the build in BUILD_FOLDER (default: build) compiles them; fails on any
# finding. scripts/tidy.sh [BUILD_FOLDER]
#
# The Qt adapter is left out: each of its files pulls in Qt's and WebEngine's headers, which
# takes clang-tidy many times as long as all of the rest, and its findings would mostly be in
# code written to Qt's patterns (raw owning pointers handed to parents).
set -eu
cd "$(dirname "$0")/.."
folder="${1:-build}"
if [ ! -f "$folder/compile_commands.json" ]; then
    echo "tidy: $folder/compile_commands.json is missing; build first" >&2
    exit 1
fi
# The build's flags are GCC's; clang-tidy's clang does not know all of its warning options.
run-clang-tidy -p "$folder" -j "$(nproc)" -quiet -extra-arg=-Wno-unknown-warning-option \
    "$(pwd)/src/(core|posix|adapters/(?!qt/))"
